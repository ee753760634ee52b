#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class InputField;
class Text;
}  // namespace engine
class InputManager;

// The login's own on-screen keyboard, for a player without a keyboard: it opens when a text
// field takes the focus while the player uses a touch screen or a controller, types into the
// field that has the focus (so a code entry's focus moves on as with real keys), and closes with
// its own key or with back, which also lets the field go. Its keys are buttons of the scene.
class LoginKeyboard : public engine::Component {
public:
    engine::Ref<InputManager> input;
    engine::GameObject* panel = nullptr;
    // The letter keys' labels, relabelled by the shift key.
    struct Letter {
        engine::Text* label = nullptr;
        char lower = 'a';
    };
    std::vector<Letter> letters;

    void Start() override;
    void Update() override;

    bool open() const;
    bool shifted() const { return shifted_; }
    // The key's character (a letter in the shift's case) into the focused field.
    void Type(const std::string& key);
    void Erase();
    void ToggleShift();
    // Closes the keyboard and lets the field go.
    void Close();

private:
    void Show(bool shown);
    static void Settle(engine::InputField& field);
    bool shifted_ = false;
};
