/*
 * Stores the chosen language and moves on to the next scene; further choices are ignored until the
 * component is enabled again.
 */
#include "game/flow/FlagSelectManager.h"

#include "game/core/ManagerUtility.h"
#include "game/core/SceneUtility.h"
#include "game/flow/PlayerOptionsManager.h"
#include "qblib/Platforms/Input/QBInputSystem.h"
#include "qblib/QBPlatformManager.h"

void FlagSelectManager::Awake() {
    SceneUtility::SetCurrentScene();
    QBPlatformManager::Instance()->Input()->CanApplyLayout();
}

void FlagSelectManager::SelectFlag(LocalisationUtility::Language language) {
    if (alreadySelectedFlag) return;
    alreadySelectedFlag = true;
    // Without an options manager nothing is stored, but the scene still changes. The choice is
    // saved before the switch.
    if (PlayerOptionsManager* options = ManagerUtility::FindManager<PlayerOptionsManager>()) {
        options->SetOption(PlayerOptionsManager::PlayerOption::SelectedLanguage, 1);
        options->SetOption(PlayerOptionsManager::PlayerOption::Language, static_cast<std::int32_t>(language));
        options->SavePrefs();
    }
    SceneUtility::SwitchScene(localisationDebugMode ? SceneUtility::Scene::DialogueTest : SceneUtility::Scene::MainMenu,
                              true);
}
