#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its address key as name and the root objects it owns.
class Scene {
public:
    Scene(std::string name, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    // While a scene is being built, components are created without their Awake; the scene's
    // Awake pass runs once the builder returns, in execution order.
    bool isBuilding() const { return building_; }
    // Why its builder stopped, when it did (the scene then holds only what was built before);
    // empty for a scene built whole.
    const std::string& buildError() const { return buildError_; }

    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t rootCount() const { return roots_.size(); }

    // Engine bookkeeping; not for game code.
    std::vector<std::unique_ptr<GameObject>>& EngineRoots() { return roots_; }
    void EngineSetBuilding(bool value) { building_ = value; }
    void EngineSetLoaded(bool value) { loaded_ = value; }
    void EngineSetBuildError(std::string error) { buildError_ = std::move(error); }

private:
    std::string name_;
    int handle_;
    bool loaded_ = true;
    bool building_ = false;
    std::string buildError_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
