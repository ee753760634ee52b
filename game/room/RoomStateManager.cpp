#include "game/room/RoomStateManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/NotBuiltYet.h"
#include "engine/core/Transform.h"
#include "game/core/ManagerUtility.h"
#include "game/events/BoosterDraftManager.h"
#include "game/shop/CustomerManager.h"

void RoomStateManager::FinishSetReleaseDialogue() { NOT_BUILT_YET("RoomStateManager::FinishSetReleaseDialogue"); }

void RoomStateManager::ResetRoomForDay() {
    // What stands without the room's staging: the ordinary state, and no party exit door.
    currentRoomState = RoomState::Default;
    if (SetReleaseManagers* releases = ManagerUtility::FindManager<SetReleaseManagers>())
        if (engine::GameObject* door = releases->setReleaseExitDoor.Get()) door->SetActive(false);
    ClearBoosterDraftStaging();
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

void RoomStateManager::SetUpRoomForBoosterDraft(const std::vector<std::shared_ptr<CastRecords::NPC>>& guests) {
    if (guests.size() > boosterDraftSeats.size())
        throw std::logic_error("The draft table seats " + std::to_string(boosterDraftSeats.size()) + " guests, not " +
                               std::to_string(guests.size()));
    ClearBoosterDraftStaging();
    currentRoomState = RoomState::BoosterDraft;
    if (engine::GameObject* table = boosterDraftTable.Get()) table->SetActive(true);
    if (engine::GameObject* collider = boosterDraftCollider.Get()) collider->SetActive(true);
    auto* drafts = ManagerUtility::GetManager<BoosterDraftManager>();
    auto* customers = ManagerUtility::GetManager<CustomerManager>();
    for (std::size_t i = 0; i < guests.size(); ++i) {
        engine::GameObject* seat = boosterDraftSeats[i].Get();
        if (!guests[i] || !seat) throw std::logic_error("The draft table's seat " + std::to_string(i) + " is missing");
        engine::GameObject* figure =
            customers->CreateNewNPC(*guests[i], seat->transform()->position(), CastRecords::CustomerAnimationType::IdleForward);
        drafts->spawnedNpcs.emplace_back(figure);
    }
}

void RoomStateManager::ClearBoosterDraftStaging() {
    if (engine::GameObject* table = boosterDraftTable.Get()) table->SetActive(false);
    if (engine::GameObject* collider = boosterDraftCollider.Get()) collider->SetActive(false);
    if (auto* drafts = ManagerUtility::FindManager<BoosterDraftManager>()) {
        for (const auto& guest : drafts->spawnedNpcs)
            if (engine::GameObject* figure = guest.Get()) engine::Destroy(figure);
        drafts->spawnedNpcs.clear();
    }
}
