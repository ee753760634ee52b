#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/types/CardTypes.h"

// The ban list of the save slot being played: catalogue ids of the cards banned from tournament
// decks, each at most once, in the order they were banned.
class BanlistUtility {
public:
    static inline std::vector<std::int32_t> banlist;

    static const std::vector<std::int32_t>& Banlist() { return banlist; }
    static void LoadBanlist(const std::vector<std::int32_t>& saved) { banlist = saved; }
    static bool CardIsOnBanlist(const std::shared_ptr<Types::Card>& card);
    static void AddCardToBanlist(const std::shared_ptr<Types::Card>& card);
    static void RemoveCardFromBanlist(const std::shared_ptr<Types::Card>& card);

    // Back to process start (tests).
    static void ResetForTests() { banlist.clear(); }
};
