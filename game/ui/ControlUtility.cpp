#include "game/ui/ControlUtility.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/KeyCode.h"

using State = ControlUtility::InputDto::InputButtonState;

void ControlUtility::SetUpInput() {
    player = &engine::Input::GetPlayer(0);
    input = std::make_shared<InputDto>();
}

void ControlUtility::UpdateButtonState(float deltaTime, InputDto::InputState& s, bool down) {
    if (down) {
        switch (s.buttonState) {
            case State::Unpressed:
            case State::ShortHoldRelease:
            case State::MediumHoldRelease:
            case State::LongHoldRelease:
                s.buttonState = State::InitialPress;
                s.buttonTimer = 0.0f;
                return;
            default: break;
        }
        s.buttonTimer += deltaTime;
        switch (s.buttonState) {
            case State::InitialPress: s.buttonState = State::ShortHold; break;
            case State::ShortHold:
                if (s.buttonTimer > secondsForMediumHold) s.buttonState = State::StartMediumHold;
                break;
            case State::StartMediumHold: s.buttonState = State::MediumHold; break;
            case State::MediumHold:
                if (s.buttonTimer > secondsForLongHold) s.buttonState = State::LongHold;
                break;
            default: break;
        }
        return;
    }
    switch (s.buttonState) {
        case State::InitialPress:
        case State::ShortHold: s.buttonState = State::ShortHoldRelease; break;
        case State::StartMediumHold:
        case State::MediumHold: s.buttonState = State::MediumHoldRelease; break;
        case State::LongHold: s.buttonState = State::LongHoldRelease; break;
        default: s.buttonState = State::Unpressed; break;
    }
}

void ControlUtility::UpdateButtonStates(InputDto& d, const bool (&down)[21], float dt) {
    InputDto::InputState* states[21] = {&d.selectState,          &d.altSelectState,        &d.backState,
                                        &d.triangleState,        &d.leftShoulderState,     &d.rightShoulderState,
                                        &d.leftTriggerState,     &d.rightTriggerState,     &d.pauseState,
                                        &d.dPadUpState,          &d.dPadDownState,         &d.dPadLeftState,
                                        &d.dPadRightState,       &d.directionalUpState,    &d.directionalDownState,
                                        &d.directionalLeftState, &d.directionalRightState, &d.diagonalRightUpState,
                                        &d.diagonalRightDownState, &d.diagonalLeftUpState, &d.diagonalLeftDownState};
    for (int i = 0; i < 21; ++i) UpdateButtonState(dt, *states[i], down[i]);
}

std::shared_ptr<ControlUtility::InputDto> ControlUtility::UpdateInput(float deltaTime) {
    using engine::Input;
    using engine::KeyCode;
    if (!input) SetUpInput();
    InputDto& d = *input;
    const engine::Vector3 p3 = Input::mousePosition();
    const engine::Vector2 pointer(p3.x, p3.y);

    if (d.inputType == InputDto::InputType::Controller) {
        const bool pointerDown = Input::GetMouseButton(0) || Input::touchCount() > 0;
        if (pointerDown || engine::Vector2::Distance(pointer, mousePositionLastFrame) > mouseSensitivtyToChangeSchemes)
            d.inputType = InputDto::InputType::Mouse;
    } else {
        if (std::fabs(player->GetAxis("LeftStickVertical")) > 0.1f ||
            std::fabs(player->GetAxis("LeftStickHorizontal")) > 0.1f || player->GetAnyButton())
            d.inputType = InputDto::InputType::Controller;
    }

    if (d.inputType == InputDto::InputType::Controller) {
        const float h = player->GetAxis("LeftStickHorizontal");
        const float v = player->GetAxis("LeftStickVertical");
        auto b = [&](const char* action) { return player->GetButton(action); };
        const float dz = directionalStickDeadZone;
        const bool down[21] = {
            b("SelectButton"), b("AltSelect"), b("BackButton"), b("TopFaceButton"), b("LeftShoulderButton"),
            b("RightShoulderButton"), b("LeftTrigger"), b("RightTrigger"), b("PauseButton"), b("DPadUp"),
            b("DPadDown"), b("DPadLeft"), b("DPadRight"), b("DPadUp") || v > dz, b("DPadDown") || v < -dz,
            b("DPadLeft") || h < -dz, b("DPadRight") || h > dz,
            // each diagonal pairs with one D-pad action
            b("DPadRight") || (h > 0.2f && v > 0.2f), b("DPadDown") || (h > 0.2f && v < -0.2f),
            b("DPadUp") || (h < -0.2f && v > 0.2f), b("DPadLeft") || (h < -0.2f && v < -0.2f)};
        UpdateButtonStates(d, down, deltaTime);
        d.leftStickInput = engine::Vector2(h, v);
        d.scrollInput = player->GetAxis("VerticalScroll") * stickScrollSensitivity;
    } else {
        auto k = [](KeyCode key) { return Input::GetKey(key); };
        const bool up = k(KeyCode::UpArrow), dn = k(KeyCode::DownArrow), lf = k(KeyCode::LeftArrow),
                   rt = k(KeyCode::RightArrow);
        // Escape is the keyboard's back as well as its pause: it leaves an open screen, and in the
        // room it pauses (GameStateManager tells the two apart).
        const bool down[21] = {Input::GetMouseButton(0), Input::GetMouseButton(1), k(KeyCode::Escape), k(KeyCode::Y), k(KeyCode::A),
                               k(KeyCode::W), k(KeyCode::Q), k(KeyCode::S), k(KeyCode::Escape), up, dn, lf, rt, up, dn,
                               lf, rt, false, false, false, false};
        UpdateButtonStates(d, down, deltaTime);
        d.leftStickInput = engine::Vector2(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));
        d.scrollInput = Input::mouseScrollDelta().y;
    }
    mousePositionLastFrame = pointer;
    d.Mobile = Input::pointerFromTouch();
    return input;
}

void ControlUtility::ResetForTests() {
    input.reset();
    mousePositionLastFrame = engine::Vector2();
    player = nullptr;
}
