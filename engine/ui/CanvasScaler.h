#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

// How a canvas grows with the screen. With ScaleWithScreenSize the canvas keeps the reference
// resolution's units: the scale follows the screen's width (match 0), height (match 1), or a
// logarithmic blend between them.
class CanvasScaler final : public Component {
public:
    enum class ScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    bool IsBehaviour() const override { return false; }

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;  // for ConstantPixelSize
    Vector2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;

    float ScaleFor(float screenWidth, float screenHeight) const;

private:
    float Compute(float screenWidth, float screenHeight) const;
    // The last scale worked out and what from: rectangles ask for it far more often than the
    // screen or the settings change.
    struct Kept {
        ScaleMode mode;
        float scaleFactor;
        Vector2 referenceResolution;
        float match, width, height, scale;
    };
    mutable Kept kept_{};
    mutable bool hasKept_ = false;
};

}  // namespace engine
