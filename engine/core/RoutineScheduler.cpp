#include "engine/core/RoutineScheduler.h"

#include "engine/core/BlockPool.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

RoutineScheduler& RoutineScheduler::Instance() {
    static RoutineScheduler scheduler;
    return scheduler;
}

void RoutineScheduler::Queue::SortIfNeeded() {
    if (sorted) return;
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.state->sequence < b.state->sequence; });
    sorted = true;
}

namespace {
// Heap order: the soonest on top, then the first started.
bool Later(const auto& a, const auto& b) {
    return a.until != b.until ? a.until > b.until : a.sequence > b.sequence;
}
}  // namespace

std::shared_ptr<RoutineState> RoutineScheduler::Start(Component* owner, Routine::Handle handle,
                                                      RoutineState* nestedIn) {
    // From a pool: the states of a frame's routines lie together in memory.
    auto state = std::allocate_shared<RoutineState>(PoolAllocator<RoutineState>());
    state->handle = handle;
    state->owner = owner;
    state->ownerToken = owner->Token();
    state->self = state;
    state->sequence = nextSequence_++;
    handle.promise().state = state.get();
    states_.push_back(state);
    byOwner_[owner].push_back(state.get());
    if (nestedIn) nestedIn->nestedChild = state;
    Resume(*state);
    // A routine nested in one whose owner is gone (stopped, but still running its last step)
    // ends with it; every other way an owner goes stops its routines as it goes, so the frame's
    // passes need not ask after owners.
    if (!state->ownerToken->alive) Stop(*state);
    return state;
}

inline void RoutineScheduler::Resume(RoutineState& state) {
    if (state.Done() || state.running) return;
    state.wait = RoutineWait::None;
    state.running = true;
    state.handle.resume();
    state.running = false;
    // Most steps end in a new wait; the rest (an end, a stop, a wait not said) go the long way.
    if (state.handle.done() || state.wait == RoutineWait::None || state.Done()) AfterStep(state);
}

void RoutineScheduler::AfterStep(RoutineState& state) {
    if (state.handle.done()) {
        if (auto ex = state.handle.promise().exception) {
            try {
                std::rethrow_exception(ex);
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in routine: ") + e.what(), state.owner);
            } catch (...) {
                Log::Error("Exception in routine: unknown error", state.owner);
            }
        }
        state.finished = true;
    } else if (state.wait == RoutineWait::None && !state.Done()) {
        // Suspended without saying what for: it goes on with the next frame's pass.
        ++state.waitCount;
        Enqueue(state);
    }
    if (state.Done()) Settle(state);
}

// After a routine ran or was stopped: release its frame and wake whoever waits for it.
void RoutineScheduler::Settle(RoutineState& state) {
    if (!state.Done() || state.running) return;
    Destroy(state);
    auto waiters = std::move(state.waiters);
    state.waiters.clear();
    for (auto& w : waiters) {
        if (auto waiter = w.lock()) {
            if (!waiter->Done() && waiter->wait == RoutineWait::Routine &&
                waiter->awaited.lock().get() == &state)
                Resume(*waiter);
        }
    }
}

void RoutineScheduler::Destroy(RoutineState& state) {
    if (state.handle && !state.running) {
        state.handle.destroy();
        state.handle = {};
        ++ended_;
    }
}

void RoutineScheduler::Stop(RoutineState& state) {
    if (state.Done()) return;
    state.stopped = true;
    if (state.nestedChild) Stop(*state.nestedChild);
    Settle(state);
}

void RoutineScheduler::StopAll(const Component* owner) {
    const auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    // Stopping may start or end others of the owner's routines: work on a copy of its few.
    const std::vector<RoutineState*> mine = it->second;
    std::vector<std::shared_ptr<RoutineState>> held;
    held.reserve(mine.size());
    for (RoutineState* s : mine)
        if (auto sp = s->self.lock()) held.push_back(std::move(sp));
    for (auto& s : held)
        if (s->owner == owner) Stop(*s);
}

void RoutineScheduler::Enqueue(RoutineState& state) {
    const Entry e{&state, state.waitCount};
    switch (state.wait) {
        case RoutineWait::None:
        case RoutineWait::NextFrame: frameQueue_.Add(e); break;
        case RoutineWait::EndOfFrame: endOfFrame_.Add(e); break;
        case RoutineWait::ScaledTime:
        case RoutineWait::RealTime: {
            auto& heap = state.wait == RoutineWait::ScaledTime ? scaledTimers_ : realTimers_;
            heap.push_back({state.until, state.sequence, e});
            std::push_heap(heap.begin(), heap.end(), Later<TimedEntry, TimedEntry>);
            break;
        }
        case RoutineWait::Until:
        case RoutineWait::While:
        case RoutineWait::Routine: conditions_.Add(e); break;
    }
}

