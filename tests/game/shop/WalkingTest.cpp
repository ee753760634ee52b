/*
 * Tests how shop visitors find their way, walk it and are drawn while they do so. The route tests
 * build small graphs by hand around a CustomerManager that is not started, call SetUpWaypoints
 * themselves, and then read the routes or the error it throws. The walking tests run an opened
 * shop instead: they send visitors in, step frames until a place or routine is reached, and read
 * the state of visitor, figure and managers. The last test checks frame lists by themselves first
 * and then through a scene start.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ShopFloorFixture.h"
#include "game/shop/RushHourManager.h"
#include "game/shop/CustomerAnimation.h"
#include "game/shop/CustomerElements.h"
#include "game/shop/CustomerCollider.h"
#include "game/shop/NpcSpeechBubbleHandler.h"
#include "engine/render/ParticleSystem.h"

using Category = Types::WaypointCategory;
using Anim = CustomerAnimation::AnimationType;
using engine::GameObject;

namespace {

// A walking graph of named spots with directed links, for a customer manager that is not started.
struct Graph {
    // Must stay the first member: members are built in the order they are declared, and the next
    // one spawns its object in this game.
    engine::test::HeadlessGame game;
    CustomerManager* customers = &game.Spawn("Customers").AddComponent<CustomerManager>();
    // Holds the same shared waypoints as the manager's storeWaypoints, so a change made through a
    // name here is seen by SetUpWaypoints.
    std::map<std::string, std::shared_ptr<Types::Waypoint>> spots;

    // The spawned object carries the spot's name, which is how Route can turn steps back into
    // names. Names must be unique: a second Add with the same name replaces the map entry but
    // leaves both waypoints with the manager.
    std::shared_ptr<Types::Waypoint> Add(const std::string& name, Category category = Category::None, int queueOrder = 0) {
        auto w = std::make_shared<Types::Waypoint>();
        w->transform = game.Spawn(name).transform();
        w->category = category;
        w->queueOrder = queueOrder;
        customers->storeWaypoints.push_back(w);
        return spots[name] = w;
    }
    // Adds links in one direction, in the order given, and that order decides ties between equally
    // short routes. Both ends must have been added before, as at() throws std::out_of_range for an
    // unknown name.
    void Link(const std::string& from, std::vector<std::string> to) {
        for (const auto& t : to) spots.at(from)->adjacentTransforms.push_back(spots.at(t)->transform);
    }
    // The shop's three required spots, linked both ways to the first spot added.
    void AddRequired(const std::string& hub) {
        // The first entry spells out std::pair so that the list's element type can be deduced; the
        // other two are converted to it.
        for (auto [name, category] : {std::pair{"Door", Category::EntryExit}, {"Bell", Category::DoorBell}, {"Till", Category::Checkout}}) {
            Add(name, category);
            Link(name, {hub});
            // Appended behind the links the hub already has, so calling this last keeps the hub's
            // own neighbours first in a tie.
            Link(hub, {name});
        }
    }
    // Lists the names from start to goal with both ends included, so a route from a spot to itself
    // gives one name. The tests call it after SetUpWaypoints has accepted the graph.
    std::vector<std::string> Route(const std::string& from, const std::string& to) {
        std::vector<std::string> names;
        for (const auto* step : spots.at(from)->GetShortestPath(*spots.at(to))->steps) names.push_back(step->transform->gameObject()->name());
        return names;
    }
};

// Opens the shop after the base set-up, so a test body can let visitors in at once.
struct WalkFixture : ShopFloorFixture {
    void SetUp() override {
        ShopFloorFixture::SetUp();
        Open();
    }
    // Goes through the visitor's figure, so it may be used just while that figure exists; a
    // visitor who has left by the exit has none.
    CustomerAnimation* AnimationOf(const CustomerManager::CustomerRef& c) { return c->Model()->GetComponent<CustomerAnimation>(); }
};

}  // namespace

TEST(WaypointRoutes, EachRouteHasTheFewestStepsAndTheEarlierNeighbourWinsATie) {
    // From A, F is three steps away through B and E or through C and D.
    for (const auto& [first, second, through] : {std::tuple{"B", "C", "E"}, std::tuple{"C", "B", "D"}}) {
        // A new graph for each pass, since links are appended and those of the first pass would
        // otherwise still lead the list.
        Graph g;
        for (const char* n : {"A", "B", "C", "D", "E", "F"}) g.Add(n);
        // The one link list that differs between the passes. With B first the route is A, B, E, F;
        // with C first it is A, C, D, F.
        g.Link("A", {first, second});
        g.Link("B", {"E", "A"});
        g.Link("C", {"D", "A"});
        g.Link("D", {"F", "C"});
        g.Link("E", {"F", "B"});
        g.Link("F", {"D", "E"});
        g.AddRequired("A");
        g.customers->SetUpWaypoints();
        EXPECT_EQ(g.Route("A", "F"), (std::vector<std::string>{"A", first, through, "F"}));
        EXPECT_EQ(g.Route("A", "A"), std::vector<std::string>{"A"}) << "a route to where one stands has one step";
        // F lists D before E in both passes, so the way back runs through D and C whichever
        // neighbour A prefers. F, E, B, A, Door would be just as long.
        EXPECT_EQ(g.Route("F", "Door"), (std::vector<std::string>{"F", "D", "C", "A", "Door"}));
        EXPECT_TRUE(g.spots.at("F")->Seen(*g.spots.at("A")));
        // Six lettered spots and the three required ones make nine routes, the one from A to
        // itself among them.
        EXPECT_EQ(g.spots.at("A")->Paths().size(), g.customers->storeWaypoints.size()) << "one route to every spot";
    }
}

// The route search would never end on a spot it cannot reach: the graph is checked first, and the
// error names the spot.
TEST(WaypointRoutes, AGraphThatBreaksItsRulesIsRefusedNamingTheWaypoint) {
    // Each build breaks one rule, and the error is a part of the message, searched for inside the
    // whole text. The lambdas capture nothing, which is what lets them convert to plain function
    // pointers.
    struct Case {
        const char* what;
        void (*build)(Graph&);
        const char* error;
    } const cases[] = {
        {"one-way link", [](Graph& g) { g.Add("A"); g.Add("Lost"); g.AddRequired("A"); g.Link("Lost", {"A"}); },
         "Waypoint 'Lost' cannot be reached from waypoint 'A'"},
        {"unknown neighbour",
         [](Graph& g) {
             g.Add("A");
             g.AddRequired("A");
             // Pushed by hand because Link looks its targets up by name and would throw for an
             // object that was never added as a waypoint.
             g.spots.at("A")->adjacentTransforms.push_back(g.game.Spawn("Elsewhere").transform());
         },
         "Waypoint 'A' lists a neighbour that is not a waypoint"},
        {"no checkout", [](Graph& g) { g.Add("A", Category::EntryExit); g.Add("B", Category::DoorBell); g.Link("A", {"B"}); g.Link("B", {"A"}); },
         "no waypoint of category Checkout"},
        {"queue gap",
         [](Graph& g) { g.Add("A"); g.AddRequired("A"); g.Add("Q2", Category::QueuePoint, 2); g.Link("A", {"Q2"}); g.Link("Q2", {"A"}); },
         "place 1 is missing"},
        {"no set-release spot",
         [](Graph& g) {
             g.Add("A");
             g.AddRequired("A");
             // Cleared on all four spots. The graphs of the route test never touch this flag and
             // are accepted, so a new waypoint starts out suitable.
             for (auto& [name, w] : g.spots) w->suitableForSetRelease = false;
         },
         "no waypoint suitable for set releases"},
        {"empty", [](Graph&) {}, "The shop floor has no waypoints"},
    };
    for (const auto& c : cases) {
        Graph g;
        // Built outside the try block, so a mistake in building the graph fails the test instead
        // of passing for the expected refusal.
        c.build(g);
        try {
            // Has to throw a std::logic_error or a type derived from it; another exception type
            // leaves the test body and fails it.
            g.customers->SetUpWaypoints();
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST_F(WalkFixture, VisitorsWalkAtTheirSpeedArriveWithinATenthAndRushHourMakesThemFaster) {
    // Entrance to checkout: four units.
    auto first = Enter(Types::CustomerBehaviour::TalkToPlayer);
    // Four units at 1.8 units a second take 2.22 s. Arrival counts from up to 0.1 units away,
    // which can save about 0.056 s, so the tolerance of 0.08 s covers it.
    const float normal = StepUntil([&] { return At(first, "Checkout"); });
    EXPECT_NEAR(normal, 4.0f / 1.8f, 0.08f);
    EXPECT_LT(engine::Vector3::Distance(first->Model()->transform()->position(), Spot("Checkout")->transform->position()), 0.1f);
    EXPECT_EQ(first->Routine(), Types::CustomerRoutine::WaitingToBeServed);
    EXPECT_TRUE(first->inQueue);
    // Serving the first visitor sends it off, so the second one can walk the same stretch to the
    // checkout and the two times can be compared.
    customers->CustomerHasBeenServed(first);

    auto* rush = root->GetComponentInChildren<RushHourManager>();
    // Set by hand, so the speed-up is tested without a rush hour having to come about.
    rush->rushHourEffectsActive = true;
    auto second = Enter(Types::CustomerBehaviour::TalkToPlayer);
    const float rushed = StepUntil([&] { return At(second, "Checkout"); });
    // The ratio of the times equals the ratio of the speeds: 1.8 times 1.4 is 2.52, four units
    // then take 1.59 s, and 2.22 / 1.59 is 1.4.
    EXPECT_NEAR(normal / rushed, 1.4f, 0.05f) << "2.52 units a second";
    rush->rushHourEffectsActive = false;
}

TEST_F(WalkFixture, ABonusVisitorShowsItsMarkFromTheBellAndTheLastOneOutLetsTheShopClose) {
    auto bonus = Enter(Types::CustomerBehaviour::TalkToPlayer, true);
    GameObject* mark = bonus->Elements()->reputationIndicator.Get();
    // Ten frames are 0.1 s, or about 0.18 units of walking, so the visitor has hardly left the
    // entrance.
    game.Step(10);
    EXPECT_FALSE(mark->activeSelf());
    StepUntil([&] { return At(bonus, "Bell"); });
    EXPECT_TRUE(mark->activeSelf()) << "shown at the bell";

    StepUntil([&] { return At(bonus, "Checkout"); });
    // Puts the shop's clock at its end before the visitor is sent away, so closing waits for
    // nothing but the last visitor to leave.
    turns->shopTimer = turns->shopOpenTimeMax;
    turns->pauseTimeForStates = false;
    customers->CustomerHasBeenServed(bonus);
    EXPECT_EQ(GoalName(bonus), "Entrance");
    StepUntil([&] { return customers->customersInStore.empty(); });
    // The test's own handle still reaches the visitor after it has left the manager's list, which
    // is what allows this look at its figure.
    EXPECT_FALSE(bonus->Model()) << "its figure goes at the exit";
    EXPECT_EQ(turns->turnState, GameTurnManager::TurnState::Evening) << "the closing check ran";
}

TEST_F(WalkFixture, AVisitorWhoseStepFailsIsSkippedAndTheOthersGoOn) {
    auto broken = Enter(Types::CustomerBehaviour::TalkToPlayer);
    auto fine = Enter(Types::CustomerBehaviour::TalkToPlayer);
    // Takes the figure away at once while the visitor stays in the list, so the next frame meets a
    // visitor without a figure.
    engine::DestroyImmediate(broken->Model());
    // Has to be announced before the stepping, because the error is logged while the frames run.
    loggedErrors.Allow("is skipped this frame: its figure is gone");
    StepUntil([&] { return fine->inQueue; });
    EXPECT_TRUE(fine->inQueue);
    // Skipping is not removing: the visitor without a figure still counts as being in the store.
    EXPECT_EQ(customers->customersInStore.size(), 2u);
}

TEST_F(WalkFixture, ASetReleaseWandererPausesFiveToTenSecondsAtEachSpot) {
    auto guest = customers->CreateWalkingNpcInStoreForParty(cast->GetGeneratedNpc(), Spot("Hub"));
    EXPECT_EQ(guest->GetGoal()->goalType, Types::WaypointGoalType::SetReleaseWalkaround);
    EXPECT_TRUE(guest->GetGoal()->GoalPosition()->suitableForSetRelease);
    EXPECT_FALSE(At(guest, GoalName(guest))) << "somewhere other than where it came in";
    StepUntil([&] { return guest->Routine() == Types::CustomerRoutine::SetReleaseWaiting; });
    EXPECT_GE(guest->routineTimerMax, 5.0f);
    EXPECT_LE(guest->routineTimerMax, 10.0f);
    // The limit of 12 s lies above the longest pause of 10 s, so the wait can end by itself.
    const float waited = StepUntil([&] { return guest->Routine() != Types::CustomerRoutine::SetReleaseWaiting; }, 12.0f);
    // The length is read after the pause is over, so this also relies on the change of routine
    // leaving routineTimerMax as it was.
    EXPECT_NEAR(waited, guest->routineTimerMax, 0.05f) << "then on to another";
}

// ---- the figure ----

TEST_F(WalkFixture, AFigureFacesTheWayItWalksAndIdlesAsItsGoalSays) {
    auto c = Enter(Types::CustomerBehaviour::TalkToPlayer);
    auto* animation = AnimationOf(c);
    GameObject* sprite = animation->sprite.Get();
    GameObject* shadow = animation->shadowSprite.Get();
    EXPECT_EQ(animation->CurrentState().type, Anim::WalkingForward) << "toward smaller z: toward the camera";
    StepUntil([&] { return At(c, "Checkout"); });
    EXPECT_EQ(animation->CurrentState().type, Anim::IdleForward);
    // Sent to a queue place on the right, then back left: mirrored only toward smaller x.
    c->SetRoutine(Types::CustomerRoutine::Walking);
    // The facing is checked with no frame in between, so the turn has to happen inside this call
    // and not in a later update.
    customers->UpdateCustomerWaypoint(*c, Spot("Queue1"), Types::WaypointGoalType::SetReleaseWalkaround);
    EXPECT_NEAR(sprite->transform()->localEulerAngles().y, 0.0f, 0.01f);
    StepUntil([&] { return At(c, "Queue1"); });
    c->SetRoutine(Types::CustomerRoutine::Walking);
    customers->UpdateCustomerWaypoint(*c, Spot("Checkout"), Types::WaypointGoalType::SetReleaseWalkaround);
    EXPECT_NEAR(sprite->transform()->localEulerAngles().y, 180.0f, 0.01f);
    // The shadow has an angle of its own: where the sprite turns by 180 degrees, the shadow stands
    // at 90.
    EXPECT_NEAR(shadow->transform()->localEulerAngles().y, 90.0f, 0.01f);
    EXPECT_EQ(animation->CurrentState().type, Anim::WalkingForward) << "at the same z the walk stays as it was";
}

TEST_F(WalkFixture, FramesTurnEveryIntervalStandStillWhileTheClockIsPausedAndRunFasterEachRushFrame) {
    auto c = Enter(Types::CustomerBehaviour::TalkToPlayer);
    StepUntil([&] { return At(c, "Checkout"); });
    auto* animation = AnimationOf(c);
    animation->timeToChangeFrame = 0.15f;
    // Counts the frames until the shown frame changes. The timer starts at zero so a whole
    // interval is measured, and the limit of 100 makes a figure that never turns return a wrong
    // count instead of looping for ever.
    const auto framesToTurn = [&] {
        animation->frameTimer = 0.0f;
        const int before = animation->currentFrame;
        int n = 0;
        while (animation->currentFrame == before && n < 100) {
            game.Step();
            ++n;
        }
        return n;
    };
    // A game frame lasts 0.01 s. The timer must pass the interval and not just reach it, so 15
    // frames are not enough.
    EXPECT_EQ(framesToTurn(), 16) << "0.16 s > 0.15 s";
    auto* rush = root->GetComponentInChildren<RushHourManager>();
    rush->rushHourEffectsActive = true;
    // Times 1.5 after each frame's time is added: 0.015, 0.0375, 0.071, 0.122, 0.198.
    EXPECT_EQ(framesToTurn(), 5);
    // The figure ran through five rushed frames, yet it may stand in the list once.
    ASSERT_EQ(rush->rushedCustomers.size(), 1u) << "registered once";
    EXPECT_TRUE(rush->rushedCustomers[0].Is(animation));
    EXPECT_FALSE(c->Elements()->footDust.Get()->isPlaying()) << "dust only on walks";
    // The visitor is still standing at the checkout: the dust follows the animation that is set,
    // not real movement.
    animation->SetAnimation(Anim::WalkingForward);
    EXPECT_TRUE(c->Elements()->footDust.Get()->isPlaying());
    rush->rushHourEffectsActive = false;
    game.Step();
    EXPECT_TRUE(rush->rushedCustomers.empty());

    turns->pauseTimeForStates = true;
    const int frame = animation->currentFrame;
    // A hundred frames would turn the figure about six times at the normal rate of one turn in 16
    // frames.
    game.StepSeconds(1.0f);
    EXPECT_EQ(animation->currentFrame, frame) << "a screen stops the shop clock: the frame stays";
    turns->pauseTimeForStates = false;
}

TEST_F(WalkFixture, ANewAnimationRestartsAWalkAtItsSecondFrameAndAnIdleAtItsFirst) {
    auto c = Enter(Types::CustomerBehaviour::TalkToPlayer);
    auto* animation = AnimationOf(c);
    CastRecords::AnimationStateParent look = testsupport::TestLook(0.3f);
    // Gives the two animations different lengths, so that an index valid for the idle, 2, lies
    // past the end of the walk with its frames 0 and 1.
    for (auto& s : look.animationStates) {
        if (s.type == Anim::WalkingForward) s.frames.resize(2);
        if (s.type == Anim::IdleForward) s.frames.push_back(s.frames.front());  // three frames
    }
    animation->SetAnimationStates(look, 1.0f);
    animation->SetAnimation(Anim::IdleForward);
    // The last of the three idle frames. Carried over to the walk it would be out of range, so the
    // switch has to choose a new index.
    animation->currentFrame = 2;
    animation->SetAnimation(Anim::WalkingForward);
    EXPECT_EQ(animation->currentFrame, 1);
    // Any index other than 0 would do here; it shows that the next animation starts afresh and
    // does not keep the old value.
    animation->currentFrame = 3;
    animation->SetAnimation(Anim::Slimed);
    EXPECT_EQ(animation->currentFrame, 0);
}

TEST_F(WalkFixture, TheTextBubbleStaysFourSecondsFromItsLastShowing) {
    auto c = Enter();
    NpcSpeechBubbleHandler* bubble = c->Elements()->tooExpensive.Get();
    auto& panel = game.Spawn("Bubble");
    bubble->bubble = &panel;
    bubble->DisplayText("Hm", false);
    game.StepSeconds(3.0f);
    bubble->DisplayText("Hm", false);
    // The bubble has now been up for 6.5 s in all but for 3.5 s since the second showing, so it is
    // still there if that showing restarted the time. The next 0.6 s bring it to 4.1 s, past the
    // limit.
    game.StepSeconds(3.5f);
    EXPECT_TRUE(panel.activeSelf());
    game.StepSeconds(0.6f);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(WalkFixture, TheHighlightRingShowsOnlyForAController) {
    auto c = Enter(Types::CustomerBehaviour::TalkToPlayer);
    StepUntil([&] { return c->inQueue; });
    game.Step();  // the click target starts
    GameObject* target = c->Elements()->colliders.front().Get();
    auto* collider = target->GetComponent<CustomerCollider>();
    GameObject* ring = collider->highlightRing.Get();
    collider->HandleFocusStart();
    EXPECT_FALSE(ring->activeSelf()) << "not with the mouse";
    // Focus is started again after this change, since the ring is decided when focus begins.
    root->GetComponent<ControllerManager>()->controllerActive = true;
    collider->HandleFocusStart();
    EXPECT_TRUE(ring->activeSelf());
    collider->HandleFocusEnd();
    EXPECT_FALSE(ring->activeSelf());
}

// A look without frames for one of the figure's animations would send the figure past the end of
// a list: the roster refuses it when the scene starts, naming the look and the animation.
TEST(FigureFrames, ALookWithoutFramesForAnAnimationIsRefusedAtSceneStart) {
    // The spoil functions reach into the look by position. They rely on the order TestLook gives:
    // WalkingBackward at 1, IdleForward at 2 and Slimed last.
    struct Case {
        const char* what;
        void (*spoil)(CastRecords::AnimationStateParent&);
        const char* error;  // empty: accepted
    } const cases[] = {
        {"every animation", [](CastRecords::AnimationStateParent&) {}, ""},
        {"no slimed frames", [](CastRecords::AnimationStateParent& l) { l.animationStates.pop_back(); }, "no frames for Slimed"},
        {"a one-frame walk", [](CastRecords::AnimationStateParent& l) { l.animationStates[1].frames.resize(1); },
         "no frames for WalkingBackward (a walk needs at least two)"},
        {"an empty idle", [](CastRecords::AnimationStateParent& l) { l.animationStates[2].frames.clear(); }, "no frames for IdleForward"},
    };
    for (const auto& c : cases) {
        // A new look for each case, so one case's damage does not reach the next.
        auto look = testsupport::TestLook(0.2f);
        c.spoil(look);
        // Tests the first character: an empty text marks the case that has to be accepted.
        if (!*c.error) {
            EXPECT_NO_THROW(CustomerAnimation::CheckAnimationStates(look.animationStates, "a look")) << c.what;
            continue;
        }
        try {
            CustomerAnimation::CheckAnimationStates(look.animationStates, "a look");
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }

    // Created before the game, so it is there while the scene starts and outlives the game at the
    // end of the test.
    testsupport::LoggedErrorCheck loggedErrors;
    loggedErrors.Allow("NPCUtility.Awake: The figure animations of look 1 of the roster's female looks have no frames for Slimed");
    engine::test::HeadlessGame game;
    auto& cast = game.Spawn("Cast").AddComponent<NPCUtility>();
    cast.genericNpcAnimationsFemale = {std::make_shared<CastRecords::AnimationStateParent>(testsupport::TestLook(0.1f)),
                                       std::make_shared<CastRecords::AnimationStateParent>(testsupport::TestLook(0.2f))};
    // The list holds shared pointers, so the second look can be spoiled in place. It has index 1,
    // the number the error text gives.
    cast.genericNpcAnimationsFemale[1]->animationStates.pop_back();
    // The refusal surfaces as a logged error and not as an exception, so Start returns and the
    // roster can be examined.
    game.Start();
    // The first look is sound, but one bad look keeps the whole roster from being filled.
    EXPECT_TRUE(cast.genericNpcAnimationsFemaleToSelectFrom.empty()) << "the roster did not start";
    loggedErrors.Verify();
}
