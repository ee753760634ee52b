#include "game/events/TournamentManager.h"

#include "engine/core/NotBuiltYet.h"

void TournamentManager::TournamentScriptFinished() { NOT_BUILT_YET("TournamentManager::TournamentScriptFinished"); }

bool TournamentManager::IsTournamentNight(std::int32_t day) const {
    NOT_BUILT_YET("TournamentManager::IsTournamentNight");
    return upcomingTournament && upcomingTournament->turnNumber == day;
}

void TournamentManager::PostponeTournamentNight() {
    NOT_BUILT_YET("TournamentManager::PostponeTournamentNight");
    if (upcomingTournament) ++upcomingTournament->turnNumber;
}

void TournamentManager::StartTournamentInRoom() { NOT_BUILT_YET("TournamentManager::StartTournamentInRoom"); }

void TournamentManager::StartNextTournamentDialogue() { NOT_BUILT_YET("TournamentManager::StartNextTournamentDialogue"); }
