#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine {

float CanvasScaler::ScaleFor(float screenWidth, float screenHeight) const {
    Kept now{uiScaleMode, scaleFactor, referenceResolution, matchWidthOrHeight, screenWidth, screenHeight, 0.0f};
    if (hasKept_ && std::memcmp(&now, &kept_, offsetof(Kept, scale)) == 0) return kept_.scale;
    now.scale = Compute(screenWidth, screenHeight);
    kept_ = now;
    hasKept_ = true;
    return now.scale;
}

float CanvasScaler::Compute(float screenWidth, float screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenWidth <= 0.0f || screenHeight <= 0.0f)
        return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(screenWidth / referenceResolution.x);
    const float logH = std::log2(screenHeight / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * match);
}

}  // namespace engine
