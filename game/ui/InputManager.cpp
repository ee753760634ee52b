#include "game/ui/InputManager.h"

#include "engine/core/ExecutionOrder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "game/core/SceneUtility.h"

namespace {
const bool kOrderRegistered = [] {
    engine::ExecutionOrder::Set<InputManager>(InputManager::kUpdateOrder, InputManager::kLateUpdateOrder);
    return true;
}();
constexpr InputManager::Direction kDirections[] = {
    InputManager::Direction::Up,       InputManager::Direction::Down,      InputManager::Direction::Left,
    InputManager::Direction::Right,    InputManager::Direction::RightUp,   InputManager::Direction::RightDown,
    InputManager::Direction::LeftDown, InputManager::Direction::LeftUp};
}  // namespace

InputManager::InputManager() {
    (void)kOrderRegistered;
    for (auto d : kDirections) {
        directionalTimers[d] = 0.0f;
        currentNumberOfDirectionalSelections[d] = 0;
    }
}

void InputManager::Start() {
    input = ControlUtility::UpdateInput(engine::Time::deltaTime());
    if (SceneUtility::currentScene != SceneUtility::Scene::DevTools) {
        engine::Cursor::SetVisible(false);
        engine::Cursor::SetLockState(engine::CursorLockMode::None);
    }
}

float InputManager::GetTimeToAddToTimers() const {
    const float dt = engine::Time::deltaTime();
    return dt > inputTimerMax ? inputTimerMax * 0.5f : dt;
}

void InputManager::Update() {
    const float t = GetTimeToAddToTimers();
    for (float* timer : {&selectingTimer, &isGoingBackTimer, &altSelectTimer, &triangleTimer, &dpadUpTimer,
                         &dpadDownTimer, &dpadLeftTimer, &dpadRightTimer, &directionalUpTimer, &directionalDownTimer,
                         &directionalLeftTimer, &directionalRightTimer})
        *timer += t;  // the diagonal press timers stay until read
    if (!inputEnabled || !input) return;

    const float dt = engine::Time::deltaTime();
    if (GetSelectionHold()) {
        holdingTimer += dt;
        draggingTimer += dt * input->leftStickInput.Magnitude();
    } else {
        draggingTimer = 0.0f;
    }
    if (GetSelecting()) {
        // The hold time reached in the last held frame decides whether this release is a press.
        if (holdingTimer < holdingTimerMin) {
            selectingTimer = 0.0f;
            engine::Cursor::SetVisible(false);
        }
        holdingTimer = 0.0f;
    } else if (!GetSelectionHold()) {
        holdingTimer = 0.0f;
    }
    const std::pair<const Dto::InputState*, float*> presses[] = {
        {&input->backState, &isGoingBackTimer},
        {&input->altSelectState, &altSelectTimer},
        {&input->triangleState, &triangleTimer},
        {&input->dPadUpState, &dpadUpTimer},
        {&input->dPadDownState, &dpadDownTimer},
        {&input->dPadLeftState, &dpadLeftTimer},
        {&input->dPadRightState, &dpadRightTimer},
        {&input->directionalUpState, &directionalUpTimer},
        {&input->directionalDownState, &directionalDownTimer},
        {&input->directionalLeftState, &directionalLeftTimer},
        {&input->directionalRightState, &directionalRightTimer},
        {&input->diagonalRightUpState, &directionalRightUpTimer},
        {&input->diagonalRightDownState, &directionalRightDownTimer},
        {&input->diagonalLeftUpState, &directionalLeftUpTimer},
        {&input->diagonalLeftDownState, &directionalLeftDownTimer},
    };
    for (const auto& [state, timer] : presses)
        if (GetButtonSelecting(*state)) *timer = 0.0f;
    for (auto d : kDirections) {
        if (DirectionState(d) != ButtonState::Unpressed) {
            directionalTimers[d] += t;
        } else {
            directionalTimers[d] = 0.0f;
            currentNumberOfDirectionalSelections[d] = 0;
        }
    }
}

void InputManager::FollowTouchMode(engine::Component& owner, std::function<void(bool touch)> apply) {
    apply(OnMobile());
    auto handle = std::make_shared<engine::Event<bool>::Handle>(0);
    *handle = touchModeChanged.AddListener(
        [this, alive = engine::Ref<engine::Component>(&owner), apply = std::move(apply), handle](bool touch) {
            if (alive)
                apply(touch);
            else
                touchModeChanged.RemoveListener(*handle);
        });
}

void InputManager::LateUpdate() {
    const bool touchBefore = OnMobile();
    input = ControlUtility::UpdateInput(engine::Time::deltaTime());
    if (OnMobile() != touchBefore) touchModeChanged.Invoke(OnMobile());
}

bool InputManager::GetButtonFromTimer(float& timer) {
    if (timer < inputTimerMax) {
        timer = inputReset;
        return true;
    }
    return false;
}

bool InputManager::GetDirectionalSelecting(Direction d) {
    switch (d) {
        case Direction::Up: return GetButtonFromTimer(directionalUpTimer);
        case Direction::Down: return GetButtonFromTimer(directionalDownTimer);
        case Direction::Left: return GetButtonFromTimer(directionalLeftTimer);
        case Direction::Right: return GetButtonFromTimer(directionalRightTimer);
        case Direction::RightUp: return GetButtonFromTimer(directionalRightUpTimer);
        case Direction::RightDown: return GetButtonFromTimer(directionalRightDownTimer);
        case Direction::LeftDown: return GetButtonFromTimer(directionalLeftDownTimer);
        case Direction::LeftUp: return GetButtonFromTimer(directionalLeftUpTimer);
    }
    return false;
}

InputManager::ButtonState InputManager::DirectionState(Direction d) const {
    switch (d) {
        case Direction::Up: return DirectionalUpButtonState();
        case Direction::Down: return DirectionalDownButtonState();
        case Direction::Left: return DirectionalLeftButtonState();
        case Direction::Right: return DirectionalRightButtonState();
        case Direction::RightUp: return DirectionalRightUpButtonState();
        case Direction::RightDown: return DirectionalRightDownButtonState();
        case Direction::LeftDown: return DirectionalLeftDownButtonState();
        case Direction::LeftUp: return DirectionalLeftUpButtonState();
    }
    return ButtonState::Unpressed;
}

float InputManager::GetCurrentDirectionalMaxTime(Direction d) const {
    return directionalAutoSpeed.Evaluate(static_cast<float>(currentNumberOfDirectionalSelections.at(d)));
}

bool InputManager::GetDirectionalButtonAutoScroll(Direction d) {
    if (DirectionState(d) == ButtonState::InitialPress || directionalTimers[d] >= GetCurrentDirectionalMaxTime(d)) {
        directionalTimers[d] = 0.0f;
        currentNumberOfDirectionalSelections[d] += 1;
        return true;
    }
    return false;
}

bool InputManager::GetDragStart() {
    if (draggingTimer > draggingTimerMax && !currentlyDragging) {
        currentlyDragging = true;
        return true;
    }
    if (draggingTimer == 0.0f) currentlyDragging = false;
    return false;
}

bool InputManager::StartingToDragElementInList() {
    return GetInputType() == Dto::InputType::Mouse ? GetDragStart() : GetSelectionHold();
}

InputManager::Dto::InputType InputManager::GetInputType() const {
    if (engine::kDevelopmentBuild && debugForceController) return Dto::InputType::Controller;
    return input->inputType;
}
