#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/flow/MenuCollider.h"

class TextAccessor;
class PauseManager;
class SaveSlotManager;
class CreditsManager;
namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

// The main menu scene's controller: it brings up the translation table and the catalogue, shows
// the version, and answers the five menu text buttons (Continue, New Game, Settings, Quit,
// Credits) once the title card has flipped.
class MainMenuManagers : public engine::Component {
public:
    std::shared_ptr<TextAccessor> textAccessor;
    engine::Ref<PauseManager> pauseManager;
    engine::Ref<engine::GameObject> loadingBlackout;
    engine::Ref<engine::Text> versionText;
    std::vector<engine::Ref<engine::GameObject>> textButtons;
    engine::Ref<engine::Transform> mobileCardResizeParent;
    bool ViewingManga = false;

    // First pass: the translation table, then the scene reports itself.
    void Awake() override;
    void Start() override;
    // The keyboard's pause key (and the controller's) opens and closes the settings here.
    void Update() override;

    void ToggleMenuButtons(bool on);
    void BackToMainMenu();
    void HandleButtonSelection(MenuCollider::MenuButtonType buttonType);

    // Whether the menu's buttons have been made clickable (the card has flipped).
    bool MenuReady() const { return menuReady; }

private:
    bool AnotherScreenOpen() const;
    bool menuReady = false;
};
