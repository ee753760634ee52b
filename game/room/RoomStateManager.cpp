#include "game/room/RoomStateManager.h"

#include "engine/core/NotBuiltYet.h"

void RoomStateManager::FinishSetReleaseDialogue() { NOT_BUILT_YET("RoomStateManager::FinishSetReleaseDialogue"); }
