#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "game/core/types/MarketTypes.h"
#include "game/shop/ReputationManager.h"
#include <vector>

// Shop tournaments. The booking and the unlock flag live here already; tournaments are built with
// the store events.
class TournamentManager : public engine::Component {
public:
    // The booked tournament; none when none was ever booked.
    std::shared_ptr<Types::Tournament> upcomingTournament;
    bool tournamentsUnlocked = false;
    // The bracket named in the tournament lock message: the last of the reputation brackets.
    ReputationManager::ReputationBracket minBracketForTournament;

    // False while a tournament is booked; otherwise whether the player's bracket reaches the last one.
    bool CanCreateTournament();
    // Books the tournament for that turn with those sets; the calendar has taken the fee.
    void CreateNewTournament(std::int32_t turn, const std::vector<std::shared_ptr<Types::Set>>& legalSets);
    // The legal sets' cards in set and card order, without banned cards.
    static std::vector<std::shared_ptr<Types::Card>> LegalCards(const std::vector<std::shared_ptr<Types::Set>>& sets);
    // A tournament is booked for today or later.
    bool UpcomingTournamentBooked() const;

    // Moves the tournament on to its next round when a host's conversation ends.
    void TournamentScriptFinished();
    // True on the booked tournament night.
    bool IsTournamentNight(std::int32_t day) const;
    // The booked tournament moves one day later.
    void PostponeTournamentNight();
    // The tournament night in the room.
    void StartTournamentInRoom();
    // The host's conversation of the current round (Zeridoda clicked on a tournament night).
    void StartNextTournamentDialogue();
};
