#include "game/room/CutsceneScheduler.h"

#include "engine/core/NotBuiltYet.h"

bool CutsceneScheduler::IsScheduledCutsceneAfterTurn(std::int32_t) const {
    NOT_BUILT_YET("CutsceneScheduler::IsScheduledCutsceneAfterTurn");
    return false;
}

void CutsceneScheduler::StartScheduledCutscene() { NOT_BUILT_YET("CutsceneScheduler::StartScheduledCutscene"); }

void CutsceneScheduler::StartEndOfTurnCutscene(CutsceneManager::Cutscene) {
    NOT_BUILT_YET("CutsceneScheduler::StartEndOfTurnCutscene");
}
