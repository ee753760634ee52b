#include "game/events/AcceptedBountyUiHandler.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ToTextUtilities.h"
#include "game/events/BountyCompleteButton.h"
#include "game/market/CardNameUIElement.h"

void AcceptedBountyUiHandler::SetupAcceptedBountyUI(const std::shared_ptr<Types::Bounty>& bounty,
                                                    engine::GameObject* bountyManager, const std::vector<bool>& cardChecks,
                                                    engine::GameObject* hoverClone) {
    if (!bounty) return;
    if (engine::GameObject* o = rewardGo.Get())
        if (auto* text = o->GetComponent<engine::Text>()) text->SetText(ToTextUtilities::GetMoneyToString(bounty->reward));
    if (engine::GameObject* o = timeLimitGo.Get())
        if (auto* text = o->GetComponent<engine::Text>())
            text->SetText(std::to_string(bounty->turnsUntilLimit) + " " +
                          ToTextUtilities::GetTurnUnit(bounty->turnsUntilLimit != 1));

    const bool complete = std::find(cardChecks.begin(), cardChecks.end(), false) == cardChecks.end();
    if (engine::GameObject* o = completeButtonGo.Get()) {
        if (auto* button = o->GetComponent<MwButtons::BountyCompleteButton>()) {
            button->bountyManagers = bountyManager;
            button->bounty = bounty;
            button->canBeFulfilled = complete;
            button->canBeFocussed = complete;
        }
        if (auto* image = o->GetComponent<engine::Image>()) image->color = complete ? canTurnInColor : cannotTurnInColor;
    }
    engine::GameObject* list = cardListGO.Get();
    if (!list || !cardNamePrefab) return;
    for (std::size_t i = 0; i < bounty->requiredCards.size(); ++i) {
        engine::GameObject* line = cardNamePrefab(list);
        if (auto* name = line ? line->GetComponent<MwButtons::CardNameUIElement>() : nullptr)
            name->SetPhysicalCardWithTick(bounty->requiredCards[i], i < cardChecks.size() && cardChecks[i], hoverClone);
    }
}
