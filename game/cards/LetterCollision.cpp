/*
 * Takes one mail item through four states in a fixed order: rise toward the camera, move to the
 * focus point, wait to be opened, leave. HandleUpdate runs the step of the current state once a
 * frame, and the step itself sets the next state; startingPoint is re-recorded between movements
 * as the origin of the next one. The flags movingToFocusPoint and openingParticles have to agree
 * with the state, or the first three steps are skipped. SetUpElement supplies the input, the
 * targets and the choice of letter or box, and HandleAwake takes the durations from the curves.
 */
#include "game/cards/LetterCollision.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/cards/MailManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"
#include "game/room/AudioManager.h"
#include "game/room/BasicTranslation.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/ScreenSizeUtility.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

AudioManager* Audio() { return ManagerUtility::FindManager<AudioManager>(); }

}  // namespace

// Climbs from this object until one carries a BasicTranslation or has no parent. If the walk ends
// at the top without finding one, it falls back to this object, so MoveOffscreen does not destroy
// an unrelated scene root.
engine::GameObject* LetterCollision::ElementRoot() const {
    engine::GameObject* root = gameObject();
    while (root->parent() && !root->GetComponent<BasicTranslation>()) root = root->parent();
    return root->GetComponent<BasicTranslation>() ? root : gameObject();
}

void LetterCollision::SetUpElement(engine::GameObject* managerObject, MailManager* manager,
                                   std::shared_ptr<Types::MailItem> item, engine::GameObject* focusPoint,
                                   engine::GameObject* offScreenSpot, bool fromCgi) {
    inputManager = managerObject ? managerObject->GetComponent<InputManager>() : nullptr;
    mailManager = manager;
    mailItem = std::move(item);
    const engine::Vector3 here = transform()->position();
    // This and the next line store this element's position as seen from the target's local space,
    // not the target's own position. The movements therefore subtract these values from
    // startingPoint.
    if (focusPoint) letterFocusPoint = focusPoint->transform()->InverseTransformPoint(here);
    if (offScreenSpot) offscreenStartSpot = offScreenSpot->transform()->InverseTransformPoint(here);
    letterAnimationState = LetterAnimationState::MovingLaterally;
    // Only the first entry of the contents decides. A null item, empty contents or a null first
    // entry all give a letter.
    isBox = mailItem && !mailItem->contents.empty() && mailItem->contents.front() &&
            mailItem->contents.front()->IsDecorationAd();
    SetActive(boxMesh, isBox);
    SetActive(letterMesh, !isBox);
    for (const auto& mark : fromCgiElements) SetActive(mark, fromCgi);
}

void LetterCollision::HandleAwake() {
    pauseManager = ManagerUtility::FindManager<PauseManager>();
    // The rest position of the particles is the zero point from which OpenWithParticles measures
    // the drag.
    if (engine::GameObject* particles = openingParticlesParent.Get())
        particleStartingPosition = particles->transform()->localPosition();
    hoverTowardsCameraTimerMax = hoverAnimationCurve.LastKeyTime();
    movementTimerMax = movementAnimationCurve.LastKeyTime();
}

void LetterCollision::HandleUpdate() {
    // Leaving here keeps every timer where it is, so the movement resumes at the same point after
    // a pause.
    if (const PauseManager* pause = pauseManager.Get(); pause && pause->paused) return;
    const ControllerManager* controller = controllerManager.Get();
    // Under a controller the first element to get here is the one the player gets.
    if (!focussed && controller && controller->controllerActive) {
        // Taking the focus also disables the other letters and hides their rings, so that they do
        // not claim it in their own update.
        focussed = true;
        for (const auto& other : otherMailItems) {
            engine::GameObject* element = other.Get();
            if (!element) continue;
            if (auto* letter = element->GetComponentInChildren<LetterCollision>(true)) {
                letter->SetEnabled(false);
                SetActive(letter->dragRing, false);
            }
        }
    }
    const float dt = engine::Time::deltaTime();
    switch (letterAnimationState) {
        case LetterAnimationState::MovingLaterally:
            if (!movingToFocusPoint && !openingParticles) MoveLaterally(dt);
            break;
        case LetterAnimationState::MovingTowardCamera:
            if (movingToFocusPoint && !openingParticles) MoveTowardCamera(dt);
            break;
        case LetterAnimationState::OpeningParticles:
            if (openingParticles) OpenWithParticles(dt);
            break;
        case LetterAnimationState::MovingOffscreen:
            MoveOffscreen(dt);
            break;
    }
}

