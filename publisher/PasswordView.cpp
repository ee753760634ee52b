/*
 * Collects the typed password in `userInput` and hands it out through TakePassword, which empties
 * the fields as well. Going back takes the password too and drops it.
 */
#include "publisher/PasswordView.h"

#include "engine/ui/InputField.h"
#include "publisher/Controller.h"

void PasswordView::Awake() {
    View::Awake();
    for (auto* field : inputFields)
        if (field) field->onValueChanged.AddListener([this](const std::string& v) { userInput = v; });
}

void PasswordView::OnEnable() {
    for (auto* field : emailDisplay) {
        if (!field) continue;
        field->SetTextWithoutNotify(controller ? controller->email : std::string());
        field->interactable = false;
    }
}

std::string PasswordView::TakePassword() {
    std::string taken = std::move(userInput);
    // A moved-from string has an unspecified value, so it is cleared explicitly. The fields are
    // then emptied without a notification, which keeps the listener out of it.
    userInput.clear();
    for (auto* field : inputFields)
        if (field) field->SetTextWithoutNotify("");
    return taken;
}

void PasswordView::OnBackClicked() {
    TakePassword();
    if (controller) controller->DisplayView(BackView());
}
