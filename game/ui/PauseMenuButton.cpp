#include "game/ui/PauseMenuButton.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerUtility.h"

namespace MwButtons {

engine::Color PauseMenuButton::FocusColour(const engine::Text& label) {
    engine::Color c = label.color;
    c.a = 1.0f;
    return c;
}

engine::Color PauseMenuButton::UnfocusColour(const engine::Text& label) {
    engine::Color c = label.color;
    c.a = 0.85f;
    return c;
}

void PauseMenuButton::HandleAwake() {
    pauseManager = ManagerUtility::FindManager<PauseManager>();
    if (disableOnMobile && engine::Input::touchSupported()) gameObject()->SetActive(false);
    engine::Text* label = GetComponent<engine::Text>();
    if (!label) label = GetComponentInChildren<engine::Text>(true);
    text = label;
    if (!label) return;
    pauseButtonFocusColour = FocusColour(*label);
    pauseButtonUnfocusColour = UnfocusColour(*label);
    label->color = pauseButtonUnfocusColour;
}

void PauseMenuButton::HandleFocusStart() {
    if (engine::Text* label = text.Get()) label->color = pauseButtonFocusColour;
}

void PauseMenuButton::HandleFocusEnd() {
    if (engine::Text* label = text.Get()) label->color = pauseButtonUnfocusColour;
}

void PauseMenuButton::HandleSelection() {
    PauseManager* pause = pauseManager.Get();
    if (!pause) return;
    const bool back = pause->backButton.Get() == gameObject();
    pause->SelectPauseButton(back ? pause->BackButtonType() : buttonType);
}

}  // namespace MwButtons
