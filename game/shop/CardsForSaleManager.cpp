#include "game/shop/CardsForSaleManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/NotBuiltYet.h"
#include "game/market/CardPriceManager.h"

void CardsForSaleManager::CardRemovedFromInventory(const std::shared_ptr<Types::PhysicalCard>&) {
    NOT_BUILT_YET("CardsForSaleManager::CardRemovedFromInventory");
}

bool CardsForSaleManager::CardInListings(const std::shared_ptr<Types::PhysicalCard>& card) const {
    return std::any_of(listings.begin(), listings.end(), [&](const auto& entry) {
        return entry.second && entry.second->card && entry.second->card->Equals(card);
    });
}

std::int32_t CardsForSaleManager::GetCardDisplayIndex(const std::shared_ptr<Types::PhysicalCard>& card) const {
    for (std::size_t i = 0; i < listings.size(); ++i) {
        const auto& listing = listings[i].second;
        if (listing && listing->card && listing->card->Equals(card)) return static_cast<std::int32_t>(i);
    }
    throw std::runtime_error("Display not found");
}

void CardsForSaleManager::AddCardToDisplay(const std::shared_ptr<Types::PhysicalCard>& card, std::int32_t displayIndex) {
    if (displayIndex < 0 || static_cast<std::size_t>(displayIndex) >= listings.size())
        throw std::out_of_range("no card stand " + std::to_string(displayIndex));
    auto listing = std::make_shared<Types::CardStoreListing>();
    listing->card = card;
    listing->price = CardPriceManager::GetCardPrice(card);
    listings[static_cast<std::size_t>(displayIndex)].second = listing;
    NOT_BUILT_YET("CreateCardForSale::AddCard");  // the card shown on its stand
}

std::vector<std::shared_ptr<SaveUtility::SavedCardStand>> CardsForSaleManager::GetSavedCardStands() const {
    std::vector<std::shared_ptr<SaveUtility::SavedCardStand>> out;
    for (std::size_t i = 0; i < listings.size(); ++i) {
        const auto& listing = listings[i].second;
        if (!listing || !listing->card) continue;
        auto stand = std::make_shared<SaveUtility::SavedCardStand>();
        stand->standIndex = static_cast<std::int32_t>(i);
        stand->card = std::make_shared<SaveUtility::SavedPhysicalCard>(*listing->card);
        stand->tag = listing->GetTag();
        out.push_back(stand);
    }
    return out;
}

void CardsForSaleManager::LoadSavedCardStands(const std::vector<std::shared_ptr<SaveUtility::SavedCardStand>>&) {
    NOT_BUILT_YET("CardsForSaleManager::LoadSavedCardStands");
}

void CardsForSaleManager::UpdateCardStandSelectables(bool) {
    NOT_BUILT_YET("CardsForSaleManager::UpdateCardStandSelectables");
}

void CardsForSaleManager::StartNewTurn() { NOT_BUILT_YET("CardsForSaleManager::StartNewTurn"); }

void CardsForSaleManager::ToggleDragTextOnStands(bool) { NOT_BUILT_YET("CardsForSaleManager::ToggleDragTextOnStands"); }

void CardsForSaleManager::SideAnchorStatesChanged() { NOT_BUILT_YET("CardsForSaleManager::SideAnchorStatesChanged"); }
