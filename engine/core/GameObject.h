#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"

namespace engine {

class Component;
class Transform;
class Scene;

// A scene object: a name, a tag, hide flags, an active flag, a transform, an ordered list of
// children it owns and an ordered list of components it owns.
class GameObject final : public Object {
public:
    // Creates a root object in the active scene, or in the given scene.
    static GameObject* Create(const std::string& name = "New Game Object", Scene* scene = nullptr);
    // Creates an object under a parent.
    static GameObject* CreateChild(GameObject* parent, const std::string& name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    HideFlags hideFlags() const { return hideFlags_; }
    void SetHideFlags(HideFlags flags) { hideFlags_ = flags; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    // This object and all its parents are active (kept up to date as flags and parents change).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable / OnDisable of the affected components inside the call.
    void SetActive(bool value);

    Transform* transform() const;
    Scene* scene() const;

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Moves this object under a new parent (nullptr: a root of its scene), as the last child.
    void SetParent(GameObject* newParent);
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // A direct child by name, or a path of names separated by '/'. nullptr when absent.
    GameObject* FindChild(std::string_view path) const;
    bool IsChildOf(const GameObject* ancestor) const;

    // Components, in attach order. The transform is always the first.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // The first component that is a T (derived types match).
    template <class T>
    T* GetComponent() const;
    // The first component whose run-time type is exactly T.
    template <class T>
    T* GetComponentExact() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Calls visit(T&) for each live component that is a T, in attach order, without a list.
    template <class T, class F>
    void ForEachComponent(F&& visit) const;
    // Searches this object, then its descendants depth first. Without includeInactive only
    // objects active in the hierarchy are searched.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Searches this object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Every live component that is a T in every loaded scene (and the kept-across-loads one),
    // scene by scene in load order, each scene depth first in hierarchy order.
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    // The first active object with this name in the loaded scenes.
    static GameObject* Find(std::string_view name);

    // Keeps the object's root across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    // Counts every component added to or taken off any object: a lookup worked out while it
    // and the placement of the objects looked at stay the same still holds.
    static std::uint64_t ComponentsChanged() { return componentsChanged_; }
    // Counts every object moved in the hierarchy (to another parent, or out of it): a lookup up
    // the parents worked out while it and ComponentsChanged stay the same still holds.
    static std::uint64_t HierarchyChanged() { return hierarchyChanged_; }

    // Engine side, the UI layout pass's bookkeeping: anything that may change how an object's
    // part of the hierarchy is laid out (a transform value, a rectangle, a flag, a child, a
    // component) marks the object and every object above it; the pass lays out again only what
    // is marked, or what finds its parent's rectangle changed, and unmarks what it laid out.
    void EngineMarkLayout() {
        for (GameObject* o = this; o; o = o->parent_) o->layoutDirty_ = true;
    }
    // Nothing below has changed since the object was laid out in this parent rectangle
    // (nullptr: the parent had none).
    bool EngineLaidOutIn(const Rect* parentRect) const;
    void EngineSetLaidOutIn(const Rect* parentRect);

    // Engine bookkeeping; not for game code.
    void EngineSetScene(Scene* scene) { scene_ = scene; }
    void EngineMarkDeadRecursive();
    std::unique_ptr<GameObject> EngineDetach();
    void EngineAdopt(std::unique_ptr<GameObject> child, std::size_t index);
    void EngineActivateHierarchy();
    void EngineDeactivateHierarchy();
    std::unique_ptr<Component> EngineRemoveComponent(Component* component);
    // Visits the live components depth first until visit returns true; true when it did.
    bool EngineVisit(bool includeInactive, const std::function<bool(Component*)>& visit) const;

private:
    explicit GameObject(std::string name);
    Component& Attach(std::unique_ptr<Component> component, const std::type_info& type, bool declaresUpdate,
                      bool declaresLateUpdate);
    // Brings the kept activity of this object and its descendants in line with their flags.
    void RefreshActivity();

    std::string name_;
    std::string tag_ = "Untagged";
    HideFlags hideFlags_ = HideFlags::None;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool layoutDirty_ = true;
    bool laidOutWithoutParentRect_ = false;
    Rect laidOutIn_;  // the parent rectangle of the last layout
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    static inline std::uint64_t componentsChanged_ = 0;
    static inline std::uint64_t hierarchyChanged_ = 0;
};

namespace detail {
std::vector<Scene*> ScenesForSearch();

// Whether T declares a frame step of its own (or inherits one declared below Component). A step
// the check cannot see (private, overloaded) counts as declared.
template <class T>
constexpr bool DeclaresUpdate() {
    if constexpr (requires { &T::Update; }) return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else return true;
}
template <class T>
constexpr bool DeclaresLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    else return true;
}
}  // namespace detail

}  // namespace engine

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...), typeid(T),
                                  detail::DeclaresUpdate<T>(), detail::DeclaresLateUpdate<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (c->IsAlive())
            if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentExact() const {
    for (const auto& c : components_)
        if (const Component& ref = *c; ref.IsAlive() && typeid(ref) == typeid(T)) return static_cast<T*>(c.get());
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (c->IsAlive())
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
}

template <class T, class F>
void GameObject::ForEachComponent(F&& visit) const {
    for (const auto& c : components_)
        if (c->IsAlive())
            if (auto* t = ComponentCast<T>(c.get())) visit(*t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    EngineVisit(includeInactive, [&](Component* c) {
        found = ComponentCast<T>(c);
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    EngineVisit(includeInactive, [&](Component* c) {
        if (auto* t = ComponentCast<T>(c)) out.push_back(t);
        return false;
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* scene : detail::ScenesForSearch())
        for (GameObject* root : scene->GetRootGameObjects()) {
            auto found = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
    return out;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (Scene* scene : detail::ScenesForSearch())
        for (GameObject* root : scene->GetRootGameObjects())
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

}  // namespace engine
