#include "game/ui/WorldCollider.h"

#include "engine/core/GameObject.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/GameStateUtility.h"
#include "game/ui/ControllerGravityManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"

void WorldCollider::Awake() {
    cursorManager = ManagerUtility::GetManager<CursorManager>();
    inputManager = ManagerUtility::GetManager<InputManager>();
    controllerManager = ManagerUtility::GetManager<ControllerManager>();
    ToggleGravityRegistration(true);
    HandleAwake();
}

void WorldCollider::ToggleGravityRegistration(bool toggle) {
    if (SceneUtility::currentScene != SceneUtility::Scene::ZedoRoda || !controllerGravity) return;
    try {
        ManagerUtility::GetManager<ControllerGravityManager>()->ToggleColliderRegistration(this, toggle);
    } catch (const ManagerUtility::ManagerNotFound&) {
        if (toggle) throw;  // withdrawing from a manager already gone has nothing to undo
    }
}

void WorldCollider::OnEnable() { ToggleGravityRegistration(true); }

void WorldCollider::OnDisable() {
    EndFocus();
    mouseOverThisFrame = false;
    mouseOverLastFrame = false;
    worldFocussed = false;
    ToggleGravityRegistration(false);
}

void WorldCollider::Update() {
    HandleUpdate();
    if (!checkSelectionInLateUpdate) CheckSelection();
}

void WorldCollider::LateUpdate() {
    if (checkSelectionInLateUpdate) CheckSelection();
    if (mouseOverThisFrame) {
        mouseOverLastFrame = true;
    } else {
        if (mouseOverLastFrame) EndFocus();
        mouseOverLastFrame = false;
    }
    mouseOverThisFrame = false;
}

void WorldCollider::MouseOverHit() {
    if (!mouseOverLastFrame) StartFocus();
    mouseOverThisFrame = true;
}

void WorldCollider::StartFocus() {
    if (!canBeFocussed) return;
    if (!canBeFocussedOnPause && ScenePaused()) return;
    CursorManager* cursor = cursorManager.Get();
    if (slowCursor && cursor) cursor->SlowLeftStickSensitivity(true);
    if (!tooltipText.empty() && cursor)
        cursor->SetTooltipBody(localiseTooltipText ? LocalisationUtility::GetLocalisation(tooltipText) : tooltipText);
    if (isDirectionalSelectable)
        if (ControllerManager* controller = controllerManager.Get()) controller->SetLastFocussedSelectable(this);
    if (worldColliderSelection && cursor) cursor->ToggleHoveredElement(true, this);
    worldFocussed = true;
    if (GripMobileCursor && cursor) cursor->ToggleMobileGripFocus(gameObject(), true);
    startFocusEvent.Invoke();
    HandleFocusStart();
}

void WorldCollider::EndFocus() {
    CursorManager* cursor = cursorManager.Get();
    if (slowCursor && cursor) cursor->SlowLeftStickSensitivity(false);
    if (!cursor) return;
    cursor->HideTooltip();
    worldFocussed = false;
    if (isDirectionalSelectable)
        if (ControllerManager* controller = controllerManager.Get()) controller->DirectionSelectableUnfocussed(this, false);
    cursor->ToggleHoveredElement(false, this);
    HandleFocusEnd();
    endFocusEvent.Invoke();
    if (GripMobileCursor) cursor->ToggleMobileGripFocus(gameObject(), false);
}

void WorldCollider::CheckSelection() {
    if (GameStateUtility::IsPaused() && !canBeFocussedOnPause) {
        if (worldFocussed) EndFocus();
        return;
    }
    if (!worldFocussed) return;
    InputManager* input = inputManager.Get();
    if (worldColliderSelection && input && input->IsSelecting()) {
        selectEvent.Invoke();
        if (CursorManager* cursor = cursorManager.Get())
            if (engine::GameObject* highlight = cursor->controllerCursorHighlight.Get()) highlight->SetActive(true);
        HandleSelection();
    }
    HandleFocusUpdate();
}
