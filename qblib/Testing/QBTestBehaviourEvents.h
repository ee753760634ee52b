#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "qblib/Log/QBLog.h"

// Test components for the scene-object lifecycle: hooks for the moments an object is created,
// enabled, disabled and destroyed, and a variant that holds one of those moments up.
class QBTestBehaviourEvents : public engine::Component {
public:
    static inline QBLog<QBTestBehaviourEvents> Log;
    void Awake() override {}
    void OnEnable() override {}
    void OnDisable() override {}
    void OnDestroy() override {}
};

class QBTestBehaviourEventsHalter : public engine::Component {
public:
    enum class EEventToHalt { Create, Enable, Disable, Destroy };

    static inline QBLog<QBTestBehaviourEventsHalter> Log;
    std::int32_t TimeToHaltMs = 5;
    EEventToHalt EventToHalt = EEventToHalt::Create;

    // Spins until TimeToHaltMs milliseconds have passed.
    void ForceBehaviourEventHalter() const;

    void Awake() override { HaltOn(EEventToHalt::Create); }
    void OnEnable() override { HaltOn(EEventToHalt::Enable); }
    void OnDisable() override { HaltOn(EEventToHalt::Disable); }
    void OnDestroy() override { HaltOn(EEventToHalt::Destroy); }

private:
    void HaltOn(EEventToHalt moment) const {
        if (EventToHalt == moment) ForceBehaviourEventHalter();
    }
};
