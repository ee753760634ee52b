#include "engine/core/RoutineScheduler.h"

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

std::shared_ptr<RoutineState> RoutineScheduler::Start(Component* owner, Routine::Handle handle,
                                                      RoutineState* nestedIn) {
    auto state = std::make_shared<RoutineState>();
    state->handle = handle;
    state->owner = owner;
    state->ownerToken = owner->Token();
    state->self = state;
    handle.promise().state = state.get();
    states_.push_back(state);
    byOwner_[owner].push_back(state.get());
    if (nestedIn) nestedIn->nestedChild = state;
    Resume(*state);
    return state;
}

void RoutineScheduler::Resume(RoutineState& state) {
    if (state.Done() || state.running) return;
    state.wait = RoutineWait::None;
    state.running = true;
    state.handle.resume();
    state.running = false;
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
    }
    Settle(state);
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

void RoutineScheduler::BeginWait(Routine::Handle h, RoutineWait kind, double until,
                                 std::function<bool()> predicate) {
    RoutineState* state = h.promise().state;
    state->wait = kind;
    state->until = until;
    state->predicate = std::move(predicate);
    state->waitFrame = Time::frameCount();
    state->endOfFrameEpoch = endOfFrameEpoch_ + (inEndOfFrame_ ? 1 : 0);
}

void RoutineScheduler::BeginAwait(Routine::Handle h, const std::shared_ptr<RoutineState>& awaited) {
    RoutineState* state = h.promise().state;
    state->wait = RoutineWait::Routine;
    state->awaited = awaited;
    state->waitFrame = Time::frameCount();
    awaited->waiters.push_back(state->self);
}

void RoutineScheduler::ResumeFrame() {
    const auto frame = Time::frameCount();
    // Routines started during the pass wait for the next frame: only those listed now are seen.
    const std::size_t listed = states_.size();
    for (std::size_t i = 0; i < listed && i < states_.size(); ++i) {
        const std::shared_ptr<RoutineState> sp = states_[i];
        RoutineState& s = *sp;
        if (s.Done() || s.running) continue;
        if (!s.ownerToken->alive) {
            Stop(s);
            continue;
        }
        if (s.waitFrame >= frame) continue;
        bool ready = false;
        switch (s.wait) {
            case RoutineWait::None:
            case RoutineWait::NextFrame: ready = true; break;
            case RoutineWait::EndOfFrame: break;
            case RoutineWait::ScaledTime: ready = Time::timeAsDouble() >= s.until; break;
            case RoutineWait::RealTime: ready = Time::unscaledTimeAsDouble() >= s.until; break;
            case RoutineWait::Until:
            case RoutineWait::While:
                try {
                    ready = s.predicate() == (s.wait == RoutineWait::Until);
                } catch (const std::exception& e) {
                    Log::Error(std::string("Exception in routine: ") + e.what(), s.owner);
                    Stop(s);
                    continue;
                }
                break;
            case RoutineWait::Routine: ready = s.awaited.expired() || s.awaited.lock()->Done(); break;
        }
        if (ready) Resume(s);
    }
    Cleanup();
}

void RoutineScheduler::ResumeEndOfFrame() {
    inEndOfFrame_ = true;
    const std::size_t listed = states_.size();
    for (std::size_t i = 0; i < listed && i < states_.size(); ++i) {
        const std::shared_ptr<RoutineState> sp = states_[i];
        RoutineState& s = *sp;
        if (s.Done() || s.running || s.wait != RoutineWait::EndOfFrame) continue;
        if (!s.ownerToken->alive) {
            Stop(s);
            continue;
        }
        if (s.endOfFrameEpoch == endOfFrameEpoch_) Resume(s);
    }
    inEndOfFrame_ = false;
    ++endOfFrameEpoch_;
    Cleanup();
}

// Ended routines stay listed (skipped) until they make up a good part of the list, so a frame
// in which one ends does not walk everything.
void RoutineScheduler::Cleanup() {
    if (ended_ == 0 || ended_ * 4 < states_.size()) return;
    ended_ = 0;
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
    auto all = std::move(states_);
    states_.clear();
    byOwner_.clear();
    ended_ = 0;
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
void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineScheduler::Instance().BeginWait(h, RoutineWait::NextFrame);
}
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
