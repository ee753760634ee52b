#include "game/shop/TrashManager.h"

#include "engine/core/NotBuiltYet.h"

void TrashManager::StartNewTurn() { NOT_BUILT_YET("TrashManager::StartNewTurn"); }
