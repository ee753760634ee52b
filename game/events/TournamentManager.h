#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "game/core/types/MarketTypes.h"

// Shop tournaments. The booking and the unlock flag live here already; tournaments are built with
// the store events.
class TournamentManager : public engine::Component {
public:
    // The booked tournament; none when none was ever booked.
    std::shared_ptr<Types::Tournament> upcomingTournament;
    bool tournamentsUnlocked = false;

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
