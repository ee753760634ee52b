#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

class CanvasScaler;
class RectTransform;

// A screen-space UI root drawn over every camera. A root canvas (one with no canvas above
// it) covers the screen: its rectangle is the screen divided by its scale factor (from a
// CanvasScaler on the same object, else 1), so children are laid out in reference units and
// their world positions are screen pixels. Canvases draw in increasing sortingOrder.
class Canvas final : public Component {
public:
    enum class RenderMode : int32_t { ScreenSpaceOverlay = 0 };

    Canvas();
    ~Canvas() override;
    bool IsBehaviour() const override { return false; }

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;

    float scaleFactor() const { return scaleFactor_; }
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;

    // Lays every root canvas out for the current screen: root rectangles, grid layouts, the
    // transforms of every rectangle; then raises the size-changed events of rectangles whose
    // size changed. The render systems call it once per frame before drawing.
    static void ForceUpdateCanvases();
    // Enabled root canvases active in the hierarchy, in drawing order.
    static std::vector<Canvas*> rootCanvases();

    // Engine side: brings a root canvas's own rectangle up to the current screen (so rectangles
    // read before the first layout pass already see it).
    void EngineRefreshRoot();
    // True while the layout pass runs, whose roots were brought up to the screen at its start.
    static bool EngineRootsFresh() { return layingOut_; }

private:
    static std::vector<Canvas*>& registry();
    static inline bool layingOut_ = false;
    float scaleFactor_ = 1.0f;
    // The object's rectangle and scaler, as last looked up (the lookups run for every
    // rectangle read below a root), and for which count of component changes.
    mutable std::uint64_t keptFor_ = ~0ull;
    mutable RectTransform* keptRect_ = nullptr;
    mutable CanvasScaler* keptScaler_ = nullptr;
    void KeepComponents() const;
    // The canvas above this one, as last looked up, and when.
    mutable std::uint64_t aboveKeptFor_[2] = {~0ull, ~0ull};
    mutable Canvas* keptAbove_ = nullptr;
};

}  // namespace engine
