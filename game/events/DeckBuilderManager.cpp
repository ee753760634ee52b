/*
 * Sorts a card pool by rarity, draws the needed number from each group at random and has
 * DeckBattleManager total the result. The whole pool is checked first, so a deck is either
 * complete or not begun.
 */
#include "game/events/DeckBuilderManager.h"

#include <stdexcept>
#include <string>

#include "game/core/RandomUtility.h"
#include "game/events/DeckBattleManager.h"
#include "game/events/DeckStats.h"

Types::DeckValue DeckBuilderManager::CreateDeckFromCards(const std::vector<std::shared_ptr<Types::Card>>& pool) {
    using Types::CardRarity;
    std::vector<std::shared_ptr<Types::Card>> byRarity[3];
    // The rarity's numeric value is the array index, so it must lie between 0 and 2.
    for (const auto& card : pool) byRarity[static_cast<int>(card->rarity)].push_back(card);

    const struct {
        CardRarity rarity;
        std::int32_t needed;
    } draws[] = {{CardRarity::Common, DeckStats::nCommonsInDeck},
                 {CardRarity::Uncommon, DeckStats::nUncommonsInDeck},
                 {CardRarity::Rare, DeckStats::nRaresInDeck}};
    // Checked before any draw, so a refused pool leaves the random sequence where it was.
    for (const auto& d : draws) {
        const auto held = byRarity[static_cast<int>(d.rarity)].size();
        if (held < static_cast<std::size_t>(d.needed))
            throw std::invalid_argument("A deck needs " + std::to_string(d.needed) + " " + Types::EnumName(d.rarity) +
                                        " cards but the card pool holds " + std::to_string(held));
    }

    std::vector<std::shared_ptr<Types::Card>> entries;
    for (const auto& d : draws) {
        auto& list = byRarity[static_cast<int>(d.rarity)];
        for (std::int32_t i = 0; i < d.needed; ++i) {
            // The draw removes the card from this local list, so one pool entry cannot be drawn
            // twice for a deck.
            const auto card = RandomUtility::PopRandomElementFromList(list);
            // The copies are pointers to the same card object, not separate cards.
            for (std::int32_t copy = 0; copy < DeckStats::maxCopiesOfEachCard; ++copy) entries.push_back(card);
        }
    }
    return DeckBattleManager::GetDeckValue(entries);
}
