#include "game/core/GameTipsManager.h"

#include "engine/core/NotBuiltYet.h"

void GameTipsManager::RenderEndOfDayTip() { NOT_BUILT_YET("GameTipsManager::RenderEndOfDayTip"); }
