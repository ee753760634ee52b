#include "qblib/Culling/CullingManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

void Cullable::Awake() { _renderer = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>()); }

void Cullable::ToggleVisibility(bool isVisible) {
    if (_renderer) gameObject()->SetActive(isVisible);
}

std::optional<float> CullingManager::RadiusOf(engine::GameObject& object) {
    if (const auto* light = object.GetComponent<engine::Light>()) {
        if (light->type == engine::LightType::Directional) return std::nullopt;
        return light->range;
    }
    if (const auto* renderer = object.GetComponent<engine::Renderer>()) {
        const engine::Vector3 e = engine::RenderBoundsOf(*renderer).extents;
        const engine::Vector3 s = object.transform()->localScale();
        return std::sqrt(e.x * e.x * s.x + e.y * e.y * s.y);
    }
    return 1.0f;
}

namespace {
// Puts the camera's field of view back when the routine ends, however it ends.
struct FieldOfViewRestore {
    engine::Ref<engine::Camera> camera;
    float fieldOfView;
    ~FieldOfViewRestore() {
        if (auto* c = camera.Get()) c->fieldOfView = fieldOfView;
    }
};
}  // namespace

engine::Routine CullingManager::RunCulling(std::vector<engine::GameObject*> allMeshes) {
    cullables.clear();
    cullablesRadius.clear();
    for (engine::GameObject* object : allMeshes) {
        if (!object) continue;
        const auto radius = RadiusOf(*object);
        if (!radius) continue;
        Cullable* cullable = object->GetComponent<Cullable>();
        if (!cullable) cullable = &object->AddComponent<Cullable>();
        cullable->SetEnabled(true);
        cullables.emplace_back(cullable);
        cullablesRadius.push_back(*radius);
    }
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        QB_DEV_LOG(Log.Warning, "RunCulling needs a main camera; nothing is culled");
        co_return;
    }
    const FieldOfViewRestore restore{engine::Ref<engine::Camera>(camera), camera->fieldOfView};
    cg = std::make_unique<engine::CullingGroup>();
    cg->targetCamera = engine::Ref<engine::Camera>(camera);
    all.clear();
    for (std::size_t i = 0; i < cullables.size(); ++i)
        all.push_back({cullables[i]->gameObject()->transform()->position(), cullablesRadius[i]});
    cg->SetBoundingSpheres(&all);
    cg->SetBoundingSphereCount(all.size());
    cg->onStateChanged = [this](const engine::CullingGroupEvent& e) { OnStateChanged(e); };
    co_await engine::WaitForSeconds(1.0f);
    camera->fieldOfView = 179.0f;
    co_await engine::WaitForSeconds(1.0f);
}

engine::BoundingSphere CullingManager::GetBoundingSphere(const Cullable& cullable) const {
    for (std::size_t i = 0; i < cullables.size() && i < all.size(); ++i)
        if (cullables[i].Get() == &cullable) return all[i];
    return {};
}

void CullingManager::OnStateChanged(const engine::CullingGroupEvent& event) {
    const auto index = static_cast<std::size_t>(event.index);
    if (index >= cullables.size()) return;
    if (Cullable* c = cullables[index].Get()) c->ToggleVisibility(event.isVisible);
}

void CullingManager::LateUpdate() {
    if (cg) cg->Evaluate();
}

void CullingManager::OnDestroy() {
    if (cg) cg->Dispose();
    cg.reset();
    for (auto& c : cullables)
        if (Cullable* live = c.Get()) live->SetEnabled(false);
}
