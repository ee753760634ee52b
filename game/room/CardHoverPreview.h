#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "game/core/types/CardTypes.h"
#include "game/ui/GenericUIButton.h"

class CardHoverCloneHandler;
class CardImageHandler;

namespace MwButtons {

// A card element that shows the scene's hover view of its card while it has focus: the owned copy
// set by the screen that fills it, or else the catalogue card its face shows. Its trigger box comes
// with the element: the button's own set-up, which would add one, waits for the first focus.
class CardHoverPreview : public GenericUIButton {
public:
    engine::Ref<CardHoverCloneHandler> hoverClone;
    engine::Ref<CardImageHandler> cardImageHandler;
    std::shared_ptr<Types::PhysicalCard> physicalCard;
    bool showTooltipInfo = false;
    float hoverSfxPitchOffset = -1.0f;

    // The card face is taken at scene start instead of the button's set-up, which then runs at
    // the first focus or unfocus.
    void Awake() override;
    void Start() override;
    void HandleFocusStart() override;
    void HandleFocusEnd() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void TakeHoverClone();
    void EndPreview();
};

}  // namespace MwButtons
