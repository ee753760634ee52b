#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::EngineMarkDead() {
    if (gameObject_) gameObject_->EngineMarkLayout();
    MarkDead();
    Runtime::Get().NoteComponentDied();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (gameObject_) gameObject_->EngineMarkLayout();
    if (value) Runtime::Get().NoteStartCondition();  // a component waiting to start may be ready
    if (!gameObject_ || !IsAlive() || !IsBehaviour()) return;
    if (gameObject_->scene() && gameObject_->scene()->isBuilding()) return;
    if (value) {
        if (gameObject_->activeInHierarchy()) {
            if (!state_.awakeCalled) Runtime::Get().Awaken(this);
            else Runtime::Get().Enable(this);
        }
    } else {
        Runtime::Get().Disable(this);
    }
}

bool Component::isActiveAndEnabled() const {
    return IsAlive() && enabled_ && gameObject_ && gameObject_->activeInHierarchy() && state_.enableCalled;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.Valid()) return {};
    if (!IsAlive() || !enabled_ || !gameObject_->activeInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '" + gameObject_->name() +
                       "' is inactive or the component is disabled",
                   this);
        return {};
    }
    auto state = RoutineScheduler::Instance().Start(this, routine.Release());
    return RoutineHandle(state);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (auto s = handle.State().lock())
        if (s->owner == this) RoutineScheduler::Instance().Stop(*s);
}

void Component::StopAllRoutines() { RoutineScheduler::Instance().StopAll(this); }

}  // namespace engine
