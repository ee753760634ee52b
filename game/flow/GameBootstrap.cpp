#include "game/flow/GameBootstrap.h"

#include "engine/core/SceneManager.h"
#include "game/core/SceneUtility.h"

const char* GameBootstrap::FirstSceneKey() {
    const char* login = SceneUtility::AddressKey(SceneUtility::Scene::QlIntro);
    return engine::SceneManager::HasScene(login) ? login : SceneUtility::AddressKey(SceneUtility::Scene::OpeningLogos);
}

void GameBootstrap::Start() { StartRoutine(LoadFirstScene()); }

engine::Routine GameBootstrap::LoadFirstScene() {
    auto load = engine::SceneManager::LoadSceneAsync(FirstSceneKey(), engine::LoadSceneMode::Single, true, 100);
    co_await engine::WaitUntil([load] { return load->isDone(); });
}
