#pragma once
#include <cstdint>
#include <memory>

#include "engine/math/Vector2.h"

namespace engine {
class InputPlayer;
}

// The one input snapshot of the frame, filled from either the controller or the mouse,
// keyboard and touch screen: the device in use, 21 logical buttons with their hold states, the
// left stick and a scroll amount.
class ControlUtility {
public:
    class InputDto {
    public:
        enum class InputType : std::int32_t { Mouse = 0, Controller = 1 };
        enum class InputButtonState : std::int32_t {
            Unpressed = 0,
            InitialPress = 1,
            ShortHold = 2,
            StartMediumHold = 3,
            MediumHold = 4,
            LongHold = 5,
            ShortHoldRelease = 6,
            MediumHoldRelease = 7,
            LongHoldRelease = 8,
        };
        struct InputState {
            InputButtonState buttonState = InputButtonState::Unpressed;
            float buttonTimer = 0.0f;
        };

        InputType inputType = InputType::Mouse;
        InputState selectState, altSelectState, backState, triangleState, leftShoulderState, rightShoulderState,
            leftTriggerState, rightTriggerState, pauseState, dPadUpState, dPadDownState, dPadLeftState,
            dPadRightState, directionalUpState, directionalDownState, directionalLeftState, directionalRightState,
            diagonalRightUpState, diagonalRightDownState, diagonalLeftUpState, diagonalLeftDownState;
        engine::Vector2 leftStickInput;
        float scrollInput = 0.0f;
        // The player points with a touch screen now (the last pointer input came from one); a
        // mouse player gets the mouse branches, a touch player the touch branches.
        bool Mobile = false;
    };

    static inline std::shared_ptr<InputDto> input;
    static inline float secondsForMediumHold = 0.1f;
    static inline float secondsForLongHold = 0.6f;
    static inline engine::Vector2 mousePositionLastFrame;
    static inline float mouseSensitivtyToChangeSchemes = 10.0f;
    static inline float stickScrollSensitivity = 0.3f;
    static inline float triggerDeadZone = 0.1f;
    static inline float directionalStickDeadZone = 0.6f;
    static inline engine::InputPlayer* player = nullptr;

    static void SetUpInput();
    static std::shared_ptr<InputDto> UpdateInput(float deltaTime);
    // The 21 down flags in the order of the snapshot's button fields.
    static void UpdateButtonStates(InputDto& dto, const bool (&down)[21], float deltaTime);
    static void UpdateButtonState(float deltaTime, InputDto::InputState& state, bool down);
    static bool DiagonalPressed(float axis1, float axis2) { return axis1 > 0.2f && axis2 > 0.2f; }
    static bool CheckForController() { return true; }

    // Back to process start (tests).
    static void ResetForTests();
};
