/*
 * Shows the user's phone number each time the view is enabled, and listens to its fields until the
 * view is disabled.
 */
#include "publisher/PhoneView.h"

#include "engine/ui/InputField.h"
#include "publisher/Controller.h"

void PhoneView::OnEnable() {
    // A number that cannot be formatted is shown as the controller holds it.
    const std::string shown =
        controller ? controller->GetFormattedUserPhone(QLVintaroDemo::PhoneNumberFormat::INTERNATIONAL).value_or(controller->phone)
                   : std::string();
    for (auto* field : phoneDisplay) {
        if (!field) continue;
        field->SetTextWithoutNotify(shown);
        // The listener is added at each enabling, so its handle is kept for OnDisable to remove;
        // otherwise the listeners would pile up with each showing.
        copies_.emplace_back(field, field->onValueChanged.AddListener([this](const std::string& v) { userInput = v; }));
    }
}

void PhoneView::OnDisable() {
    View::OnDisable();
    for (auto& [field, handle] : copies_) field->onValueChanged.RemoveListener(handle);
    copies_.clear();
}

void PhoneView::OnBackClicked() {
    if (controller) controller->DisplayView(BackView());
}
