#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "game/ui/ControlUtility.h"
#include "game/ui/DirectionalSelectableForController.h"

// Answers every input question of the scene from the frame's snapshot. A press is a release after
// a short or medium hold; it stays readable for 0.05 s and the first reader consumes it.
class InputManager : public engine::Component {
public:
    using Dto = ControlUtility::InputDto;
    using ButtonState = Dto::InputButtonState;
    using Direction = DirectionalSelectableForController::Direction;

    // The first step of the frame runs before everyone's; the snapshot refresh after everyone's.
    static constexpr int kUpdateOrder = -20000;
    static constexpr int kLateUpdateOrder = 20000;

    float inputTimerMax = 0.05f;
    float holdingTimerMin = 0.5f;
    float inputReset = 100.0f;
    float selectingTimer = 10.0f;
    float holdingTimer = 0.0f;
    float draggingTimer = 0.0f;
    float isGoingBackTimer = 10.0f, altSelectTimer = 10.0f, triangleTimer = 10.0f;
    float dpadUpTimer = 10.0f, dpadDownTimer = 10.0f, dpadLeftTimer = 10.0f, dpadRightTimer = 10.0f;
    float directionalUpTimer = 10.0f, directionalDownTimer = 10.0f, directionalLeftTimer = 10.0f,
          directionalRightTimer = 10.0f;
    float directionalRightUpTimer = 10.0f, directionalRightDownTimer = 10.0f, directionalLeftUpTimer = 10.0f,
          directionalLeftDownTimer = 10.0f;
    static constexpr float draggingTimerMax = 0.07f;
    bool currentlyDragging = false;
    engine::Vector2 cursorMovement;
    std::shared_ptr<Dto> input;
    bool inputEnabled = true;
    bool debugForceController = false;
    engine::AnimationCurve directionalAutoSpeed;
    std::map<Direction, float> directionalTimers;
    std::map<Direction, std::int32_t> currentNumberOfDirectionalSelections;

    InputManager();
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Latched presses (consumed by the first reader).
    bool IsSelecting() { return GetButtonFromTimer(selectingTimer); }
    bool IsAltSelecting() { return GetButtonFromTimer(altSelectTimer); }
    bool IsGoingBack() { return GetButtonFromTimer(isGoingBackTimer); }
    bool IsTriangleSelecting() { return GetButtonFromTimer(triangleTimer); }
    bool IsSelectingDpadUp() { return GetButtonFromTimer(dpadUpTimer); }
    bool IsSelectingDpadDown() { return GetButtonFromTimer(dpadDownTimer); }
    bool IsSelectingDpadLeft() { return GetButtonFromTimer(dpadLeftTimer); }
    bool IsSelectingDpadRight() { return GetButtonFromTimer(dpadRightTimer); }
    bool GetDirectionalSelecting(Direction direction);
    bool GetButtonFromTimer(float& timer);

