#include "game/core/ManagerUtility.h"

#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {
// Scene data would set this per type; the registry must collect before anyone looks it up.
const bool kOrderRegistered = [] {
    engine::ExecutionOrder::Set<ManagerUtility>(ManagerUtility::kExecutionOrder);
    return true;
}();

void AppendBehaviours(engine::GameObject* object, std::vector<ManagerUtility::Entry>& list) {
    for (const auto& c : object->components())
        if (c->IsAlive() && c->IsBehaviour()) list.emplace_back(c.get());
}

void AppendActiveSubtree(engine::GameObject* object, std::vector<ManagerUtility::Entry>& list) {
    if (!object->activeInHierarchy()) return;
    AppendBehaviours(object, list);
    for (const auto& child : object->children()) AppendActiveSubtree(child.get(), list);
}
}  // namespace

void ManagerUtility::Awake() {
    (void)kOrderRegistered;
    engine::GameObject* root = gameObject()->parent() ? gameObject()->parent() : gameObject();
    std::vector<Entry> list;
    AppendBehaviours(root, list);
    for (const auto& child : root->children()) AppendActiveSubtree(child.get(), list);
    CheckIntegrityOfManagers(root->transform(), list);
    staticManagers = list;
}

void ManagerUtility::CheckIntegrityOfManagers(engine::Transform* root, std::vector<Entry>& list) {
    bool anyEmpty = false;
    for (const Entry& e : list)
        if (!e) anyEmpty = true;
    if (!anyEmpty) return;
    for (const auto& child : root->gameObject()->children()) AppendBehaviours(child.get(), list);
}

void ManagerUtility::RegisterProcessWide(engine::Component* manager) {
    std::erase_if(processWideManagers, [](const Entry& e) { return !e; });
    for (const Entry& e : processWideManagers)
        if (e.Get() == manager) return;
    processWideManagers.emplace_back(manager);
}
