#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// What a suspended routine waits for.
enum class RoutineWait { None, NextFrame, EndOfFrame, ScaledTime, RealTime, Until, While, Routine };

struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::shared_ptr<const LifeToken> ownerToken;

    RoutineWait wait = RoutineWait::None;
    double until = 0.0;
    std::function<bool()> predicate;
    std::weak_ptr<RoutineState> awaited;
    std::int64_t waitFrame = 0;     // frame in which the wait began
    std::uint64_t endOfFrameEpoch = 0;

    std::weak_ptr<RoutineState> self;
    std::shared_ptr<RoutineState> nestedChild;  // stopped together with this routine
    std::vector<std::weak_ptr<RoutineState>> waiters;

    bool running = false;
    bool finished = false;
    bool stopped = false;
    bool Done() const { return finished || stopped; }
};

// Runs every routine of the process. The frame loop calls ResumeFrame after the updates and
// ResumeEndOfFrame after rendering. Routines are kept in start order, and by owner, so stopping
// an owner's routines costs what that owner runs; ended routines are dropped in batches.
class RoutineScheduler {
public:
    static RoutineScheduler& Instance();

    // Starts a routine on an owner and runs it up to its first wait.
    std::shared_ptr<RoutineState> Start(Component* owner, Routine::Handle handle,
                                        RoutineState* nestedIn = nullptr);
    void Stop(RoutineState& state);
    void StopAll(const Component* owner);

    void ResumeFrame();
    void ResumeEndOfFrame();

    // Records the wait of the routine currently suspending.
    void BeginWait(Routine::Handle h, RoutineWait kind, double until = 0.0,
                   std::function<bool()> predicate = {});
    void BeginAwait(Routine::Handle h, const std::shared_ptr<RoutineState>& awaited);

    std::size_t Count() const;
    // Drops every routine (between tests, or when the process shuts the loop down).
    void Reset();

private:
    void Resume(RoutineState& state);
    void Settle(RoutineState& state);
    void Destroy(RoutineState& state);
    void Cleanup();
    void Forget(const RoutineState& state);

    std::vector<std::shared_ptr<RoutineState>> states_;
    std::unordered_map<const Component*, std::vector<RoutineState*>> byOwner_;
    std::size_t ended_ = 0;  // ended since the last cleanup
    std::uint64_t endOfFrameEpoch_ = 0;
    bool inEndOfFrame_ = false;
};

}  // namespace engine