    // Same-frame queries (never consume).
    bool GetSelecting() const { return GetButtonSelecting(input->selectState); }
    bool GetSelectionUp() const { return GetSelecting(); }
    bool GetPressingBack() const { return GetButtonSelecting(input->backState); }
    bool GetAltSelect() const { return GetButtonSelecting(input->altSelectState); }
    bool GetPressingAltSelect() const { return GetAltSelect(); }
    bool GetTriangleSelecting() const { return GetButtonSelecting(input->triangleState); }
    bool GetPressingTriangle() const { return GetTriangleSelecting(); }
    bool GetDPadUp() const { return GetButtonSelecting(input->dPadUpState); }
    bool GetDPadDown() const { return GetButtonSelecting(input->dPadDownState); }
    bool GetDPadLeft() const { return GetButtonSelecting(input->dPadLeftState); }
    bool GetDPadRight() const { return GetButtonSelecting(input->dPadRightState); }
    bool GetDPadLeftDown() const { return GetButtonSelecting(input->diagonalLeftDownState); }
    bool GetDPadRightDown() const { return GetButtonSelecting(input->diagonalRightDownState); }
    bool GetDirectionalUp() const { return GetButtonSelecting(input->directionalUpState); }
    bool GetDirectionalDown() const { return GetButtonSelecting(input->directionalDownState); }
    bool GetDirectionalLeft() const { return GetButtonSelecting(input->directionalLeftState); }
    bool GetDirectionalRight() const { return GetButtonSelecting(input->directionalRightState); }
    bool GetDirectionalRightUp() const { return GetButtonSelecting(input->diagonalRightUpState); }
    bool GetDirectionalRightDown() const { return GetButtonSelecting(input->diagonalRightDownState); }
    bool GetDirectionalLeftDown() const { return GetButtonSelecting(input->diagonalLeftDownState); }
    bool GetDirectionalLeftUp() const { return GetButtonSelecting(input->diagonalLeftUpState); }
    static bool GetButtonSelecting(const Dto::InputState& s) {
        return s.buttonState == ButtonState::ShortHoldRelease || s.buttonState == ButtonState::MediumHoldRelease;
    }
    bool SelectionInitialPress() const { return GetButtonDown(input->selectState); }
    bool GetLeftShoulderDown() const { return GetButtonDown(input->leftShoulderState); }
    bool GetRightShoulderDown() const { return GetButtonDown(input->rightShoulderState); }
    bool GetLeftTriggerDown() const { return GetButtonDown(input->leftTriggerState); }
    bool GetRightTriggerDown() const { return GetButtonDown(input->rightTriggerState); }
    bool GetPauseButtonDown() const { return GetButtonDown(input->pauseState); }
    bool GetPressingPause() const { return GetButtonSelecting(input->pauseState); }
    static bool GetButtonDown(const Dto::InputState& s) { return s.buttonState == ButtonState::InitialPress; }
    bool GetLeftShoulderUp() const { return GetButtonUp(input->leftShoulderState); }
    bool GetRightShoulderUp() const { return GetButtonUp(input->rightShoulderState); }
    bool GetLeftTriggerUp() const { return GetButtonUp(input->leftTriggerState); }
    bool GetRightTriggerUp() const { return GetButtonUp(input->rightTriggerState); }
    static bool GetButtonUp(const Dto::InputState& s) {
        return s.buttonState == ButtonState::ShortHoldRelease || s.buttonState == ButtonState::MediumHoldRelease ||
               s.buttonState == ButtonState::LongHoldRelease;
    }
    bool GetLeftShoulder() const { return GetButton(input->leftShoulderState); }
    bool GetRightShoulder() const { return GetButton(input->rightShoulderState); }
    bool GetLeftTrigger() const { return GetButton(input->leftTriggerState); }
    bool GetRightTrigger() const { return GetButton(input->rightTriggerState); }
    static bool GetButton(const Dto::InputState& s) {
        return s.buttonState == ButtonState::ShortHold || s.buttonState == ButtonState::StartMediumHold ||
               s.buttonState == ButtonState::MediumHold || s.buttonState == ButtonState::LongHold;
    }
    bool GetSelectionHold() const { return GetButton(input->selectState); }
    bool GetSelectionUnpressed() const { return input->selectState.buttonState == ButtonState::Unpressed; }
    bool GetBackUnpressed() const { return input->backState.buttonState == ButtonState::Unpressed; }
    bool IsDroppingDraggedItem() const { return GetSelectionUnpressed() || GetButtonUp(input->selectState); }
    ButtonState DirectionalUpButtonState() const { return input->directionalUpState.buttonState; }
    ButtonState DirectionalDownButtonState() const { return input->directionalDownState.buttonState; }
    ButtonState DirectionalLeftButtonState() const { return input->directionalLeftState.buttonState; }
    ButtonState DirectionalRightButtonState() const { return input->directionalRightState.buttonState; }
    ButtonState DirectionalRightUpButtonState() const { return input->diagonalRightUpState.buttonState; }
    ButtonState DirectionalRightDownButtonState() const { return input->diagonalRightDownState.buttonState; }
    ButtonState DirectionalLeftDownButtonState() const { return input->diagonalLeftDownState.buttonState; }
    ButtonState DirectionalLeftUpButtonState() const { return input->diagonalLeftUpState.buttonState; }

    bool GetDirectionalButtonAutoScroll(Direction direction);
    float GetCurrentDirectionalMaxTime(Direction direction) const;
    bool GetDragStart();
    bool StartingToDragElementInList();
    Dto::InputType GetInputType() const;
    // Whether the player uses a touch screen now (the last pointer input came from one).
    bool OnMobile() const { return input && input->Mobile; }
    // Raised late in the frame in which OnMobile's answer changes, with the new answer, so that
    // what was set up for one kind of pointer follows the player to the other.
    engine::Event<bool> touchModeChanged;
    // Calls `apply` with OnMobile's answer now and at each change, for as long as `owner` lives:
    // what a component sets up for one kind of pointer follows the player to the other.
    void FollowTouchMode(engine::Component& owner, std::function<void(bool touch)> apply);
    std::shared_ptr<Dto> GetInput() const { return input; }
    engine::Vector2 GetLeftStick() const { return input->leftStickInput; }
    float GetScrollAmount() const { return input->scrollInput; }
    float GetTimeToAddToTimers() const;
    void ToggleInputEnabled(bool enabled) { inputEnabled = enabled; }

private:
    ButtonState DirectionState(Direction d) const;
};
