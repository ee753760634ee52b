/*
 * Stocks the map's vending machine, browses its items and sells them for island coins.
 * RestockMachine fills currentItems, SwitchViewingItem moves currentlyViewingIndex and
 * TryBuyCurrentItem acts on the item at that index. UpdateUi rebuilds the display from those two
 * fields, so it must follow each change to them.
 */
#include "island/IslandVendingMachineManager.h"

#include "game/cards/CardLibraryManager.h"
#include "game/core/ManagerUtility.h"
#include "island/CardGameSounds.h"
#include "island/IslandInventoryManager.h"

namespace CardGameIsland {

void IslandVendingMachineManager::RestockMachine() {
    auto* inventory = ManagerUtility::GetManager<IslandInventoryManager>();
    animateOnEnable = true;
    currentItems.clear();
    currentItems.push_back({inventory->GetCardForPrize(Types::CardRarity::Uncommon), uncommonCardPrice, false});
    currentItems.push_back({inventory->GetCardForPrize(Types::CardRarity::Uncommon), uncommonCardPrice, false});
    currentItems.push_back({inventory->GetCardForPrize(Types::CardRarity::Rare), rareCardPrice, false});
    currentlyViewingIndex = 0;
    UpdateUi();
}

// The intro plays on the first opening after a restock; closing and reopening does not repeat it.
void IslandVendingMachineManager::ToggleState(bool on) {
    shown = on;
    if (on && animateOnEnable) {
        ++introsPlayed;
        animateOnEnable = false;
    }
}

void IslandVendingMachineManager::SwitchViewingItem(bool next) {
    if (currentItems.empty()) return;
    const auto n = static_cast<std::int32_t>(currentItems.size());
    // Adding n keeps the sum from going negative: with three items, going back from index 0 gives
    // (0 - 1 + 3) % 3 = 2.
    currentlyViewingIndex = (currentlyViewingIndex + (next ? 1 : -1) + n) % n;
    UpdateUi();
}

// False for an empty machine, a sold item or too few coins; only the last plays the click and
// notifies the player.
bool IslandVendingMachineManager::TryBuyCurrentItem() {
    if (currentItems.empty()) return false;
    auto& item = currentItems.at(static_cast<std::size_t>(currentlyViewingIndex));
    bool bought = false;
    if (!item.sold) {
        auto* inventory = ManagerUtility::GetManager<IslandInventoryManager>();
        if (inventory->PlayerCoins() < item.price) {
            CardGameSounds::Play("WindowClick");
            inventory->NotifyNotEnoughCoins();
        } else {
            // Sold and paid at once, so a second press in the same frame finds it sold.
            item.sold = true;
            inventory->SetPlayerCoins(inventory->PlayerCoins() - item.price);
            // Each pass generates its own physical card, so the deck receives two separate
            // objects, not one shared twice.
            for (int i = 0; i < 2; ++i)
                inventory->AddCardToPlayerDeck(CardLibraryManager::GeneratePhysicalCard(
                    item.card->card, Types::CardCondition::Mint, engine::Decimal(), false, false, 1));
            bought = true;
        }
    }
    UpdateUi();
    return bought;
}

void IslandVendingMachineManager::UpdateUi() {
    shownCard.reset();
    soldShown = priceShown = false;
    if (currentItems.empty()) return;
    const auto& item = currentItems.at(static_cast<std::size_t>(currentlyViewingIndex));
    if (item.sold) soldShown = true;
    else shownCard = item.card;
    priceShown = !item.sold;
    priceUi = "x" + std::to_string(item.price);
}

}  // namespace CardGameIsland
