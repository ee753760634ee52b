#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/flow/PlayerOptionsManager.h"
#include "game/ui/GenericUIButton.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class ApplyOptionsButton;
class OptionMenuButton;

// One option on a page of the options menu: its value shown as a tick, a text or a number, and
// changed by its arrows, by the stick while it has focus, or, for an on/off option, by selecting
// it. With an apply button a change waits there; without one it applies at once.
class OptionMenuElementHandler : public MwButtons::GenericUIButton {
public:
    std::int32_t minValue = 0;
    std::int32_t maxValue = 1;
    engine::Ref<engine::GameObject> valueUi;
    engine::Ref<ApplyOptionsButton> applyButton;
    engine::Ref<engine::Image> tick;
    engine::Ref<OptionMenuButton> decreaseButton;
    engine::Ref<OptionMenuButton> increaseButton;
    engine::Ref<engine::GameObject> toggleButton;
    engine::Ref<engine::GameObject> whiteCover;
    PlayerOptionsManager::PlayerOption optionKey = PlayerOptionsManager::PlayerOption::MasterVolume;

    void HandleEnable() override;
    void HandleFocusUpdate() override;
    void HandleFocusStart() override;
    void HandleFocusEnd() override;
    void HandleSelection() override;

    void SetUp();
    void UpdateUi();
    void IncrementValue(bool up);
    void ToggleValue();
    // The value texts (language names, text speeds, sizes) again in the current language.
    void RefreshValueTexts();

    std::int32_t CurrentValue() const { return currentValue; }
    // The value's text as the page shows it.
    std::string ShownText() const;

private:
    bool ToggleShown() const;
    void Changed();

    std::int32_t currentValue = 0;
    std::vector<std::string> uiValueMapping;
    engine::Ref<PlayerOptionsManager> playerOptionsManager;
    bool optionMenuInitialized = false;
};
