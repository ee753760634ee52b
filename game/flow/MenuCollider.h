#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/ui/WorldCollider.h"

class MainMenuManagers;
namespace engine {
class GameObject;
class Text;
}  // namespace engine

// One of the main menu's text buttons: a focusable object on the back of the title card with its
// label on the screen. Its click area is the collider on its object.
class MenuCollider : public WorldCollider {
public:
    enum class MenuButtonType : std::int32_t { Continue = 0, NewGame = 1, Settings = 2, Quit = 3, Credits = 4 };

    MenuButtonType menuButtonType = MenuButtonType::Continue;
    engine::Ref<engine::GameObject> noSaveDataBlocker;
    // The button's label.
    engine::Ref<engine::Text> text;

    void HandleAwake() override;
    void HandleFocusStart() override;
    void HandleFocusEnd() override;
    void HandleSelection() override;

    // Turns the click area on or off.
    void SetClickable(bool clickable);

private:
    engine::Ref<MainMenuManagers> mainMenuManagers;
    std::string defaultText;
    engine::Color focussedColour;
    engine::Color unfocussedColour;
};
