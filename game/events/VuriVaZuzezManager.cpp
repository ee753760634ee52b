/*
 * Runs the extras of an optional mode from a flag that is false until CheckForVuriVaZuzezEnabled
 * copies it from the scene hand-over. That copy has to come before AdjustDailyRepForVuriVaZuzez,
 * which returns at once while the flag is off. The delayed steps run on timers that hold a Ref to
 * the manager and test it when they fire, so none of them touches a manager that has gone.
 */
#include "game/events/VuriVaZuzezManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/TimerUtility.h"
#include "game/room/AudioManager.h"
#include "game/shop/ReputationManager.h"
#include "game/shop/TaxManager.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/UIStateManager.h"

namespace {
constexpr float kNudgeAfter = 4.0f;
constexpr float kDrainAfter = 4.5f;
constexpr float kHideDrainAfter = 6.0f;

// The text is set before the object is activated, so it never appears with old wording; a missing
// text is skipped.
void ShowDrainText(engine::Text* text, bool show) {
    if (!text) return;
    if (show) text->SetText("-" + std::to_string(VuriVaZuzezManager::dailyRepDrain));
    text->gameObject()->SetActive(show);
}
}  // namespace

void VuriVaZuzezManager::StartVuriVaZuzezForTheFirstTime() {
    ManagerUtility::GetManager<TaxManager>()->CreateNewTaxPeriod();
    TimerUtility::AddTimer(5.0f, [self = engine::Ref<VuriVaZuzezManager>(this)] {
        if (self) self->ShowVuriVaZuzezTooltip();
    });
}

void VuriVaZuzezManager::ShowVuriVaZuzezTooltip() {
    ManagerUtility::GetManager<UIStateManager>()->SwitchState(UIStateManager::UIStateType::KoGTooltip);
}

void VuriVaZuzezManager::CheckForVuriVaZuzezEnabled() {
    vuriVaZuzezEnabled = SceneCommunicatorUtility::vuriVaZuzezEnabled;
    if (auto* crown = crownImage.Get()) crown->SetActive(vuriVaZuzezEnabled);
    ManagerUtility::GetManager<TaxManager>()->ToggleTax(vuriVaZuzezEnabled);
}

// The flag is read once, when the three timers are set; turning the mode off later does not cancel
// them.
void VuriVaZuzezManager::AdjustDailyRepForVuriVaZuzez() {
    if (!vuriVaZuzezEnabled) return;
    const engine::Ref<VuriVaZuzezManager> self(this);
    TimerUtility::AddTimer(kNudgeAfter, [self] {
        if (!self) return;
        self->NudgeKogCrown();
        ShowDrainText(self->kogRepDrainAmount.Get(), true);
    });
    TimerUtility::AddTimer(kDrainAfter, [self] {
        if (self) ManagerUtility::GetManager<ReputationManager>()->SubtractReputation(dailyRepDrain, true);
    });
    TimerUtility::AddTimer(kHideDrainAfter, [self] {
        if (self) ShowDrainText(self->kogRepDrainAmount.Get(), false);
    });
}

// The reset lets a repeated nudge start from the beginning. The sound plays even when no animation
// is set.
void VuriVaZuzezManager::NudgeKogCrown() {
    if (auto* nudge = kogCrownNudge.Get()) {
        nudge->ResetState();
        nudge->StartAnimation();
    }
    ManagerUtility::GetManager<AudioManager>()->PlayGlobalSound("KogCrownNudge");
}
