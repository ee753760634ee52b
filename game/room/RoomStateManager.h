#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// How the room is staged for a special night. Only the ordinary room shows the side panels'
// anchors; the staging itself is built with the room.
class RoomStateManager : public engine::Component {
public:
    enum class RoomState : std::int32_t { Default = 0, Tournament = 1, SetRelease = 2, BoosterDraft = 3 };

    RoomState currentRoomState = RoomState::Default;

    // Ends a set-release party's conversation through the room's staging.
    void FinishSetReleaseDialogue();
};