void LetterCollision::MoveLaterally(float dt) {
    // A cameraPosition near zero means not taken yet, so it is computed on the first step and then
    // kept while the element moves.
    if (cameraPosition.SqrMagnitude() < 1e-10f)
        if (engine::Camera* camera = engine::Camera::main())
            cameraPosition = camera->transform()->InverseTransformPoint(transform()->position());
    hoverTowardsCameraTimer = std::clamp(hoverTowardsCameraTimer + dt, 0.0f, hoverTowardsCameraTimerMax);
    const float h = hoverAnimationCurve.Evaluate(hoverTowardsCameraTimer);
    transform()->SetLocalPosition(startingPoint + (cameraPosition - startingPoint) * h);
    // The timer stops at its maximum, so an element without focus waits there. It is picked in the
    // first frame that finds it both fully risen and focussed.
    if (hoverTowardsCameraTimer < hoverTowardsCameraTimerMax || !focussed) return;
    // The pick is final: the other elements go before this one moves on.
    for (const auto& other : otherMailItems)
        if (engine::GameObject* element = other.Get()) engine::Destroy(element);
    movingToFocusPoint = true;
    startingPoint = transform()->localPosition();
    letterAnimationState = LetterAnimationState::MovingTowardCamera;
}

void LetterCollision::MoveTowardCamera(float dt) {
    moveToFocusPointTimer += dt;
    // The curve is read at the elapsed fraction of the movement: with a maximum of 2 seconds, 0.5
    // seconds in reads it at 0.25. A zero length reads it at 1 instead of dividing by zero.
    const float a =
        movementAnimationCurve.Evaluate(movementTimerMax > 0.0f ? moveToFocusPointTimer / movementTimerMax : 1.0f);
    transform()->SetLocalPosition(startingPoint + (startingPoint - letterFocusPoint) * a);
    if (moveToFocusPointTimer < movementTimerMax) return;
    if (AudioManager* audio = Audio()) {
        // Started and paused at once, so that the drag can resume and pause this one sound as the
        // player pulls.
        audio->PlayGlobalSound(letterOpenSound);
        audio->PauseGlobalSound(letterOpenSound);
    }
    movingToFocusPoint = false;
    if (!isBox) SetActive(openingParticlesParent, true);
    openingParticles = true;
    letterAnimationState = LetterAnimationState::OpeningParticles;
    // Origin of the exit movement. A box leaves from here; an envelope records it again when its
    // drag is complete.
    startingPoint = transform()->localPosition();
}

