#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

// Keeps a label of the scene's root canvas over a point of the room, as the room's main camera
// sees it: price labels over the stands, text bubbles over the figures. The label's rectangle is
// anchored at the canvas's bottom left; off screen, behind the camera, or once its anchor is gone,
// it is moved out of sight.
class WorldAnchoredLabel : public engine::Component {
public:
    engine::Ref<engine::Transform> anchor;
    engine::Vector3 worldOffset;
    // Out of sight too while the anchor's object is hidden.
    bool hideWithAnchor = false;

    void LateUpdate() override;
};
