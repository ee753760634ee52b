#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;
class Scene;

// The engine's per-process bookkeeping of components: the step lists in execution order,
// the pending starts and the end-of-frame destroy queue. Internal to the engine.
class Runtime {
public:
    static Runtime& Get();

    void Register(Component* component);
    void QueueDestroy(Object* object);
    void DestroyNow(Object* object);
    // Runs the teardown of a whole scene (disable and destroy hooks, then frees it).
    void TearDownScene(Scene& scene);

    // Awake (and OnEnable when enabled) of one component, guarded.
    void Awaken(Component* component);
    void Enable(Component* component);
    void Disable(Component* component);
    // Awake pass of a scene just built, in execution order.
    void AwakeScene(Scene& scene);
    // Something may have made a pending start ready: an object became active in the hierarchy,
    // a component was enabled, awoken or added. Until then the start pass need not look again.
    void NoteStartCondition() { ++startConditions_; }

    void RunStartPass();
    void RunUpdate();
    void RunLateUpdate();
    void ProcessDestroyQueue();
    void SendQuitNotice();

    bool IsIterating() const { return iterating_ > 0; }
    // The live components, counted again only after one was made or died.
    std::size_t ComponentCount() const;
    void NoteComponentDied() { countStale_ = true; }
    // Forgets every component (after every scene was torn down).
    void Reset();

private:
    enum class Step { Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy, Quit };
    void Call(Component* component, Step step);
    void Failed(Component* component, Step step, const std::string& failure);
    void TearDown(GameObject* object);
    void TearDownComponent(Component* component);
    void Unlist(Component* component);
    void SortIfNeeded();
    void Compact();
    void UnlistTornDown();
    template <bool late>
    void RunPass(const std::vector<Component*>& list);

    // The components whose type has an Update, a LateUpdate, and all of them (registration order).
    std::vector<Component*> updateList_;
    std::vector<Component*> lateList_;
    std::vector<Component*> allList_;
    std::vector<Component*> pendingStart_;
    std::vector<Object*> destroyQueue_;
    bool updateDirty_ = false;
    bool lateDirty_ = false;
    bool needsCompact_ = false;
    mutable bool countStale_ = true;
    mutable std::size_t liveCount_ = 0;
    int iterating_ = 0;
    // Changes that may let a pending component start, and how many there were when the start
    // pass last found none of them ready.
    std::uint64_t startConditions_ = 1, startsCheckedAt_ = 0;
};

}  // namespace engine
