/*
 * Passes focus on a card element on to the scene's shared hover view, which it takes from the
 * CursorManager. An owned copy goes before the catalogue card on the face, and EndPreview chooses
 * by the same test as HandleFocusStart, so the end names what the start showed. Losing focus,
 * being disabled and being destroyed all end the preview.
 */
#include "game/room/CardHoverPreview.h"

#include "game/core/ManagerUtility.h"
#include "game/room/CardImageHandler.h"
#include "game/room/CardHoverCloneHandler.h"
#include "game/ui/CursorManager.h"

namespace MwButtons {

void CardHoverPreview::Awake() { cardImageHandler = GetComponent<CardImageHandler>(); }

void CardHoverPreview::Start() { TakeHoverClone(); }

void CardHoverPreview::TakeHoverClone() {
    // Called again at each focus change, so a cursor manager that wasn't there at Start is still
    // found later.
    if (hoverClone) return;
    if (const CursorManager* cursor = ManagerUtility::FindManager<CursorManager>()) hoverClone = cursor->cardHoverClone;
}

void CardHoverPreview::HandleFocusStart() {
    TakeHoverClone();
    CardHoverCloneHandler* clone = hoverClone.Get();
    if (!clone) return;
    if (physicalCard) {
        clone->StartFocus(physicalCard, showTooltipInfo, true, true, true, hoverSfxPitchOffset, std::nullopt);
    } else if (const CardImageHandler* face = cardImageHandler.Get(); face && face->shownCard) {
        clone->StartFocus(face->shownCard, showTooltipInfo);
    }
}

void CardHoverPreview::EndPreview() {
    TakeHoverClone();
    CardHoverCloneHandler* clone = hoverClone.Get();
    if (!clone) return;
    if (physicalCard) {
        clone->EndFocus(physicalCard);
    } else if (const CardImageHandler* face = cardImageHandler.Get(); face && face->shownCard) {
        clone->EndFocus(face->shownCard);
    }
}

void CardHoverPreview::HandleFocusEnd() { EndPreview(); }

void CardHoverPreview::OnDisable() { EndPreview(); }

void CardHoverPreview::OnDestroy() { EndPreview(); }

}  // namespace MwButtons
