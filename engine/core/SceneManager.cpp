#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
struct State {
    std::map<std::string, SceneBuilder> builders;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> keepAcrossLoads;
    Scene* active = nullptr;
    std::vector<std::shared_ptr<SceneLoadOperation>> loading;
    std::vector<std::shared_ptr<SceneLoadOperation>> activating;
    std::vector<Scene*> unloading;  // asked for during a frame step
    int nextHandle = 1;
    Event<Scene*, LoadSceneMode> loaded;
    Event<Scene*> unloaded;
    Event<Scene*, Scene*> activeChanged;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

namespace detail {
std::vector<Scene*> ScenesForSearch() {
    std::vector<Scene*> out;
    for (auto& s : S().scenes) out.push_back(s.get());
    if (S().keepAcrossLoads) out.push_back(S().keepAcrossLoads.get());
    return out;
}
}  // namespace detail

void SceneManager::RegisterScene(const std::string& key, SceneBuilder builder) {
    S().builders[key] = std::move(builder);
}

void SceneManager::UnregisterScene(const std::string& key) { S().builders.erase(key); }

bool SceneManager::HasScene(const std::string& key) { return S().builders.count(key) != 0; }

Scene* SceneManager::GetActiveScene() {
    if (!S().active) {
        if (!S().scenes.empty()) S().active = S().scenes.front().get();
        else return CreateScene("Untitled");
    }
    return S().active;
}

void SceneManager::SetActiveScene(Scene* scene) {
    Scene* previous = S().active;
    S().active = scene;
    if (previous != scene) S().activeChanged.Invoke(previous, scene);
}

std::vector<Scene*> SceneManager::GetLoadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : S().scenes) out.push_back(s.get());
    return out;
}

Scene* SceneManager::DontDestroyOnLoadScene() {
    if (!S().keepAcrossLoads) S().keepAcrossLoads = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return S().keepAcrossLoads.get();
}

Scene* SceneManager::CreateScene(const std::string& name) {
    S().scenes.push_back(std::make_unique<Scene>(name, S().nextHandle++));
    Scene* scene = S().scenes.back().get();
    SetActiveScene(scene);
    return scene;
}

void SceneManager::UnloadScene(Scene* scene) {
    // Never free objects under a running step (the caller may be one of them).
    if (Runtime::Get().IsIterating()) {
        S().unloading.push_back(scene);
        return;
    }
    auto& scenes = S().scenes;
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& p) { return p.get() == scene; });
    if (it == scenes.end()) return;
    Runtime::Get().TearDownScene(*scene);
    S().unloaded.Invoke(scene);
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes.erase(it);
    if (S().active == scene) {
        S().active = nullptr;
        if (!scenes.empty()) SetActiveScene(scenes.front().get());
    }
}

Scene* SceneManager::EngineActivate(const std::string& key, LoadSceneMode mode) {
    auto builder = S().builders.at(key);
    if (mode == LoadSceneMode::Single) {
        for (Scene* old : GetLoadedScenes()) UnloadScene(old);
    }
    S().scenes.push_back(std::make_unique<Scene>(key, S().nextHandle++));
    Scene* scene = S().scenes.back().get();
    SetActiveScene(scene);
    scene->EngineSetBuilding(true);
    try {
        builder(*scene);
    } catch (const std::exception& e) {
        Log::Error("Building scene '" + key + "' failed: " + e.what());
        scene->EngineSetBuildError(e.what());
    }
    scene->EngineSetBuilding(false);
    Runtime::Get().AwakeScene(*scene);
    S().loaded.Invoke(scene, mode);
    return scene;
}

void SceneManager::LoadScene(const std::string& key, LoadSceneMode mode) {
    if (!HasScene(key)) {
        Log::Error("Scene '" + key + "' couldn't be loaded because it is not registered");
        return;
    }
    if (Runtime::Get().IsIterating()) {
        LoadSceneAsync(key, mode, true);
        return;
    }
    EngineActivate(key, mode);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& key, LoadSceneMode mode,
                                                                 bool activateOnLoad, int priority) {
    auto op = std::make_shared<SceneLoadOperation>(key, mode, activateOnLoad, priority);
    op->SetDescription("Load scene '" + key + "' (" + (mode == LoadSceneMode::Single ? "single" : "additive") +
                       (activateOnLoad ? ", activate on load)" : ", held)"));
    S().loading.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneLoadOperation::ActivateAsync() {
    if (!activation_) {
        activation_ = std::make_shared<AsyncOperation>();
        activation_->SetDescription("Activate scene '" + key_ + "'");
        if (!isDone() || !succeeded()) {
            // Activation of a load that failed never happens; one still loading waits for it.
            if (isDone()) activation_->Complete(false, "the scene did not load");
        }
        if (!activation_->isDone()) S().activating.push_back(shared_from_this());
    }
    return activation_;
}

void SceneManager::Update() {
    auto& s = S();
    auto unloading = std::move(s.unloading);
    s.unloading.clear();
    for (Scene* scene : unloading) UnloadScene(scene);
    // Activations asked for since the last frame.
    auto activating = std::move(s.activating);
    s.activating.clear();
    for (auto& op : activating) {
        if (!op->isDone()) {  // still loading: try again next frame
            s.activating.push_back(op);
            continue;
        }
        if (op->activated()) continue;
        op->SetScene(EngineActivate(op->key(), op->mode()));
        op->activation()->Complete(true);
    }
    auto loading = std::move(s.loading);
    s.loading.clear();
    for (auto& op : loading) {
        if (!HasScene(op->key())) {
            op->Complete(false, "no scene is registered under the address '" + op->key() + "'");
            if (op->activation()) op->activation()->Complete(false, "the scene did not load");
            continue;
        }
        if (op->activateOnLoad()) op->SetScene(EngineActivate(op->key(), op->mode()));
        op->Complete(true);
    }
}

Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() { return S().loaded; }
Event<Scene*>& SceneManager::sceneUnloaded() { return S().unloaded; }
Event<Scene*, Scene*>& SceneManager::activeSceneChanged() { return S().activeChanged; }

void SceneManager::Reset() {
    auto& s = S();
    for (Scene* scene : GetLoadedScenes()) {
        Runtime::Get().TearDownScene(*scene);
    }
    if (s.keepAcrossLoads) Runtime::Get().TearDownScene(*s.keepAcrossLoads);
    s.scenes.clear();
    s.keepAcrossLoads.reset();
    s.active = nullptr;
    s.loading.clear();
    s.activating.clear();
    s.unloading.clear();
    RoutineScheduler::Instance().Reset();
    Runtime::Get().Reset();
}

void SceneManager::ClearRegistry() { S().builders.clear(); }

}  // namespace engine
