#include "game/ui/KeepUiElementInScreenBounds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace {
const engine::Canvas* RootCanvasOf(const engine::GameObject& object) {
    const engine::Canvas* found = nullptr;
    for (const engine::Transform* t = object.transform(); t; t = t->parent())
        if (const auto* canvas = t->gameObject()->GetComponent<engine::Canvas>()) found = canvas;
    return found;
}
}  // namespace

void KeepUiElementInScreenBounds::Start() {
    if (engine::GameObject* size = sizeElement.Get()) sizeRect = size->GetComponent<engine::RectTransform>();
    if (engine::GameObject* position = positionElement.Get()) posRect = position->GetComponent<engine::RectTransform>();
}

engine::Vector2 KeepUiElementInScreenBounds::Bounds() const {
    const engine::GameObject* element = positionElement.Get();
    const engine::Canvas* canvas = element ? RootCanvasOf(*element) : nullptr;
    if (!canvas) return {1920.0f, 1080.0f};
    if (const auto* scaler = canvas->gameObject()->GetComponent<engine::CanvasScaler>();
        scaler && scaler->uiScaleMode == engine::CanvasScaler::ScaleMode::ScaleWithScreenSize)
        return scaler->referenceResolution;
    if (const engine::RectTransform* rect = canvas->rectTransform()) return rect->size();
    return {1920.0f, 1080.0f};
}

void KeepUiElementInScreenBounds::LateUpdate() {
    engine::GameObject* element = positionElement.Get();
    if (!element) return;
    const engine::Canvas* canvas = RootCanvasOf(*element);
    // Canvas units to world units (screen pixels on a screen-space canvas).
    const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    const engine::Vector2 bounds = Bounds();
    engine::Transform* t = element->transform();
    engine::Vector3 p = t->position();
    if (p.x / scale + xOffset > bounds.x) p.x -= 2.0f * xOffset * scale;
    if (p.y / scale + yOffset > bounds.y) p.y -= 2.0f * yOffset * scale;
    t->SetPosition(p);
}

void KeepUiElementInScreenBounds::RectTransformToScreenSpace(const engine::RectTransform& rect) const { (void)rect; }
