#pragma once
#include "engine/core/Object.h"
#include "game/core/PauseManager.h"
#include "game/ui/GenericUIButton.h"

namespace MwButtons {

// One of the pause menu's two quit-confirmation buttons: yes leaves for the main menu, no goes
// back to the menu's main page.
class ConfirmQuitButton : public GenericUIButton {
public:
    bool confirm = false;

    void HandleAwake() override;
    void HandleSelection() override;

private:
    engine::Ref<PauseManager> pauseManager;
};

}  // namespace MwButtons
