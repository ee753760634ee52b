/*
 * Builds the credits text once at start and opens or closes the credits view. ToggleCredits is the
 * single path for both directions; LateUpdate calls it to close when the player selects or goes
 * back. It relies on the InputManager looked up in Awake and does nothing without one.
 */
#include "game/flow/CreditsManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/TimerUtility.h"
#include "game/flow/MainMenuManagers.h"
#include "game/ui/InputManager.h"
#include "game/ui/UIElementAnimate.h"

void CreditsManager::Awake() { input = ManagerUtility::FindManager<InputManager>(); }

// An entry gives its title on a styled line, one line per name and then an empty line, so a title
// with two names takes four lines.
std::string CreditsManager::CreditsText() const {
    std::string text;
    for (const CreditsEntry& entry : creditsEntries) {
        text += "<color=#FF0054><size=22>" + LocalisationUtility::GetLocalisation(entry.title) + "</size></color><br>";
        for (const std::string& name : entry.names) text += LocalisationUtility::GetLocalisation(name) + "<br>";
        text += "<br>";
    }
    return text;
}

void CreditsManager::Start() {
    if (engine::Text* label = creditsText.Get()) label->SetText(CreditsText());
    if (SceneUtility::currentScene == SceneUtility::Scene::Cutscene && SceneCommunicatorUtility::vuriVaZuzezEnabled)
        if (engine::GameObject* button = continueKogButton.Get()) button->SetActive(false);
}

void CreditsManager::ToggleCredits(bool on) {
    // The animation is reset both ways, so the next opening starts from the top.
    if (UIElementAnimate* animation = textAnimate.Get()) {
        animation->ResetState();
        if (on) animation->StartAnimation();
    }
    if (engine::GameObject* parent = creditsParent.Get()) parent->SetActive(on);
    if (on) {
        showingCredits = true;
        return;
    }
    const engine::Ref<CreditsManager> self(this);
    // The view is hidden at once, but showingCredits stays true for another 0.2 s, so code that
    // checks it still sees the credits as open just after the closing input.
    TimerUtility::AddTimer(0.2f, [self] {
        if (CreditsManager* credits = self.Get()) credits->showingCredits = false;
    });
    if (auto* menu = ManagerUtility::FindManager<MainMenuManagers>()) menu->BackToMainMenu();
}

void CreditsManager::LateUpdate() {
    if (!showingCredits) return;
    const engine::GameObject* parent = creditsParent.Get();
    if (!parent || !parent->activeSelf()) return;  // closing already
    InputManager* in = input.Get();
    if (!in || !in->GetInput()) return;
    if (in->IsSelecting() || in->IsGoingBack()) ToggleCredits(false);
}
