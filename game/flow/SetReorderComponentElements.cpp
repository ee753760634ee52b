/*
 * Shows one card set as a row in an ordering list and passes its moves on. SetSet stores the set
 * that MoveSet later hands to ReorderSetsManager, so SetSet has to come first. HandleFocusUpdate
 * lets an active controller select the row's two move buttons.
 */
#include "game/flow/SetReorderComponentElements.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/ManagerUtility.h"
#include "game/flow/ReorderSetsManager.h"
#include "game/room/CardImageHandler.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/InputManager.h"

namespace MwButtons {

void SetReorderComponentElements::SetSet(const std::shared_ptr<Types::Set>& toShow, bool canMoveUp, bool canMoveDown) {
    set = toShow;
    auto cards = CardLibraryManager::GetCardsFromSet(set->id);
    // Highest rarity first; the stable sort keeps equal rarities in their incoming order. Rarities
    // 1, 3, 2, 3 become 3, 3, 2, 1 with the two 3s unswapped.
    std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) {
        return static_cast<int>(a->rarity) > static_cast<int>(b->rarity);
    });
    // The set needs a card for each preview that is present, because at() throws past the end;
    // cards beyond the previews are not shown.
    for (std::size_t i = 0; i < cardPreviews.size(); ++i)
        if (CardImageHandler* preview = cardPreviews[i].Get()) preview->SetCard(cards.at(i));
    if (engine::Text* name = setName.Get()) name->SetText(set->LocalisedName());
    if (GenericUIButton* upButton = moveUpButton.Get()) upButton->canBeSelected = canMoveUp;
    if (GenericUIButton* downButton = moveDownButton.Get()) downButton->canBeSelected = canMoveDown;
    if (engine::GameObject* upObject = moveSetUpButton.Get()) upObject->SetActive(canMoveUp);
    if (engine::GameObject* downObject = moveSetDownButton.Get()) downObject->SetActive(canMoveDown);
}

void SetReorderComponentElements::MoveSet(bool up) {
    if (auto* manager = ManagerUtility::FindManager<ReorderSetsManager>()) manager->MoveSet(set, up);
}

void SetReorderComponentElements::HandleFocusUpdate() {
    const ControllerManager* controller = controllerManager.Get();
    InputManager* input = inputManager.Get();
    if (!controller || !controller->controllerActive || !input) return;
    // The up button wins when both inputs are held.
    if (input->IsTriangleSelecting()) {
        if (GenericUIButton* upButton = moveUpButton.Get()) upButton->Select();
    } else if (input->IsAltSelecting()) {
        if (GenericUIButton* downButton = moveDownButton.Get()) downButton->Select();
    }
}

}  // namespace MwButtons
