#include "game/room/RoomStateManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/NotBuiltYet.h"
#include "game/core/ManagerUtility.h"

void RoomStateManager::FinishSetReleaseDialogue() { NOT_BUILT_YET("RoomStateManager::FinishSetReleaseDialogue"); }

void RoomStateManager::ResetRoomForDay() {
    // What stands without the room's staging: the ordinary state, and no party exit door.
    currentRoomState = RoomState::Default;
    if (SetReleaseManagers* releases = ManagerUtility::FindManager<SetReleaseManagers>())
        if (engine::GameObject* door = releases->setReleaseExitDoor.Get()) door->SetActive(false);
    NOT_BUILT_YET("RoomStateManager::ResetRoomForDay");
}

void RoomStateManager::ToggleRoomFocussables(bool) { NOT_BUILT_YET("RoomStateManager::ToggleRoomFocussables"); }

void RoomStateManager::SetUpRoomForSetRelease(const std::shared_ptr<SetReleaseManagers::SetRelease>&) {
    // What stands without the party spots and the cast: the state, no conversation placed (so
    // the exit door shows at once), the release under way and the guests' remarks about the set.
    currentRoomState = RoomState::SetRelease;
    if (SetReleaseManagers* releases = ManagerUtility::FindManager<SetReleaseManagers>()) {
        releases->SetDialoguesForParty(0);
        releases->setReleaseOcurring = true;
        if (const auto next = releases->GetNextSetToRelease()) releases->SetupCurrentSetReleaseMessages(next);
    }
    NOT_BUILT_YET("RoomStateManager::SetUpRoomForSetRelease");
}
