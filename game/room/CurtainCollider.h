#pragma once
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/ui/WorldCollider.h"

namespace engine {
class Transform;
}

// A handle of the room's curtains: dragged sideways, it draws both curtains wider or narrower
// (their pivots' x scale, between minSize and maxSize).
class CurtainCollider : public WorldCollider {
public:
    engine::Ref<engine::Transform> leftCurtainPivot;
    engine::Ref<engine::Transform> rightCurtainPivot;
    bool leftCollider = false;  // this handle is the left one
    float startingSize = 1.0f;
    float minSize = 0.6f;
    float maxSize = 2.0f;
    float cursorTranslationFactor = 0.0125f;
    engine::Vector3 cursorPosWhenClicked;
    bool draggingCurtain = false;

    void HandleFocusUpdate() override;
    // The drapes' width for a drag from startSize over cursorTravel (the cursor's x at the click
    // less its x now).
    float ClampedSize(float startSize, float cursorTravel) const;
    // The collider's own step first, then the drag.
    void Update() override;

private:
    bool endDragAfterThisFrame = false;
};
