#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Drops the last UTF-8 character.
void PopCharacter(std::string& s) {
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

std::size_t CharacterCount(const std::string& s) {
    std::size_t n = 0;
    for (const char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

std::string InputField::Filter(const std::string& typed) const {
    std::string out;
    for (const char ch : typed) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) continue;  // no control characters in a one-line field
        switch (contentType) {
            case ContentType::IntegerNumber:
                if (c < '0' || c > '9') continue;
                break;
            case ContentType::PhoneNumber:
                if (!((c >= '0' && c <= '9') || c == '+' || c == ' ' || c == '-' || c == '(' || c == ')')) continue;
                break;
            case ContentType::EmailAddress:
                if (c == ' ') continue;
                break;
            default: break;
        }
        out += ch;
    }
    return out;
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    std::string kept;
    for (std::size_t i = 0; i < value.size();) {
        std::size_t len = 1;
        const auto c = static_cast<unsigned char>(value[i]);
        if (c >= 0xF0) len = 4;
        else if (c >= 0xE0) len = 3;
        else if (c >= 0xC0) len = 2;
        if (CharacterCount(kept) >= characterLimit) break;
        kept += Filter(value.substr(i, len));
        i += len;
    }
    text_ = std::move(kept);
    Refresh();
}

void InputField::SetText(const std::string& value) {
    const std::string before = text_;
    SetTextWithoutNotify(value);
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!interactable) return;
    focused_ = this;
    Refresh();
}

void InputField::DeactivateInputField() {
    if (focused_ == this) focused_ = nullptr;
    Refresh();
}

void InputField::Update() {
    if (!isFocused()) return;
    if (!interactable) {
        DeactivateInputField();
        return;
    }
    std::string next = text_;
    if (const std::string& typed = Input::inputString(); !typed.empty()) next += Filter(typed);
    if (Input::GetKeyDown(KeyCode::Backspace)) PopCharacter(next);
    if (next != text_) SetText(next);
    if (Input::GetKeyDown(KeyCode::Return)) onSubmit.Invoke(text_);
    Refresh();
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::OnDestroy() {
    if (focused_ == this) focused_ = nullptr;
}

void InputField::Refresh() {
    if (!textComponent) return;
    if (text_.empty() && !isFocused()) {
        textComponent->SetText(placeholder);
        textComponent->color = placeholderColour;
        return;
    }
    std::string shown = contentType == ContentType::Password ? std::string(CharacterCount(text_), '*') : text_;
    if (isFocused()) shown += "|";
    textComponent->SetText(shown);
    textComponent->color = textColour;
}

}  // namespace engine
