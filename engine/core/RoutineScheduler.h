#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class Component;

// What a suspended routine waits for.
enum class RoutineWait { None, NextFrame, EndOfFrame, ScaledTime, RealTime, Until, While, Routine };

struct RoutineState {
    // What a frame's pass reads, together at the front.
    Routine::Handle handle;
    std::uint64_t sequence = 0;     // start order
    std::int64_t waitFrame = 0;     // frame in which the wait began
    std::uint32_t waitCount = 0;    // waits begun: tells a queue's entry of an earlier wait apart
    RoutineWait wait = RoutineWait::None;
    bool running = false;
    bool finished = false;
    bool stopped = false;
    bool holdsPredicate = false;  // the predicate below is set
    bool Done() const { return finished || stopped; }

    Component* owner = nullptr;
    std::shared_ptr<const LifeToken> ownerToken;
    double until = 0.0;
    std::function<bool()> predicate;
    std::weak_ptr<RoutineState> awaited;
    std::uint64_t endOfFrameEpoch = 0;

    std::weak_ptr<RoutineState> self;
    std::shared_ptr<RoutineState> nestedChild;  // stopped together with this routine
    std::vector<std::weak_ptr<RoutineState>> waiters;
};

// Runs every routine of the process. The frame loop calls ResumeFrame after the updates and
// ResumeEndOfFrame after rendering. Each kind of wait has a queue of its own, so a frame looks
// only at the routines that may go on in it: those waiting for the frame, the timed waits that
// have run out, and the conditions; those that go on do so in start order, as if every routine
// were visited in turn. Routines are kept by owner too, so stopping an owner's routines costs
// what that owner runs; ended routines are dropped in batches.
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
    // The wait for the next frame, the commonest, on its own.
    void BeginFrameWait(Routine::Handle h) {
        RoutineState* state = h.promise().state;
        state->wait = RoutineWait::NextFrame;
        if (state->holdsPredicate) {  // the condition of an earlier wait goes now
            state->predicate = nullptr;
            state->holdsPredicate = false;
        }
        state->waitFrame = Time::frameCount();
        frameQueue_.Add({state, ++state->waitCount});
    }

    std::size_t Count() const;
    // Drops every routine (between tests, or when the process shuts the loop down).
    void Reset();

private:
    // A routine in a queue, for the wait it began as its `waitCount`-th; later waits make it stale.
    struct Entry {
        RoutineState* state;
        std::uint32_t waitCount;
    };
    struct TimedEntry {
        double until;
        std::uint64_t sequence;
        Entry entry;
    };
    // A queue kept in start order; an entry added out of order marks it for sorting.
    struct Queue {
        std::vector<Entry> entries;
        bool sorted = true;
        void Add(Entry e) {
            if (sorted && !entries.empty() && entries.back().state->sequence > e.state->sequence) sorted = false;
            entries.push_back(e);
        }
        void SortIfNeeded();
    };

    void Resume(RoutineState& state);
    void AfterStep(RoutineState& state);
    void Settle(RoutineState& state);
    void Destroy(RoutineState& state);
    void Enqueue(RoutineState& state);
    void Requeue(const Entry& e);
    // Goes on with every due routine, in start order; false when the scheduler was reset by one.
    bool RunDue(std::vector<Entry>& due, std::int64_t frame);
    void TakeRunOutTimers(std::vector<TimedEntry>& heap, double now, std::vector<Entry>& out);
    void Cleanup();
    void Forget(const RoutineState& state);
    static bool Current(const Entry& e) { return !e.state->Done() && e.state->waitCount == e.waitCount; }

    std::vector<std::shared_ptr<RoutineState>> states_;
    std::unordered_map<const Component*, std::vector<RoutineState*>> byOwner_;
    // The waits, by kind: the states they point at live in states_ and are dropped from there
    // only after every queue has let go of them.
    Queue frameQueue_;                  // the next frame
    Queue conditions_;                  // conditions and other routines, looked at every frame
    Queue endOfFrame_;                  // the end of the frame
    std::vector<TimedEntry> scaledTimers_, realTimers_;  // heaps, soonest first
    // Buffers of a pass, kept for their room.
    std::vector<Entry> due_, dueTimers_, merged_;
    std::uint64_t nextSequence_ = 0;
    std::uint64_t resets_ = 0;
    std::size_t ended_ = 0;  // ended since the last cleanup
    std::uint64_t endOfFrameEpoch_ = 0;
    bool inEndOfFrame_ = false;
};

}  // namespace engine
