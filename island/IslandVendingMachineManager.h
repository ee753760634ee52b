#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/types/CardTypes.h"

namespace CardGameIsland {

// The map's vending machine: two Uncommon cards at 2 coins and a Rare at 4, each bought once for
// two copies in the run deck.
class IslandVendingMachineManager : public engine::Component {
public:
    struct VendingMachineItem {
        std::shared_ptr<Types::PhysicalCard> card;
        std::int32_t price = 0;
        bool sold = false;
    };

    static constexpr std::int32_t uncommonCardPrice = 2;
    static constexpr std::int32_t rareCardPrice = 4;

    std::vector<VendingMachineItem> currentItems;
    std::int32_t currentlyViewingIndex = 0;
    bool animateOnEnable = true;
    bool shown = false;
    // How many times the intro has played (tests and the screen read it).
    std::int32_t introsPlayed = 0;
    // The display: the card shown, or only the sold marker; the price unless sold.
    std::shared_ptr<Types::PhysicalCard> shownCard;
    bool soldShown = false;
    bool priceShown = false;
    std::string priceUi;

    void RestockMachine();
    void ToggleState(bool on);
    void SwitchViewingItem(bool next);
    // True when the item was bought now.
    bool TryBuyCurrentItem();
    void UpdateUi();
};

}  // namespace CardGameIsland
