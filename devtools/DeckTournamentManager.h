#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/types/CardTypes.h"

// An offline balance check of the card catalogue: builds strong eight-card decks around every
// released rare card, plays every deck against every other with the deck battle's own rule, and
// counts the cards of the decks that won most. Stateless; every ranking is a stable sort, highest
// first, and card scores are single precision.
class DeckTournamentManager {
public:
    using CardRef = std::shared_ptr<Types::Card>;
    using Subset = std::vector<CardRef>;

    static constexpr std::size_t kDecksKeptPerSeed = 10;
    static constexpr std::size_t kUncommonsNeeded = 6;
    static constexpr std::size_t kCommonsNeeded = 10;

    // Ten decks per released rare card, grouped by seed in rare order, wins 0.
    static std::vector<Types::DeckTournamentStat> CreateDecksForTournament();
    // Nine three-card subsets [ranked i, ranked j, seed] for i in 0..2 and j in 3..5.
    static std::vector<Subset> GetRareSubsetsForLegendary(const std::vector<CardRef>& raresToUse, const CardRef& seed);
    // 32 eight-card decks per subset.
    static std::vector<Subset> GetSeedSubsets(const std::vector<Subset>& subsets, const std::vector<CardRef>& commonsToUse,
                                              const CardRef& seed);
    // Every ordered pair of different decks plays once; the winner's wins grow by one.
    static void BattleAllDecks(std::vector<Types::DeckTournamentStat>& allDecks);
    // How often each card appears in the topNDecks decks with most wins, most first.
    static std::vector<Types::CardTournamentStat> GetCardsInTopNDecks(const std::vector<Types::DeckTournamentStat>& allDecks,
                                                                      std::size_t topNDecks);
};
