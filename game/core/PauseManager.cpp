#include "game/core/PauseManager.h"

#include <array>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/SaveUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/SceneUtility.h"

namespace {
constexpr std::array<const char*, 8> kPageNames = {"Main",         "Options",         "InputOptions", "AudioOptions",
                                                   "VideoOptions", "GameplayOptions", "ConfirmQuit",  "QlOptions"};
constexpr std::array<const char*, 17> kButtonNames = {
    "Resume",       "Options",      "Main",       "InputOptions", "AudioOptions",    "QuitToMenu",
    "VideoOptions", "GameplayOptions", "ReorderSets", "ResetOptions", "QuitIsland", "QlOptions",
    "LogOut",       "DeleteAccount", "TermsConditions", "PrivacyPolicy", "RateGame"};

template <std::size_t N>
std::string NameIn(const std::array<const char*, N>& names, std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < N ? names[static_cast<std::size_t>(i)] : std::to_string(i);
}

// A slot the set-order screen can edit: one that has a set order with at least one set.
bool AnySlotWithASetOrder() {
    const auto saves = SaveUtility::GetSavedData();
    if (!saves || !saves->saveSlots) return false;
    for (const auto& slot : *saves->saveSlots)
        if (slot && slot->setOrder && !slot->setOrder->empty()) return true;
    return false;
}
}  // namespace

std::string EnumName(PauseManager::PauseMenuStateType value) {
    return NameIn(kPageNames, static_cast<std::int32_t>(value));
}

std::string EnumName(PauseManager::PauseButtonType value) {
    return NameIn(kButtonNames, static_cast<std::int32_t>(value));
}

bool PauseManager::InMainMenu() const { return SceneUtility::currentScene == SceneUtility::Scene::MainMenu; }

void PauseManager::Start() { hooks_ = ManagerUtility::FindImplementation<SceneHooks>(); }

const PauseManager::PauseMenuState* PauseManager::CurrentState() const {
    return currentIndex_ < states.size() ? &states[currentIndex_] : nullptr;
}

void PauseManager::StartPauseMenu() {
    if (engine::GameObject* a = anchors.Get()) a->SetActive(false);
    if (SceneHooks* hooks = Hooks()) hooks->PauseMenuOpening();
    if (SceneHooks* hooks = Hooks()) hooks->UseMenuControllerScheme();
    SwitchState(startingState);
    if (engine::GameObject* screen = pauseScreenParent.Get()) screen->SetActive(true);
    paused = true;
    if (SceneHooks* hooks = Hooks()) hooks->TakeControllerFocus();
}

void PauseManager::ClosePauseMenu() {
    if (engine::GameObject* a = anchors.Get()) a->SetActive(true);
    paused = false;
    if (SceneHooks* hooks = Hooks()) hooks->PauseMenuClosing();
    if (SceneHooks* hooks = Hooks()) hooks->SaveOptions();
    if (engine::GameObject* screen = pauseScreenParent.Get()) screen->SetActive(false);
    if (SceneHooks* hooks = Hooks()) {
        hooks->PauseMenuClosed();
        hooks->ReturnControllerFocus();
    }
}

void PauseManager::SwitchState(PauseMenuStateType page) {
    currentIndex_ = SIZE_MAX;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (engine::GameObject* parent = states[i].stateParentObject.Get()) parent->SetActive(false);
        if (states[i].stateType == page && currentIndex_ == SIZE_MAX) currentIndex_ = i;
    }
    const PauseMenuState* current = CurrentState();
    if (current)
        if (engine::GameObject* parent = current->stateParentObject.Get()) parent->SetActive(true);
    if (InMainMenu()) {
        if (needToRestartScene) {
            if (SceneHooks* hooks = Hooks()) hooks->SaveOptions();
            RestartMainMenu();
        }
        if (engine::GameObject* reorder = reorderSetsButton.Get()) reorder->SetActive(AnySlotWithASetOrder());
    }
    if (!current) return;
    RefreshTitle();
    backButtonType_ = current->backButtonType;
}

