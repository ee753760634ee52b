/*
 * Holds one option's value while the menu edits it and keeps the shown text or tick in step. SetUp
 * reads the value from PlayerOptionsManager and builds the texts for options that need words.
 * Arrows, stick and toggling all change currentValue and then go through Changed, which hands the
 * value to the apply button or, without one, straight to the manager. Enabling the element reads
 * the applied value again, so an edit that was never applied is dropped.
 */
#include "game/flow/OptionMenuElementHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"
#include "game/core/SceneUtility.h"
#include "game/core/ToTextUtilities.h"
#include "game/flow/ApplyOptionsButton.h"
#include "game/ui/InputManager.h"

namespace {
using Option = PlayerOptionsManager::PlayerOption;

std::string ResolutionText(std::int32_t width, std::int32_t height) {
    const std::string text = LocalisationUtility::GetLocalisation("{0} x {1}");
    // The size goes into a localised pattern, so 1280 by 720 becomes "1280 x 720" where the
    // pattern is left as it is.
    return ToTextUtilities::ReplaceAll(ToTextUtilities::ReplaceAll(text, "{0}", std::to_string(width)), "{1}",
                                       std::to_string(height));
}
}  // namespace

void OptionMenuElementHandler::SetUp() {
    // Safe to call before every use: the work is done once. The flag is set only after the manager
    // is found, so an early call without one is tried again later.
    if (optionMenuInitialized) return;
    playerOptionsManager = ManagerUtility::FindManager<PlayerOptionsManager>();
    const PlayerOptionsManager* options = playerOptionsManager.Get();
    if (!options) return;
    optionMenuInitialized = true;
    currentValue = options->GetOption(optionKey);
    uiValueMapping.clear();
    switch (optionKey) {
        case Option::Language:
            for (const char* name : {"English", "French", "Spanish", "Russian", "Chinese", "Japanese"})
                uiValueMapping.push_back(LocalisationUtility::GetLocalisation(name));
            // The highest index of the list above. A language added there needs this raised as
            // well, or the arrows cannot reach it.
            maxValue = 5;
            break;
        case Option::TextSpeed:
            for (const char* name : {"Slow", "Normal", "Instant"})
                uiValueMapping.push_back(LocalisationUtility::GetLocalisation(name));
            maxValue = 2;
            break;
        case Option::ScreenResolution:
            for (const auto& r : options->possibleResolutions) uiValueMapping.push_back(ResolutionText(r.width, r.height));
            // A display narrower than every offered size offers only the size it has.
            if (uiValueMapping.empty())
                uiValueMapping.push_back(ResolutionText(engine::Screen::width(), engine::Screen::height()));
            // The range follows the display: five offered sizes give 0 to 4.
            maxValue = static_cast<std::int32_t>(uiValueMapping.size()) - 1;
            break;
        default:
            break;
    }
    if (ApplyOptionsButton* apply = applyButton.Get()) apply->SetOptionValue(optionKey, currentValue);
}

bool OptionMenuElementHandler::ToggleShown() const {
    const engine::GameObject* toggle = toggleButton.Get();
    return toggle && toggle->activeSelf();
}

void OptionMenuElementHandler::HandleEnable() {
    SetUp();
    // The page shows what is applied now (a reset of the options may have changed it).
    if (const PlayerOptionsManager* options = playerOptionsManager.Get()) {
        currentValue = options->GetOption(optionKey);
        if (ApplyOptionsButton* apply = applyButton.Get()) apply->SetOptionValue(optionKey, currentValue);
    }
    // Only an on/off option can be selected; the others are changed by their arrows or the stick.
    canBeSelected = ToggleShown();
    UpdateUi();
}

std::string OptionMenuElementHandler::ShownText() const {
    // A range of exactly 0 to 1 marks an on/off option, both here and in UpdateUi.
    if (minValue == 0 && maxValue == 1) return currentValue == 1 ? "on" : "off";
    if (!uiValueMapping.empty()) {
        const auto last = static_cast<std::int32_t>(uiValueMapping.size()) - 1;
        // The clamp keeps a stored index inside the list. An index of 7 saved on a wide display
        // shows the last entry when only five sizes fit.
        return uiValueMapping[static_cast<std::size_t>(std::clamp(currentValue, 0, last))];
    }
    return std::to_string(currentValue);
}

void OptionMenuElementHandler::UpdateUi() {
    if (minValue == 0 && maxValue == 1) {
        if (engine::Image* mark = tick.Get()) mark->gameObject()->SetActive(currentValue == 1);
        return;
    }
    const engine::GameObject* value = valueUi.Get();
    // The true argument also finds a label on an inactive child.
    engine::Text* label = value ? value->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (label) label->SetText(ShownText());
}

void OptionMenuElementHandler::Changed() {
    UpdateUi();
    if (ApplyOptionsButton* apply = applyButton.Get()) {
        apply->SetOptionValue(optionKey, currentValue);
        // With an apply button nothing reaches the manager yet, so the language steps below are
        // skipped too.
        return;
    }
    if (PlayerOptionsManager* options = playerOptionsManager.Get()) options->SetOption(optionKey, currentValue);
    if (optionKey != Option::Language) return;
    PauseManager* pause = ManagerUtility::FindManager<PauseManager>();
    if (SceneUtility::currentScene == SceneUtility::Scene::MainMenu) {
        // The main menu is marked for a restart instead of having its texts refreshed in place.
        if (pause) pause->needToRestartScene = true;
        return;
    }
    // A scene that is not reloaded shows the menu in the new language at once.
    if (pause) pause->RefreshTitle();
    for (OptionMenuElementHandler* element : engine::GameObject::FindObjectsOfType<OptionMenuElementHandler>(true))
        element->RefreshValueTexts();
}

void OptionMenuElementHandler::RefreshValueTexts() {
    if (!optionMenuInitialized) return;
    optionMenuInitialized = false;
    // SetUp overwrites currentValue with the stored option, so the value on show is kept aside and
    // put back. Clearing the flag is what lets SetUp rebuild the texts.
    const std::int32_t value = currentValue;
    SetUp();
    currentValue = value;
    UpdateUi();
}

void OptionMenuElementHandler::IncrementValue(bool up) {
    SetUp();
    const std::int32_t next = currentValue + (up ? 1 : -1);
    // Steps stop at the ends and do not wrap: at 5 in a range of 0 to 5, a step up changes nothing
    // and reports nothing.
    if (next < minValue || next > maxValue) return;
    currentValue = next;
    Changed();
}

void OptionMenuElementHandler::ToggleValue() {
    SetUp();
    currentValue = currentValue == 0 ? 1 : 0;
    Changed();
}

void OptionMenuElementHandler::HandleSelection() {
    if (ToggleShown()) ToggleValue();
}

void OptionMenuElementHandler::HandleFocusUpdate() {
    if (ToggleShown()) return;
    InputManager* input = inputManager.Get();
    if (!input) return;
    if (input->GetDirectionalSelecting(InputManager::Direction::Left)) IncrementValue(false);
    else if (input->GetDirectionalSelecting(InputManager::Direction::Right)) IncrementValue(true);
}

void OptionMenuElementHandler::HandleFocusStart() {
    if (engine::GameObject* cover = whiteCover.Get()) cover->SetActive(false);
}

void OptionMenuElementHandler::HandleFocusEnd() {
    if (engine::GameObject* cover = whiteCover.Get()) cover->SetActive(true);
}
