#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "game/room/CutsceneManager.h"

// The shop's schedule of the cutscenes that follow the end of given days, and the step that ends
// a day into the cutscene scene.
class CutsceneScheduler : public engine::Component {
public:
    struct CutsceneScheduleEntry {
        std::int32_t dayNumber = 0;
        CutsceneManager::Cutscene cutscene = CutsceneManager::Cutscene::IntroWarlockCompany;
    };
    // Scene data: the cutscenes that follow the end of given days.
    std::vector<CutsceneScheduleEntry> cutsceneSchedule;

    // True when an entry of the schedule follows that day.
    bool IsScheduledCutsceneAfterTurn(std::int32_t turn) const;
    void StartScheduledCutscene();
    // Starts and saves the next day, then switches to the cutscene scene for that cutscene.
    void StartEndOfTurnCutscene(CutsceneManager::Cutscene cutscene);
};
