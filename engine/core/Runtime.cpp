/*
 * Takes components through their life, from awake, enable and start to the update passes, disable,
 * destroy and quit. A component is registered into the lists, awakened, then started by
 * RunStartPass; RunUpdate and RunLateUpdate call it once it has started. Destruction has two
 * stages: QueueDestroy marks the object dead and ends its routines at once, and
 * ProcessDestroyQueue later runs the hooks, unlists the components and frees them. The counter
 * iterating_ links the two sides, since entries are blanked instead of removed while a pass runs.
 * Component code may create or destroy objects, so loops around it work on snapshots, life tokens
 * or indices.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

namespace engine {
namespace {
// The token is shared, so it can still be read after the object is freed; check it before touching
// `object`.
struct Queued {
    Object* object;
    std::shared_ptr<const LifeToken> token;
};
std::vector<Queued>& DestroyQueue() {
    static std::vector<Queued> q;
    return q;
}
// The names must stand in the order of the Step values, because Failed uses the step's number as
// the index.
const char* StepName(int step) {
    static const char* const names[] = {"Awake",      "OnEnable",  "Start",     "Update",
                                        "LateUpdate", "OnDisable", "OnDestroy", "OnApplicationQuit"};
    return names[step];
}
// A lower order goes first, and equal orders fall back to the sequence: order 0 with sequence 5
// precedes order 0 with sequence 9, and both precede order 10 with sequence 1.
bool ByUpdateOrder(const Component* a, const Component* b) {
    const auto& sa = a->EngineState();
    const auto& sb = b->EngineState();
    return sa.updateOrder != sb.updateOrder ? sa.updateOrder < sb.updateOrder : sa.sequence < sb.sequence;
}
bool ByLateOrder(const Component* a, const Component* b) {
    const auto& sa = a->EngineState();
    const auto& sb = b->EngineState();
    return sa.lateUpdateOrder != sb.lateUpdateOrder ? sa.lateUpdateOrder < sb.lateUpdateOrder
                                                    : sa.sequence < sb.sequence;
}
// The null test has to come first, since the lists can hold entries blanked during a pass.
bool Runnable(const Component* c) { return c && c->IsAlive() && c->enabled() && c->EngineObjectActive(); }
// Goes depth first, a parent before its children, and includes inactive objects; callers that care
// about activity must check it themselves.
void VisitAll(GameObject* o, const std::function<void(GameObject*)>& fn) {
    fn(o);
    for (std::size_t i = 0; i < o->childCount(); ++i) VisitAll(o->GetChild(i), fn);
}
}  // namespace

Runtime& Runtime::Get() {
    static Runtime runtime;
    return runtime;
}

void Runtime::Register(Component* component) {
    // Only the components whose type has a step are listed for its pass. A component made later
    // than the rest with an order no lower than the last one's keeps its list in order as it is.
    const detail::ComponentType* type = component->EngineType();
    // If the last entry has order 10, adding order 0 marks the list for sorting, while another 10
    // with a later sequence does not. A blanked last entry cannot be compared, so it counts as out
    // of order.
    const auto append = [component](std::vector<Component*>& list, bool& dirty, auto&& before) {
        if (!dirty && !list.empty() && (!list.back() || before(component, list.back()))) dirty = true;
        list.push_back(component);
    };
    // Without type information nothing says which steps exist, so the component is listed for both
    // passes.
    if (!type || type->declaresUpdate) append(updateList_, updateDirty_, ByUpdateOrder);
    if (!type || type->declaresLateUpdate) append(lateList_, lateDirty_, ByLateOrder);
    allList_.push_back(component);
    countStale_ = true;
    pendingStart_.push_back(component);
    // The start pass returns early when no condition has changed, so a new component has to be
    // announced.
    NoteStartCondition();
}

// A failure in one component's step ends that step only; the frame goes on. A per-frame step
// (run by RunPass) that keeps failing the same way is logged the first time only, so that one
// broken component does not bury the log under a line a frame.
void Runtime::Call(Component* c, Step step) {
    try {
        switch (step) {
            case Step::Awake: c->Awake(); break;
            case Step::OnEnable: c->OnEnable(); break;
            case Step::Start: c->Start(); break;
            case Step::Update: c->Update(); break;
            case Step::LateUpdate: c->LateUpdate(); break;
            case Step::OnDisable: c->OnDisable(); break;
            case Step::OnDestroy: c->OnDestroy(); break;
            case Step::Quit: c->OnApplicationQuit(); break;
        }
    } catch (const std::exception& e) {
        Failed(c, step, e.what());
        return;
    } catch (...) {
        Failed(c, step, "unknown error");
    }
}

// Only the latest text is remembered per step: failures A, A, B, A in successive frames log three
// lines. Steps other than Update and LateUpdate are logged each time.
void Runtime::Failed(Component* c, Step step, const std::string& failure) {
    auto& st = c->EngineState();
    if (step == Step::Update || step == Step::LateUpdate) {
        std::string& last = step == Step::Update ? st.lastUpdateFailure : st.lastLateUpdateFailure;
        (step == Step::Update ? st.updateFailing : st.lateUpdateFailing) = true;
        if (last == failure) return;
        last = failure;
    }
    Log::Error(SimpleName(typeid(*c)) + "." + StepName(static_cast<int>(step)) + ": " + failure, c);
}

void Runtime::Awaken(Component* c) {
    auto& st = c->EngineState();
    if (st.awakeCalled || !c->IsAlive()) return;
    // Set before the call, so that an Awake which leads back here does not run twice.
    st.awakeCalled = true;
    NoteStartCondition();
    Call(c, Step::Awake);
    // Checked after Awake, which may itself have disabled or destroyed the component.
    if (Runnable(c)) Enable(c);
}

// Forms a pair with Disable through enableCalled, so OnEnable does not repeat without a Disable
// between. Whether the component is enabled and its object active is for the caller to check, as
// Awaken does.
void Runtime::Enable(Component* c) {
    auto& st = c->EngineState();
    if (!st.awakeCalled || st.enableCalled || !c->IsAlive()) return;
    st.enableCalled = true;
    Call(c, Step::OnEnable);
}

// OnDisable runs only to match an earlier OnEnable, but routines are stopped either way. There is
// no test for being alive, because teardown calls this on components already marked dead.
void Runtime::Disable(Component* c) {
    auto& st = c->EngineState();
    if (st.enableCalled) {
        st.enableCalled = false;
        Call(c, Step::OnDisable);
    }
    RoutineScheduler::Instance().StopAll(c);
}

// Collects the whole scene before the first Awake, so the order is by update order across all
// roots, not by hierarchy, and objects made by an Awake do not disturb the walk.
void Runtime::AwakeScene(Scene& scene) {
    std::vector<Component*> all;
    for (GameObject* root : scene.GetRootGameObjects())
        VisitAll(root, [&](GameObject* o) {
            for (const auto& c : o->components())
                if (c->IsBehaviour()) all.push_back(c.get());
        });
    std::stable_sort(all.begin(), all.end(), ByUpdateOrder);
    std::vector<std::pair<Component*, std::shared_ptr<const LifeToken>>> guarded;
    guarded.reserve(all.size());
    // Tokens are taken before any Awake runs, since one component's Awake may destroy another
    // further down the list.
    for (Component* c : all) guarded.emplace_back(c, c->Token());
    for (auto& [c, token] : guarded) {
        if (!token->alive) continue;
        // Components on inactive objects keep awakeCalled unset, so a later Awaken still works for
        // them.
        if (c->gameObject()->activeInHierarchy()) Awaken(c);
    }
}

void Runtime::RunStartPass() {
    // The components still pending wait for their objects to become active or for being
    // enabled; with nothing of that changed since they were last looked at, none is ready.
    if (startsCheckedAt_ == startConditions_) return;
    const auto isReady = [](const Component* c) {
        return c && Runnable(c) && c->EngineState().awakeCalled && !c->EngineState().startCalled;
    };
    // Further rounds let components that a Start created or enabled start in the same pass. The
    // limit of eight ends a chain in which each Start makes another component; what remains stays
    // pending, and startsCheckedAt_ is left alone so the next pass looks again.
    for (int round = 0; round < 8 && !pendingStart_.empty(); ++round) {
        // Mostly none is: then the list stays as it is.
        if (std::none_of(pendingStart_.begin(), pendingStart_.end(), isReady)) {
            startsCheckedAt_ = startConditions_;
            break;
        }
        std::vector<Component*> pending;
        // Takes the list away first: a Start may register components, and those go into the
        // emptied pendingStart_ for the next round.
        pending.swap(pendingStart_);
        std::vector<Component*> ready;
        for (Component* c : pending) {
            if (!c || !c->IsAlive() || c->EngineState().startCalled) continue;
            if (c->EngineState().awakeCalled && Runnable(c))
                ready.push_back(c);
            else
                pendingStart_.push_back(c);  // starts on its first activation
        }
        if (ready.empty()) {
            startsCheckedAt_ = startConditions_;  // (nothing ran since the changes were counted)
            break;
        }
        std::stable_sort(ready.begin(), ready.end(), ByUpdateOrder);
        std::vector<std::shared_ptr<const LifeToken>> tokens;
        tokens.reserve(ready.size());
        for (Component* c : ready) tokens.push_back(c->Token());
        // While this is raised, ProcessDestroyQueue runs hooks but frees nothing.
        ++iterating_;
        for (std::size_t i = 0; i < ready.size(); ++i) {
            Component* c = ready[i];
            if (!tokens[i]->alive || c->EngineState().startCalled) continue;
            // An earlier Start in this round may have disabled this component; it goes back to
            // waiting.
            if (!Runnable(c)) {
                pendingStart_.push_back(c);
                continue;
            }
            // Set before the call, so a Start that throws is not tried again and the component
            // still gets its updates.
            c->EngineState().startCalled = true;
            Call(c, Step::Start);
        }
        --iterating_;
    }
}

void Runtime::SortIfNeeded() {
    // Must precede the sorts: the comparators dereference every entry and would fail on a blanked
    // one.
    if (needsCompact_) Compact();
    if (updateDirty_) {
        std::stable_sort(updateList_.begin(), updateList_.end(), ByUpdateOrder);
        updateDirty_ = false;
    }
    if (lateDirty_) {
        std::stable_sort(lateList_.begin(), lateList_.end(), ByLateOrder);
        lateDirty_ = false;
    }
}

// `list` is the member list itself, which may grow and reallocate during the pass, hence the walk
// by index up to a fixed end. With 5 entries, if the third Update adds two, the list holds 7 but
// the pass still stops after the fifth.
template <bool late>
void Runtime::RunPass(const std::vector<Component*>& list) {
    SortIfNeeded();
    ++iterating_;
    const std::size_t n = list.size();  // components added during the pass wait for their Start
    constexpr std::size_t kAhead = 8;    // components are apart in memory: ask for them early
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(list[i + kAhead]);
        Component* c = list[i];
        if (!Runnable(c) || !c->EngineState().startCalled) continue;
        try {
            if constexpr (late) c->LateUpdate();
            else c->Update();
        } catch (const std::exception& e) {
            Failed(c, late ? Step::LateUpdate : Step::Update, e.what());
            continue;
        } catch (...) {
            Failed(c, late ? Step::LateUpdate : Step::Update, "unknown error");
            continue;
        }
        auto& st = c->EngineState();
        bool& failing = late ? st.lateUpdateFailing : st.updateFailing;
        // A successful step ends the run of failures; with the text cleared, the same failure is
        // logged again if it returns.
        if (failing) {
            failing = false;
            (late ? st.lastLateUpdateFailure : st.lastUpdateFailure).clear();
        }
    }
    --iterating_;
}

void Runtime::RunUpdate() { RunPass<false>(updateList_); }
void Runtime::RunLateUpdate() { RunPass<true>(lateList_); }

// Disabled components and those never awakened get the notice too, as only being alive is tested.
// The tokens cover a quit hook that destroys a component later in the list.
void Runtime::SendQuitNotice() {
    if (needsCompact_) Compact();
    std::vector<Component*> live;
    for (Component* c : allList_)
        if (c && c->IsAlive()) live.push_back(c);
    std::stable_sort(live.begin(), live.end(), ByUpdateOrder);
    std::vector<std::pair<Component*, std::shared_ptr<const LifeToken>>> all;
    for (Component* c : live) all.emplace_back(c, c->Token());
    for (auto& [c, token] : all)
        if (token->alive) Call(c, Step::Quit);
}

void Runtime::QueueDestroy(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // Marking comes first, so Runnable turns false for the whole hierarchy and a running pass
        // skips its components from here on.
        go->EngineMarkDeadRecursive();
        // Routines end with the object, not at the end of the frame.
        VisitAll(go, [](GameObject* o) {
            for (const auto& c : o->components()) RoutineScheduler::Instance().StopAll(c.get());
        });
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying the transform component is not permitted. Destroy the object instead.");
            return;
        }
        c->EngineMarkDead();
        RoutineScheduler::Instance().StopAll(c);
    }
    DestroyQueue().push_back({object, object->Token()});
}

void Runtime::TearDownComponent(Component* c) {
    // Unlist sets this mark once the hooks have run, so an object reached twice, alone and through
    // its parent, gets them once.
    if (c->EngineState().destroyQueued) return;  // already torn down
    Disable(c);
    RoutineScheduler::Instance().StopAll(c);
    if (c->EngineState().awakeCalled) Call(c, Step::OnDestroy);
    Unlist(c);
}

// Works in phases over the whole hierarchy: for components A and B the calls are OnDisable A,
// OnDisable B, OnDestroy A, OnDestroy B. No OnDestroy therefore runs before the last OnDisable,
// and components never awakened get no OnDestroy.
void Runtime::TearDown(GameObject* object) {
    std::vector<Component*> comps;
    VisitAll(object, [&](GameObject* o) {
        for (const auto& c : o->components())
            if (!c->EngineState().destroyQueued) comps.push_back(c.get());
    });
    for (Component* c : comps) Disable(c);
    for (Component* c : comps) {
        RoutineScheduler::Instance().StopAll(c);
        if (c->EngineState().awakeCalled) Call(c, Step::OnDestroy);
    }
    for (Component* c : comps) Unlist(c);
}

// Only marks; the entry leaves the lists in Compact or is blanked in UnlistTornDown.
void Runtime::Unlist(Component* c) {
    c->EngineState().destroyQueued = true;
    needsCompact_ = true;
}

// While a pass runs, entries are only blanked (indices must stay put); otherwise removed.
void Runtime::UnlistTornDown() {
    if (iterating_ == 0) {
        Compact();
        return;
    }
    // Removing entry 1 while a pass stands at index 3 would shift entry 4 into place 3, and the
    // pass would skip it.
    for (auto* list : {&updateList_, &lateList_, &allList_, &pendingStart_})
        for (auto& c : *list)
            if (c && c->EngineState().destroyQueued) c = nullptr;
    needsCompact_ = true;
    countStale_ = true;
}

// Reads the state of each listed component, so it must run before those marked are freed. Removal
// keeps the order, so no sort is needed afterwards.
void Runtime::Compact() {
    auto gone = [](Component* c) { return c == nullptr || c->EngineState().destroyQueued; };
    std::erase_if(updateList_, gone);
    std::erase_if(lateList_, gone);
    std::erase_if(allList_, gone);
    std::erase_if(pendingStart_, gone);
    needsCompact_ = false;
    countStale_ = true;
}

namespace {
// The component must be off the lists by now, or they would keep a dangling pointer.
void Free(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        go->EngineDetach().reset();
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        c->gameObject()->EngineRemoveComponent(c).reset();
    }
}
}  // namespace

void Runtime::ProcessDestroyQueue() {
    auto& queue = DestroyQueue();
    if (queue.empty()) return;
    // Hooks first (they may queue more), then unlist everything, then free.
    std::size_t done = 0;
    while (done < queue.size()) {
        // A copy, not a reference: the hooks may queue more objects and make the vector
        // reallocate.
        Queued q = queue[done++];
        if (q.token->freed) continue;
        if (auto* go = dynamic_cast<GameObject*>(q.object)) TearDown(go);
        else TearDownComponent(static_cast<Component*>(q.object));
    }
    // The entries stay queued; the next call goes through them again, but destroyQueued keeps
    // their hooks from repeating.
    if (iterating_ > 0) {
        // Never free what a running pass may still reach; the next call frees it.
        return;
    }
    Compact();
    // Moved out so that anything queued during the freeing lands in a fresh queue, not in the one
    // being walked.
    auto items = std::move(queue);
    queue.clear();
    // Freeing an earlier entry may have taken this one along, as with a child whose parent was
    // queued too.
    for (auto& q : items)
        if (!q.token->freed) Free(q.object);
}

void Runtime::DestroyNow(Object* object) {
    if (!object || (object->Token()->freed)) return;
    const bool wasAlive = object->IsAlive();
    // An object already dead but still queued skips this and is finished below.
    if (wasAlive) QueueDestroy(object);
    // Run the hooks and free at once.
    auto& queue = DestroyQueue();
    auto it = std::find_if(queue.begin(), queue.end(), [&](const Queued& q) { return q.object == object; });
    // Not queued means nothing to do here: a transform was refused, or the object was marked dead
    // as part of a queued parent.
    if (it == queue.end()) return;
    Queued q = *it;
    // Erased before the hooks, which may change the queue and so invalidate the iterator.
    queue.erase(it);
    if (auto* go = dynamic_cast<GameObject*>(object)) TearDown(go);
    else TearDownComponent(static_cast<Component*>(object));
    UnlistTornDown();
    Free(object);
}

void Runtime::TearDownScene(Scene& scene) {
    // Every root, those destroyed this frame and not yet freed too: clearing the roots frees them.
    std::vector<GameObject*> roots;
    for (const auto& r : scene.EngineRoots()) roots.push_back(r.get());
    // All roots are marked before the first hook runs, so no hook finds another root of this scene
    // still alive.
    for (GameObject* r : roots) r->EngineMarkDeadRecursive();
    for (GameObject* r : roots) TearDown(r);
    // Has to come before the roots are cleared, because unlisting reads the components' state.
    UnlistTornDown();
    scene.EngineRoots().clear();
    scene.EngineSetLoaded(false);
}

std::size_t Runtime::ComponentCount() const {
    // The count is kept between calls and taken again only after something marked it stale.
    if (countStale_) {
        liveCount_ = static_cast<std::size_t>(
            std::count_if(allList_.begin(), allList_.end(), [](Component* c) { return c && c->IsAlive(); }));
        countStale_ = false;
    }
    return liveCount_;
}

// Forgets the components and queued objects without running hooks or freeing anything.
void Runtime::Reset() {
    updateList_.clear();
    lateList_.clear();
    allList_.clear();
    pendingStart_.clear();
    DestroyQueue().clear();
    updateDirty_ = lateDirty_ = needsCompact_ = false;
    countStale_ = true;
    iterating_ = 0;
    NoteStartCondition();
}

void Destroy(Object* object) { Runtime::Get().QueueDestroy(object); }
void DestroyImmediate(Object* object) { Runtime::Get().DestroyNow(object); }

}  // namespace engine
