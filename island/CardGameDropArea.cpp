/*
 * Plays a hand card into the creature or support area when the player lets go of it there. Gaining
 * or losing focus only switches the hover display during a drag, while the per-frame update
 * detects the release and schedules the play a moment later. The card then goes through the game
 * manager, which applies the phase and space rules.
 */
#include "island/CardGameDropArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/ManagerUtility.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/InputManager.h"
#include "island/CardGameManager.h"
#include "island/CardGameTimers.h"
#include "island/CardGameUiManager.h"
#include "island/CardTableParts.h"

namespace CardGameIsland {

using namespace TableParts;

void CardGameDropArea::HandleFocusStart() {
    focusFrame_ = engine::Time::frameCount();
    CardGameUiManager* table = uiManager.Get();
    if (table && table->IsCurrentlyDraggingCard()) table->ToggleDropAreaHover(*this, creatures, true);
}

void CardGameDropArea::HandleFocusEnd() {
    CardGameUiManager* table = uiManager.Get();
    if (table && table->IsCurrentlyDraggingCard()) table->ToggleDropAreaHover(*this, creatures, false);
}

void CardGameDropArea::HandleFocusUpdate() {
    CardGameUiManager* table = uiManager.Get();
    const InputManager* input = inputManager.Get();
    if (!table || !input) return;
    bool released = false;
    if (table->IsCurrentlyDraggingCard()) {
        if (table->ControllerActive())
            // The press that picked the card up and sent the focus here is not its drop.
            released = input->GetSelectionUp() && engine::Time::frameCount() != focusFrame_;
        else
            released = !input->GetSelectionHold() && !input->SelectionInitialPress();
    }
    if (table->droppedCardLastFrame || released) {
        // The step looks the area up again through this reference, so an area destroyed within the
        // 0.01 seconds is skipped.
        const engine::Ref<CardGameDropArea> self(this);
        AfterSeconds(this, 0.01f, [self] {
            if (CardGameDropArea* area = self.Get()) area->PlayDroppedCard();
        });
    }
}

void CardGameDropArea::PlayDroppedCard() {
    CardGameUiManager* table = uiManager.Get();
    if (!table) return;
    const CardRef card = table->IsCurrentlyDraggingCard() ? table->CurrentlyDraggingCard() : table->lastDroppedCard;
    if (!card) return;
    CardGameManager& game = *table->cardGameManager;
    // More than one frame may schedule a play for the same drop; once the first has put the card
    // on the board, the later ones stop here.
    if (game.GetState(true).OnBoard(card)) return;
    if (creatures)
        game.PlayCardToCreatures(true, card);
    else
        game.PlayCardToSupport(true, card);
    Show(noSpaceIndicator, false);
    if (table->ControllerActive()) EndFocus();
}

}  // namespace CardGameIsland
