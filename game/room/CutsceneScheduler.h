#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "game/room/CutsceneManager.h"

// The shop's schedule of cutscenes after given days; built with the cutscenes.
class CutsceneScheduler : public engine::Component {
public:
    // True when an entry of the schedule follows that day.
    bool IsScheduledCutsceneAfterTurn(std::int32_t turn) const;
    void StartScheduledCutscene();
    // Starts and saves the next day, then switches to the cutscene scene for that cutscene.
    void StartEndOfTurnCutscene(CutsceneManager::Cutscene cutscene);
};
