#include "game/events/VuriVaZuzezManager.h"

#include "engine/core/NotBuiltYet.h"
#include "game/core/SceneCommunicatorUtility.h"

void VuriVaZuzezManager::CheckForVuriVaZuzezEnabled() {
    vuriVaZuzezEnabled = SceneCommunicatorUtility::vuriVaZuzezEnabled;
    NOT_BUILT_YET("VuriVaZuzezManager::CheckForVuriVaZuzezEnabled (crown and tax)");
}

void VuriVaZuzezManager::AdjustDailyRepForVuriVaZuzez() { NOT_BUILT_YET("VuriVaZuzezManager::AdjustDailyRepForVuriVaZuzez"); }
