/*
 * Runs an on-screen keyboard for whichever input field has the focus. Update polls the focus to
 * open and close the panel, while Type and Erase look up the focused field at each key. The
 * panel's active flag is itself the open state, so nothing else has to be kept in step with it.
 */
#include "publisher/LoginKeyboard.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ui/InputManager.h"

void LoginKeyboard::Start() { Show(false); }

bool LoginKeyboard::open() const { return panel && panel->activeSelf(); }

void LoginKeyboard::Update() {
    engine::InputField* field = engine::InputField::focused();
    // While closed, the panel opens for a focused field on mobile or with a controller; with
    // `input` null it stays closed.
    if (!open()) {
        if (!field || !input) return;
        const bool noKeyboard = input->OnMobile() || input->GetInputType() == InputManager::Dto::InputType::Controller;
        if (noKeyboard) Show(true);
        return;
    }
    if (!field) return Show(false);
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) || (input && input->GetPressingBack()))
        Close();
}

void LoginKeyboard::Type(const std::string& key) {
    engine::InputField* field = engine::InputField::focused();
    if (!field || key.empty()) return;
    std::string typed = key;
    // Shift acts on one-byte keys: "a" becomes "A", while a multi-byte UTF-8 character goes in
    // unchanged.
    if (shifted_ && typed.size() == 1) typed[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(typed[0])));
    field->SetText(field->text() + field->Filter(typed));
    Settle(*field);
}

void LoginKeyboard::Erase() {
    engine::InputField* field = engine::InputField::focused();
    if (!field || field->text().empty()) return;
    std::string text = field->text();
    // Steps back over UTF-8 continuation bytes so that a whole character is erased: for "é" (C3
    // A9) the cut moves from A9 to C3 and both bytes go.
    std::size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.erase(cut);
    field->SetText(text);
    Settle(*field);
}

void LoginKeyboard::Settle(engine::InputField& field) {
    // A code entry may have moved the focus on while the field took the key: it shows itself
    // unfocused then (deactivating a field without the focus only redraws it).
    if (!field.isFocused()) field.DeactivateInputField();
}

void LoginKeyboard::ToggleShift() {
    shifted_ = !shifted_;
    for (const Letter& letter : letters) {
        if (!letter.label) continue;
        const char c = shifted_ ? static_cast<char>(std::toupper(static_cast<unsigned char>(letter.lower))) : letter.lower;
        letter.label->SetText(std::string(1, c));
    }
}

void LoginKeyboard::Close() {
    // The field is let go first: if it kept the focus, the next Update could open the panel again.
    if (engine::InputField* field = engine::InputField::focused()) field->DeactivateInputField();
    Show(false);
}

void LoginKeyboard::Show(bool shown) {
    if (panel) panel->SetActive(shown);
}
