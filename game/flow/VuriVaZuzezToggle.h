#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "game/core/SaveUtility.h"
#include "game/ui/GenericUIButton.h"

namespace engine {
class GameObject;
}

// The tick box beside a save slot that plays the slot in the harder mode. It shows while its
// slot (or the box itself) has focus, and only once the mode is unlocked.
class VuriVaZuzezToggle : public MwButtons::GenericUIButton {
public:
    engine::Ref<engine::GameObject> tick;

    void Setup(const std::shared_ptr<SaveUtility::SaveData>& slot, bool show);
    void ToggleTick(bool on);
    bool ToggleChecked() const { return toggleChecked; }
    void SetToggleChecked(bool value) { toggleChecked = value; }
    bool ShowToggle() const { return showToggle; }
    void ParentFocussed(bool isFocussed);

    void HandleSelection() override;
    void HandleFocusEnd() override;

private:
    bool showToggle = false;
    bool toggleChecked = false;
    bool parentFocussed = false;
};
