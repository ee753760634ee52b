#include "engine/core/GameObject.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/ExecutionOrder.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children go first, then this object's components, so nothing outlives its owner.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(const std::string& name, Scene* scene) {
    if (!scene) scene = SceneManager::GetActiveScene();
    std::unique_ptr<GameObject> object(new GameObject(name));
    GameObject* raw = object.get();
    raw->scene_ = scene;
    scene->EngineRoots().push_back(std::move(object));
    raw->Attach(std::make_unique<Transform>(), typeid(Transform), false, false);
    return raw;
}

GameObject* GameObject::CreateChild(GameObject* parent, const std::string& name) {
    GameObject* child = Create(name, parent->scene());
    child->SetParent(parent);
    return child;
}

bool GameObject::EngineLaidOutIn(const Rect* parentRect) const {
    if (layoutDirty_) return false;
    if (!parentRect) return laidOutWithoutParentRect_;
    return !laidOutWithoutParentRect_ && std::memcmp(&laidOutIn_, parentRect, sizeof(Rect)) == 0;
}

void GameObject::EngineSetLaidOutIn(const Rect* parentRect) {
    layoutDirty_ = false;
    laidOutWithoutParentRect_ = parentRect == nullptr;
    if (parentRect) laidOutIn_ = *parentRect;
}

void GameObject::RefreshActivity() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // the descendants follow from this one: in line too
    activeInHierarchy_ = now;
    if (now) Runtime::Get().NoteStartCondition();  // a component waiting to start may be ready
    for (const auto& c : components_) c->EngineSetObjectActive(now);
    for (const auto& child : children_) child->RefreshActivity();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    const bool was = activeInHierarchy();
    activeSelf_ = value;
    RefreshActivity();
    EngineMarkLayout();
    const bool now = activeInHierarchy();
    if (!IsAlive() || (scene_ && scene_->isBuilding())) return;
    if (!was && now) EngineActivateHierarchy();
    else if (was && !now) EngineDeactivateHierarchy();
}

Transform* GameObject::transform() const { return static_cast<Transform*>(components_.front().get()); }

Scene* GameObject::scene() const { return scene_; }

GameObject* GameObject::GetChild(std::size_t index) const {
    if (index >= children_.size()) throw std::out_of_range("Transform child out of bounds");
    return children_[index].get();
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

namespace {
void SetSceneRecursive(GameObject* o, Scene* scene) {
    o->EngineSetScene(scene);
    for (const auto& c : o->children()) SetSceneRecursive(c.get(), scene);
}
}  // namespace

std::unique_ptr<GameObject> GameObject::EngineDetach() {
    auto& owner = parent_ ? parent_->children_ : scene_->EngineRoots();
    auto it = std::find_if(owner.begin(), owner.end(), [this](const auto& p) { return p.get() == this; });
    if (it == owner.end()) return nullptr;
    std::unique_ptr<GameObject> self = std::move(*it);
    if (parent_) parent_->EngineMarkLayout();
    owner.erase(it);
    parent_ = nullptr;
    ++hierarchyChanged_;
    transform()->EngineTouch();
    RefreshActivity();
    return self;
}

void GameObject::EngineAdopt(std::unique_ptr<GameObject> child, std::size_t index) {
    child->parent_ = this;
    ++hierarchyChanged_;
    SetSceneRecursive(child.get(), scene_);
    index = std::min(index, children_.size());
    GameObject* adopted = child.get();
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    adopted->transform()->EngineTouch();
    adopted->RefreshActivity();
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this))
        throw std::invalid_argument("Cannot make an object a child of itself or of its descendants");
    const bool was = activeInHierarchy();
    Scene* targetScene = newParent ? newParent->scene_ : scene_;
    std::unique_ptr<GameObject> self = EngineDetach();
    if (newParent) {
        newParent->EngineAdopt(std::move(self), newParent->children_.size());
    } else {
        SetSceneRecursive(this, targetScene);
        targetScene->EngineRoots().push_back(std::move(self));
    }
    const bool now = activeInHierarchy();
    if (!IsAlive() || (scene_ && scene_->isBuilding())) return;
    if (!was && now) EngineActivateHierarchy();
    else if (was && !now) EngineDeactivateHierarchy();
}

