#include "game/room/RoomStateManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/NotBuiltYet.h"
#include "engine/core/Transform.h"
#include "game/core/ManagerUtility.h"
#include "game/room/ZiverManager.h"
#include "game/shop/CustomerCollider.h"
#include "game/events/BoosterDraftManager.h"
#include "game/shop/CustomerManager.h"

void RoomStateManager::FinishSetReleaseDialogue() { NOT_BUILT_YET("RoomStateManager::FinishSetReleaseDialogue"); }

void RoomStateManager::ResetRoomForDay() {
    // What stands without the room's staging: the ordinary state, and no party exit door.
    currentRoomState = RoomState::Default;
    ToggleTableDecorativeObjects(true);
    ClearSpawnedNpcs();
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

namespace {

// One character's figure standing at a point, not served as a customer.
engine::GameObject* PlaceFigure(engine::GameObject& point, const CastRecords::NPC& npc) {
    auto* customers = ManagerUtility::GetManager<CustomerManager>();
    engine::GameObject* figure = customers->CreateNewNPC(npc, point.transform()->position(), CastRecords::CustomerAnimationType::IdleForward);
    figure->transform()->SetParent(point.transform(), true);
    figure->transform()->SetLocalPosition({0, 0, 0});
    for (auto* collider : figure->GetComponentsInChildren<CustomerCollider>(true)) collider->SetEnabled(false);
    return figure;
}

}  // namespace

void RoomStateManager::ToggleTableDecorativeObjects(bool on) {
    for (const auto& o : tableDecorativeObjects)
        if (engine::GameObject* object = o.Get()) object->SetActive(on);
}

void RoomStateManager::ClearSpawnedNpcs() {
    for (const auto& figure : spawnedNpcFigures)
        if (engine::GameObject* f = figure.Get()) engine::Destroy(f);
    spawnedNpcFigures.clear();
    spawnedNpcs.clear();
}

void RoomStateManager::SetUpRoomForTournamentStart(std::vector<std::shared_ptr<CastRecords::NPC>> contenders) {
    currentRoomState = RoomState::Tournament;
    ToggleTableDecorativeObjects(false);
    spawnedNpcFigures.clear();
    spawnedNpcs.clear();
    for (const auto& pointRef : tournamentStartPoints) {
        engine::GameObject* point = pointRef.Get();
        if (!point || contenders.empty()) break;
        const auto npc = contenders.back();
        contenders.pop_back();
        spawnedNpcFigures.emplace_back(PlaceFigure(*point, *npc));
        spawnedNpcs.push_back(npc);
    }
    ToggleRoomFocussables(false);
    ManagerUtility::GetManager<ZiverManager>()->SwitchZiverState(ZiverManager::ZiverState::AtTableForTournament);
}

std::vector<engine::GameObject*> RoomStateManager::SetUpRoomForTournamentGame(
    const std::vector<std::shared_ptr<CastRecords::NPC>>& contestants,
    const std::vector<std::shared_ptr<CastRecords::NPC>>& spectators, bool finalBattle) {
    ClearSpawnedNpcs();
    std::vector<engine::GameObject*> players;
    const auto& seats = finalBattle ? finalBattleContestantPoints : tournamentGamePoints;
    const auto place = [&](engine::GameObject* point, const std::shared_ptr<CastRecords::NPC>& npc) {
        engine::GameObject* figure = PlaceFigure(*point, *npc);
        spawnedNpcFigures.emplace_back(figure);
        spawnedNpcs.push_back(npc);
        return figure;
    };
    for (std::size_t i = 0; i < 2 && i < contestants.size() && i < seats.size(); ++i)
        if (engine::GameObject* point = seats[i].Get()) players.push_back(place(point, contestants[i]));
    std::size_t spot = contestants.size();
    for (const auto& watcher : spectators) {
        if (spot >= tournamentGamePoints.size()) break;
        if (engine::GameObject* point = tournamentGamePoints[spot++].Get()) place(point, watcher);
    }
    return players;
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

void RoomStateManager::ToggleAllPartyDialogueColliders(bool toggle) {
    (void)toggle;
    NOT_BUILT_YET("RoomStateManager::ToggleAllPartyDialogueColliders");
}

void RoomStateManager::FinalBattleStart() { NOT_BUILT_YET("RoomStateManager::FinalBattleStart"); }
