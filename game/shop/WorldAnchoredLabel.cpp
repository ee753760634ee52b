#include "game/shop/WorldAnchoredLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void WorldAnchoredLabel::LateUpdate() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
    const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    const engine::Camera* camera = engine::Camera::main();
    const engine::Transform* at = anchor.Get();
    engine::Vector3 screen(-100000.0f, -100000.0f, 0.0f);
    const bool hidden = hideWithAnchor && at && !at->gameObject()->activeInHierarchy();
    if (camera && at && !hidden) {
        const engine::Vector3 p = camera->WorldToScreenPoint(at->position() + worldOffset);
        if (p.z > 0.0f) screen = p;
    }
    // Where it stands already, nothing is set: the canvas is not laid out again for it.
    const engine::Vector2 at0{0.0f, 0.0f};
    const engine::Vector2 target{screen.x / scale, screen.y / scale};
    if (rect->anchorMin() == at0 && rect->anchorMax() == at0 && rect->anchoredPosition() == target) return;
    rect->SetAnchors(at0, at0);
    rect->SetAnchoredPosition(target);
}
