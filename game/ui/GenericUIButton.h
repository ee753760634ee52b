#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/TriggerHandler2D.h"
#include "game/core/ManagerUtility.h"
#include "game/ui/DirectionalSelectableForController.h"
#include "game/ui/UiSoundPlayer.h"
#include "qblib/Utils/PlatformPropertyOverrides.h"

class ControllerManager;
class CursorManager;
class FillHoldIndicator;
class InputManager;
namespace engine {
class BoxCollider2D;
class Image;
class Rigidbody2D;
}  // namespace engine

namespace MwButtons {

// The base of every screen element the player can point at, reach with the controller and
// select: focus from the cursor's trigger area or from navigation, focus looks and sounds,
// tooltips, per-button controller shortcuts, select and alt-select, and hold to confirm.
class GenericUIButton : public DirectionalSelectableForController, public engine::TriggerHandler2D {
public:
    enum class InputType : std::int32_t { DpadLeft = 0, DpadRight = 1, TopFaceButton = 2, LeftFaceButton = 3 };

    struct ControllerInputEvent {
        InputType inputType = InputType::DpadLeft;
        engine::Event<> inputEvent;
    };

    PlatformPropertyOverrides<bool> platformButtonStateOverride;
    PlatformPropertyOverrides<bool> platformSkipOverOverride;
    engine::Ref<InputManager> inputManager;
    engine::Ref<ControllerManager> controllerManager;
    std::string tooltipText;
    std::string selectNoise = "CleanUISelect";
    engine::Ref<CursorManager> cursorManager;
    ManagerUtility::ImplementationRef<UiSoundPlayer> audioManager;
    std::vector<std::string> tooltipStatNames;
    std::vector<std::string> tooltipStatValues;
    bool focussed = false;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::BoxCollider2D> collider;
    bool allowForDoubleSelection = false;
    bool canBeFocussed = true;
    bool canBeSelected = false;
    bool canBeFocussedOnPause = false;
    bool makeCursorPop = true;
    bool slowCursor = false;
    bool blockWorldObjectFocus = false;
    bool GripMobileCursor = false;
    bool cursorInsideCollider = false;
    bool recolourOnFocus = false;
    engine::Ref<engine::Image> imageToRecolour;
    engine::Color focusColour;
    engine::Color defaultColour;
    float resizeOnFocus = 0.0f;
    engine::Vector2 focusSize;
    engine::Vector2 unfocusSize;
    float rescaleOnFocus = 0.0f;
    engine::Vector3 focusScale;
    engine::Vector3 unfocusScale;
    engine::Event<> selectEvent;
    engine::Event<> hoverStartEvent;
    engine::Event<> hoverEndEvent;
    std::function<void()> selectionTrigger;
    std::vector<ControllerInputEvent> focussedInputEvents;
    bool holdToConfirmSelection = false;
    bool hasBeenHoldSelected = false;
    float holdToSelectTimer = 0.0f;
    float holdToSelectTimerMax = 0.5f;
    std::vector<engine::Ref<FillHoldIndicator>> holdIndicators;
    bool mobileOnly = false;
    engine::Vector2 MobileColliderSizeOffset;
    bool firstEnable = true;
    bool initialized = false;
    bool focussedThisFrame = false;

    // Hooks, in slot order.
    void HandleDirectionalFocus() override { FocusSelf(); }
    void HandleDirectionalUnfocus() override { UnfocusSelf(); }
    virtual std::string GetFocusNoise() { return {}; }
    virtual std::string GetUnfocusNoise() { return {}; }
    void Update() override;
    virtual void HandleAwake() {}
    virtual void HandleEnable() {}
    virtual void HandleFocusUpdate() {}
    virtual void HandleFocusStart() {}
    virtual void HandleUpdate() {}
    virtual void HandleFocusEnd() {}
    virtual void HandleSelection() {}
    virtual void HandleAltSelection() {}

    // The scene-start step, before the first enable: set-up unless done, then HandleAwake. A
    // subclass may replace it; one that does not run it leaves the set-up to the first focus
    // or unfocus.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    void Initialize();
    void FocusSelf();
    void UnfocusSelf();
    void Select();
    void ProgressHoldToSelectIndicator();
    void ResetHoldIcon();
    bool HasTooltip() const { return !tooltipText.empty() || !tooltipStatNames.empty(); }

private:
    engine::Image* RecolourImage() const;
    void PlayNoise(const std::string& name);
    void ApplyFocusLook(bool focus);
    // A finger is coarser than a pointer: on a touch screen the trigger area grows by
    // MobileColliderSizeOffset, and a mobileOnly button shows only there. Follows the player
    // from one kind of pointer to the other.
    void ApplyTouchMode(bool touch);
    bool touchSizeApplied_ = false;
};

}  // namespace MwButtons
