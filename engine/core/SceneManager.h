#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single = 0, Additive = 1 };

// Builds a scene's objects and components. Registered per address key.
using SceneBuilder = std::function<void(Scene&)>;

class SceneLoadOperation;

// Scenes by address key. A load completes in the frame after it was asked for; a load with held
// activation then waits until ActivateAsync, and its activation runs at the next frame start.
// Activating a scene in Single mode tears down every loaded scene except the one that keeps
// objects across loads, builds the new one, runs its Awake pass and makes it active.
class SceneManager {
public:
    static void RegisterScene(const std::string& key, SceneBuilder builder);
    // Takes the key's builder away: a later load of the key fails as for a key never registered.
    static void UnregisterScene(const std::string& key);
    static bool HasScene(const std::string& key);

    // Loads and activates at once (from outside a frame step) or at the next frame start.
    static void LoadScene(const std::string& key, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& key,
                                                              LoadSceneMode mode = LoadSceneMode::Single,
                                                              bool activateOnLoad = true,
                                                              int priority = 100);

    // The active scene; an empty "Untitled" scene is made when none exists yet.
    static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);
    // Loaded scenes in load order, without the kept-across-loads scene.
    static std::vector<Scene*> GetLoadedScenes();
    static Scene* DontDestroyOnLoadScene();
    // An empty loaded scene made in code and made active (tests and tools build into it).
    static Scene* CreateScene(const std::string& name);
    // Tears down one loaded scene (at the next frame start when asked during a frame step).
    static void UnloadScene(Scene* scene);

    static Event<Scene*, LoadSceneMode>& sceneLoaded();
    static Event<Scene*>& sceneUnloaded();
    static Event<Scene*, Scene*>& activeSceneChanged();

    // Frame start: completes loads and runs requested activations.
    static void Update();
    // Tears everything down, the kept-across-loads scene included (tests).
    static void Reset();
    // Builders stay registered across Reset; this forgets them too.
    static void ClearRegistry();

    // Internal: build a scene from its builder and run its Awake pass.
    static Scene* EngineActivate(const std::string& key, LoadSceneMode mode);
};

class SceneLoadOperation : public AsyncOperation, public std::enable_shared_from_this<SceneLoadOperation> {
public:
    SceneLoadOperation(std::string key, LoadSceneMode mode, bool activateOnLoad, int priority)
        : key_(std::move(key)), mode_(mode), activateOnLoad_(activateOnLoad), priority_(priority) {}

    const std::string& key() const { return key_; }
    int priority() const { return priority_; }
    // The scene, once activated.
    Scene* scene() const { return scene_; }
    bool activated() const { return activated_; }
    // Asks a held load to activate; the returned operation completes when the scene is active.
    std::shared_ptr<AsyncOperation> ActivateAsync();

    // Engine side.
    LoadSceneMode mode() const { return mode_; }
    bool activateOnLoad() const { return activateOnLoad_; }
    std::shared_ptr<AsyncOperation>& activation() { return activation_; }
    void SetScene(Scene* s) {
        scene_ = s;
        activated_ = true;
    }

private:
    std::string key_;
    LoadSceneMode mode_;
    bool activateOnLoad_;
    int priority_;
    Scene* scene_ = nullptr;
    bool activated_ = false;
    std::shared_ptr<AsyncOperation> activation_;
};

}  // namespace engine
