#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// The shop keeper's figures in the room; built with his Part of the cast.
class ZiverManager : public engine::Component {
public:
    enum class ZiverState : std::int32_t {
        AtCounter = 0,
        AtPhone = 1,
        AtPartyGroup1 = 2,
        AtPartyGroup2 = 3,
        NextToZeridoda = 4,
        AtTableToBattle = 5,
        AtTableForBoosterDraft = 6,
        AtTableForTournament = 7,
    };

    // Shows the one figure of that state.
    void SwitchZiverState(ZiverState state);
    // Hides every figure.
    void DisableAllHarries();
    // Today's costume.
    void SelectZiverCostumeForDay();
};
