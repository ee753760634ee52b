/*
 * Books a clearance night, picks the player's cheapest cards for it and settles the sale. Booking
 * fixes the number of cards, but the copies are chosen on each request, so the inventory and
 * prices of that moment decide. DoClearanceSale settles inventory, balance, reputation and goal
 * before starting the cutscene, whose animation reads the card list left in
 * SceneCommunicatorUtility.
 */
#include "game/shop/ClearanceSaleManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/NotBuiltYet.h"
#include "game/cards/InventoryManager.h"
#include "game/core/AchievementUtility.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/events/GoalManager.h"
#include "game/core/ShopDay.h"
#include "game/market/CardPriceManager.h"
#include "game/room/CutsceneScheduler.h"
#include "game/shop/ReputationManager.h"

namespace {
std::int32_t Today() { return ShopDay::Current().currentTurn; }
}  // namespace

void ClearanceSaleManager::CreateClearanceSaleForTurn(std::int32_t turn) {
    upcomingClearanceSaleTurn = turn;
    nCardsSoldAtUpcomingClearanceSale = GetNCardsSoldForTurn(turn);
    // The panel opens and marks, one after another, the copies the night will sell.
    if (auto* panel = ManagerUtility::FindManager<OwnedCardsUIManager>()) {
        panel->animateClearanceSaleIndicators = true;
        panel->ToggleOwnedCards(true, false, false, true, false, false);
    }
}

std::int32_t ClearanceSaleManager::GetNCardsSoldForTurn(std::int32_t turn) const {
    // Widened to 64 bits so that subtracting from the smallest int, the value for no booking,
    // cannot overflow. If today is 10, turn 12 reads entry 2, while turn 9 gives -1 and therefore
    // 0.
    const std::int64_t index = static_cast<std::int64_t>(turn) - Today();
    if (index < 0 || index >= static_cast<std::int64_t>(cardsPerFutureDay.size())) return 0;
    return cardsPerFutureDay[static_cast<std::size_t>(index)];
}

bool ClearanceSaleManager::UpcomingClearanceBooked() const { return upcomingClearanceSaleTurn >= Today(); }

void ClearanceSaleManager::PostponeClearanceSaleNight() {
    // The largest int stays as it is, because adding one to it would overflow.
    if (upcomingClearanceSaleTurn != std::numeric_limits<std::int32_t>::max()) ++upcomingClearanceSaleTurn;
}

std::vector<ClearanceSaleManager::CardRef> ClearanceSaleManager::GetCardsToSellAtClearanceSale() const {
    std::vector<CardRef> cards = ManagerUtility::GetManager<InventoryManager>()->GetPlayerCards();
    std::vector<std::pair<engine::Decimal, CardRef>> priced;
    priced.reserve(cards.size());
    for (const auto& card : cards) priced.emplace_back(CardPriceManager::GetCardPrice(card), card);
    // The stable sort keeps equal prices in inventory order, so repeated calls pick the same
    // copies while inventory and prices stay the same. From prices 3, 1 and 1 with a count of 2,
    // both cards at 1 are chosen.
    std::stable_sort(priced.begin(), priced.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // number and select every card.
    const std::size_t n = static_cast<std::size_t>(std::max<std::int32_t>(nCardsSoldAtUpcomingClearanceSale, 0));
    if (priced.size() > n) priced.resize(n);
    std::vector<CardRef> chosen;
    chosen.reserve(priced.size());
    for (auto& [price, card] : priced) chosen.push_back(std::move(card));
    return chosen;
}

void ClearanceSaleManager::ModifyInventoryWithClearanceSaleChanges() {
    // Chosen once, before the loop below, since each removal changes the inventory the choice is
    // made from.
    const std::vector<CardRef> cards = GetCardsToSellAtClearanceSale();
    SceneCommunicatorUtility::cardsForClearanceSale = std::make_shared<std::vector<CardRef>>(cards);
    if (cards.size() > 29) AchievementUtility::CompleteAchievement(AchievementUtility::AchievementCondition::SellCardsInClearance);
    auto* inventory = ManagerUtility::GetManager<InventoryManager>();
    engine::Decimal moneyTotal;
    float repTotal = 0.0f;
    for (const auto& card : cards) {
        inventory->RemoveCardFromInventory(card, true);
        moneyTotal += moneyPerCard;
        repTotal += repPerCard;
    }
    inventory->SetBalance(inventory->balance + moneyTotal);
    auto* reputation = ManagerUtility::GetManager<ReputationManager>();
    // The fraction is dropped once from the total, not per card: a repTotal of 1.5 raises
    // reputation by 1, while the goal below receives the full 1.5. The 64-bit sum leaves room to
    // clamp before narrowing.
    const std::int64_t raised = static_cast<std::int64_t>(reputation->GetReputation()) + static_cast<std::int64_t>(std::trunc(repTotal));
    reputation->SetReputation(static_cast<std::int32_t>(
        std::clamp<std::int64_t>(raised, ReputationManager::MinReputation(), ReputationManager::MaxReputation())));
    ManagerUtility::GetManager<GoalManager>()->ProgressTowardsGoal(engine::Decimal::FromFloat(repTotal),
                                                                   GoalManager::GoalType::Reputation);
}

void ClearanceSaleManager::DoClearanceSale() {
    ModifyInventoryWithClearanceSaleChanges();
    ManagerUtility::GetManager<CutsceneScheduler>()->StartEndOfTurnCutscene(CutsceneManager::Cutscene::ClearanceNight);
}
