#pragma once
#include <cstdint>
#include <string>
#include <memory>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

// Base of everything attached to a scene object. The lifecycle steps are virtual; a derived
// class that declares a step replaces its base's step (call the base explicitly to chain).
//
// Order of the steps:
//  - Awake: once, when the component is created on an active object, or at the object's first
//    activation (scene loads run every Awake of the scene before any Start);
//  - OnEnable / OnDisable: inside SetActive and SetEnabled, synchronously;
//  - Start: once, before the component's first Update, after every Awake of its scene load;
//  - Update, then routines, then LateUpdate, every frame while enabled and active;
//  - OnDestroy: when the component or its object is destroyed, if Awake ran.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Engine-provided components (transforms, renderers, colliders, ...) are not behaviours;
    // the game's registry collects behaviours only.
    virtual bool IsBehaviour() const { return true; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The application's quit notice, sent to every live component.
    virtual void OnApplicationQuit() {}

    // Runs the routine at once up to its first wait; it then resumes every frame after Update.
    // Stopped when this component is disabled, its object deactivated, or either destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Convenience lookups on this component's object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Engine bookkeeping; not for game code.
    struct State {
        bool awakeCalled = false;
        bool startCalled = false;
        bool enableCalled = false;  // OnEnable ran and OnDisable has not yet
        bool destroyQueued = false;
        // The per-frame steps' last runs failed (the failures below are kept).
        bool updateFailing = false;
        bool lateUpdateFailing = false;
        int updateOrder = 0;
        int lateUpdateOrder = 0;
        std::int64_t sequence = 0;
        // The last failure of the per-frame steps, until one runs through: a step that fails the
        // same way frame after frame is logged once.
        std::string lastUpdateFailure;
        std::string lastLateUpdateFailure;
    };
    State& EngineState() { return state_; }
    const State& EngineState() const { return state_; }
    void EngineAttach(GameObject* owner, detail::ComponentType* type) {
        gameObject_ = owner;
        type_ = type;
    }
    void EngineMarkDead();
    detail::ComponentType* EngineType() const { return type_; }
    // Whether the owner is active in the hierarchy; the owner keeps it up to date.
    bool EngineObjectActive() const { return objectActive_; }
    void EngineSetObjectActive(bool active) { objectActive_ = active; }

private:
    // The frame's checks read these, near the start of the object.
    bool enabled_ = true;
    bool objectActive_ = true;
    State state_;
    GameObject* gameObject_ = nullptr;
    detail::ComponentType* type_ = nullptr;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_same_v<T, Component>) {
        return component;
    } else {
        detail::ComponentType* type = component ? component->EngineType() : nullptr;
        if (!type) return dynamic_cast<T*>(component);
        const std::size_t index = detail::LookupTypeIndex<T>();
        if (index >= type->casts.size()) type->casts.resize(index + 1, detail::ComponentType::kUnknown);
        std::ptrdiff_t& offset = type->casts[index];
        if (offset == detail::ComponentType::kUnknown) {
            T* cast = dynamic_cast<T*>(component);
            offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component)
                          : detail::ComponentType::kNotABase;
        }
        if (offset == detail::ComponentType::kNotABase) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }
}

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
}  // namespace engine
