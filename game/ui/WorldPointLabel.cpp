#include "game/ui/WorldPointLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"

void WorldPointLabel::LateUpdate() {
    const engine::GameObject* object = target.Get();
    const engine::Camera* view = camera.Get();
    if (!object || !view) return;
    const engine::Vector3 at = object->transform()->position();
    const engine::Vector3 toCamera = view->transform()->position() - at;
    showing_ = object->activeInHierarchy() && engine::Vector3::Dot(object->transform()->up(), toCamera) > 0.0f;
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = &gameObject()->AddComponent<engine::CanvasGroup>();
    group->alpha = showing_ ? 1.0f : 0.0f;
    const engine::Vector3 screen = view->WorldToScreenPoint(at);
    transform()->SetPosition({screen.x, screen.y, 0.0f});
}
