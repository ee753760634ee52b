/*
 * Decides what happens when a dragged card copy is let go over a binder slot. The focus update
 * hands the copy to a placement test, which ends either in placing it or in a refusing shake. The
 * slot's state is read afresh from its card view: a catalogue card there means discovered and
 * empty, a physical copy means filled, and with neither no copy is accepted.
 */
#include "game/cards/CardInBinderHandler.h"

#include "engine/core/GameObject.h"
#include "game/cards/BinderPageHandler.h"
#include "game/cards/CardBinderManager.h"
#include "game/cards/InventoryManager.h"
#include "game/core/ManagerUtility.h"
#include "game/room/AudioManager.h"
#include "game/room/BasicTranslation.h"
#include "game/room/WorldCardHandler.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"

WorldCardHandler* CardInBinderHandler::CardView() const {
    return gameObject()->GetComponentInChildren<WorldCardHandler>(true);
}

void CardInBinderHandler::HandleFocusUpdate() {
    CursorManager* cursor = cursorManager.Get();
    InputManager* input = inputManager.Get();
    if (!cursor || !input) return;
    // A release shows up either as the cursor's drop flag or as an unpressed selection while a
    // drag is still running. The copy may be null, which the placement test refuses.
    if (cursor->droppedCardLastFrame || (cursor->draggingPhysicalCard && input->GetSelectionUnpressed()))
        TryAddCardToBinder(cursor->currentlyDraggingCard);
}

void CardInBinderHandler::TryAddCardToBinder(std::shared_ptr<Types::PhysicalCard> copy) {
    WorldCardHandler* view = CardView();
    if (!view || !copy || !copy->card) {
        Refuse();
        return;
    }
    const bool mint = copy->condition == Types::CardCondition::Mint;
    if (view->card) {
        // A discovered, empty slot takes a Mint copy of its own card.
        if (mint && view->card->id == copy->card->id) {
            AddCardToPage(copy, true);
            return;
        }
    } else if (const auto held = view->physicalCard) {
        // A filled slot only trades its plain copy for a shiny Mint one of the same card.
        if (!held->shiny && copy->shiny && mint && held->card && held->card->id == copy->card->id) {
            // The old copy returns to the inventory before the new one is placed; `held` shares
            // ownership, so it outlives its replacement in the view. The slot was already filled,
            // hence no increment.
            auto* inventory = ManagerUtility::GetManager<InventoryManager>();
            inventory->RemoveCardFromBinder(held);
            inventory->AddCardToInventory(held, true, false);
            AddCardToPage(copy, false);
            return;
        }
    }
    Refuse();
}

void CardInBinderHandler::Refuse() {
    if (BasicTranslation* shake = shakeTranslation.Get()) {
        shake->SetFinalPosition();
        shake->StartForwardAnimation(0.0f);
    }
}

// The inventory and binder managers must exist here; the view, sound, animation and page are each
// tested first.
void CardInBinderHandler::AddCardToPage(std::shared_ptr<Types::PhysicalCard> copy, bool increment) {
    if (WorldCardHandler* view = CardView()) view->SetCard(copy);
    auto* inventory = ManagerUtility::GetManager<InventoryManager>();
    inventory->AddCardToBinder(copy);
    ManagerUtility::GetManager<CardBinderManager>()->EnableStoreCard(copy, true);
    inventory->RemoveCardFromInventory(copy, true);
    if (auto* audio = ManagerUtility::FindManager<AudioManager>()) audio->PlayGlobalSound("MagazinePageTurn");
    if (BasicTranslation* placing = placingTranslation.Get()) {
        placing->SetFinalPosition();
        placing->StartReverseAnimation(0.0f);
    }
    if (BinderPageHandler* page = binderPageHandler.Get()) page->AddCardToPage(increment);
}
