/*
 * Leaves the login for one of two scenes, depending on whether the logos scene is registered.
 */
#include "publisher/LoginHandOver.h"

#include "engine/core/SceneManager.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/SceneUtility.h"

void LoginHandOver::ProceedToGame() {
    if (engine::SceneManager::HasScene(SceneUtility::AddressKey(SceneUtility::Scene::OpeningLogos))) {
        SceneUtility::SwitchScene(SceneUtility::Scene::OpeningLogos, true);
        return;
    }
    // Both values are set before the switch so that the next scene can already read them when it
    // starts.
    SceneCommunicatorUtility::currentSaveIndex = 0;
    SceneCommunicatorUtility::continueGame = false;
    SceneUtility::SwitchScene(SceneUtility::Scene::ZedoRoda, true);
}
