#pragma once
#include <cstddef>
#include <iosfwd>

// Runs the deck tournament over the released catalogue (build the decks, battle them, count the
// cards of the best) and prints its table: one line per card of the topNDecks most winning decks,
// most frequent first. Throws std::invalid_argument when the catalogue is too small for it.
namespace DeckTournamentReport {
inline constexpr std::size_t kDefaultTopDecks = 10;
void Print(std::ostream& out, std::size_t topNDecks = kDefaultTopDecks);
}  // namespace DeckTournamentReport
