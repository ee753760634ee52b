#include "game/events/TournamentManager.h"

#include "engine/core/NotBuiltYet.h"
#include "game/core/ManagerUtility.h"
#include "game/flow/CalendarManager.h"
#include "game/flow/GameTurnManager.h"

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
bool TournamentManager::CanCreateTournament() {
    const auto* reputation = ManagerUtility::GetManager<ReputationManager>();
    if (!reputation->reputationBrackets.empty()) minBracketForTournament = reputation->reputationBrackets.back();
    if (UpcomingTournamentBooked()) return false;
    const ReputationManager::ReputationBracket* current = reputation->GetCurrentBracket();
    return current && current->minRep >= minBracketForTournament.minRep;
}

void TournamentManager::CreateNewTournament(std::int32_t turn, const std::vector<std::shared_ptr<Types::Set>>& legalSets) {
    upcomingTournament = std::make_shared<Types::Tournament>();
    upcomingTournament->turnNumber = turn;
    upcomingTournament->legalSets = legalSets;
    // The tournament's news event with its price boost and the tournament button come with the
    // tournaments themselves.
    NOT_BUILT_YET("TournamentManager::CreateNewTournament (news event, tournament button)");
    if (CalendarManager* calendar = ManagerUtility::FindManager<CalendarManager>()) calendar->ToggleFullCalendar(true);
}

bool TournamentManager::UpcomingTournamentBooked() const {
    return upcomingTournament && upcomingTournament->turnNumber >= ManagerUtility::GetManager<GameTurnManager>()->currentTurn;
}
