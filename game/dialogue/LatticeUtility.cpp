/*
 * Filters card lists by running the input against each news price change or accepted bounty.
 * Matches are appended per change or bounty, so a card can appear several times and one that
 * matches nothing is left out.
 */
#include "game/dialogue/LatticeUtility.h"

#include "game/cards/CardLibraryManager.h"
#include "game/core/ManagerUtility.h"
#include "game/events/BountyBoard.h"
#include "game/market/ChangeCardPriceManager.h"

namespace {
// These overloads let one template read the catalogue card from either pointer type. Neither
// checks for null, so inputs must hold valid pointers and physical copies must have their card
// set.
const Types::Card& CatalogueCard(const std::shared_ptr<Types::PhysicalCard>& copy) { return *copy->card; }
const Types::Card& CatalogueCard(const std::shared_ptr<Types::Card>& card) { return *card; }

template <class T>
std::vector<T> ByGlobalEvents(const std::vector<T>& input) {
    std::vector<T> result;
    for (const auto& event : ManagerUtility::GetManager<ChangeCardPriceManager>()->GetPhoneEvents())
        for (const auto& change : event->priceChanges)
            for (const T& card : input)
                if (change->card && CatalogueCard(card).id == change->card->id) result.push_back(card);
    return result;
}
}  // namespace

std::vector<std::shared_ptr<Types::PhysicalCard>> LatticeUtility::FilterCardsRelativeToGlobalEvents(
    const std::vector<std::shared_ptr<Types::PhysicalCard>>& input) {
    return ByGlobalEvents(input);
}

std::vector<std::shared_ptr<Types::Card>> LatticeUtility::FilterCardsRelativeToGlobalEvents(
    const std::vector<std::shared_ptr<Types::Card>>& input) {
    return ByGlobalEvents(input);
}

std::vector<std::shared_ptr<Types::Card>> LatticeUtility::FilterCardsRelativeToRequests(
    const std::vector<std::shared_ptr<Types::Card>>& input) {
    std::vector<std::shared_ptr<Types::Card>> result;
    const auto bounties = ManagerUtility::GetManager<BountyBoard>()->acceptedAttributeBounties;
    for (const auto& bounty : bounties)
        for (const auto& card : input) {
            // The bounty check takes a physical copy, so one is generated just for the test; the
            // result receives the catalogue card itself.
            const auto test = CardLibraryManager::GeneratePhysicalCard(card, Types::CardCondition::Mint, engine::Decimal(1),
                                                                       false, true, 1);
            if (BountyBoard::CheckIfCardIsLegitimate(test, bounty)) result.push_back(card);
        }
    return result;
}
