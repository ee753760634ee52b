/*
 * Prints the tournament's outcome as a summary line and a fixed-width table. Print builds the
 * decks, has BattleAllDecks write the wins into that same list, and only then asks for the card
 * counts, which depend on those wins.
 */
#include "devtools/DeckTournamentReport.h"

#include <algorithm>
#include <iomanip>
#include <ostream>

#include "devtools/DeckTournamentManager.h"

void DeckTournamentReport::Print(std::ostream& out, std::size_t topNDecks) {
    auto decks = DeckTournamentManager::CreateDecksForTournament();
    DeckTournamentManager::BattleAllDecks(decks);
    const auto stats = DeckTournamentManager::GetCardsInTopNDecks(decks, topNDecks);
    std::size_t nameWidth = 6;
    // The name column is the longest name plus two, but at least 6: an 11-character name gives 13.
    for (const auto& s : stats) nameWidth = std::max(nameWidth, s.card->name.size() + 2);
    const int nameColumn = static_cast<int>(nameWidth);
    std::int32_t bestWins = 0;
    for (const auto& d : decks) bestWins = std::max(bestWins, d.wins);
    // Each ordered pair plays once, so n decks make n * (n - 1) games: 20 decks make 380.
    out << decks.size() << " decks, " << decks.size() * (decks.size() - (decks.empty() ? 0 : 1)) << " games, "
        << "most wins " << bestWins << "; cards of the top " << topNDecks << " decks:\n";
    out << std::left << std::setw(6) << "id" << std::setw(nameColumn) << "card" << std::setw(10) << "rarity" << std::setw(8)
        << "colour" << std::setw(7) << "power" << std::setw(10) << "ability" << "decks\n";
    for (const auto& s : stats) {
        const auto& c = *s.card;
        out << std::left << std::setw(6) << c.id << std::setw(nameColumn) << c.name << std::setw(10) << Types::EnumName(c.rarity)
            << std::setw(8) << Types::EnumName(c.colour) << std::setw(7) << c.power << std::setw(10)
            << (c.ability ? c.ability->name : std::string("-")) << s.occurance << '\n';
    }
}
