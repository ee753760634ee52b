/*
 * Pins down when the engine calls the hooks of a component and how objects are found and moved in
 * the hierarchy. Recorders write a line such as "a.Awake" into a shared journal for each hook, and
 * the tests compare the journal with the exact order expected. Setting recordFrames to false drops
 * the per-frame update lines, so only the other hooks are left to compare. Objects spawned before
 * the game starts wait for the scene's Awake pass, which Start runs, or the first Step when Start
 * was not called. Afterwards, hooks run inside the call that causes them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessGame.h"
#include "support/Recorder.h"

using engine::GameObject;
using engine::test::HeadlessGame;
using testsupport::Journal;
using testsupport::Recorder;
using Lines = std::vector<std::string>;

namespace {

// Writes its line before throwing, so the journal shows that the step was reached. It does so
// whatever recordFrames says, because the override does not look at it.
class Thrower : public Recorder {
public:
    using Recorder::Recorder;
    void Update() override {
        journal_.Add(label_ + ".Update");
        throw std::runtime_error("boom");
    }
};

// A derived class that declares its own Start: the base's Start must not run.
class DerivedStart : public Recorder {
public:
    using Recorder::Recorder;
    // The base is not called, so a "Start" line from it could only come from the engine running
    // both.
    void Start() override { journal_.Add(label_ + ".DerivedStart"); }
};

class AddsInAwake : public engine::Component {
public:
    // Keeps a reference, so the journal has to outlive the component.
    explicit AddsInAwake(Journal& j) : journal(j) {}
    void Awake() override {
        // The object's component list grows here while the engine is working through it.
        auto& r = gameObject()->AddComponent<Recorder>(journal, "added");
        r.recordFrames = false;
    }
    Journal& journal;
};

}  // namespace

// Awake and OnEnable run as a pair for one component before the next gets its turn. Starts come
// with the first frame, all of them ahead of the first Update, and every Update is done before the
// first LateUpdate.
TEST(Lifecycle, SceneLoadRunsEveryAwakeBeforeAnyStartThenFrameSteps) {
    Journal j;
    HeadlessGame game;
    auto& a = game.Spawn("A");
    auto& b = game.Spawn("B");
    a.AddComponent<Recorder>(j, "a");
    b.AddComponent<Recorder>(j, "b");
    EXPECT_TRUE(j.lines.empty()) << "no step runs while the scene is being built";
    game.Start();
    EXPECT_EQ(j.lines, (Lines{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    j.Clear();
    game.Step();
    EXPECT_EQ(j.lines, (Lines{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

// Once the game runs, Awake and OnEnable have already happened when AddComponent returns, so a
// caller sees an awake component. Start still waits for the next frame.
TEST(Lifecycle, AddComponentOnActiveObjectAwakesInsideTheCall) {
    Journal j;
    HeadlessGame game;
    game.Start();
    auto& o = game.Spawn("O");
    o.AddComponent<Recorder>(j, "r").recordFrames = false;
    EXPECT_EQ(j.lines, (Lines{"r.Awake", "r.OnEnable"}));
    game.Step();
    EXPECT_EQ(j.lines.back(), "r.Start");
}

TEST(Lifecycle, InactiveObjectAwakesAndStartsOnFirstActivation) {
    Journal j;
    HeadlessGame game;
    game.Start();
    auto& o = game.Spawn("O");
    // Deactivated before the component is added; otherwise AddComponent would awake it at once.
    o.SetActive(false);
    o.AddComponent<Recorder>(j, "r").recordFrames = false;
    game.Step(3);
    EXPECT_TRUE(j.lines.empty());
    o.SetActive(true);
    EXPECT_EQ(j.lines, (Lines{"r.Awake", "r.OnEnable"})) << "activation hooks run inside SetActive";
    game.Step();
    EXPECT_EQ(j.lines.back(), "r.Start");
}

// A component held back from its Start after its Awake starts on the frame after what held it
// back is undone, however long it waited: frames with nothing changed in between do not make the
// start pass forget it.
TEST(Lifecycle, AWaitingStartRunsOnceWhatHeldItBackIsUndone) {
    // Both steps get the object, an inactive object to use as parent, and the component, and each
    // case uses just what it needs.
    struct Case {
        const char* name;
        void (*holdBack)(GameObject& o, GameObject& off, engine::Component& c);
        void (*release)(GameObject& o, GameObject& off, engine::Component& c);
    };
    // The last two cases are held back in the same way but released differently: once by moving
    // the object out again, once by activating the parent around it.
    const Case cases[] = {
        {"its object deactivated", [](GameObject& o, GameObject&, engine::Component&) { o.SetActive(false); },
         [](GameObject& o, GameObject&, engine::Component&) { o.SetActive(true); }},
        {"itself disabled", [](GameObject&, GameObject&, engine::Component& c) { c.SetEnabled(false); },
         [](GameObject&, GameObject&, engine::Component& c) { c.SetEnabled(true); }},
        {"moved under an inactive parent",
         [](GameObject& o, GameObject& off, engine::Component&) { o.SetParent(&off); },
         [](GameObject& o, GameObject&, engine::Component&) { o.SetParent(nullptr); }},
        {"its inactive parent", [](GameObject& o, GameObject& off, engine::Component&) { o.SetParent(&off); },
         [](GameObject&, GameObject& off, engine::Component&) { off.SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal j;
        HeadlessGame game;
        game.Start();
        auto& off = game.Spawn("Off");
        off.SetActive(false);
        auto& o = game.Spawn("O");
        // The game is running, so Awake happens inside this call and only the Start is left
        // waiting.
        auto& r = o.AddComponent<Recorder>(j, "r");
        r.recordFrames = false;
        c.holdBack(o, off, r);
        game.Step(3);
        // Counted rather than read from the end of the journal, because holding back and releasing
        // may add OnDisable and OnEnable lines.
        EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "r.Start"), 0);
        c.release(o, off, r);
        game.Step();
        // Exactly one: the wait must neither lose the Start nor run it twice.
        EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "r.Start"), 1);
    }
}

TEST(Lifecycle, SetActiveAndEnabledRunHooksSynchronouslyThroughTheHierarchy) {
    Journal j;
    HeadlessGame game;
    auto& parent = game.Spawn("P");
    auto& child = game.SpawnChild(parent, "C");
    auto& pr = parent.AddComponent<Recorder>(j, "p");
    child.AddComponent<Recorder>(j, "c");
    pr.recordFrames = false;
    child.GetComponent<Recorder>()->recordFrames = false;
    // Started first, so that the changes below act on components that are awake and enabled.
    game.Step();
    j.Clear();

    // Hooks run from the parent down. The child's own flag is untouched, which is how it comes
    // back when the parent does.
    parent.SetActive(false);
    EXPECT_EQ(j.lines, (Lines{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    j.Clear();
    parent.SetActive(true);
    EXPECT_EQ(j.lines, (Lines{"p.OnEnable", "c.OnEnable"}));
    j.Clear();
    pr.SetEnabled(false);
    // A repeated call changes nothing, so no second OnDisable is written. The child stays silent
    // too: disabling a component does not reach below it, unlike deactivating the object.
    pr.SetEnabled(false);
    EXPECT_EQ(j.lines, (Lines{"p.OnDisable"}));
    pr.SetEnabled(true);
    EXPECT_EQ(j.lines, (Lines{"p.OnDisable", "p.OnEnable"}));
}

TEST(Lifecycle, DisabledOrInactiveComponentsGetNoFrameSteps) {
    Journal j;
    HeadlessGame game;
    auto& o = game.Spawn("O");
    auto& r = o.AddComponent<Recorder>(j, "r");
    game.Step();
    j.Clear();
    r.SetEnabled(false);
    // Removes the OnDisable line, so that what is left can only come from the frame.
    j.Clear();
    game.Step();
    EXPECT_TRUE(j.lines.empty());
}

// Destroy marks the whole tree dead at once and leaves hooks and removal to the end of the frame.
// Code that still holds a reference later in the same frame therefore already sees it as gone.
TEST(Lifecycle, DestroyIsDeferredToEndOfFrameButReadsDeadAtOnce) {
    Journal j;
    HeadlessGame game;
    auto& o = game.Spawn("O");
    auto& child = game.SpawnChild(o, "C");
    auto& r = child.AddComponent<Recorder>(j, "c");
    r.recordFrames = false;
    game.Step();
    j.Clear();
    // Both references point below the destroyed object, to show that the mark reaches children and
    // their components.
    engine::Ref<Recorder> ref(&r);
    engine::Ref<GameObject> childRef(&child);
    engine::Destroy(&o);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(ref.Get(), nullptr);
    // Access through a dead reference throws instead of handing out an object about to be removed.
    EXPECT_THROW((void)ref->enabled(), engine::MissingReferenceException);
    EXPECT_TRUE(j.lines.empty()) << "hooks run when the frame ends";
    game.Step();
    EXPECT_EQ(j.lines, (Lines{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(game.scene().rootCount(), 0u);
}

// An object destroyed in the frame its scene goes away is torn down with the scene: its hooks
// run and nothing of it stays listed once its memory is gone.
TEST(Lifecycle, AnObjectDestroyedAsItsSceneGoesIsTornDownWithIt) {
    // Outside the inner block, because the hooks write here while the game is being destroyed.
    Journal j;
    {
        HeadlessGame game;
        auto& gone = game.Spawn("Gone");
        gone.AddComponent<Recorder>(j, "gone").recordFrames = false;
        game.SpawnChild(gone, "Child").AddComponent<Recorder>(j, "child").recordFrames = false;
        game.Spawn("Kept").AddComponent<Recorder>(j, "kept").recordFrames = false;
        game.Step();
        j.Clear();
        // No step follows, so the pending destroy is still open when the block ends.
        engine::Destroy(&gone);
    }
    for (const char* line : {"gone.OnDestroy", "child.OnDestroy", "kept.OnDestroy"})
        EXPECT_NE(std::find(j.lines.begin(), j.lines.end(), line), j.lines.end()) << line;
}

// The live count the profiler shows follows every way a component comes and goes, read between
// the changes (a kept count must not go stale).
TEST(Lifecycle, TheLiveComponentCountFollowsAddsAndEveryKindOfDestroy) {
    Journal j;
    HeadlessGame game;
    game.Step();
    auto& runtime = engine::Runtime::Get();
    // Taken after the first frame, so everything below is measured against this number.
    const std::size_t before = runtime.ComponentCount();
    auto& o = game.Spawn("O");
    auto& r = o.AddComponent<Recorder>(j, "r");
    r.recordFrames = false;
    // The new object's transform is not part of the count; only the recorder adds to it.
    EXPECT_EQ(runtime.ComponentCount(), before + 1);
    auto& parent = game.Spawn("P");
    parent.AddComponent<Recorder>(j, "p").recordFrames = false;
    game.SpawnChild(parent, "C").AddComponent<Recorder>(j, "c").recordFrames = false;
    EXPECT_EQ(runtime.ComponentCount(), before + 3);
    game.Step();
    EXPECT_EQ(runtime.ComponentCount(), before + 3);
    // The count runs from here as before + 2, + 2 after the frame, + 3 with the new recorder, + 1
    // once the parent and its child go, and back to before. A drop both at Destroy and at the end
    // of the frame would show in the check after the Step.
    engine::Destroy(&r);
    EXPECT_EQ(runtime.ComponentCount(), before + 2) << "a destroyed component reads dead at once";
    game.Step();
    EXPECT_EQ(runtime.ComponentCount(), before + 2);
    o.AddComponent<Recorder>(j, "again").recordFrames = false;
    engine::Destroy(&parent);
    EXPECT_EQ(runtime.ComponentCount(), before + 1) << "the object, its child and their components";
    game.Step();
    engine::DestroyImmediate(&o);
    EXPECT_EQ(runtime.ComponentCount(), before);
}

TEST(Lifecycle, DestroyComponentAloneKeepsItsObject) {
    Journal j;
    HeadlessGame game;
    auto& o = game.Spawn("O");
    auto& r = o.AddComponent<Recorder>(j, "r");
    r.recordFrames = false;
    game.Step();
    j.Clear();
    // The lookup misses the component straight away, while its hooks run when the frame ends. The
    // object itself is not touched.
    engine::Destroy(&r);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    game.Step();
    EXPECT_EQ(j.lines, (Lines{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(o.components().size(), 1u) << "only the transform is left";
    EXPECT_TRUE(o.IsAlive());
}

TEST(Lifecycle, ComponentNeverAwakenedGetsNoDestroyHook) {
    Journal j;
    HeadlessGame game;
    game.Start();
    auto& o = game.Spawn("O");
    // Inactive before the component is added, so Awake never runs. OnDestroy pairs with Awake, and
    // without one the other is left out.
    o.SetActive(false);
    o.AddComponent<Recorder>(j, "r");
    engine::DestroyImmediate(&o);
    EXPECT_TRUE(j.lines.empty());
}

// An exception is caught per component: B still gets both its updates in the frames where A
// throws, and A is called again in the next frame.
TEST(Lifecycle, FailureInOneStepDoesNotStopTheOthers) {
    Journal j;
    engine::LogCapture log;
    HeadlessGame game;
    // Silences the LateUpdate inherited from the recorder; the throwing Update writes its line
    // anyway.
    game.Spawn("A").AddComponent<Thrower>(j, "a").recordFrames = false;
    game.Spawn("B").AddComponent<Recorder>(j, "b");
    game.Step(2);
    int aUpdates = 0, bUpdates = 0;
    for (auto& l : j.lines) {
        aUpdates += l == "a.Update";
        bUpdates += l == "b.Update";
    }
    EXPECT_EQ(aUpdates, 2);
    EXPECT_EQ(bUpdates, 2);
    auto errors = log.Lines(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u) << "the same failure in the next frame is not logged again";
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

namespace {
// Fails its per-frame steps with the text it is given; an empty text lets the step run through.
class ScriptedFailure : public engine::Component {
public:
    // Can be changed between frames, so one component can go through a series of different
    // failures.
    std::string update, lateUpdate;
    void Update() override {
        if (!update.empty()) throw std::runtime_error(update);
    }
    void LateUpdate() override {
        if (!lateUpdate.empty()) throw std::runtime_error(lateUpdate);
    }
};
}  // namespace

// A failure is logged when its text differs from the one the same step of the same component gave
// in the frame before. Five frames with two failing components therefore give two lines, not ten.
TEST(Lifecycle, AStepFailingTheSameWayEveryFrameIsLoggedOnce) {
    engine::LogCapture log;
    HeadlessGame game;
    auto& broken = game.Spawn("Broken").AddComponent<ScriptedFailure>();
    auto& other = game.Spawn("Other").AddComponent<ScriptedFailure>();
    broken.lateUpdate = "No UI state found for RoomState";
    other.lateUpdate = "No UI state found for RoomState";
    game.Step(5);
    broken.update = "first";
    // LateUpdate goes on failing in these frames without being logged again, so the two steps are
    // remembered separately.
    game.Step(2);
    broken.update = "second";  // another failure is news
    game.Step(2);
    broken.update.clear();  // a frame that runs through ends the repeat
    game.Step(1);
    // The same text as before the good frame, yet it is logged again, because that frame ended the
    // repeat.
    broken.update = "second";
    game.Step(3);
    const std::vector<std::string> expected = {
        "ScriptedFailure.LateUpdate: No UI state found for RoomState",  // each component once
        "ScriptedFailure.LateUpdate: No UI state found for RoomState",
        "ScriptedFailure.Update: first",
        "ScriptedFailure.Update: second",
        "ScriptedFailure.Update: second",
    };
    EXPECT_EQ(log.Lines(engine::LogType::Error), expected);
}

// The hook list holds a single Start, the most derived one.
TEST(Lifecycle, DerivedStepReplacesTheBaseStep) {
    Journal j;
    HeadlessGame game;
    game.Spawn("A").AddComponent<DerivedStart>(j, "d").recordFrames = false;
    game.Step();
    EXPECT_EQ(j.lines, (Lines{"d.Awake", "d.OnEnable", "d.DerivedStart"}));
}

// Lower numbers run first, and a type without an entry falls between -100 and 50. With one number
// given, it holds for both passes: Last comes after the plain recorder in Update and in
// LateUpdate.
TEST(Lifecycle, ExecutionOrderSetsUpdateAndLateUpdateOrderPerType) {
    Journal j;
    HeadlessGame game;
    class First : public Recorder { using Recorder::Recorder; };
    class Last : public Recorder { using Recorder::Recorder; };
    // First updates before everyone, but its late step runs after everyone.
    engine::ExecutionOrder::Set<First>(-100, 100);
    engine::ExecutionOrder::Set<Last>(50);
    // Spawned in the reverse of the expected update order, so the result cannot come from spawn
    // order.
    game.Spawn("L").AddComponent<Last>(j, "last");
    game.Spawn("N").AddComponent<Recorder>(j, "plain");
    game.Spawn("F").AddComponent<First>(j, "first");
    game.Start();
    EXPECT_EQ(j.lines[0], "first.Awake") << "a scene's Awake pass follows the execution order";
    game.Step();
    // The first frame also ran the Starts; only the second is compared.
    j.Clear();
    game.Step();
    EXPECT_EQ(j.lines, (Lines{"first.Update", "plain.Update", "last.Update", "plain.LateUpdate",
                              "last.LateUpdate", "first.LateUpdate"}));
    // The order is kept per type outside the game, so it would otherwise carry over into later
    // tests.
    engine::ExecutionOrder::Reset();
}

TEST(Lifecycle, ComponentsAddedDuringAwakeJoinInAttachOrder) {
    Journal j;
    HeadlessGame game;
    auto& o = game.Spawn("O");
    o.AddComponent<AddsInAwake>(j);
    game.Start();
    EXPECT_EQ(j.lines, (Lines{"added.Awake", "added.OnEnable"}));
    // The transform, the component that did the adding, and the added one, which therefore sits at
    // index 2.
    ASSERT_EQ(o.components().size(), 3u);
    EXPECT_NE(dynamic_cast<Recorder*>(o.components()[2].get()), nullptr);
}

TEST(Lifecycle, QuitNoticeReachesEveryLiveComponentAndStopsTheLoop) {
    Journal j;
    HeadlessGame game;
    auto& a = game.Spawn("A");
    a.AddComponent<Recorder>(j, "a").recordFrames = false;
    auto& b = game.Spawn("B");
    b.AddComponent<Recorder>(j, "b").recordFrames = false;
    // Deactivated before the scene starts, so this recorder has never been awake. The quit notice
    // reaches it all the same, unlike the destroy hook.
    b.SetActive(false);
    game.Step();
    j.Clear();
    engine::Application::Quit();
    game.Step();
    EXPECT_EQ(j.lines, (Lines{"a.Quit", "b.Quit"}));
    EXPECT_FALSE(game.loop().running());
}

// The tree is Root with the children A and Hidden, and B under A. Hidden gets its component first,
// so a lookup that followed the order of creation would return it ahead of the one on B.
TEST(Hierarchy, LookupsByTypeChildrenParentAndName) {
    Journal j;
    HeadlessGame game;
    class Special : public Recorder { using Recorder::Recorder; };
    auto& root = game.Spawn("Root");
    auto& a = game.SpawnChild(root, "A");
    auto& b = game.SpawnChild(a, "B");
    auto& hidden = game.SpawnChild(root, "Hidden");
    hidden.AddComponent<Special>(j, "hidden");
    hidden.SetActive(false);
    auto& s = b.AddComponent<Special>(j, "s");
    game.Start();

    EXPECT_EQ(b.GetComponent<Recorder>(), &s) << "derived types match the plain lookup";
    EXPECT_EQ(b.GetComponentExact<Recorder>(), nullptr) << "the exact lookup does not";
    EXPECT_EQ(root.GetComponentInChildren<Special>(), &s);
    // Inactive objects are left out unless the argument asks for them.
    EXPECT_EQ(root.GetComponentsInChildren<Special>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Special>(true).size(), 2u);
    // The search upwards begins at the object itself, so B finds its own transform and not that of
    // A.
    EXPECT_EQ(b.GetComponentInParent<engine::Transform>(), b.transform());
    // A slash goes down one level in the hierarchy.
    EXPECT_EQ(root.FindChild("A/B"), &b);
    EXPECT_EQ(root.FindChild("Hidden"), &hidden) << "finding a child by name includes inactive ones";
    EXPECT_EQ(root.FindChild("A/C"), nullptr);
    EXPECT_EQ(GameObject::Find("B"), &b);
    // The global search by name skips inactive objects, unlike FindChild.
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    auto all = GameObject::FindObjectsOfType<Special>(true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &s) << "depth first in child order: A/B comes before Hidden";
}

namespace {
// An interface that sits at a different place in each component that has it.
struct Named {
    virtual ~Named() = default;
    virtual std::string Said() const = 0;
};
// Only takes up room, so that Named lies further into NamedLater than into NamedFirst. A lookup
// that reused the offset of the other type would hand out a pointer into the wrong part of the
// object.
struct Padding {
    virtual ~Padding() = default;
    double filler[3] = {};
};
class NamedFirst : public engine::Component, public Named {
public:
    std::string Said() const override { return "first " + gameObject()->name(); }
};
class NamedLater : public engine::Component, public Padding, public Named {
public:
    std::string Said() const override { return "later " + gameObject()->name(); }
};
// Has no Named base, for the lookups that must find nothing.
class Unnamed : public engine::Component {};
}  // namespace

// Lookups remember per concrete type where a base sits; asked again and again, across types
// that place the base differently, each answer is the right object or none.
TEST(Hierarchy, LookupsByInterfaceFindTheRightBaseEveryTime) {
    HeadlessGame game;
    auto& one = game.Spawn("One");
    one.AddComponent<Unnamed>();
    one.AddComponent<NamedLater>();
    auto& two = game.Spawn("Two");
    two.AddComponent<NamedFirst>();
    auto& three = game.Spawn("Three");
    three.AddComponent<Unnamed>();
    game.Start();
    // The first round asks for each type afresh, the later ones can use what was remembered. The
    // question moves between objects of different types, so an answer kept for the wrong type
    // would show.
    for (int round = 0; round < 3; ++round) {
        ASSERT_NE(one.GetComponent<Named>(), nullptr);
        EXPECT_EQ(one.GetComponent<Named>()->Said(), "later One");
        ASSERT_NE(two.GetComponent<Named>(), nullptr);
        EXPECT_EQ(two.GetComponent<Named>()->Said(), "first Two");
        // Finding nothing has to stay the answer too.
        EXPECT_EQ(three.GetComponent<Named>(), nullptr);
        // The static cast gives the address the language itself uses for that base.
        EXPECT_EQ(one.GetComponent<Padding>(), static_cast<Padding*>(one.GetComponent<NamedLater>()));
        EXPECT_EQ(two.GetComponent<NamedLater>(), nullptr);
        EXPECT_EQ(one.GetComponents<engine::Component>().size(), 3u) << "the transform and both components";
    }
}

// Setting a parent keeps the world position by default, so the local one is recomputed: 12 - 10 =
// 2.
TEST(Hierarchy, ReparentingKeepsWorldPositionAndRejectsCycles) {
    HeadlessGame game;
    auto& p = game.Spawn("P");
    auto& c = game.Spawn("C");
    p.transform()->SetPosition({10, 0, 0});
    c.transform()->SetPosition({12, 1, 0});
    c.transform()->SetParent(p.transform());
    EXPECT_FLOAT_EQ(c.transform()->localPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(c.transform()->position().x, 12.0f);
    EXPECT_EQ(game.scene().rootCount(), 1u);
    // C is already below P, so this would close a loop in the tree.
    EXPECT_THROW(p.SetParent(&c), std::invalid_argument);
    // With false the local position is kept instead. Its 2 now counts from the world's origin, so
    // the object jumps from 12 to 2.
    c.transform()->SetParent(nullptr, false);
    EXPECT_FLOAT_EQ(c.transform()->position().x, 2.0f);
}

// Moving an object can change whether it is active in the hierarchy even though its own flag stays
// the same. The hook runs inside SetParent, with no frame in between.
TEST(Hierarchy, MovingUnderAnInactiveParentDisables) {
    Journal j;
    HeadlessGame game;
    auto& off = game.Spawn("Off");
    off.SetActive(false);
    auto& o = game.Spawn("O");
    o.AddComponent<Recorder>(j, "r").recordFrames = false;
    game.Step();
    j.Clear();
    o.SetParent(&off);
    EXPECT_EQ(j.lines, (Lines{"r.OnDisable"}));
}
