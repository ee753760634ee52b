#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

// Lays the active children with a rectangle out in cells, row by row from the top left, a
// fixed number of columns per row (constraintCount, at least 1), in sibling order.
class GridLayoutGroup final : public Component {
public:
    struct Padding {
        float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    };

    GridLayoutGroup();
    ~GridLayoutGroup() override;
    bool IsBehaviour() const override { return false; }

    Padding padding;
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    int constraintCount = 2;

    // Places the children now (the canvas update does it every frame).
    void SetLayout();
    // The height the laid-out children need, padding included.
    float preferredHeight() const;
    int ActiveChildCount() const;

    // Engine side: before a layout pass, marks for it the groups whose settings were changed
    // since they last laid their children out (the settings are plain fields).
    static void EngineMarkChangedGroups();

private:
    struct Settings {
        Padding padding;
        Vector2 cellSize, spacing;
        int constraintCount = 0;
    };
    Settings Current() const { return {padding, cellSize, spacing, constraintCount}; }
    Settings applied_;
    bool hasApplied_ = false;
};

}  // namespace engine
