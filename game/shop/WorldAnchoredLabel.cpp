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
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetAnchoredPosition({screen.x / scale, screen.y / scale});
}
