/*
 * Moves the title card through a small state machine, one step per frame. Until it is clicked,
 * focus alone drives riseTimer up to a partial lift and back down. A click or an active controller
 * then runs Rising, Flipping and Lowering once, and the end of Lowering calls BackToMainMenu. The
 * timers only choose a target on the curves, and the parent transform eases towards it.
 * HandleAwake must run first, because it records the resting pose and the curve lengths that
 * everything else measures from.
 */
#include "game/flow/MenuCardAnimator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/ManagerUtility.h"
#include "game/flow/MainMenuManagers.h"
#include "game/flow/MenuCollider.h"
#include "game/ui/ControllerManager.h"

void MenuCardAnimator::HandleAwake() {
    riseTimerMax = riseCurve.LastKeyTime();
    flipTimerMax = flipCurve.LastKeyTime();
    if (engine::Transform* parent = transform()->parent()) {
        startingPosition = parent->localPosition();
        startingRotation = parent->localEulerAngles();
    }
    currentRotation_ = startingRotation;
    currentState = MenuCardState::Rising;
}

void MenuCardAnimator::Start() {
    mainMenuManagers = ManagerUtility::FindManager<MainMenuManagers>();
    for (const auto& button : textButtons)
        if (engine::GameObject* go = button.Get())
            if (auto* menuButton = go->GetComponent<MenuCollider>()) menuButton->SetClickable(false);
}

void MenuCardAnimator::SetClickAreaEnabled(bool enabled) {
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(enabled);
}

void MenuCardAnimator::HandleSelection() {
    clicked = true;
    SetClickAreaEnabled(false);
}

void MenuCardAnimator::Update() {
    WorldCollider::Update();
    const float dt = engine::Time::deltaTime();
    if (!clicked) {
        const ControllerManager* controller = controllerManager.Get();
        if (controller && controller->controllerActive) {
            // With a controller the card needs no click: it counts as clicked here and falls
            // through to the state machine in the same frame.
            clicked = true;
            worldColliderSelection = false;
        } else {
            if (focussed) {
                // Hovering lifts the card only part of the way: with a rise curve of 1 second,
                // riseTimer stops at 0.3. A click does not reset the timer, so the full rise
                // carries on from there.
                riseTimer = std::min(riseTimer + dt, riseTimerMax * hoverTimerMax);
            } else {
                if (riseTimer <= 0.0f) return;
                riseTimer = std::max(0.0f, riseTimer - dt);
            }
            ApplyRise();
            return;
        }
    }
    switch (currentState) {
        case MenuCardState::Rising:
            riseTimer += dt;
            // The phases overlap. With curves of 1 second each, the flip starts at 0.8 of the rise
            // and the lowering at 0.6 of the flip, while the unfinished timer keeps running in the
            // next state.
            if (riseTimer >= 0.8f * riseTimerMax) currentState = MenuCardState::Flipping;
            ApplyRise();
            break;
        case MenuCardState::Flipping:
            flipTimer += dt;
            riseTimer = std::min(riseTimer + dt, riseTimerMax);
            if (flipTimer >= 0.6f * flipTimerMax) currentState = MenuCardState::Lowering;
            ApplyRise();
            ApplyRotation();
            break;
        case MenuCardState::Lowering:
            flipTimer = std::clamp(flipTimer + dt, 0.0f, flipTimerMax);
            riseTimer -= dt;
            if (riseTimer <= 0.0f) {
                riseTimer = 0.0f;
                // Leaving Lowering here makes the menu call happen once.
                currentState = MenuCardState::Stationary;
                if (MainMenuManagers* menu = mainMenuManagers.Get()) menu->BackToMainMenu();
            }
            ApplyRise();
            ApplyRotation();
            break;
        case MenuCardState::Stationary:
            break;
    }
}

void MenuCardAnimator::ApplyRise() {
    engine::Transform* parent = transform()->parent();
    if (!parent) return;
    engine::Vector3 target = startingPosition;
    target.y += riseCurve.Evaluate(riseTimer) * riseAmount;
    const engine::Vector3 p = parent->localPosition();
    // Covers a tenth of the remaining gap per call: a gap of 1.0 shrinks to 0.9, then 0.81.
    parent->SetLocalPosition(p + (target - p) * 0.1f);
}

void MenuCardAnimator::ApplyRotation() {
    engine::Transform* parent = transform()->parent();
    if (!parent) return;
    // Each axis on its own, from the angles last set (not read back from the rotation, whose
    // angles may come back as another triple for the same turn).
    const engine::Vector3 target = startingRotation + deltaRotation * flipCurve.Evaluate(flipTimer);
    currentRotation_ = currentRotation_ + (target - currentRotation_) * 0.1f;
    parent->SetLocalEulerAngles(currentRotation_);
}
