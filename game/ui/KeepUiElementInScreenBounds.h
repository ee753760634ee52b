#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// Pushes a floating element back inside its canvas: past the right edge it moves left by twice
// xOffset, past the top it moves down by twice yOffset. The edges are the canvas's reference size
// (its rectangle's when it has no scaler), in canvas units.
class KeepUiElementInScreenBounds : public engine::Component {
public:
    engine::Ref<engine::GameObject> positionElement;
    engine::Ref<engine::GameObject> sizeElement;
    engine::Ref<engine::RectTransform> sizeRect;
    engine::Ref<engine::RectTransform> posRect;
    float xOffset = 0.0f;
    float yOffset = 0.0f;

    void Start() override;
    void LateUpdate() override;
    void RectTransformToScreenSpace(const engine::RectTransform& rect) const;

    // The canvas-unit area the element is kept in.
    engine::Vector2 Bounds() const;
};
