#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/ManagerUtility.h"
#include "game/ui/SidePanel.h"
#include "game/ui/UIStateManager.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
namespace MwButtons {
class GenericUIButton;
}
namespace Types {
class PhysicalCard;
class Tag;
}  // namespace Types
class Billboard;
class CardHoverCloneHandler;
class ControllerManager;
class InputManager;
class UIElementAnimate;
class RoomFocusManager;

// The software cursor of a scene: it follows the mouse, the first touch or the left stick, casts
// a ray from the current camera into the room so that world colliders know they are under it,
// carries a tooltip that flips away from the screen edges, lets the shop camera drift a little,
// and carries a dragged card or price tag. It also keeps the lists that decide whether the world
// may be focused (UI elements that block it), whether a selectable is hovered, and which
// colliders a touch holds on to.
class CursorManager : public engine::Component {
public:
    using UIStateType = UIStateManager::UIStateType;

    // Where a dragged card or tag can be put down (the shop's card stands, and the bargain bin
    // with them): it hears when a drag starts and stops. The shop implements it; the cursor finds
    // it through the registry.
    class DropTarget {
    public:
        virtual ~DropTarget() = default;
        virtual void CardDragStarted() = 0;
        // The stands stop being the controller's drop targets.
        virtual void CardDragStopped() = 0;
        virtual void TagDragStarted() = 0;
        virtual void TagDragStopped() = 0;
    };

    // Scene references.
    engine::Ref<engine::GameObject> cursorObject;
    engine::Ref<engine::GameObject> mouseImage, handImage;
    // The mouse cursor's picture; on a touch device it is hidden while its object, which
    // carries the cursor's hit areas, stays.
    engine::Ref<engine::Image> mouseCursorImage;
    engine::Ref<engine::GameObject> mouseCursorObject, controllerCursorObject;
    engine::Ref<engine::GameObject> controllerCursorHighlight;
    // The card preview that follows the cursor; other components reach it here.
    engine::Ref<CardHoverCloneHandler> cardHoverClone;
    // Keyboard hints next to the side panels; shown only with the mouse.
    std::vector<engine::Ref<engine::Text>> leftShoulderIcons, leftTriggerIcons, rightShoulderIcons, rightTriggerIcons;
    // Stick response per axis, speed-up over hold time, glide after release, ease-in of slowing.
    engine::AnimationCurve leftStickCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve leftStickAcceleration = engine::AnimationCurve::Constant(0, 1, 1);
    engine::AnimationCurve leftStickDeceleration = engine::AnimationCurve::Linear(0, 0.9f, 0.3f, 0);
    engine::AnimationCurve leftStickSlowdown = engine::AnimationCurve::Constant(0, 1, 1);
    float leftStickSlowdownTimer = 0.0f;
    bool cursorBeingSlowed = false;
    float leftStickAccelerationTimer = 0.0f, leftStickDecelerationTimer = 0.0f;
    float noTouchTimer = 0.0f;
    engine::Vector2 movementLastFrame;
    bool controller = false;
    engine::Ref<engine::GameObject> dragCardTile, cameraDolly, binderCamera;
    engine::Vector3 mainCameraPosMin, maincameraPosMax, subCameraPosMin, subcameraPosMax;
    engine::Ref<engine::RectTransform> cursorRT;
    engine::Ref<InputManager> inputManager;
    engine::Ref<UIStateManager> uiStateManager;
    engine::Ref<ControllerManager> controllerManager;
    engine::Ref<RoomFocusManager> roomFocusManager;
    // The owned-cards panel and the tag menu (side panels of the subsystems).
    ManagerUtility::ImplementationRef<SidePanel> ownedCardsUIManager;
    ManagerUtility::ImplementationRef<SidePanel> tagManager;

    // Tooltip parts.
    engine::Ref<engine::GameObject> tooltipContainer, tooltipBodyContainerObject, tooltipTitleContainerObject;
    engine::Ref<engine::RectTransform> toolTipRect;
    engine::Ref<engine::Text> tooltipBodyText, tooltipTitleText, tooltipStatsNames, tooltipStatsValues;
    float tooltipOffsetX = 0.02f, tooltipOffsetY = 0.02f;
    float currentTooltipOffsetX = 0.0f, currentTooltipOffsetY = 0.0f;
    float tooltipLerpAmount = 0.3f;
    float defaultValuesFontSize = 18.0f, defaultValuesPosY = -123.0f, defaultValuesLineSpacing = 0.0f;
    float arrowValuesFontSize = 40.0f, arrowValuesPosY = -90.4f, arrowValuesLineSpacing = -65.5f;
    float bottomPaddingText = 16.0f, tooltipHeightFactorText = 1.0f;
    float bottomPaddingStats = 16.0f, tooltipHeightFactorStats = 1.0f;

    // Only the curves' last key times are read.
    engine::AnimationCurve focusCurve, unfocusCurve;
    engine::Color unfocussedCursorColour = engine::Color::white(), focussedCursorColour = engine::Color::white();
    engine::Color focusColourDelta;
    float unfocussedCursorSize = 1.0f, focussedCursorSize = 1.0f, focusSizeDelta = 0.0f;
    float defaultLeftStickSensitivity = 180.0f, slowedLeftStickSensitivity = 120.0f;
    float currentLeftStickSensitivity = 180.0f;
    int currentLeftStickMultiplier = 1;
    float focusCursorTimer = 99.0f, unfocusCursorTimer = 99.0f;
    float focusCursorTimerMax = 0.0f, unfocusCursorTimerMax = 0.0f;
    // Controller cursor pictures: two idle ones, and the hovering one that animates in.
    engine::Ref<engine::GameObject> unfocussedControllerImage, secUnfocussedControllerImage;
    engine::Ref<UIElementAnimate> focussedControllerImage;

