/*
 * Builds strong decks around each released rare card, lets them fight each other and counts which
 * cards the best ones share. CreateDecksForTournament must run first; its result goes to
 * BattleAllDecks, which adds the wins in place, and then to GetCardsInTopNDecks, which ranks by
 * those wins. A deck has eight cards: the rare seed, two uncommons and five commons. Sorting is
 * stable throughout, so ties keep the order of the input.
 */
#include "devtools/DeckTournamentManager.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

#include "game/cards/CardLibraryManager.h"
#include "game/events/DeckBattleManager.h"

namespace {

using CardRef = DeckTournamentManager::CardRef;

bool SameAbility(const Types::Card& a, const Types::Card& b) {
    // A card without an ability matches nothing, not even another card without one.
    return a.ability && b.ability && a.ability->id == b.ability->id;
}

// Power, plus 30 % when the card shares the seed's ability.
float BaseScore(const Types::Card& card, const Types::Card& seed) {
    const float p = static_cast<float>(card.power);
    // Power 10 gives 13 with the shared ability and 10 without.
    return p + (SameAbility(card, seed) ? 0.3f * p : 0.0f);
}

// The cards ordered by their score, highest first, equal scores in the order given.
std::vector<CardRef> RankByScore(const std::vector<CardRef>& cards, const std::map<std::int32_t, float>& scores) {
    std::vector<CardRef> ranked = cards;
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&](const CardRef& a, const CardRef& b) { return scores.at(a->id) > scores.at(b->id); });
    return ranked;
}

void Require(bool ok, const std::string& what) {
    if (!ok) throw std::invalid_argument("deck tournament: " + what);
}

}  // namespace

std::vector<Types::DeckTournamentStat> DeckTournamentManager::CreateDecksForTournament() {
    const auto rares = CardLibraryManager::GetReleasedCardsByRarity(Types::CardRarity::Rare);
    const auto uncommons = CardLibraryManager::GetReleasedCardsByRarity(Types::CardRarity::Uncommon);
    const auto commons = CardLibraryManager::GetReleasedCardsByRarity(Types::CardRarity::Common);
    std::vector<Types::DeckTournamentStat> result;
    for (const auto& seed : rares) {
        // Each seed yields 9 subsets with 32 sets of commons, 288 decks in all, of which the ten
        // of highest power stay. Five rares therefore enter 50 decks.
        const auto decks = GetSeedSubsets(GetRareSubsetsForLegendary(uncommons, seed), commons, seed);
        std::vector<std::shared_ptr<Types::DeckValue>> values;
        values.reserve(decks.size());
        for (const auto& deck : decks) values.push_back(std::make_shared<Types::DeckValue>(DeckBattleManager::GetDeckValue(deck)));
        std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a->power > b->power; });
        Require(values.size() >= kDecksKeptPerSeed, "fewer than ten decks for a seed");
        for (std::size_t i = 0; i < kDecksKeptPerSeed; ++i) result.push_back({values[i], 0});
    }
    return result;
}

// The call above passes uncommon cards as raresToUse and a rare one as the seed.
std::vector<DeckTournamentManager::Subset> DeckTournamentManager::GetRareSubsetsForLegendary(
    const std::vector<CardRef>& raresToUse, const CardRef& seed) {
    Require(raresToUse.size() >= kUncommonsNeeded, "at least six uncommon cards are needed");
    std::map<std::int32_t, float> scores;
    for (const auto& card : raresToUse) {
        const float x = BaseScore(*card, *seed);
        // Sharing the seed's colour costs 15 %, so a power 10 card with the same ability and
        // colour scores 13 - 1.95 = 11.05.
        scores[card->id] = x - (card->colour == seed->colour ? 0.15f * x : 0.0f);
    }
    const auto ranked = RankByScore(raresToUse, scores);
    std::vector<Subset> subsets;
    // One card comes from ranks 1 to 3 and one from ranks 4 to 6, which makes nine pairs and never
    // uses the same place twice.
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 3; j < 6; ++j) subsets.push_back({ranked[i], ranked[j], seed});
    return subsets;
}

