/*
 * Copies the latest edit of whichever input field changed into the one shared `userInput`.
 */
#include "publisher/LandingView.h"

#include "engine/ui/InputField.h"

void LandingView::Awake() {
    View::Awake();
    for (auto* field : inputFields)
        if (field) field->onValueChanged.AddListener([this](const std::string& v) { userInput = v; });
}