void RoutineScheduler::Requeue(const Entry& e) {
    if (Current(e)) Enqueue(*e.state);
}

void RoutineScheduler::BeginWait(Routine::Handle h, RoutineWait kind, double until,
                                 std::function<bool()> predicate) {
    RoutineState* state = h.promise().state;
    state->wait = kind;
    state->until = until;
    state->predicate = std::move(predicate);
    state->holdsPredicate = static_cast<bool>(state->predicate);
    state->waitFrame = Time::frameCount();
    state->endOfFrameEpoch = endOfFrameEpoch_ + (inEndOfFrame_ ? 1 : 0);
    ++state->waitCount;
    Enqueue(*state);
}

void RoutineScheduler::BeginAwait(Routine::Handle h, const std::shared_ptr<RoutineState>& awaited) {
    RoutineState* state = h.promise().state;
    state->wait = RoutineWait::Routine;
    state->awaited = awaited;
    state->waitFrame = Time::frameCount();
    awaited->waiters.push_back(state->self);
    ++state->waitCount;
    Enqueue(*state);
}

void RoutineScheduler::TakeRunOutTimers(std::vector<TimedEntry>& heap, double now, std::vector<Entry>& out) {
    while (!heap.empty() && heap.front().until <= now) {
        std::pop_heap(heap.begin(), heap.end(), Later<TimedEntry, TimedEntry>);
        if (Current(heap.back().entry)) out.push_back(heap.back().entry);
        heap.pop_back();
    }
}

bool RoutineScheduler::RunDue(std::vector<Entry>& due, std::int64_t frame) {
    const std::uint64_t resets = resets_;
    // The states and the routines' frames are apart in memory: ask for them early, the frame
    // once its state (asked for earlier) is at hand.
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < due.size(); ++i) {
        if (i + kAhead < due.size()) __builtin_prefetch(due[i + kAhead].state);
        const Entry e = due[i];
        if (!Current(e)) continue;  // ended, or waiting for something else since
        RoutineState& s = *e.state;
        if (s.running) {
            Requeue(e);
            continue;
        }
        if (s.waitFrame >= frame) {  // began waiting in this frame: from the next one on
            Requeue(e);
            continue;
        }
        bool ready = false;
        switch (s.wait) {
            case RoutineWait::None:
            case RoutineWait::NextFrame:
            case RoutineWait::ScaledTime:  // (taken from their heaps as they ran out)
            case RoutineWait::RealTime: ready = true; break;
            case RoutineWait::EndOfFrame: break;
            case RoutineWait::Until:
            case RoutineWait::While:
                try {
                    ready = s.predicate() == (s.wait == RoutineWait::Until);
                } catch (const std::exception& ex) {
                    Log::Error(std::string("Exception in routine: ") + ex.what(), s.owner);
                    Stop(s);
                    if (resets_ != resets) return false;
                    continue;
                }
                if (resets_ != resets) return false;
                break;
            case RoutineWait::Routine: ready = s.awaited.expired() || s.awaited.lock()->Done(); break;
        }
        if (!ready) {
            Requeue(e);
            continue;
        }
        Resume(s);
        if (resets_ != resets) return false;  // a routine reset the scheduler: nothing is left
    }
    return true;
}

void RoutineScheduler::ResumeFrame() {
    const auto frame = Time::frameCount();
    // What may go on in this frame, in start order: the waits for a frame, the timed waits that
    // have run out and the conditions. Waits begun during the pass go into fresh queues, so
    // routines started or suspended now go on in a later frame.
    frameQueue_.SortIfNeeded();
    conditions_.SortIfNeeded();
    std::vector<Entry> frameDue = std::move(frameQueue_.entries);
    frameQueue_.entries = std::move(due_);
    frameQueue_.entries.clear();
    std::vector<Entry> others = std::move(conditions_.entries);
    conditions_.entries = std::move(merged_);
    conditions_.entries.clear();
    std::vector<Entry> timers = std::move(dueTimers_);
    timers.clear();
    TakeRunOutTimers(scaledTimers_, Time::timeAsDouble(), timers);
    TakeRunOutTimers(realTimers_, Time::unscaledTimeAsDouble(), timers);
    const auto bySequence = [](const Entry& a, const Entry& b) { return a.state->sequence < b.state->sequence; };
    if (!timers.empty()) {
        std::sort(timers.begin(), timers.end(), bySequence);
        const std::size_t n = others.size();
        others.insert(others.end(), timers.begin(), timers.end());
        std::inplace_merge(others.begin(), others.begin() + static_cast<std::ptrdiff_t>(n), others.end(), bySequence);
    }
    if (!others.empty()) {
        const std::size_t n = frameDue.size();
        frameDue.insert(frameDue.end(), others.begin(), others.end());
        std::inplace_merge(frameDue.begin(), frameDue.begin() + static_cast<std::ptrdiff_t>(n), frameDue.end(), bySequence);
    }
    if (!RunDue(frameDue, frame)) return;
    frameDue.clear();
    others.clear();
    due_ = std::move(frameDue);
    merged_ = std::move(others);
    dueTimers_ = std::move(timers);
    Cleanup();
}