void LetterCollision::OpenWithParticles(float dt) {
    InputManager* input = inputManager.Get();
    if (!input || !input->GetInput()) return;
    if (isBox) {
        if (!input->SelectionInitialPress()) return;
        if (engine::GameObject* lid = boxFront.Get())
            if (auto* opening = lid->GetComponent<BasicTranslation>()) opening->StartForwardAnimation(0.0f);
        SetActive(boxParticles, true);
        if (AudioManager* audio = Audio()) audio->PlayGlobalSound("BoxParticlesOpen");
        letterAnimationState = LetterAnimationState::MovingOffscreen;
        // MoveOffscreen advances this timer at a third of real time, so starting at -0.5 gives the
        // lid and particles 1.5 seconds before it reaches zero.
        moveOffScreenTimer = -0.5f;
        return;
    }
    // Letting go swaps the arrow back to the ring and pauses the sound, but leaves the particles
    // where they are, so the next hold continues the same tear.
    if (!input->GetSelectionHold()) {
        if (waitingForDrag) {
            SetActive(dragArrow, false);
            SetActive(dragRing, true);
        }
        waitingForDrag = false;
        if (openSoundPlaying)
            if (AudioManager* audio = Audio()) audio->PauseGlobalSound(letterOpenSound);
        openSoundPlaying = false;
        return;
    }
    if (!waitingForDrag) {
        SetActive(dragArrow, true);
        SetActive(dragRing, false);
        waitingForDrag = true;
    }
    const CursorManager* cursor = cursorManager.Get();
    const engine::Vector2 m = cursor ? cursor->GetCursorMovement() : engine::Vector2();
    // Movement along positive x and negative y counts, the opposite is cut to zero: (3, -2) gives
    // 5, (-4, 1) gives 0. The tear can therefore not be pulled back.
    const float a = std::max(m.x - m.y, 0.0f);
    // The sound resumes with the first real movement and is then paused only on release, not when
    // the hand rests.
    if (a > 0.0f && !openSoundPlaying) {
        if (AudioManager* audio = Audio()) audio->UnpauseGlobalSound(letterOpenSound);
        openSoundPlaying = true;
    }
    engine::GameObject* particles = openingParticlesParent.Get();
    if (!particles) return;
    const ControllerManager* controller = controllerManager.Get();
    const bool controllerActive = controller && controller->controllerActive;
    float screenHeight = ScreenSizeUtility::GetScreenSize().y;
    if (screenHeight <= 0.0f) screenHeight = static_cast<float>(engine::Screen::height());
    // Dividing by the screen height makes the same share of the screen tear equally far at any
    // resolution. A controller has no such relation to pixels and uses a fixed divisor.
    const float b = controllerActive ? 500.0f : screenHeight;
    engine::Vector3 p = particles->transform()->localPosition();
    const float x0 = particleStartingPosition.x;
    // The last factor grows from 1 at rest to 2 at the limit, so the tear speeds up. With a = 10,
    // dt = 0.02, a height of 1000 and the default dragFactor, the first step is 10 * 0.02 * -110 /
    // 1000 = -0.022.
    float step = a * dt * dragFactor / b * (std::fabs(p.x - x0) / maxParticleMovement + 1.0f);
    if (input->GetInputType() == ControlUtility::InputDto::InputType::Controller) step *= 10.0f;
    p.x += step;
    particles->transform()->SetLocalPosition(p);
    if (std::fabs(p.x - x0) <= maxParticleMovement) return;
    // The default dragFactor is negative, so the tear runs toward negative x; an overshoot is set
    // back to the limit on that side. From x0 = 0 with a limit of 0.5, -0.52 becomes -0.5.
    p.x = x0 - maxParticleMovement;
    particles->transform()->SetLocalPosition(p);
    openingParticles = false;
    startingPoint = transform()->localPosition();
    SetActive(fountainParticles, false);
    if (engine::GameObject* arrow = dragArrow.Get()) engine::Destroy(arrow);
    if (engine::GameObject* ring = dragRing.Get()) engine::Destroy(ring);
    waitingForDrag = false;
    if (AudioManager* audio = Audio()) audio->StopGlobalSound(letterOpenSound);
    letterAnimationState = LetterAnimationState::MovingOffscreen;
}

void LetterCollision::MoveOffscreen(float dt) {
    moveOffScreenTimer += dt / 3.0f;
    const float a =
        movementAnimationCurve.Evaluate(movementTimerMax > 0.0f ? moveOffScreenTimer / movementTimerMax : 1.0f);
    transform()->SetLocalPosition(startingPoint + (startingPoint - offscreenStartSpot) * a);
    // Half the movement time is enough to end the exit. With movementTimerMax = 1 the timer has to
    // reach 0.5, which takes 1.5 seconds for an envelope and 3 seconds for a box with its head
    // start of -0.5.
    if (moveOffScreenTimer < movementTimerMax / 2.0f) return;
    engine::GameObject* element = ElementRoot();
    // The item is handed over before the element is destroyed, as mailItem belongs to this
    // component.
    if (MailManager* manager = mailManager.Get()) manager->OpenLetter(mailItem);
    engine::Destroy(element);
}
