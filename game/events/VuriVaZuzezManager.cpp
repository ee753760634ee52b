#include "game/events/VuriVaZuzezManager.h"

#include "engine/core/NotBuiltYet.h"
#include "engine/core/Object.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/TimerUtility.h"
#include "game/shop/TaxManager.h"

void VuriVaZuzezManager::StartVuriVaZuzezForTheFirstTime() {
    ManagerUtility::GetManager<TaxManager>()->CreateNewTaxPeriod();
    TimerUtility::AddTimer(5.0f, [self = engine::Ref<VuriVaZuzezManager>(this)] {
        if (self) self->ShowVuriVaZuzezTooltip();
    });
}

void VuriVaZuzezManager::ShowVuriVaZuzezTooltip() { NOT_BUILT_YET("VuriVaZuzezManager::ShowVuriVaZuzezTooltip"); }

void VuriVaZuzezManager::CheckForVuriVaZuzezEnabled() {
    vuriVaZuzezEnabled = SceneCommunicatorUtility::vuriVaZuzezEnabled;
    NOT_BUILT_YET("VuriVaZuzezManager::CheckForVuriVaZuzezEnabled (crown and tax)");
}

void VuriVaZuzezManager::AdjustDailyRepForVuriVaZuzez() { NOT_BUILT_YET("VuriVaZuzezManager::AdjustDailyRepForVuriVaZuzez"); }
