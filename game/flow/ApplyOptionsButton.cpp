/*
 * Collects option values from its page and passes them to the options manager on selection, while
 * its label switches between two colours worked out at awake.
 */
#include "game/flow/ApplyOptionsButton.h"

#include "engine/ui/Text.h"
#include "game/ui/PauseMenuButton.h"

void ApplyOptionsButton::HandleAwake() {
    engine::Text* label = text.Get();
    if (!label) return;
    pauseButtonFocusColour = MwButtons::PauseMenuButton::FocusColour(*label);
    pauseButtonUnfocusColour = MwButtons::PauseMenuButton::UnfocusColour(*label);
    label->color = pauseButtonUnfocusColour;
}

void ApplyOptionsButton::HandleFocusStart() {
    if (engine::Text* label = text.Get()) label->color = pauseButtonFocusColour;
}

void ApplyOptionsButton::HandleFocusEnd() {
    if (engine::Text* label = text.Get()) label->color = pauseButtonUnfocusColour;
}

// A second value for the same option replaces the first.
void ApplyOptionsButton::SetOptionValue(PlayerOptionsManager::PlayerOption option, std::int32_t value) {
    optionsToApply[option] = value;
}

void ApplyOptionsButton::HandleSelection() {
    PlayerOptionsManager* options = playerOptionsManager.Get();
    if (!options) return;
    // The loop runs over a copy, so a SetOptionValue call made while options are being applied
    // cannot disturb it.
    const auto pending = optionsToApply;
    for (const auto& [option, value] : pending) options->SetOption(option, value);
}
