#include "island/IslandInventoryManager.h"

#include <algorithm>

#include "game/cards/CardLibraryManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/TimerUtility.h"
#include "game/core/ToTextUtilities.h"
#include "island/CardGameLegendaryAbilityiesManager.h"
#include "island/CardGameSounds.h"
#include "island/IslandDataError.h"

namespace CardGameIsland {

namespace {
std::string Count(std::int32_t n) { return "x" + std::to_string(n); }

CardRef NewCopy(const std::shared_ptr<Types::Card>& card, std::int32_t turn) {
    return CardLibraryManager::GeneratePhysicalCard(card, Types::CardCondition::Mint, engine::Decimal(), false,
                                                    false, turn);
}
const char* RarityName(Types::CardRarity rarity) {
    switch (rarity) {
    case Types::CardRarity::Rare: return "Rare";
    case Types::CardRarity::Uncommon: return "Uncommon";
    case Types::CardRarity::Common: return "Common";
    }
    return "";
}
}  // namespace

void IslandInventoryManager::SetPlayerCoins(std::int32_t value) {
    if (value == playerCoins) return;
    const std::int32_t delta = value - playerCoins;
    playerCoins = value;
    deltaCoinCount = delta >= 1 ? "<color=" + ToTextUtilities::positiveColourHex + ">+" + std::to_string(delta) +
                                      "</color>"
                                : "<color=" + ToTextUtilities::negativeColourHex + ">" + std::to_string(delta) +
                                      "</color>";
    deltaCoinCountShown = true;
    CardGameSounds::Play("CoinsShort");
    const std::uint64_t generation = ++coinChangeGeneration_;
    TimerUtility::AddTimer(kCoinDisplayDelay, [this, generation] {
        CardGameSounds::Play("CoinsLong");
        coinCount = Count(playerCoins);
        // A later change keeps its own delta on screen until its own time is up.
        if (generation == coinChangeGeneration_) deltaCoinCountShown = false;
    });
}

void IslandInventoryManager::SetWarlockTokens(std::int32_t value) {
    warlockTokens = value;
    tokenCount = cardGameTokenCount = Count(value);
    if (auto* legendary = ManagerUtility::FindManager<CardGameLegendaryAbilityiesManager>())
        legendary->UpdateLegendaryButtonStatus();
}

void IslandInventoryManager::NotifyNotEnoughCoins() { notEnoughCoinsShown = true; }

void IslandInventoryManager::FillStartingInventory() {
    TimerUtility::AddTimer(1.5f, [this] {
        SetPlayerCoins(playerCoins + startingCoins);
        SetWarlockTokens(warlockTokens + startingTokens);
    });
}

CardList& IslandInventoryManager::GetPlayerDeck() {
    if (playerDeck.empty()) GeneratePlayerDeck();
    return playerDeck;
}

void IslandInventoryManager::GeneratePlayerDeck() {
    auto released = CardLibraryManager::GetReleasedCards();
    ListUtility::Shuffle(released);
    auto colours = EnumHelper::GetListOfEnumValues<Types::CardColour>();
    ListUtility::Shuffle(colours);
    const std::size_t nColours = colours.size();
    std::size_t counter = 0;

    CardList deck;
    std::int32_t rares = 0, uncommons = 0;
    for (std::int32_t place = 0; place < kDeckSize; ++place) {
        const auto rarity = rares == 0                   ? Types::CardRarity::Rare
                            : uncommons < kDeckUncommons ? Types::CardRarity::Uncommon
                                                         : Types::CardRarity::Common;
        // Each colour once at most: after that no colour has a card of the rarity.
        auto found = released.end();
        for (std::size_t tries = 0; tries < nColours && found == released.end(); ++tries) {
            const auto colour = colours[counter % nColours];
            ++counter;
            found = std::find_if(released.begin(), released.end(),
                                 [&](const auto& c) { return c->rarity == rarity && c->colour == colour; });
        }
        if (found == released.end())
            throw IslandDataError(std::string("The released cards hold too few ") +
                                  RarityName(rarity) + " cards for the island run's deck.");
        deck.push_back(NewCopy(*found, 0));
        released.erase(found);
        if (rarity == Types::CardRarity::Rare) ++rares;
        if (rarity == Types::CardRarity::Uncommon) ++uncommons;
    }
    ListUtility::Shuffle(deck);
    playerDeck = std::move(deck);
}

void IslandInventoryManager::GeneratePrizeCards() {
    possiblePrizeCards.clear();
    for (const auto& card : CardLibraryManager::GetReleasedCards()) {
        const bool inDeck = std::any_of(playerDeck.begin(), playerDeck.end(),
                                        [&](const CardRef& copy) { return copy->card && copy->card->id == card->id; });
        if (!inDeck) possiblePrizeCards.push_back(card);
    }
    ListUtility::Shuffle(possiblePrizeCards);
}

CardRef IslandInventoryManager::GetCardForPrize(Types::CardRarity rarity) {
    auto ofRarity = [&] {
        return std::find_if(possiblePrizeCards.begin(), possiblePrizeCards.end(),
                            [&](const auto& c) { return c->rarity == rarity; });
    };
    auto found = ofRarity();
    if (found == possiblePrizeCards.end()) {
        GeneratePrizeCards();
        found = ofRarity();
    }
    std::shared_ptr<Types::Card> card;
    if (found != possiblePrizeCards.end()) {
        card = *found;
        possiblePrizeCards.erase(found);
    } else {
        const auto released = CardLibraryManager::GetReleasedCards();
        if (released.empty()) throw IslandDataError("No card is released for the island's prizes.");
        card = RandomUtility::SelectRandomElementFromList(released);
    }
    return NewCopy(card, 1);
}

std::vector<std::shared_ptr<SaveUtility::SavedPhysicalCard>> IslandInventoryManager::GetPlayerDeckForSave() const {
    std::vector<std::shared_ptr<SaveUtility::SavedPhysicalCard>> saved;
    for (const auto& copy : playerDeck) saved.push_back(std::make_shared<SaveUtility::SavedPhysicalCard>(*copy));
    return saved;
}

void IslandInventoryManager::LoadInventory(const SaveUtility::CardGameIslandSavedState& saved) {
    CardList deck;
    for (const auto& card : saved.playerDeck) {
        if (!card) throw IslandDataError("The saved island run has an empty place in its deck.");
        const auto all = CardLibraryManager::GetAllCards();
        if (std::none_of(all.begin(), all.end(), [&](const auto& c) { return c->id == card->cardId; }))
            throw IslandDataError("The saved island run's deck holds card " + std::to_string(card->cardId) +
                                  ", which the catalogue does not have.");
        deck.push_back(SaveUtility::LoadCard(*card));
    }
    SetWarlockTokens(saved.warlockTokens);
    SetPlayerCoins(saved.coins);
    playerDeck = std::move(deck);
}

}  // namespace CardGameIsland