std::vector<DeckTournamentManager::Subset> DeckTournamentManager::GetSeedSubsets(const std::vector<Subset>& subsets,
                                                                                 const std::vector<CardRef>& commonsToUse,
                                                                                 const CardRef& seed) {
    Require(commonsToUse.size() >= kCommonsNeeded, "at least ten common cards are needed");
    std::map<std::int32_t, float> base;
    // The base score depends on the seed alone, so it is worked out once and adjusted per subset
    // below.
    for (const auto& card : commonsToUse) base[card->id] = BaseScore(*card, *seed);
    std::vector<Subset> decks;
    for (const auto& subset : subsets) {
        std::map<Types::CardColour, std::int32_t> colourCounts;
        for (const auto& card : subset) ++colourCounts[card->colour];
        std::map<std::int32_t, float> adjusted;
        for (const auto& card : commonsToUse) {
            const auto found = colourCounts.find(card->colour);
            const float n = found == colourCounts.end() ? 0.0f : static_cast<float>(found->second);
            const float b = base.at(card->id);
            // Each subset card of the same colour takes off 30 % of the base score. From a base of
            // 10, one match leaves 7, two leave 4 and three leave 1, which favours commons in
            // colours the subset lacks.
            adjusted[card->id] = b + n * -0.3f * b;
        }
        const auto ranked = RankByScore(commonsToUse, adjusted);
        // The top ten commons are split into five neighbouring pairs and each deck takes one card
        // from each pair, giving 2 to the fifth, or 32, decks.
        for (std::size_t a = 0; a < 2; ++a)
            for (std::size_t b = 2; b < 4; ++b)
                for (std::size_t c = 4; c < 6; ++c)
                    for (std::size_t d = 6; d < 8; ++d)
                        for (std::size_t e = 8; e < 10; ++e) {
                            Subset deck = subset;
                            for (const std::size_t k : {a, b, c, d, e}) deck.push_back(ranked[k]);
                            decks.push_back(std::move(deck));
                        }
    }
    return decks;
}

void DeckTournamentManager::BattleAllDecks(std::vector<Types::DeckTournamentStat>& allDecks) {
    for (std::size_t i = 0; i < allDecks.size(); ++i)
        for (std::size_t j = 0; j < allDecks.size(); ++j) {
            // Each pair meets twice, once with either deck in first place, so ten decks fight 90
            // battles.
            if (i == j) continue;
            const auto outcome = DeckBattleManager::ResolveCardBattle(*allDecks[i].value, *allDecks[j].value);
            // A result of 1 credits the second deck and any other value the first, so each battle
            // adds one win. Wins add to what is already there, so a second run on the same list
            // counts on top.
            ++(outcome.winningDeck == 1 ? allDecks[j] : allDecks[i]).wins;
        }
}

std::vector<Types::CardTournamentStat> DeckTournamentManager::GetCardsInTopNDecks(
    const std::vector<Types::DeckTournamentStat>& allDecks, std::size_t topNDecks) {
    Require(topNDecks <= allDecks.size(), "more top decks asked for than there are decks");
    // Ranking a copy leaves the caller's list in its own order.
    auto ranked = allDecks;
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.wins > b.wins; });
    std::vector<Types::CardTournamentStat> stats;
    for (std::size_t k = 0; k < topNDecks; ++k)
        for (const auto& card : ranked[k].value->cards) {
            // Cards are matched by id, so copies in different decks, or twice in one deck, add to
            // a single count.
            const auto found = std::find_if(stats.begin(), stats.end(), [&](const auto& s) { return s.card->id == card->id; });
            if (found != stats.end())
                ++found->occurance;
            else
                stats.push_back({card, 1});
        }
    std::stable_sort(stats.begin(), stats.end(), [](const auto& a, const auto& b) { return a.occurance > b.occurance; });
    return stats;
}
