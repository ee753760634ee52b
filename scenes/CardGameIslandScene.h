#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/types/CardTypes.h"

// The island scene ("cardGameIsland"): the island run, its map and the card table its battles are
// played at. A match can also be opened straight at the table (`tableMatch`), as developers and
// journeys do from the game's command line; the scene then has no run around it.
class CardGameIslandScene {
public:
    // A match at the table without the island run around it.
    struct TableMatch {
        // One of the opponents of scenes/cardGameIsland/table.json.
        std::string opponentName = "Rizir";
        std::int32_t scoreToWin = 20;
        // The match is the first battle of the first island visit: its first turn's limits, and a
        // lost match may be tried again.
        bool firstBattle = false;
        // The island's final battle: no slime on a win, and the run's rewards after the reward.
        bool finalBattle = false;
        // Catalogue ids of the player's deck; empty: the table's own deck.
        std::vector<std::int32_t> playerDeck;
        Types::LegendaryCardUnlock legendary = Types::LegendaryCardUnlock::GivenByPhantomMask;
        std::int32_t warlockTokens = 1;
        // The arena's ability and its power change; none: a plain arena.
        std::optional<std::int32_t> modifierAbility;
        std::int32_t modifierAmount = 3;
    };

    static inline std::optional<TableMatch> tableMatch;

    static void Build();
    // Registers the scene under "cardGameIsland" (the game's scene list does, with every other).
    static void Register();
    // The opponents a table match can be played against.
    static std::vector<std::string> OpponentNames();
};
