#include "game/events/TournamentManager.h"

#include "engine/core/NotBuiltYet.h"

void TournamentManager::TournamentScriptFinished() { NOT_BUILT_YET("TournamentManager::TournamentScriptFinished"); }

void TournamentManager::StartNextTournamentDialogue() { NOT_BUILT_YET("TournamentManager::StartNextTournamentDialogue"); }
