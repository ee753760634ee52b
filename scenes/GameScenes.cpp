#include "scenes/GameScenes.h"

#include "devtools/DialogueTestStarter.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/AchievementUtility.h"
#include "game/core/LocalisationUtility.h"
#include "publisher/AchievementTable.h"
#include "scenes/SceneParts.h"
#include "scenes/BootScenes.h"
#include "scenes/CardGameIslandScene.h"
#include "scenes/CutsceneScene.h"
#include "scenes/DevToolsScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/QlIntroScene.h"
#include "scenes/ZedoRodaScene.h"

void GameScenes::BuildEmptyScene() {}

void GameScenes::RegisterAll() {
    SceneParts::InstallCoinSign();
    AchievementUtility::SetReporter(&AchievementTable::Instance());
    engine::SceneManager::RegisterScene("EmptyScene", [](engine::Scene&) { BuildEmptyScene(); });
    engine::SceneManager::RegisterScene("zedoRoda", [](engine::Scene&) { ZedoRodaScene::Build(); });
    engine::SceneManager::RegisterScene("logos", [](engine::Scene&) { BootScenes::BuildLogos(); });
    engine::SceneManager::RegisterScene("languageSelect", [](engine::Scene&) { BootScenes::BuildLanguageSelect(); });
    engine::SceneManager::RegisterScene("mainMenu", [](engine::Scene&) { MainMenuScene::Build(); });
    engine::SceneManager::RegisterScene("cutscene", [](engine::Scene&) { CutsceneScene::Build(); });
    engine::SceneManager::RegisterScene("QlIntro", [](engine::Scene&) { QlIntroScene::Build(); });
    CardGameIslandScene::Register();
    // Development builds only: no scene of the game leads here.
    if constexpr (engine::kDevelopmentBuild) {
        engine::SceneManager::RegisterScene("devTools", [](engine::Scene&) { DevToolsScene::Build(); });
        // The language choice's review mode leads here: the shop's stage playing every
        // conversation in the chosen language, then back to the choice.
        engine::SceneManager::RegisterScene("dialogueTest", [](engine::Scene&) {
            auto& starter = engine::GameObject::Create("DialogueTestStarter")->AddComponent<DialogueTestStarter>();
            starter.language = LocalisationUtility::GetLanguage();
            starter.dataFolder = engine::Assets::Root();
            starter.quitWhenDone = false;
            starter.walkIn = true;
            starter.openShop = true;
        });
    }
}
