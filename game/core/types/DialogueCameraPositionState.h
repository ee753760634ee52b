#pragma once
#include <cstdint>

// Dialogue camera positions of the dialogue screen.
enum class DialogueCameraPositionState : std::int32_t {
    Counter = 0,
    RodedoveAndCustomerCounter = 1,
    PartyGroup1 = 2,
    PartyGroup2 = 3,
    ZeridodaCamera = 4,
    RoomCamera = 5,
    ZiverTournament = 6,
};
