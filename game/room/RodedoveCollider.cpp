/*
 * Routes a click on the bird by room state: a tournament goes to TournamentManager, the default
 * state to RodedoveManager, and any other state throws. The base class's click handling runs last,
 * so a click that is turned away or throws never reaches it.
 */
#include "game/room/RodedoveCollider.h"

#include <stdexcept>

#include "game/core/ManagerUtility.h"
#include "game/events/TournamentManager.h"
#include "game/room/RodedoveManager.h"
#include "game/room/RoomStateManager.h"
#include "game/ui/UIStateManager.h"

void RodedoveCollider::HandleAwake() {
    // References already set are kept; only empty ones are looked up.
    if (!rodedoveManager) rodedoveManager = ManagerUtility::FindManager<RodedoveManager>();
    if (!roomStateManager) roomStateManager = ManagerUtility::FindManager<RoomStateManager>();
    if (!tournamentManager) tournamentManager = ManagerUtility::FindManager<TournamentManager>();
}

void RodedoveCollider::HandleSelection() {
    const RoomStateManager* room = roomStateManager.Get();
    // Without a room manager the room counts as being in its default state.
    const auto roomState = room ? room->currentRoomState : RoomStateManager::RoomState::Default;
    switch (roomState) {
        case RoomStateManager::RoomState::Tournament:
            (tournamentManager ? tournamentManager.Get() : ManagerUtility::GetManager<TournamentManager>())->StartNextTournamentDialogue();
            break;
        case RoomStateManager::RoomState::Default:
            // Another screen is open: the click does nothing at all.
            if (ManagerUtility::GetManager<UIStateManager>()->GetCurrentState() != UIStateManager::UIStateType::RoomState) return;
            (rodedoveManager ? rodedoveManager.Get() : ManagerUtility::GetManager<RodedoveManager>())->StartNextScriptedDialogue();
            break;
        default:
            throw std::runtime_error("Unhandled rodedove selection");
    }
    WorldCollider::HandleSelection();
}
