#include "publisher/CodeView.h"

#include "engine/ui/InputField.h"

void CodeView::Awake() {
    View::Awake();
    for (auto* field : inputFields)
        if (field) field->onValueChanged.AddListener([this](const std::string& v) { userInput = v; });
}

void CodeView::OnEnable() {
    userInput.clear();
    for (auto* field : inputFields)
        if (field) field->SetTextWithoutNotify("");
}

void CodeView::DisplayOTPError() { ShowError("The code is not right. Check it, or ask for a new one."); }
