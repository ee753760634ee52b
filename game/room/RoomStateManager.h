#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/core/types/CastTypes.h"

// How the room is staged for a special night. Only the ordinary room shows the side panels'
// anchors; the staging itself is built with the room.
class RoomStateManager : public engine::Component {
public:
    enum class RoomState : std::int32_t { Default = 0, Tournament = 1, SetRelease = 2, BoosterDraft = 3 };

    RoomState currentRoomState = RoomState::Default;
    // The end event of the party conversation now running.
    CastRecords::DialogueEndSpecialEvent currentSetReleaseDialogueEvent = CastRecords::DialogueEndSpecialEvent::None;
    // The draft table: shown on a draft night, with the collider whose selection starts it and
    // the guests' seats (one per guest, in guest order).
    engine::Ref<engine::GameObject> boosterDraftTable;
    engine::Ref<engine::GameObject> boosterDraftCollider;
    std::vector<engine::Ref<engine::GameObject>> boosterDraftSeats;

    // Ends a set-release party's conversation through the room's staging.
    void FinishSetReleaseDialogue();
    // Back to the ordinary day layout.
    void ResetRoomForDay();
    // Makes the laptop, clock, binder, calendar and door focusable or not.
    void ToggleRoomFocussables(bool toggle);
    // Stages the release party.
    void SetUpRoomForSetRelease(const std::shared_ptr<SetReleaseManagers::SetRelease>& release);
    // Stages a draft night: the table with its boosters and its collider, the guests seated;
    // the guests' figures go to the draft's spawnedNpcs.
    void SetUpRoomForBoosterDraft(const std::vector<std::shared_ptr<CastRecords::NPC>>& guests);

private:
    void ClearBoosterDraftStaging();
};
