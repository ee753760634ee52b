/*
 * Fits a sprite to a goal size, then scales and shifts it through a separate offset transform. The
 * fitted size and the scale factor are stored because the shifts are worked out from them, so the
 * sprite and factor must be set before the offsets.
 */
#include "game/room/TwoDCardArtRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/room/ImageUtility.h"

void TwoDCardArtRenderer::Initialize() {
    // The starting place is read once, before the first move; reading it again later would make
    // offsets pile up.
    if (initialized) return;
    initialized = true;
    if (engine::RectTransform* offset = artOffset.Get()) artStartingPosition = offset->transform()->localPosition();
}

void TwoDCardArtRenderer::SetCardArt(const std::shared_ptr<engine::Sprite>& sprite) {
    Initialize();
    if (engine::Image* picture = image.Get()) {
        picture->sprite = sprite;
        picture->gameObject()->SetActive(sprite != nullptr);
    }
    // Without a sprite the picture is hidden and the last fitted size stays.
    if (!sprite) return;
    artSize = ImageUtility::ScaleVectorToAspect(sprite->rect().size(), artGoalSize);
    if (engine::RectTransform* rect = rt.Get()) rect->SetSizeDelta(artSize);
}

void TwoDCardArtRenderer::SetArtSizeFactor(float factor) {
    Initialize();
    currentSizeFactor = factor;
    if (engine::RectTransform* offset = artOffset.Get()) offset->transform()->SetLocalScale({factor, factor, factor});
}

// The offset is a fraction of the scaled art: width 700, offset 0.1 and factor 1.5 give a shift of
// 105.
void TwoDCardArtRenderer::SetXOffset(float offset) { MoveFromStart(0, artSize.x * offset * currentSizeFactor); }

void TwoDCardArtRenderer::SetYOffset(float offset) { MoveFromStart(1, artSize.y * offset * currentSizeFactor); }

void TwoDCardArtRenderer::MoveFromStart(int axis, float distance) {
    Initialize();
    if (engine::RectTransform* moving = artOffset.Get()) {
        // Reading the current place first keeps the other axis as it is.
        engine::Vector3 p = moving->transform()->localPosition();
        (axis == 0 ? p.x : p.y) = (axis == 0 ? artStartingPosition.x : artStartingPosition.y) + distance;
        moving->transform()->SetLocalPosition(p);
    }
}