std::size_t GameObject::GetSiblingIndex() const {
    const auto& owner = parent_ ? parent_->children_ : scene_->EngineRoots();
    for (std::size_t i = 0; i < owner.size(); ++i)
        if (owner[i].get() == this) return i;
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    EngineMarkLayout();
    auto& owner = parent_ ? parent_->children_ : scene_->EngineRoots();
    const std::size_t current = GetSiblingIndex();
    auto self = std::move(owner[current]);
    owner.erase(owner.begin() + static_cast<std::ptrdiff_t>(current));
    index = std::min(index, owner.size());
    owner.insert(owner.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : current->children_)
            if (c->IsAlive() && c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

Component& GameObject::Attach(std::unique_ptr<Component> component, const std::type_info& type, bool declaresUpdate,
                              bool declaresLateUpdate) {
    Component* c = component.get();
    detail::ComponentType* record = detail::ComponentTypeOf(type);
    record->declaresUpdate = declaresUpdate;
    record->declaresLateUpdate = declaresLateUpdate;
    c->EngineAttach(this, record);
    c->EngineSetObjectActive(activeInHierarchy_);
    auto& st = c->EngineState();
    st.updateOrder = ExecutionOrder::UpdateOrderOf(type);
    st.lateUpdateOrder = ExecutionOrder::LateUpdateOrderOf(type);
    st.sequence = c->GetInstanceID();
    components_.push_back(std::move(component));
    ++componentsChanged_;
    EngineMarkLayout();
    if (type == typeid(Transform)) return *c;  // transforms take no frame steps
    Runtime::Get().Register(c);
    if (IsAlive() && !(scene_ && scene_->isBuilding()) && activeInHierarchy()) Runtime::Get().Awaken(c);
    return *c;
}

std::unique_ptr<Component> GameObject::EngineRemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const auto& p) { return p.get() == component; });
    if (it == components_.end()) return nullptr;
    auto owned = std::move(*it);
    components_.erase(it);
    ++componentsChanged_;
    EngineMarkLayout();
    return owned;
}

void GameObject::EngineMarkDeadRecursive() {
    EngineMarkLayout();
    MarkDead();
    for (auto& c : components_) c->EngineMarkDead();
    for (auto& child : children_) child->EngineMarkDeadRecursive();
}

void GameObject::EngineActivateHierarchy() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (!activeInHierarchy()) return;  // a hook turned us off again
        Component* c = components_[i].get();
        if (!c->IsAlive() || !c->IsBehaviour()) continue;
        if (!c->EngineState().awakeCalled) Runtime::Get().Awaken(c);
        else if (c->enabled()) Runtime::Get().Enable(c);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (!activeInHierarchy()) return;
        GameObject* child = children_[i].get();
        if (child->activeSelf_ && child->IsAlive()) child->EngineActivateHierarchy();
    }
}

void GameObject::EngineDeactivateHierarchy() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsBehaviour()) Runtime::Get().Disable(c);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject* child = children_[i].get();
        if (child->activeSelf_) child->EngineDeactivateHierarchy();
    }
}

bool GameObject::EngineVisit(bool includeInactive, const std::function<bool(Component*)>& visit) const {
    if (!IsAlive() || (!includeInactive && !activeInHierarchy())) return false;
    for (const auto& c : components_)
        if (c->IsAlive() && visit(c.get())) return true;
    for (const auto& child : children_)
        if ((includeInactive || child->activeSelf_) && child->EngineVisit(includeInactive, visit)) return true;
    return false;
}

GameObject* GameObject::Find(std::string_view name) {
    std::function<GameObject*(GameObject*)> search = [&](GameObject* o) -> GameObject* {
        if (!o->IsAlive() || !o->activeSelf_) return nullptr;
        if (o->name_ == name) return o;
        for (const auto& c : o->children_)
            if (GameObject* f = search(c.get())) return f;
        return nullptr;
    };
    for (Scene* scene : detail::ScenesForSearch())
        for (GameObject* root : scene->GetRootGameObjects())
            if (GameObject* f = search(root)) return f;
    return nullptr;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    Scene* keep = SceneManager::DontDestroyOnLoadScene();
    if (root->scene_ == keep) return;
    std::unique_ptr<GameObject> owned = root->EngineDetach();
    SetSceneRecursive(root, keep);
    keep->EngineRoots().push_back(std::move(owned));
}

}  // namespace engine
