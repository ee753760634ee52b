/*
 * Switches the icons of an owned card's row to match the copy; a null copy leaves them as they
 * were, and an icon that isn't set is skipped.
 */
#include "game/room/CardIconsHandler.h"

#include "game/core/ManagerUtility.h"
#include "game/events/BanlistUtility.h"
#include "game/market/ChangeCardPriceManager.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& icon, bool shown) {
    if (engine::GameObject* o = icon.Get()) o->SetActive(shown);
}
}  // namespace

void CardIconsHandler::SetIconsForCard(const std::shared_ptr<Types::PhysicalCard>& card) {
    if (!card) return;
    Show(newspaperIcon, ManagerUtility::GetManager<ChangeCardPriceManager>()->CardIsInNewsEvents(card));
    Show(banlistIcon, BanlistUtility::CardIsOnBanlist(card->card));
    Show(taxFreeIcon, card->condition == Types::CardCondition::Used);
}
