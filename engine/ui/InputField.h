#pragma once
#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"

namespace engine {

class Text;

// A one-line text entry: while it has the focus it takes the typed text (Input::inputString),
// Backspace takes back the last character and Return submits. Its label shows the text (a
// password as dots), or the placeholder in its own colour when empty. One field has the focus
// at a time.
class InputField : public Component {
public:
    enum class ContentType { Standard = 0, EmailAddress = 1, Password = 2, PhoneNumber = 3, IntegerNumber = 4 };

    Text* textComponent = nullptr;
    std::string placeholder;
    Color textColour = Color::black();
    Color placeholderColour{0.55f, 0.55f, 0.6f, 1.0f};
    ContentType contentType = ContentType::Standard;
    std::size_t characterLimit = 256;
    bool interactable = true;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    // Sets the text (kept to the limit and the content type) and tells the listeners.
    void SetText(const std::string& value);
    // Sets it without telling anyone.
    void SetTextWithoutNotify(const std::string& value);

    bool isFocused() const { return focused_ == this; }
    void ActivateInputField();
    void DeactivateInputField();
    static InputField* focused() { return focused_; }

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // What the content type accepts of a typed text.
    std::string Filter(const std::string& typed) const;

private:
    void Refresh();
    std::string text_;
    static inline InputField* focused_ = nullptr;
};

}  // namespace engine
