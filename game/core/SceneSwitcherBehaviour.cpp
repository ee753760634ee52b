#include "game/core/SceneSwitcherBehaviour.h"

#include <stdexcept>

#include "engine/core/SceneManager.h"

void SceneSwitcherBehaviour::SwitchScene(SceneUtility::Scene scene, bool canAutoActivate) {
    StartRoutine(SwitchRoutine(scene, canAutoActivate));
}

engine::Event<SceneUtility::Scene, const std::string&>& SceneSwitcherBehaviour::switchFailed() {
    static engine::Event<SceneUtility::Scene, const std::string&> event;
    return event;
}

engine::Routine SceneSwitcherBehaviour::SwitchRoutine(SceneUtility::Scene scene, bool canAutoActivate) {
    using S = SceneUtility::Scene;
    const auto current = SceneUtility::currentScene;
    const bool shopIsland = (current == S::ZedoRoda && scene == S::CardGameIsland) ||
                            (current == S::CardGameIsland && scene == S::ZedoRoda);
    if (canAutoActivate && shopIsland) {
        auto empty = engine::SceneManager::LoadSceneAsync("EmptyScene", engine::LoadSceneMode::Single, true, 100);
        co_await engine::WaitUntil([empty] { return empty->isDone(); });
    }
    auto load = engine::SceneManager::LoadSceneAsync(SceneUtility::AddressKey(scene), engine::LoadSceneMode::Single,
                                                     false, 100);
    co_await engine::WaitUntil([load] { return load->isDone(); });
    if (!load->succeeded()) {
        const std::string message =
            "Scene not found! Address:" + SceneUtility::EnumName(scene) + " Operation:" + load->description();
        switchFailed().Invoke(scene, message);
        throw std::runtime_error(message);
    }
    for (;;) {
        if (canAutoActivate || canActivate) {
            canActivate = false;
            auto activation = load->ActivateAsync();
            co_await engine::WaitUntil([activation] { return activation->isDone(); });
            co_return;
        }
        co_await engine::NextFrame();
    }
}