    std::vector<engine::Ref<engine::GameObject>> mobileGripObjects;
    std::vector<engine::Ref<MwButtons::GenericUIButton>> worldFocusBlockingObjects;
    bool draggingPhysicalCard = false, droppedCardLastFrame = false;
    bool draggingTag = false, droppedTagLastFrame = false;
    engine::Ref<engine::GameObject> dragTag;
    std::shared_ptr<Types::PhysicalCard> currentlyDraggingCard;
    std::shared_ptr<Types::Tag> currentlyDraggingTag;
    // How far past each screen edge the cursor may go.
    engine::Vector2 cursorBoundsFixMin, cursorBoundsFixMax;
    UIStateType currentState = UIStateType::RoomState;
    engine::Ref<engine::Camera> currentCamera;
    engine::Ref<engine::Camera> mainCamera;
    bool onMainCamera = true, inputEnabled = true, cameraMovement = true;
    engine::Vector3 cameraDollyDefaultPosition;
    engine::Vector3 cursorDefaultPosition;
    float defaultControllerColliderSize = 0.0f;
    engine::Vector2 cursorMovementThisFrame;
    engine::Vector3 cameraMovementThisFrame;
    engine::Vector3 cursorGravity;
    std::vector<engine::Ref<engine::Component>> hoveredSelectables;
    // Objects that face the current camera.
    std::vector<engine::Ref<Billboard>> billboards;

    // Scene start in two steps: the look-ups and the cursor's own look (before any enable),
    // then the device, camera and bounds set-up once every object of the scene is awake.
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void SetCurrentState(UIStateType state, engine::GameObject* camera);
    void SwitchCamera(engine::GameObject* cameraParent);
    void AddBillboard(Billboard* billboard);
    void RemoveBillboard(Billboard* billboard);
    void ToggleWorldBlockingFocusObject(MwButtons::GenericUIButton* focusObject, bool toggle);
    bool WorldFocusBlockedByUiFocus() const { return !worldFocusBlockingObjects.empty(); }
    void ToggleHoveredElement(bool toggle, engine::Component* element);
    bool HoveringOnSelectable() const { return !hoveredSelectables.empty(); }
    // The cursor's hit area (a finger's is wide) may lie over several selectable elements at
    // once: false when another of them lies nearer the point the cursor stands on, so that a
    // press goes to the element under that point.
    bool NearestHoveredSelectable(const MwButtons::GenericUIButton& button) const;
    void ToggleMobileGripFocus(engine::GameObject* toGrip, bool toggle);

    void StartDraggingPhysicalCard(std::shared_ptr<Types::PhysicalCard> card);
    void StopDraggingPhysicalCard();
    void StartDraggingTag(std::shared_ptr<Types::Tag> tag);
    void StopDraggingTag();

    void SetTooltipTitle(const std::string& text, const engine::Color& colour);
    void SetTooltipBody(const std::string& text);
    void SetTooltipBodyAsStats(const std::vector<std::string>& names, const std::vector<std::string>& values);
    void SetBodyHeight(engine::Text& text, float heightFactor, float padding);
    void SetTooltipPosition(const engine::Vector3& position);
    void HideTooltip();

    void RecenterCursor();
    void SetCursorPos(const engine::Vector3& position);
    engine::Vector2 GetCursorPosition() const;
    engine::Vector2 GetCursorMovement() const;
    void SlowLeftStickSensitivity(bool toggle);
    void SetCurrentLeftStickMultiplier(int multiplier) { currentLeftStickMultiplier = multiplier; }
    void ToggleControllerCursor(bool toggle);
    // A tenth of the controller cursor's collider edge while aiming precisely.
    void TogglePreciseControllerCollider(bool toggle);
    void ToggleMouseImage(bool toggle);
    void ToggleHandImage(bool toggle);
    void ToggleShoulderIcons(bool toggle);
    void FocusCursor() {}
    void UnfocusCursor();
    void SetCameraMovement(bool value) { cameraMovement = value; }
    void ToggleInputEnabled(bool value) { inputEnabled = value; }

    // Casts the cursor ray into the room; true when the hit collider can be picked by the room
    // radial. Nothing is hit while a UI element that blocks world focus has focus.
    bool HandleCursorRaycast(bool roomFocusAllowed, const engine::Vector3& screenPoint);

    engine::Camera* CurrentCamera() const { return currentCamera.Get(); }
    engine::Vector3 CameraMovementThisFrame() const { return cameraMovementThisFrame; }

private:
    engine::Vector3 CursorScreenPosition() const;
    engine::Vector3 MoveCursor();
    void MoveCameraDolly(const engine::Vector3& cursor);
    void CheckDragEnd();
    void PlaceTooltip();
    bool ControllerInput() const;
    // The cursor's hit area: a finger's on a touch screen, the pointer's own with the mouse.
    void ApplyTouchMode(bool touch);
    std::optional<engine::Vector2> pointerHitAreaSize_;
};
