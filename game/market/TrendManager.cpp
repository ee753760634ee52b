#include "game/market/TrendManager.h"

#include <algorithm>
#include <stdexcept>

#include "game/cards/CardLibraryManager.h"
#include "game/core/BalanceUtility.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/events/VuriVaZuzezManager.h"
#include "game/core/ShopDay.h"

std::int32_t TrendManager::Today() const { return ShopDay::Current().currentTurn; }

void TrendManager::Start() {
    nTrendingCardsFromGlobalEvent = BalanceUtility::GetIntegerValue("nTrendingCardsFromGlobalEvent");
    trendingDuration = BalanceUtility::GetIntegerValue("trendingDuration");
    trendingPriceChangeFactor = BalanceUtility::GetFloatValue("trendingPriceChangeFactor");
}

void TrendManager::CreateAndLoadTrendForGlobalEvent(const Types::GlobalEvent& event) {
    const auto released = CardLibraryManager::GetReleasedCards();
    std::vector<std::shared_ptr<Types::Card>> candidates;
    auto addUnique = [&](const std::shared_ptr<Types::Card>& c) {
        if (std::find(candidates.begin(), candidates.end(), c) == candidates.end()) candidates.push_back(c);
    };
    if (!event.cardRaritiesAffected.empty())
        for (const auto& c : released)
            if (std::find(event.cardRaritiesAffected.begin(), event.cardRaritiesAffected.end(), c->rarity) !=
                event.cardRaritiesAffected.end())
                addUnique(c);
    if (!event.cardColoursAffected.empty())
        for (const auto& c : released)
            if (std::find(event.cardColoursAffected.begin(), event.cardColoursAffected.end(), c->colour) !=
                event.cardColoursAffected.end())
                addUnique(c);
    if (!event.cardAbilitiesAffected.empty())
        for (const auto& c : released)
            for (const auto& a : event.cardAbilitiesAffected)
                if (c->ability && a && c->ability->id == a->id) {
                    addUnique(c);
                    break;
                }
    for (const auto& c : event.specificCardsAffected) candidates.push_back(c);
    for (std::int32_t i = 0; i < nTrendingCardsFromGlobalEvent; ++i) {
        if (candidates.empty()) continue;
        currentTrends.push_back(CreateNewTrend(*RandomUtility::PopRandomElementFromList(candidates)));
    }
}

Types::CardTrend TrendManager::CreateNewTrend(const Types::Card& card) const {
    return Types::CardTrend{card.id, Today() + trendingDuration};
}

bool TrendManager::CardIsTrending(const Types::Card& card) const {
    return std::any_of(currentTrends.begin(), currentTrends.end(), [&](const auto& t) { return t.CardId == card.id; });
}

engine::Decimal TrendManager::GetProportionFromTrends(const Types::Card& card) const {
    const auto n = std::count_if(currentTrends.begin(), currentTrends.end(), [&](const auto& t) { return t.CardId == card.id; });
    if (n == 0) return engine::Decimal(1);
    const engine::Decimal factor = ManagerUtility::GetManager<VuriVaZuzezManager>()->GetAdjustedTrendFactor(
        engine::Decimal::FromFloat(trendingPriceChangeFactor));
    return engine::Decimal(static_cast<std::int32_t>(n)) * factor;
}

std::string TrendManager::GetTrendingMessageForCard(const Types::Card& card) const {
    std::int32_t last = 0;
    bool found = false;
    for (const auto& t : currentTrends)
        if (t.CardId == card.id) {
            last = found ? std::max(last, t.FinalTurnForTrend) : t.FinalTurnForTrend;
            found = true;
        }
    if (!found) throw std::runtime_error("Sequence contains no matching element: no trend on card " + std::to_string(card.id));
    std::string text = LocalisationUtility::GetLocalisation("All price changes will be doubled for the next {daysLeft} days!");
    const std::string days = std::to_string(last - Today());
    if (auto pos = text.find("{daysLeft}"); pos != std::string::npos) text.replace(pos, 10, days);
    return text;
}

void TrendManager::RemoveAnyFinishedTrends() {
    const std::int32_t today = Today();
    std::erase_if(currentTrends, [today](const Types::CardTrend& t) { return t.FinalTurnForTrend < today; });
}
