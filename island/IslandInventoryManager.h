#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/SaveUtility.h"
#include "island/CardPileUtility.h"

namespace CardGameIsland {

// The island run's deck, island coins and warlock tokens, and the pool prize cards come from.
class IslandInventoryManager : public engine::Component {
public:
    static constexpr std::int32_t startingCoins = 3;
    static constexpr std::int32_t startingTokens = 1;
    static constexpr std::int32_t kDeckSize = 22;
    static constexpr std::int32_t kDeckUncommons = 9;
    // How long a coin change shows its delta before the count on screen follows.
    static constexpr float kCoinDisplayDelay = 0.8f;

    // The texts of the map's inventory display and the card table.
    std::string coinCount = "x0";
    std::string deltaCoinCount;
    bool deltaCoinCountShown = false;
    std::string tokenCount = "x0";
    std::string cardGameTokenCount = "x0";
    bool notEnoughCoinsShown = false;

    std::int32_t playerCoins = 0;
    std::int32_t warlockTokens = 0;
    CardList playerDeck;
    std::vector<std::shared_ptr<Types::Card>> possiblePrizeCards;

    // The count is the one to spend and save from the moment it is set; only the display takes
    // 0.8 s to follow, showing the change meanwhile.
    std::int32_t PlayerCoins() const { return playerCoins; }
    void SetPlayerCoins(std::int32_t value);
    std::int32_t WarlockTokens() const { return warlockTokens; }
    // Stored at once; the inventory texts and the legendary button follow.
    void SetWarlockTokens(std::int32_t value);
    void NotifyNotEnoughCoins();
    // 1.5 s later: the run's starting coins and tokens.
    void FillStartingInventory();

    // The run deck; a run whose deck was never drawn draws it first.
    CardList& GetPlayerDeck();
    void AddCardToPlayerDeck(const CardRef& card) { playerDeck.push_back(card); }
    bool RemoveCardFromDeck(const CardRef& card) { return CardPileUtility::Remove(playerDeck, card); }
    // 1 Rare, 9 Uncommon and 12 Common released cards, the colours taken in turn. Throws
    // IslandDataError when a rarity it needs is in no colour of the released cards.
    void GeneratePlayerDeck();
    // A new copy of a card of the rarity, none twice until the pool runs out of it.
    CardRef GetCardForPrize(Types::CardRarity rarity);
    void GeneratePrizeCards();

    std::vector<std::shared_ptr<SaveUtility::SavedPhysicalCard>> GetPlayerDeckForSave() const;
    // Throws IslandDataError for a saved card the catalogue does not have; nothing is changed then.
    void LoadInventory(const SaveUtility::CardGameIslandSavedState& saved);

private:
    std::uint64_t coinChangeGeneration_ = 0;
};

}  // namespace CardGameIsland
