#include "game/ui/UiElementToWorldSpace.h"

#include "engine/core/Transform.h"
#include "game/core/ManagerUtility.h"
#include "game/core/GameStateUtility.h"
#include "game/ui/CursorManager.h"

void UiElementToWorldSpace::OnEnable() { cursorManager = ManagerUtility::GetManager<CursorManager>(); }

void UiElementToWorldSpace::Update() {
    if (GameStateUtility::gameState != GameStateUtility::GameState::Gameplay) return;
    const CursorManager* cursor = cursorManager.Get();
    if (!cursor) return;
    const engine::Vector3 moved = cursor->CameraMovementThisFrame();
    engine::Vector3 p = transform()->localPosition();
    p.x += moved.x * baseFactor.x;
    p.y += moved.z * baseFactor.y;
    transform()->SetLocalPosition(p);
}
