/*
 * Looks up the cutscene due after the current day, moves the shop into the next day, saves it and
 * switches to the cutscene scene. The choice travels there through the scene communicator's static
 * fields, so they are set before the switch.
 */
#include "game/room/CutsceneScheduler.h"

#include <algorithm>
#include <stdexcept>

#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/ShopDay.h"

bool CutsceneScheduler::IsScheduledCutsceneAfterTurn(std::int32_t turn) const {
    return std::any_of(cutsceneSchedule.begin(), cutsceneSchedule.end(),
                       [turn](const CutsceneScheduleEntry& entry) { return entry.dayNumber == turn; });
}

void CutsceneScheduler::StartScheduledCutscene() {
    const std::int32_t today = ShopDay::Current().currentTurn;
    const auto entry = std::find_if(cutsceneSchedule.begin(), cutsceneSchedule.end(),
                                    [today](const CutsceneScheduleEntry& e) { return e.dayNumber == today; });
    // Callers ask IsScheduledCutsceneAfterTurn first; a day without an entry throws here, before
    // the turn has moved.
    if (entry == cutsceneSchedule.end())
        throw std::runtime_error("The cutscene schedule has no cutscene after day " + std::to_string(today));
    StartEndOfTurnCutscene(entry->cutscene);
}

void CutsceneScheduler::StartEndOfTurnCutscene(CutsceneManager::Cutscene toStart) {
    ShopDay& day = ShopDay::Current();
    // The turn starts before the save, so the save holds the new day.
    day.StartNewTurn(true);
    day.SaveGameState();
    SceneCommunicatorUtility::cutsceneToLoad = toStart;
    SceneCommunicatorUtility::continueGame = true;
    SceneUtility::SwitchScene(SceneUtility::Scene::Cutscene, true);
}
