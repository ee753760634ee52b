/*
 * Flies the drone through lists of waypoints, one frame at a time, and handles its projection
 * flash and engine sound. StartDroneRoutine picks a list and sets the flags; Update then advances
 * it through StepRoutine until the last waypoint is reached and faced. The starting pose is
 * recorded before the first flight, so ResetDronePosition can return to it.
 */
#include "island/DroneManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/core/ManagerUtility.h"
#include "game/core/TimerUtility.h"
#include "game/room/AudioManager.h"

namespace CardGameIsland {

using engine::Vector3;

void DroneManager::TryInitialize() {
    if (initialized) return;
    initialized = true;
    if (engine::GameObject* drone = toMove.Get()) {
        startingPosition = drone->transform()->localPosition();
        startingRotation = drone->transform()->localEulerAngles();
    }
}

void DroneManager::ResetDronePosition() {
    TryInitialize();
    inRoutine = moving = rotating = false;
    currentMapping = nullptr;
    if (engine::GameObject* drone = toMove.Get()) {
        drone->transform()->SetLocalPosition(startingPosition);
        drone->transform()->SetLocalEulerAngles(startingRotation);
    }
}

void DroneManager::StartDroneRoutine(DroneRoutine routine) {
    TryInitialize();
    const auto mapping = std::find_if(mappings.begin(), mappings.end(),
                                      [routine](const RoutineMapping& m) { return m.routine == routine; });
    // A kind with no mapping or no waypoints changes nothing, so a routine already under way flies
    // on.
    if (mapping == mappings.end() || mapping->steps.empty()) return;
    // This points into the mappings vector, so its entries must not be added, removed or moved
    // while a routine runs.
    currentMapping = &*mapping;
    routineStepIndex = 0;
    inRoutine = moving = rotating = true;
}

void DroneManager::Update() {
    if (inRoutine) StepRoutine(engine::Time::deltaTime());
}

void DroneManager::StepRoutine(float dt) {
    engine::GameObject* drone = toMove.Get();
    engine::Transform* step = currentMapping && routineStepIndex < static_cast<std::int32_t>(currentMapping->steps.size())
                                  ? currentMapping->steps[static_cast<std::size_t>(routineStepIndex)].Get()
                                  : nullptr;
    // A waypoint or the drone gone with its scene ends the routine where it stands.
    if (!drone || !step) {
        inRoutine = moving = rotating = false;
        return;
    }
    engine::Transform* body = drone->transform();
    if (moving) {
        const Vector3 target = step->position();
        body->SetPosition(Vector3::MoveTowards(body->position(), target, velocity * dt));
        if (Vector3::Distance(body->position(), target) <= kArrivalDistance) moving = false;
    }
    // Turning waits for arrival but can begin in the same frame. After that the drone holds its
    // position.
    if (!moving && rotating) {
        engine::Transform* turner = toRotate.Get() ? toRotate.Get()->transform() : body;
        Vector3 euler = turner->eulerAngles();
        const float goal = step->eulerAngles().y;
        const float share = std::clamp(rotationSpeed * dt, 0.0f, 1.0f);
        // The turn slows as it nears its goal: at speed 4 and a frame of 0.02 seconds the share is
        // 0.08, so 90 degrees off turns 7.2 first. The clamp stops a long frame from overshooting,
        // and DeltaAngle takes the short way, 350 to 10 being +20.
        euler.y += engine::Mathf::DeltaAngle(euler.y, goal) * share;
        turner->SetEulerAngles(euler);
        // Each frame covers only a share of what remains, so the turn ends within a tolerance
        // instead of waiting for an exact match.
        if (std::fabs(engine::Mathf::DeltaAngle(turner->eulerAngles().y, goal)) <= kHeadingTolerance) rotating = false;
    }
    if (moving || rotating) return;
    ++routineStepIndex;
    if (routineStepIndex >= static_cast<std::int32_t>(currentMapping->steps.size())) {
        inRoutine = false;
        return;
    }
    moving = rotating = true;
}

void DroneManager::FlashProjection(float pitch) {
    engine::GameObject* projection = droneProjection.Get();
    if (projection) projection->SetActive(true);
    if (auto* audio = ManagerUtility::FindManager<AudioManager>(); audio && droneProjectionAudioSource.Get())
        audio->PlaySound("DroneProjectArea", droneProjectionAudioSource.Get(), pitch);
    if (!projection) return;
    engine::Ref<engine::GameObject> flash = droneProjection;
    // The timer hides the projection whichever flash set it, so a second flash within 0.2 seconds
    // would be cut short. The card table's opening keeps its flashes at least 0.6 seconds apart.
    TimerUtility::AddTimer(kProjectionFlashSeconds, [flash] {
        if (engine::GameObject* shown = flash.Get()) shown->SetActive(false);
    });
}

void DroneManager::ToggleDroneEngineSfx(bool on) {
    engine::AudioSource* engineSource = droneEngineAudioSource.Get();
    if (!engineSource) return;
    engineSource->spatialBlend = 1.0f;
    engineSource->minDistance = 3.0f;
    engineSource->maxDistance = 12.0f;
    if (!on) {
        engineSource->Stop();
        return;
    }
    if (auto* audio = ManagerUtility::FindManager<AudioManager>()) audio->PlaySound("DroneEngine", engineSource);
}

}  // namespace CardGameIsland
