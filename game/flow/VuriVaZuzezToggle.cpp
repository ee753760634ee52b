/*
 * Keeps a save slot's tick box in step with the slot: selecting the box flips the tick, and the
 * box appears or hides as focus moves between the two.
 */
#include "game/flow/VuriVaZuzezToggle.h"

#include "engine/core/GameObject.h"
#include "game/core/TimerUtility.h"

void VuriVaZuzezToggle::Setup(const std::shared_ptr<SaveUtility::SaveData>& slot, bool show) {
    showToggle = show;
    canBeSelected = show;
    ToggleTick(slot && slot->vuriVaZuzezEnabled);
    if (!show) gameObject()->SetActive(false);
}

void VuriVaZuzezToggle::ToggleTick(bool on) {
    if (engine::GameObject* mark = tick.Get()) mark->SetActive(on);
    toggleChecked = on;
}

void VuriVaZuzezToggle::HandleSelection() { ToggleTick(!toggleChecked); }

void VuriVaZuzezToggle::ParentFocussed(bool isFocussed) {
    if (!showToggle) return;
    parentFocussed = isFocussed;
    if (isFocussed) {
        gameObject()->SetActive(true);
        return;
    }
    // Hiding waits 0.01 s so that focus leaving the slot can first land on this box. The timer
    // holds a Ref and looks it up again, since the toggle may be gone by then.
    const engine::Ref<VuriVaZuzezToggle> self(this);
    TimerUtility::AddTimer(0.01f, [self] {
        VuriVaZuzezToggle* toggle = self.Get();
        if (toggle && !toggle->focussed && !toggle->parentFocussed) toggle->gameObject()->SetActive(false);
    });
}

void VuriVaZuzezToggle::HandleFocusEnd() {
    if (!parentFocussed) gameObject()->SetActive(false);
}
