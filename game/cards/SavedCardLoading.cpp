/*
 * Rebuilds an owned copy from its save record, rounding the stored float price to five cents on
 * the way.
 */
#include "game/cards/CardLibraryManager.h"
#include "game/core/MathUtilities.h"
#include "game/core/SaveUtility.h"

std::shared_ptr<Types::PhysicalCard> SaveUtility::LoadCard(const SavedPhysicalCard& saved) {
    const auto card = CardLibraryManager::GetCardById(saved.cardId);
    const auto condition = saved.mintCondition ? Types::CardCondition::Mint : Types::CardCondition::Used;
    const auto price = MathUtilities::RoundToFiveCents(engine::Decimal::FromFloat(saved.purchasedAt));
    auto copy = CardLibraryManager::GeneratePhysicalCard(card, condition, price, saved.fromBooster, saved.shiny,
                                                         saved.turnPurchased);
    // Set afterwards because GeneratePhysicalCard is given no serial number; without this line the
    // saved one would be lost.
    copy->serialNumber = saved.serialNumber;
    return copy;
}
