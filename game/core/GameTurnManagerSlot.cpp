#include "engine/core/NotBuiltYet.h"
#include "game/core/GameTurnManager.h"

bool GameTurnManager::UnlockAllMechanics() { return false; }
void GameTurnManager::LockMechanics() { NOT_BUILT_YET("GameTurnManager::LockMechanics"); }
void GameTurnManager::SaveGameState() { NOT_BUILT_YET("GameTurnManager::SaveGameState"); }
void GameTurnManager::LoadGame() { NOT_BUILT_YET("GameTurnManager::LoadGame"); }
void GameTurnManager::StartNewGame() { NOT_BUILT_YET("GameTurnManager::StartNewGame"); }
