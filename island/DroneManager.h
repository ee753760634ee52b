#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace CardGameIsland {

// The card table's drone, which projects the play areas and slimes the loser. It flies short
// routines of waypoints, one straight flight and one turn per waypoint; the card table decides
// when it flies and flashes.
class DroneManager : public engine::Component {
public:
    enum class DroneRoutine : std::int32_t {
        ProjectPlayerCreatures = 0,
        ProjectPlayerSupports = 1,
        ProjectOpponentCreatures = 2,
        ProjectOpponentSupports = 3,
        FlyAway = 4,
        SlimeOpponent = 5,
        SlimePlayer = 6,
    };

    struct RoutineMapping {
        DroneRoutine routine = DroneRoutine::ProjectPlayerCreatures;
        // The waypoints: where the drone flies to and which way it then faces.
        std::vector<engine::Ref<engine::Transform>> steps;
    };

    // How close to a waypoint counts as there, and how far off its heading counts as facing it.
    static constexpr float kArrivalDistance = 0.05f;
    static constexpr float kHeadingTolerance = 0.1f;
    static constexpr float kProjectionFlashSeconds = 0.2f;

    std::vector<RoutineMapping> mappings;
    engine::Ref<engine::GameObject> toMove;
    engine::Ref<engine::GameObject> toRotate;
    engine::Ref<engine::GameObject> droneProjection;
    float velocity = 6.0f;       // units per second
    float rotationSpeed = 4.0f;  // share of the remaining turn per second
    engine::Ref<engine::AudioSource> droneEngineAudioSource;
    engine::Ref<engine::AudioSource> droneProjectionAudioSource;
    engine::Vector3 startingPosition = engine::Vector3::zero();
    engine::Vector3 startingRotation = engine::Vector3::zero();
    bool inRoutine = false;
    bool moving = false;
    bool rotating = false;
    const RoutineMapping* currentMapping = nullptr;
    std::int32_t routineStepIndex = 0;
    bool initialized = false;

    void Update() override;

    // Once: the drone's local pose now is the one every battle starts from.
    void TryInitialize();
    // Back to the starting pose (at the start of every battle); a routine under way stops.
    void ResetDronePosition();
    // Flies the first routine mapped to the kind from its first waypoint, even when another is
    // under way. A kind without a mapping leaves the drone where it is.
    void StartDroneRoutine(DroneRoutine routine);
    // The projection's flash; the card table raises the pitch with each area it projects.
    void FlashProjection(float pitch);
    void ToggleDroneEngineSfx(bool on);

private:
    void StepRoutine(float dt);
};

}  // namespace CardGameIsland
