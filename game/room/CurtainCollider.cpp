/*
 * Turns a sideways drag of the cursor into one x scale shared by both curtain pivots. The focus
 * step records where the drag began, and the update step then works from that start each frame.
 * Releasing the selection applies one last size and ends the drag a frame later.
 */
#include "game/room/CurtainCollider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"

void CurtainCollider::HandleFocusUpdate() {
    InputManager* input = inputManager.Get();
    CursorManager* cursor = cursorManager.Get();
    engine::Transform* left = leftCurtainPivot.Get();
    if (draggingCurtain || !input || !cursor || !cursor->cursorObject || !left || !input->GetDragStart()) return;
    draggingCurtain = true;
    endDragAfterThisFrame = false;
    cursorPosWhenClicked = cursor->cursorObject->transform()->localPosition();
    startingSize = left->localScale().x;
}

// At the default settings, a travel of 40 gives 0.0125 * 40 * 1.4 = 0.7, so a right handle goes
// from 1.0 to 1.7, while a left one is held at 0.6.
float CurtainCollider::ClampedSize(float startSize, float cursorTravel) const {
    const float d = cursorTranslationFactor * cursorTravel * (leftCollider ? -1.0f : 1.0f);
    return std::clamp(startSize + d * (maxSize - minSize), 0.6f, 2.0f);
}

void CurtainCollider::Update() {
    WorldCollider::Update();
    if (!draggingCurtain) return;
    if (endDragAfterThisFrame) {
        draggingCurtain = false;
        return;
    }
    InputManager* input = inputManager.Get();
    CursorManager* cursor = cursorManager.Get();
    engine::Transform* left = leftCurtainPivot.Get();
    // A missing manager, cursor or left pivot drops the drag, leaving the last size.
    if (!input || !cursor || !cursor->cursorObject || !left) {
        draggingCurtain = false;
        return;
    }
    if (input->GetSelectionUnpressed()) endDragAfterThisFrame = true;
    const float size = ClampedSize(startingSize, cursorPosWhenClicked.x - cursor->cursorObject->transform()->localPosition().x);
    engine::Vector3 scale = left->localScale();
    scale.x = size;
    left->SetLocalScale(scale);
    if (engine::Transform* right = rightCurtainPivot.Get()) right->SetLocalScale(scale);
}
