#include "game/market/MarketplaceManager.h"

#include "engine/core/NotBuiltYet.h"

void MarketplaceManager::ClearCart() { NOT_BUILT_YET("MarketplaceManager::ClearCart"); }

void MarketplaceManager::GenerateNewListings() { NOT_BUILT_YET("MarketplaceManager::GenerateNewListings"); }

void MarketplaceManager::ReleaseListingsForDay() { NOT_BUILT_YET("MarketplaceManager::ReleaseListingsForDay"); }

void MarketplaceManager::CheckForListingPriceConsistency() {
    NOT_BUILT_YET("MarketplaceManager::CheckForListingPriceConsistency");
}

void MarketplaceManager::GenerateListingForShop(const Types::MarketplaceShop&,
                                                std::vector<std::shared_ptr<Types::MarketplaceListing>>&, std::int32_t,
                                                std::optional<Types::CardColour>) {
    NOT_BUILT_YET("MarketplaceManager::GenerateListingForShop");
}