void PauseManager::RefreshTitle() {
    const PauseMenuState* current = CurrentState();
    if (!current) return;
    if (engine::Text* title = pauseTitle.Get()) title->SetText(LocalisationUtility::GetLocalisation(current->stateTitle));
}

void PauseManager::SelectPauseButton(PauseButtonType buttonType) {
    using B = PauseButtonType;
    using P = PauseMenuStateType;
    using S = SceneUtility::Scene;
    switch (buttonType) {
        case B::Resume: {
            const auto scene = SceneUtility::currentScene;
            if (scene == S::ZedoRoda || scene == S::Cutscene) {
                if (SceneHooks* hooks = Hooks()) hooks->ResumeScene();
                else ClosePauseMenu();
            } else if (scene == S::CardGameIsland || scene == S::MainMenu) {
                ClosePauseMenu();
            } else {
                throw std::runtime_error("Scene type not handled " +
                                         (scene ? SceneUtility::EnumName(*scene) : std::string("(none)")));
            }
            return;
        }
        case B::Options: SwitchState(P::Options); return;
        case B::Main: SwitchState(P::Main); return;
        case B::InputOptions: SwitchState(P::InputOptions); return;
        case B::AudioOptions: SwitchState(P::AudioOptions); return;
        case B::QuitToMenu: SwitchState(P::ConfirmQuit); return;
        case B::VideoOptions: SwitchState(P::VideoOptions); return;
        case B::GameplayOptions: SwitchState(P::GameplayOptions); return;
        case B::ReorderSets:
            ClosePauseMenu();
            if (SceneHooks* hooks = Hooks()) hooks->OpenSetOrderScreen();
            return;
        case B::ResetOptions:
            if (SceneHooks* hooks = Hooks()) hooks->ResetOptionsKeepingLanguage();
            if (InMainMenu()) {
                needToRestartScene = true;
                RestartMainMenu();
            }
            return;
        case B::QuitIsland:
            SceneCommunicatorUtility::triggerIslandLossCutscene = true;
            if (SceneHooks* hooks = Hooks()) hooks->ReturnIslandToShop();
            return;
        case B::QlOptions: SwitchState(P::QlOptions); return;
        case B::LogOut:
        case B::DeleteAccount:
        case B::TermsConditions:
        case B::PrivacyPolicy: {
            AccountMenu* account = ManagerUtility::FindImplementation<AccountMenu>();
            if (!account) return;
            if (buttonType == B::LogOut) account->LogOut();
            else if (buttonType == B::DeleteAccount) account->DeleteAccount();
            else if (buttonType == B::TermsConditions) account->OpenTerms();
            else account->OpenPrivacyPolicy();
            return;
        }
        case B::RateGame:
            if (rateMeTemplate) {
                engine::GameObject* screen = pauseScreenParent.Get();
                engine::Transform* parent = screen ? screen->transform()->parent() : nullptr;
                rateMeTemplate(parent ? parent->gameObject() : nullptr);
            }
            return;
    }
    throw std::runtime_error(EnumName(buttonType) + " Button Type not handled");
}

void PauseManager::QuitToMenu() {
    if (SceneUtility::currentScene == SceneUtility::Scene::ZedoRoda)
        if (SceneHooks* hooks = Hooks()) hooks->LeavingForMainMenu();
    SceneUtility::SwitchScene(SceneUtility::Scene::MainMenu, true);
}

void PauseManager::RestartMainMenu() {
    // One reload however many pages are switched before it takes over.
    if (restarting_) return;
    restarting_ = true;
    SceneUtility::SwitchScene(SceneUtility::Scene::MainMenu, true);
}

void PauseManager::Update() {
    if (!paused) return;
    SceneHooks* hooks = Hooks();
    if (!hooks) return;
    if (hooks->ControllerEnablingThisFrame()) {
        hooks->UseMenuControllerScheme();
        if (engine::GameObject* screen = pauseScreenParent.Get()) {
            screen->SetActive(false);
            screen->SetActive(true);
        }
    }
    if (hooks->PressingBack()) SelectPauseButton(backButtonType_);
}
