#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/ui/DirectionalSelectableForController.h"

class ControllerManager;
class CursorManager;
class InputManager;

// A focusable, selectable object of the 3D room. It does not test the cursor itself: the
// cursor's ray cast reports it every frame it lies under the cursor, and focus lasts as long
// as the reports keep coming (or until controller navigation moves on).
class WorldCollider : public DirectionalSelectableForController {
public:
    engine::Ref<CursorManager> cursorManager;
    engine::Ref<InputManager> inputManager;
    bool canBeSelectedByRoomRadial = false;
    engine::Ref<ControllerManager> controllerManager;
    engine::Event<> selectEvent;
    engine::Event<> startFocusEvent;
    engine::Event<> endFocusEvent;
    bool worldColliderSelection = false;
    bool canBeFocussedOnPause = false;
    bool slowCursor = false;
    bool checkSelectionInLateUpdate = false;
    bool localiseTooltipText = false;
    std::string tooltipText;
    bool mouseOverThisFrame = false;
    bool mouseOverLastFrame = false;
    bool canBeFocussed = true;
    bool worldFocussed = false;
    bool controllerGravity = false;
    engine::Vector3 gravityCenterOffset;
    float gravityWellScale = 1.0f;
    bool GripMobileCursor = false;

    // Hooks, in slot order.
    void HandleDirectionalFocus() override { StartFocus(); }
    void HandleDirectionalUnfocus() override { EndFocus(); }
    // The scene-start step, before the first enable: manager look-ups and, in the shop, the
    // gravity registration, then HandleAwake. A subclass that replaces it runs it within its own.
    void Awake() override;
    void Update() override;
    virtual void HandleSelection() {}
    virtual void HandleAwake() {}
    virtual void HandleFocusUpdate() {}
    virtual void HandleFocusStart() {}
    virtual void HandleFocusEnd() {}
    virtual void HandleUpdate() {}

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void MouseOverHit();
    void StartFocus();
    void EndFocus();
    void CheckSelection();

    bool WorldFocussed() const { return worldFocussed; }
    bool CanBeFocussed() const { return canBeFocussed; }
    void SetCanBeFocussed(bool value) { canBeFocussed = value; }

private:
    void ToggleGravityRegistration(bool toggle);
};
