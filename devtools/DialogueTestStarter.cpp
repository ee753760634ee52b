/*
 * Steps the dialogue test from opening the shop to reporting its result, with Update picking the
 * stage from a few flags each frame. It waits until the room state shows, then builds a
 * DialogueTestManager wired to the shop's own runner and dialogue screen, and from there only
 * watches it.
 */
#include "devtools/DialogueTestStarter.h"

#include <iostream>

#include "devtools/DialogueTestManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneUtility.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUI.h"
#include "game/flow/GameStateManager.h"
#include "game/ui/UIStateManager.h"

void DialogueTestStarter::Update() {
    if (openShop && !shopRequested_) {
        shopRequested_ = true;
        engine::GameObject::DontDestroyOnLoad(gameObject());
        engine::SceneManager::LoadScene(SceneUtility::AddressKey(SceneUtility::Scene::ZedoRoda));
        return;
    }
    // The Ref turns empty when the test is destroyed with its scene; started_ tells that apart
    // from a test that hasn't been made yet.
    if (openShop && started_ && !test_) {
        engine::Destroy(gameObject());  // the test's shop has gone: back at the language choice
        return;
    }
    if (!started_) {
        // Once the room shows (the morning screen has been left).
        auto* states = ManagerUtility::FindManager<UIStateManager>();
        if (GameStateManager::gameState != GameStateManager::GameState::Gameplay || !states) return;
        if (states->GetCurrentState() != UIStateManager::UIStateType::RoomState) {
            // Only time spent in gameplay outside the room counts: at 0.25 seconds a frame, walkIn
            // switches on the third frame.
            waited_ += engine::Time::deltaTime();
            if (walkIn && waited_ >= 0.75f) states->SwitchState(UIStateManager::UIStateType::RoomState);
            return;
        }
        auto* runner = ManagerUtility::FindManager<DialogueRunner>();
        auto* ui = runner ? runner->GetComponent<DialogueUI>() : nullptr;
        // Tried again next frame, because started_ is set only past this point.
        if (!ui || !ui->bodyText) return;
        started_ = true;
        LocalisationUtility::SetLanguage(language);
        runner->SetLanguage(static_cast<std::int32_t>(language));
        engine::GameObject* holder = engine::GameObject::Create("DialogueTest");
        // Kept inactive until the references are set and the dialogues collected, because
        // activation is what lets the test wake and start playing.
        holder->SetActive(false);
        auto& test = holder->AddComponent<DialogueTestManager>();
        test.runner = runner;
        test.dialogueScreen = ui;
        test.dialogueUiParent = ui->bodyText->parent();
        test.currentFilename = &engine::GameObject::Create("CurrentFile")->AddComponent<engine::Text>();
        test.CollectShopDialogues(DialogueTestManager::ShippedPrograms(dataFolder));
        test_ = &test;
        holder->SetActive(true);
        SceneUtility::currentScene = SceneUtility::Scene::DialogueTest;
        return;
    }
    DialogueTestManager* test = test_.Get();
    if (!quitWhenDone || done_ || !test || test->currentFilename->text() != "All dialogues complete!") return;
    // Keeps the report from being printed again in frames that still run after Quit.
    done_ = true;
    std::cout << "dialogue test: " << test->played.size() << " conversations, " << test->missingLines.size()
              << " lines without text\n";
    for (const auto& line : test->missingLines) std::cout << "  " << line << '\n';
    engine::Application::Quit();
}
