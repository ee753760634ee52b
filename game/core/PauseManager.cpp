#include "game/core/PauseManager.h"

#include "engine/core/NotBuiltYet.h"

void PauseManager::StartPauseMenu() {
    paused = true;
    NOT_BUILT_YET("PauseManager::StartPauseMenu");
}

void PauseManager::ClosePauseMenu() {
    paused = false;
    NOT_BUILT_YET("PauseManager::ClosePauseMenu");
}
