/*
 * Gives login views their shared behaviour: showing errors, switching input on and off, and
 * opening web pages. Service and connection failures are formatted as status and message, then
 * passed to ShowError, which writes the same text to each error field; disabling the view clears
 * them. The controller found in Awake supplies the page addresses.
 */
#include "publisher/View.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "publisher/Controller.h"

namespace {
// The login scene comes before the language choice: its texts are English.
const std::string kSomethingWentWrong = "Something went wrong. Please try again.";

std::string Format(std::int64_t status, const std::string& message) { return std::to_string(status) + ": " + message; }
}  // namespace

// Found among the parents; while it is null, the three link handlers do nothing.
void View::Awake() { controller = gameObject()->GetComponentInParent<QLVintaroDemo::Controller>(); }

// Clears the fields so that an old error is not still there when the view is shown again.
void View::OnDisable() {
    for (auto* t : errorTexts) {
        if (!t) continue;
        t->SetText("");
        t->gameObject()->SetActive(false);
    }
}

void View::ShowError(const std::string& text) {
    for (auto* t : errorTexts) {
        if (!t) continue;
        t->gameObject()->SetActive(true);
        t->SetText(text);
    }
}

// The event id is unused here, but overrides can tell requests apart by it. Status 500 with an
// empty message shows "500: Something went wrong. Please try again."
void View::PopulateWithError(EventIds, std::int64_t status, const ErrorResponse& error) {
    ShowError(error.message.empty()
                  ? Format(status, kSomethingWentWrong)
                  : Format(status, error.message));
}

void View::PopulateWithError(EventIds, std::int64_t status, const std::string& message) {
    ShowError(message.empty() ? Format(status, kSomethingWentWrong)
                              : Format(status, message));
}

// Has no fallback text: an empty errorText shows just the status and a colon.
void View::PopulateWithConnectionError(EventIds, std::int64_t status, const std::string& errorText) {
    ShowError(Format(status, errorText));
}

void View::ToggleUI(bool on) {
    if (auto* group = gameObject()->GetComponentInChildren<engine::CanvasGroup>(true)) {
        group->interactable = on;
        group->blocksRaycasts = on;
    }
}

bool View::Interactive() const {
    auto* group = gameObject()->GetComponentInChildren<engine::CanvasGroup>(true);
    // A view without a canvas group counts as interactive, since ToggleUI has nothing to turn off
    // there.
    return !group || group->interactable;
}

std::string View::ErrorShown() const {
    // ShowError fills the fields alike, so the first visible one with text is enough.
    for (auto* t : errorTexts)
        if (t && t->gameObject()->activeSelf() && !t->text().empty()) return t->text();
    return {};
}

void View::OnTosClicked() {
    if (controller) engine::Application::OpenURL(controller->WebPage("tos"));
}

void View::OnPrivacyPolicyClicked() {
    if (controller) engine::Application::OpenURL(controller->WebPage("privacy/index.html"));
}

void View::OnHavingTroubleClicked() {
    if (controller) engine::Application::OpenURL(controller->WebPage("help"));
}