void RoutineScheduler::ResumeEndOfFrame() {
    inEndOfFrame_ = true;
    endOfFrame_.SortIfNeeded();
    std::vector<Entry> waiting = std::move(endOfFrame_.entries);
    endOfFrame_.entries.clear();
    const std::uint64_t resets = resets_;
    for (const Entry& e : waiting) {
        if (!Current(e)) continue;
        RoutineState& s = *e.state;
        if (s.running) {
            Requeue(e);
            continue;
        }
        if (!s.ownerToken->alive) {
            Stop(s);
        } else if (s.endOfFrameEpoch == endOfFrameEpoch_) {
            Resume(s);
        } else {
            Requeue(e);
            continue;
        }
        if (resets_ != resets) return;
    }
    inEndOfFrame_ = false;
    ++endOfFrameEpoch_;
    Cleanup();
}

// Ended routines stay listed (skipped) until they make up a good part of the list, so a frame
// in which one ends does not walk everything; the queues let go of them first.
void RoutineScheduler::Cleanup() {
    if (ended_ == 0 || ended_ * 4 < states_.size()) return;
    ended_ = 0;
    for (Queue* q : {&frameQueue_, &conditions_, &endOfFrame_}) std::erase_if(q->entries, [](const Entry& e) { return !Current(e); });
    for (auto* heap : {&scaledTimers_, &realTimers_}) {
        std::erase_if(*heap, [](const TimedEntry& t) { return !Current(t.entry); });
        std::make_heap(heap->begin(), heap->end(), Later<TimedEntry, TimedEntry>);
    }
    std::erase_if(states_, [this](const std::shared_ptr<RoutineState>& s) {
        if (!(s->Done() && !s->running && !s->handle)) return false;
        Forget(*s);
        return true;
    });
}

void RoutineScheduler::Forget(const RoutineState& state) {
    const auto it = byOwner_.find(state.owner);
    if (it == byOwner_.end()) return;
    std::erase(it->second, &state);
    if (it->second.empty()) byOwner_.erase(it);
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(
        states_.begin(), states_.end(), [](const auto& s) { return !s->Done(); }));
}

void RoutineScheduler::Reset() {
    ++resets_;
    auto all = std::move(states_);
    states_.clear();
    byOwner_.clear();
    for (Queue* q : {&frameQueue_, &conditions_, &endOfFrame_}) {
        q->entries.clear();
        q->sorted = true;
    }
    scaledTimers_.clear();
    realTimers_.clear();
    ended_ = 0;
    inEndOfFrame_ = false;
    for (auto& s : all) {
        s->stopped = true;
        s->running = false;
        Destroy(*s);
    }
}

// ---- awaitables ----

bool Routine::await_suspend(Handle awaiting) {
    RoutineState* parent = awaiting.promise().state;
    Handle child = Release();
    if (!child) return false;
    auto& scheduler = RoutineScheduler::Instance();
    auto state = scheduler.Start(parent->owner, child, parent);
    if (state->Done()) {
        parent->nestedChild.reset();
        return false;
    }
    scheduler.BeginAwait(awaiting, state);
    return true;
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->Done();
}

bool RoutineHandle::await_suspend(Routine::Handle awaiting) {
    auto s = state_.lock();
    if (!s || s->Done()) return false;
    RoutineScheduler::Instance().BeginAwait(awaiting, s);
    return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    RoutineScheduler::Instance().BeginWait(h, RoutineWait::ScaledTime, Time::timeAsDouble() + seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    RoutineScheduler::Instance().BeginWait(h, RoutineWait::RealTime,
                                           Time::unscaledTimeAsDouble() + seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const { RoutineScheduler::Instance().BeginFrameWait(h); }
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    RoutineScheduler::Instance().BeginWait(h, RoutineWait::EndOfFrame);
}
void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineScheduler::Instance().BeginWait(h, RoutineWait::Until, 0.0, predicate);
}
void WaitWhile::await_suspend(Routine::Handle h) const {
    RoutineScheduler::Instance().BeginWait(h, RoutineWait::While, 0.0, predicate);
}

}  // namespace engine
