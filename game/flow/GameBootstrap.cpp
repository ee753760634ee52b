#include "game/flow/GameBootstrap.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/SceneUtility.h"

const char* GameBootstrap::FirstSceneKey(bool skip) {
    const char* login = SceneUtility::AddressKey(SceneUtility::Scene::QlIntro);
    return !skip && engine::SceneManager::HasScene(login) ? login
                                                          : SceneUtility::AddressKey(SceneUtility::Scene::OpeningLogos);
}

void GameBootstrap::Start() {
    failure_.clear();
    // It outlives the scene it replaces, to see the new one built.
    engine::GameObject::DontDestroyOnLoad(gameObject());
    StartRoutine(LoadFirstScene());
}

engine::Routine GameBootstrap::LoadFirstScene() {
    const std::string key = FirstSceneKey(skipLogin);
    auto load = engine::SceneManager::LoadSceneAsync(key, engine::LoadSceneMode::Single, true, 100);
    co_await engine::WaitUntil([load] { return load->isDone(); });
    // A first scene that cannot be built leaves nothing to play: the game stops and says why.
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    const std::string why = !load->succeeded() ? load->error() : scene ? scene->buildError() : std::string();
    engine::Destroy(gameObject());
    if (why.empty()) co_return;
    failure_ = "the scene " + key + " could not be built: " + why;
    engine::Log::Error("The game's first scene: " + failure_);
    engine::Application::Quit();
}
