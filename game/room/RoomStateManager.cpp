#include "game/room/RoomStateManager.h"

#include "engine/core/NotBuiltYet.h"

void RoomStateManager::FinishSetReleaseDialogue() { NOT_BUILT_YET("RoomStateManager::FinishSetReleaseDialogue"); }

void RoomStateManager::ResetRoomForDay() { NOT_BUILT_YET("RoomStateManager::ResetRoomForDay"); }

void RoomStateManager::ToggleRoomFocussables(bool) { NOT_BUILT_YET("RoomStateManager::ToggleRoomFocussables"); }

void RoomStateManager::SetUpRoomForSetRelease(const std::shared_ptr<SetReleaseManagers::SetRelease>&) {
    NOT_BUILT_YET("RoomStateManager::SetUpRoomForSetRelease");
}
