// The operations of the shop's visitor record that reach its figure's parts.
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "game/core/types/RoomTypes.h"
#include "game/shop/CustomerElements.h"

namespace Types {

engine::GameObject* CustomerInStore::Model() const { return model.Get(); }

// The elements are looked up once and kept beside the figure; a null figure clears both.
void CustomerInStore::SetModel(engine::GameObject* figure) {
    model = figure;
    customerElements = figure ? figure->GetComponent<CustomerElements>() : nullptr;
}

CustomerElements* CustomerInStore::Elements() const { return customerElements.Get(); }

void CustomerInStore::SetRoutine(CustomerRoutine value) {
    routine = value;
    // The modifier belongs to the character's record, so a changed speed is put back each time the
    // visitor sets out.
    if (value == CustomerRoutine::Walking && npc) npc->currentSpeedModifier = npc->defaultSpeedModifier;
}

void CustomerInStore::SetGoal(const std::shared_ptr<Waypoint>& goalWaypoint, WaypointGoalType goalType) {
    if (!goalWaypoint) throw std::logic_error("A visitor's goal needs a waypoint");
    goal = std::make_shared<CustomerGoal>(goalType, goalWaypoint);
    if (!currentWaypoint) throw std::logic_error("A visitor needs a current waypoint to set out from");
    // The route starts at the current waypoint, so that has to be set before any goal is given.
    currentPath = currentWaypoint->GetShortestPath(*goalWaypoint);
    DetermineNextWaypoint();
    if (CustomerElements* elements = customerElements.Get())
        elements->SetDebugText("GoalType: " + EnumName(goalType) + "\nGoalPos: " +
                               (goalWaypoint->transform ? goalWaypoint->transform->gameObject()->name() : std::string()));
}

// Gives -1 without a path or when the current waypoint is not on it.
std::int32_t CustomerInStore::CurrentStepIndex() const {
    if (!currentPath || !currentWaypoint) return -1;
    const auto& steps = currentPath->steps;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i]->Equals(*currentWaypoint)) return static_cast<std::int32_t>(i);
    return -1;
}

void CustomerInStore::DetermineNextWaypoint() {
    if (!currentPath) return;
    const std::int32_t i = CurrentStepIndex();
    const auto count = static_cast<std::int32_t>(currentPath->steps.size());
    // On a path A, B, C the visitor at B (index 1) gets C. At C the next waypoint is left as it
    // was, and off the path (-1) the first step is taken.
    if (i < count - 1) nextWaypoint = currentPath->steps[static_cast<std::size_t>(i + 1)]->shared_from_this();
}

bool CustomerInStore::IsNStepsFromGoal(std::int32_t n) const {
    const auto count = currentPath ? static_cast<std::int32_t>(currentPath->steps.size()) : 0;
    // True when at most n steps remain. With 4 steps and n = 1, index 2 gives 4 < 5, true; index 1
    // gives 4 < 4, false.
    return count < n + CurrentStepIndex() + 2;
}

void CustomerInStore::SetNewRoutineTimer(float seconds) {
    routineTimer = 0.0f;
    routineTimerMax = seconds;
}

bool CustomerInStore::CheckIfRoutineTimerFinished() {
    // Each call adds a frame's time, so a waiting visitor must be asked once per frame.
    routineTimer += engine::Time::deltaTime();
    return routineTimerMax < routineTimer;
}

}  // namespace Types
