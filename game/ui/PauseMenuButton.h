#pragma once
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/core/PauseManager.h"
#include "game/ui/GenericUIButton.h"

namespace engine {
class Text;
}

namespace MwButtons {

// A button of the pause menu: it carries the menu action it stands for. The menu's back button
// (the pause manager's `backButton`) stands for the current page's back action instead.
class PauseMenuButton : public GenericUIButton {
public:
    bool disableOnMobile = false;
    PauseManager::PauseButtonType buttonType = PauseManager::PauseButtonType::Resume;

    void HandleAwake() override;
    void HandleFocusStart() override;
    void HandleFocusEnd() override;
    void HandleSelection() override;

    // The menu's text colours of a label: full alpha with focus, 0.85 without.
    static engine::Color FocusColour(const engine::Text& text);
    static engine::Color UnfocusColour(const engine::Text& text);

private:
    engine::Ref<engine::Text> text;
    engine::Ref<PauseManager> pauseManager;
    engine::Color pauseButtonFocusColour;
    engine::Color pauseButtonUnfocusColour;
};

}  // namespace MwButtons
