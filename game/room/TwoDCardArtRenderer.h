#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

// The art of a flat card face or booster: the picture fitted to the art goal keeping its aspect,
// scaled and moved inside the art window by the card's art placement.
class TwoDCardArtRenderer : public engine::Component {
public:
    engine::Ref<engine::RectTransform> artOffset;  // moves and scales the art
    engine::Ref<engine::RectTransform> rt;         // the art's rectangle
    engine::Ref<engine::Image> image;
    engine::Vector2 artGoalSize{713.8f, 854.0f};
    engine::Vector2 artSize;
    engine::Vector3 artStartingPosition;
    float currentSizeFactor = 1.0f;
    bool initialized = false;

    void SetCardArt(const std::shared_ptr<engine::Sprite>& sprite);
    void SetArtSizeFactor(float factor);
    void SetXOffset(float offset);
    void SetYOffset(float offset);

private:
    void Initialize();
    // Moves the art along x (0) or y (1) to its starting place plus the distance.
    void MoveFromStart(int axis, float distance);
};
