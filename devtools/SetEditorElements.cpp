/*
 * Connects the set editor's slots, its list of free cards and the card editor's art tiles to the
 * cursor. Pressing a list entry starts a drag, and the slot under the drop takes the card if the
 * rarity fits. The slot then asks the editor to redraw its list, which leaves out the cards now
 * held.
 */
#include "devtools/SetEditorElements.h"

#include "devtools/CardCreationManager.h"
#include "devtools/SetCreationManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerUtility.h"
#include "game/room/CardImageHandler.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"

namespace MwButtons {

std::string SetEditorCard::HintText(Types::CardRarity rarity) { return "Drag " + Types::EnumName(rarity) + " card here"; }

void SetEditorCard::HandleAwake() {
    if (auto* hint = dragText.Get())
        if (auto* text = hint->GetComponent<engine::Text>()) text->SetText(HintText(rarity));
}

// Takes a drop while the slot has focus. A card of another rarity is ignored here; SetCard does
// not check, so other callers must pass a matching one.
void SetEditorCard::HandleFocusUpdate() {
    auto* cursor = ManagerUtility::FindManager<CursorManager>();
    auto* input = ManagerUtility::FindManager<InputManager>();
    if (!cursor) return;
    const bool released = cursor->draggingPhysicalCard && input && input->GetSelecting();
    if (!cursor->droppedCardLastFrame && !released) return;
    // The copy shown by the dragged tile.
    std::shared_ptr<Types::PhysicalCard> copy;
    if (auto* tile = cursor->dragCardTile.Get())
        if (auto* face = tile->GetComponentInChildren<CardImageHandler>(true)) copy = face->GetPhysicalCard();
    // Used when no drag tile exists or its face shows no copy.
    if (!copy) copy = cursor->currentlyDraggingCard;
    if (!copy || !copy->card || copy->card->rarity != rarity) return;
    SetCard(copy);
    // A finger's drag ends here: the cursor ends only a mouse's drag itself.
    if (cursor->draggingPhysicalCard) cursor->StopDraggingPhysicalCard();
}

void SetEditorListEntry::HandleFocusUpdate() {
    CursorManager* pointer = cursor.Get();
    const auto* input = ManagerUtility::FindManager<InputManager>();
    // Only the first moment of a press counts, and only with no drag under way, so one press
    // starts one drag.
    if (!pointer || !input || !copy || pointer->draggingPhysicalCard || !input->SelectionInitialPress()) return;
    pointer->StartDraggingPhysicalCard(copy);
}

// Passing true includes inactive children, as the image is hidden while the slot is empty.
CardImageHandler* SetEditorCard::Face() const {
    return cardImage ? cardImage->GetComponentInChildren<CardImageHandler>(true) : nullptr;
}

// Replaces whatever the slot held; a null copy changes nothing. The redraw comes last because it
// reads the image flag and the face's card set above.
void SetEditorCard::SetCard(const std::shared_ptr<Types::PhysicalCard>& copy) {
    if (!copy || !copy->card) return;
    if (auto* shown = cardImage.Get()) shown->SetActive(true);
    if (auto* face = Face()) face->SetCard(copy->card);
    if (auto* hint = dragText.Get()) hint->SetActive(false);
    if (auto* editor = manager.Get()) editor->RenderCardList();
}

// The face keeps its old card; hiding the image alone empties the slot. Callers should therefore
// ask Holds before using HeldCard.
void SetEditorCard::RemoveCard() {
    if (auto* shown = cardImage.Get()) shown->SetActive(false);
    if (auto* hint = dragText.Get()) hint->SetActive(true);
    if (auto* editor = manager.Get()) editor->RenderCardList();
}

bool SetEditorCard::Holds() const { return cardImage && cardImage->activeSelf() && HeldCard(); }

std::shared_ptr<Types::Card> SetEditorCard::HeldCard() const {
    CardImageHandler* face = Face();
    return face ? face->GetCard() : nullptr;
}

// Both images share one sprite; the creator is remembered for HandleSelection.
void CardCreatorArtHandler::SetUpArt(const std::shared_ptr<engine::Sprite>& image, CardCreationManager& creator) {
    manager = &creator;
    if (auto* i = art.Get()) i->sprite = image;
    if (auto* i = darkArt.Get()) i->sprite = image;
}

void CardCreatorArtHandler::HandleSelection() {
    GenericUIButton::HandleSelection();
    if (auto* creator = manager.Get()) creator->SelectCardArt(gameObject());
}

}  // namespace MwButtons
