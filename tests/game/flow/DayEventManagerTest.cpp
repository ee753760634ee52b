/*
 * Checks how DayEventManager plans a day's events and fires them. Planning draws hours from
 * RandomUtility and appends events to a schedule; a poll every few frames compares that schedule
 * with the clock, handles what is due and removes it. The fixture swaps in a recording subclass,
 * holds the clock still and forces the random seed, so tests can place events and hours by hand
 * and predict draws. Because the generator is shared, the number and order of draws matter as much
 * as their values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/HeadlessGame.h"
#include "game/cards/CardBinderManager.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/cards/MailManager.h"
#include "game/core/EnvironmentUtility.h"
#include "game/events/FailStateManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/shop/RushHourManager.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/flow/ScriptedEventManager.h"
#include "game/events/BountyBoard.h"
#include "game/events/PhoneManager.h"
#include "game/flow/ClockAnimator.h"
#include "game/flow/DayEventManager.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/GameTurnManager.h"
#include "support/ShopManagerSetup.h"
#include "game/core/WeekManager.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/room/DecorationManager.h"
#include "game/room/RodedoveManager.h"
#include "game/shop/BargainBinManager.h"
#include "game/shop/CustomerManager.h"
#include "support/LoggedErrors.h"

using ET = DayEventManager::DayEventType;

namespace {
// One fixed seed makes draws repeatable, so a test can replay the sequence and compare it with the
// manager's choices.
constexpr std::int32_t kSeed = 4242;

// Notes the handled events in handling order; the types without a handler go to the real one.
class RecordingDayEventManager : public DayEventManager {
public:
    std::vector<ET> handled;

protected:
    void TriggerEvent(ET type) override {
        // Other types skip the base handler, so firing them has no effect on the shop. For this
        // one the base call throws, and the line that records it is not reached.
        if (type == ET::RodedoveGrape) DayEventManager::TriggerEvent(type);
        handled.push_back(type);
    }
};

// Counts how often its object is shown and hidden.
class ActivationCount : public engine::Component {
public:
    int enabled = 0;
    int disabled = 0;
    void OnEnable() override { ++enabled; }
    void OnDisable() override { ++disabled; }
};

// The float draws the forced seed gives, from the start of its sequence.
std::vector<float> Draws(int n, float min, float max) {
    RandomUtility::ResetForTests(true, kSeed);
    std::vector<float> out;
    for (int i = 0; i < n; ++i) out.push_back(RandomUtility::Range(min, max));
    // Rewinds the generator after the preview, so the code under test receives the same numbers
    // that are returned here.
    RandomUtility::ResetForTests(true, kSeed);
    return out;
}

// Builds the managers a day's plan needs around a recording event manager. After SetUp the shop is
// open in Gameplay and the clock rests at the day's start, so an event fires only if its hour has
// been reached and a poll runs.
struct DayEventFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;  // first: it sees every line the test logs
    engine::test::HeadlessGame game;
    GameTurnManager* turns = nullptr;
    ClockAnimator* clock = nullptr;
    WeekManager* week = nullptr;
    RecordingDayEventManager* events = nullptr;
    BargainBinManager* bin = nullptr;

    void SetUp() override {
        ManagerUtility::staticManagers.clear();
        RandomUtility::ResetForTests(true, kSeed);
        auto& root = game.Spawn("Managers");
        game.SpawnChild(root, "Registry").AddComponent<ManagerUtility>();
        auto& day = game.SpawnChild(root, "Day");
        clock = &day.AddComponent<ClockAnimator>();
        turns = &day.AddComponent<GameTurnManager>();
        week = &day.AddComponent<WeekManager>();
        // A full week is needed because plans look up the turn's weekday. The last flag is true
        // for index 3 alone.
        for (int i = 0; i < 7; ++i)
            week->days.push_back({"Day" + std::to_string(i), "", WeekManager::DayTraffic::Low, false, i == 3});
        week->months.push_back({"Month", "", 0.0f});
        events = &game.SpawnChild(root, "Events").AddComponent<RecordingDayEventManager>();
        game.SpawnChild(root, "ScriptedEvents").AddComponent<ScriptedEventManager>();
        game.SpawnChild(root, "Customers").AddComponent<CustomerManager>();
        // The event manager's references to the phone and the bird are set by hand, before Start.
        events->phoneManager = engine::Ref<PhoneManager>(&game.SpawnChild(root, "Phone").AddComponent<PhoneManager>());
        events->rodedoveManager =
            engine::Ref<RodedoveManager>(&game.SpawnChild(root, "Bird").AddComponent<RodedoveManager>());
        bin = &game.SpawnChild(root, "BargainBin").AddComponent<BargainBinManager>();
        // The rest of the shop's managers, which the day's plan asks.
        testsupport::AddShopManagers(root);
        game.Start();
        // The day is reset after Start, and the open shop set afterwards is the state in which
        // polls fire events.
        turns->ResetTimeForDay();
        turns->SetTodaysSpeed(1.0f);
        turns->turnState = GameTurnManager::TurnState::OpenShop;
        turns->pauseTimeForStates = true;  // the clock stands where a test puts it
        GameStateManager::gameState = GameStateManager::GameState::Gameplay;
    }
    void TearDown() override {
        loggedErrors.Verify();
        GameStateManager::gameState = GameStateManager::GameState::Loading;
        SceneCommunicatorUtility::ResetForTests();
        // Stops forcing the seed, so tests that run later do not inherit this sequence.
        RandomUtility::ResetForTests(false, 96826309);
        MwUtilities::EnvironmentUtility::ResetForTests();
    }

    // Replaces the whole plan, including anything an earlier step left. Order matters, since
    // polling goes by position in the list.
    void Schedule(std::vector<DayEventManager::DayEvent> list) { events->dayEventSchedule = std::move(list); }
    std::vector<ET> ScheduledTypes() const {
        std::vector<ET> out;
        for (const auto& e : events->dayEventSchedule) out.push_back(e.type);
        return out;
    }
    // Runs the next call of the poll as a polling one.
    void PollNow() {
        // A call below this count would merely add to it and fire nothing, so the count is filled
        // first.
        events->framesSinceLastEventCheck = events->framesToCheckEvent;
        events->CheckEventsToTrigger();
    }
};
}  // namespace

TEST_F(DayEventFixture, ThePostmanComesLateOneDayInTenFromDayEightAndDrawsNothingBefore) {
    // Days 1 to 7 take no number: the day's later draws are the seed's first ones.
    const float first = Draws(1, 0.0f, 1.0f).front();
    for (std::int32_t day = 1; day <= 7; ++day) EXPECT_FALSE(DayEventManager::PostmanComesLate(day)) << day;
    // The generator still gives its first number after seven calls, which proves that none of them
    // drew.
    EXPECT_EQ(RandomUtility::Range(0.0f, 1.0f), first);
    // From day 8 on, one integer draw below 1 of 0..9.
    int lateDays = 0;
    for (std::int32_t seed = 1; seed <= 60; ++seed) {
        RandomUtility::ResetForTests(true, seed);
        // Works out the expected answer with the same integer draw, then keeps the number that
        // follows. After reseeding, the real call must give the same answer and leave the
        // generator at that same following number.
        const bool late = RandomUtility::Range(0, 10) < 1;
        lateDays += late ? 1 : 0;
        const float next = RandomUtility::Range(0.0f, 1.0f);
        RandomUtility::ResetForTests(true, seed);
        EXPECT_EQ(DayEventManager::PostmanComesLate(8), late) << seed;
        EXPECT_EQ(RandomUtility::Range(0.0f, 1.0f), next) << "one draw, seed " << seed;
    }
    // Without a late day among the seeds, the comparison above would also pass for a function that
    // returns false every time.
    EXPECT_GT(lateDays, 0) << "some of the seeds bring him after midday";
}

TEST_F(DayEventFixture, SlotInEventToDayDrawsUntilClearOrTheHundredthDraw) {
    struct Case {
        const char* what;
        std::vector<DayEventManager::DayEvent> planned;
        // Hours are drawn between min and max, and a draw clashes when it lies closer than free to
        // a planned event, except at exactly the same hour.
        float min, max, free;
        int drawsUsed;  // the event lands at this draw
    } const cases[] = {
        {"an event at exactly the same hour does not clash", {{ET::NewGlobalEvent, 7.0f}}, 7.0f, 7.0f, 0.25f, 1},
        {"a fixed hour that clashes still draws 100 times", {{ET::NewGlobalEvent, 7.05f}}, 7.0f, 7.0f, 0.25f, 100},
        {"a window that always clashes takes the 100th draw", {{ET::CustomerEntering, 10.0f}}, 9.9f, 10.1f, 1.0f, 100},
        {"an empty day takes the first draw", {}, 9.5f, 15.5f, 0.25f, 1},
    };
    // In the second case each draw is 7.0, only 0.05 from the event at 7.05 and so under 0.25. The
    // hundredth draw is accepted in spite of the clash, so a crowded day gets its event anyway and
    // the search ends.
    for (const auto& c : cases) {
        // One number more than the slot should use is fetched, to check afterwards where the
        // generator stands. This must come before the call, as it also rewinds the seed.
        const auto draws = Draws(c.drawsUsed + 1, c.min, c.max);
        Schedule(c.planned);
        events->SlotInEventToDay(ET::PhoneCall, c.min, c.max, c.free);
        ASSERT_EQ(events->dayEventSchedule.size(), c.planned.size() + 1) << c.what;
        const auto& added = events->dayEventSchedule.back();
        EXPECT_EQ(added.type, ET::PhoneCall) << c.what;
        EXPECT_FLOAT_EQ(added.timeOccurring, draws[c.drawsUsed - 1]) << c.what;
        EXPECT_FLOAT_EQ(RandomUtility::Range(c.min, c.max), draws[c.drawsUsed]) << c.what << ": draws consumed";
    }
}

TEST_F(DayEventFixture, SlotInEventToDayKeepsClearOfPlannedEvents) {
    Schedule({{ET::CustomerEntering, 10.0f}, {ET::CustomerEntering, 12.0f}});
    // Few enough that 100 draws always find room.
    for (int i = 0; i < 6; ++i) events->SlotInEventToDay(ET::CustomerEntering, 9.5f, 15.5f, 0.25f);
    const auto& s = events->dayEventSchedule;
    // Compares each pair once, the two events planned by hand included. Before the last slot,
    // seven events block at most 3.5 of the window's 6 hours, so a free hour is found long before
    // the draws run out.
    for (std::size_t i = 0; i < s.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE(std::abs(s[i].timeOccurring - s[j].timeOccurring), 0.25f - 1e-5f) << i << " vs " << j;
}

TEST_F(DayEventFixture, DueEventsFireFromTheLastPlannedToTheFirst) {
    struct Case {
        std::vector<DayEventManager::DayEvent> planned;
        std::vector<ET> handled;
        std::vector<ET> left;
    } const cases[] = {
        // Two news events and the new offers, planned as the day builds them.
        {{{ET::NewGlobalEvent, 7.0f}, {ET::NewGlobalEvent, 7.0f}, {ET::NewMarketplaceListings, 6.9f}},
         {ET::NewMarketplaceListings, ET::NewGlobalEvent, ET::NewGlobalEvent},
         {}},
        {{{ET::NewGlobalEvent, 7.0f}, {ET::CustomerEntering, 7.5f}, {ET::PhoneCall, 7.0f}, {ET::PhoneBounties, 6.0f}},
         {ET::PhoneBounties, ET::PhoneCall, ET::NewGlobalEvent},
         {ET::CustomerEntering}},
    };
    // The poll goes by position, not by hour. In the second case, at 7.0, it starts at the end
    // with the bounties of 6.0, then takes the phone call, passes over the customer of 7.5 and
    // ends with the news. Handled events leave the list and the customer stays.
    for (const auto& c : cases) {
        events->handled.clear();
        Schedule(c.planned);
        clock->m_customTime.SetHours(7.0f);
        PollNow();
        EXPECT_EQ(events->handled, c.handled);
        EXPECT_EQ(ScheduledTypes(), c.left);
    }
}

TEST_F(DayEventFixture, PollsOnceInElevenGameplayFramesAndNotInEveningOrOutsideGameplay) {
    // The clock rests at 07:00, so an event at 6.0 is already due and only the frame count holds
    // it back.
    Schedule({{ET::PhoneCall, 6.0f}});
    game.Step(10);
    EXPECT_TRUE(events->handled.empty());
    game.Step();
    EXPECT_EQ(events->handled, std::vector<ET>{ET::PhoneCall}) << "the 11th frame polls";
    EXPECT_EQ(events->framesSinceLastEventCheck, 0);

    Schedule({{ET::PhoneCall, 6.0f}});
    GameStateManager::gameState = GameStateManager::GameState::Paused;
    game.Step(30);
    EXPECT_EQ(events->framesSinceLastEventCheck, 0) << "frames outside Gameplay do not count";
    GameStateManager::gameState = GameStateManager::GameState::Gameplay;
    turns->turnState = GameTurnManager::TurnState::Evening;
    // Eleven frames reach one poll. It fires nothing in the evening, yet sets the count back to
    // zero.
    game.Step(11);
    EXPECT_EQ(events->handled.size(), 1u) << "no events fire in the evening";
    EXPECT_EQ(events->framesSinceLastEventCheck, 0) << "the evening poll still restarts the count";
    turns->turnState = GameTurnManager::TurnState::OpenShop;
    // Ten quiet frames again, and the eleventh fires: the count really did restart, and the event
    // skipped in the evening was kept.
    game.Step(10);
    EXPECT_EQ(events->handled.size(), 1u);
    game.Step();
    EXPECT_EQ(events->handled.size(), 2u);
    EXPECT_TRUE(events->dayEventSchedule.empty());
}

TEST_F(DayEventFixture, EventsNotYetDueWait) {
    Schedule({{ET::CustomerEntering, 9.5f}, {ET::PhoneCall, 9.0f}});
    // Just under 9.0 nothing fires, and at exactly 9.0 the call does, so the comparison includes
    // the hour itself.
    clock->m_customTime.SetHours(8.99f);
    PollNow();
    EXPECT_TRUE(events->handled.empty());
    clock->m_customTime.SetHours(9.0f);
    PollNow();
    EXPECT_EQ(events->handled, std::vector<ET>{ET::PhoneCall}) << "an event fires once the clock reaches its hour";
    EXPECT_EQ(ScheduledTypes(), std::vector<ET>{ET::CustomerEntering});
}

TEST_F(DayEventFixture, UnhandledTypeFailsAndStaysWithTheEventsNotYetHandled) {
    Schedule({{ET::NewGlobalEvent, 7.0f}, {ET::RodedoveGrape, 7.0f}, {ET::PhoneCall, 7.0f}});
    clock->m_customTime.SetHours(7.0f);
    // The first poll handles the phone call, then fails on the middle event and does not get to
    // the first. An event is removed only after its handler returns, so the failing one stays, and
    // the second poll fails on it at once without repeating the call.
    for (int poll = 0; poll < 2; ++poll) {
        try {
            PollNow();
            ADD_FAILURE() << "the poll should fail";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "unhandled event type encountered");
        }
        EXPECT_EQ(ScheduledTypes(), (std::vector<ET>{ET::NewGlobalEvent, ET::RodedoveGrape})) << "poll " << poll;
    }
    EXPECT_EQ(events->handled, std::vector<ET>{ET::PhoneCall});
}

TEST_F(DayEventFixture, VisitorsArriveThroughTheDayOrAtTheDaysFixedTimes) {
    std::vector<std::shared_ptr<Types::CustomerToVisit>> visitors;
    for (int i = 0; i < 5; ++i) visitors.push_back(std::make_shared<Types::CustomerToVisit>());
    // The entry for day 4 comes first, so the three fixed times are found only if the day is
    // matched and not the position in the list.
    events->customerDayOverrides = {{4, {9.0f}, "another day"}, {3, {10.0f, 12.0f, 14.0f}, "three fixed"}};

    events->SlotInVisitingCustomers(visitors, 3, 9.0f, 18.0f);
    const auto& fixed = events->dayEventSchedule;
    // Five visitors meet three times, so two of them get no arrival in the plan.
    ASSERT_EQ(fixed.size(), 3u) << "no more arrivals than the override's times";
    const float times[] = {10.0f, 12.0f, 14.0f};
    for (std::size_t k = 0; k < fixed.size(); ++k) {
        EXPECT_EQ(fixed[k].type, ET::CustomerEntering);
        // Arrivals need not hit the fixed time exactly; they may lie up to 0.1 hour to either
        // side.
        EXPECT_NEAR(fixed[k].timeOccurring, times[k], 0.1f + 1e-5f);
    }

    events->dayEventSchedule.clear();
    events->SlotInVisitingCustomers(visitors, 5, 9.0f, 18.0f);
    ASSERT_EQ(events->dayEventSchedule.size(), 5u) << "one arrival per visitor without an override";
    for (const auto& e : events->dayEventSchedule) {
        EXPECT_EQ(e.type, ET::CustomerEntering);
        // Between opening at 9.0 and closing at 18.0, drawn arrivals start half an hour after
        // opening and end 2.5 hours before closing.
        EXPECT_GE(e.timeOccurring, 9.5f);
        EXPECT_LE(e.timeOccurring, 15.5f);
    }
}

TEST_F(DayEventFixture, DaySpeedComesFromTheDaysOverride) {
    events->daySpeedOverrides = {{2, 2.0f, "busy"}, {2, 3.0f, "later entry for the same day"}};
    // The first entry for the day wins: speed 2 gives 90 / 2 = 45 s and 440 * 2 = 880. The later
    // entry with speed 3 would have given 30 s and 1320.
    events->CheckDaySpeedOverride(2);
    EXPECT_FLOAT_EQ(turns->shopOpenTimeMax, 45.0f);
    EXPECT_FLOAT_EQ(clock->timeAmplifier, 880.0f);
    // A day without an entry goes back to speed 1, so yesterday's speed does not carry over.
    events->CheckDaySpeedOverride(3);
    EXPECT_FLOAT_EQ(turns->shopOpenTimeMax, 90.0f);
    EXPECT_FLOAT_EQ(clock->timeAmplifier, 440.0f);

    using Env = MwUtilities::EnvironmentUtility::Environment;
    for (const Env flavour : {Env::Debug, Env::Demo, Env::PressBuild}) {
        MwUtilities::EnvironmentUtility::environment = flavour;
        events->CheckDaySpeedOverride(2);
        EXPECT_FLOAT_EQ(turns->shopOpenTimeMax, flavour == Env::Debug ? 90.0f : 45.0f)
            << "only the Debug flavour ignores the day's speed; flavour " << static_cast<int>(flavour);
    }
}

TEST_F(DayEventFixture, ExtraRequestLandsLateInTheDay) {
    // Each call adds one event of its own. Ten of them give the random hour several chances to
    // leave the window.
    for (int i = 0; i < 10; ++i) events->AddBountyToDay();
    ASSERT_EQ(events->dayEventSchedule.size(), 10u);
    for (const auto& e : events->dayEventSchedule) {
        EXPECT_EQ(e.type, ET::PhoneBounties);
        EXPECT_GE(e.timeOccurring, 14.5f);
        EXPECT_LE(e.timeOccurring, 17.5f);
    }
}

TEST_F(DayEventFixture, DayPlanStartsAfreshWithTheNewOffersBeforeTheDayStarts) {
    // Day 5 is not past turn 100, so the bargain bin's visit stays out of this plan.
    bin->minTurnForBargainBin = 100;
    Schedule({{ET::RodedoveGrape, 3.0f}, {ET::CustomerEntering, 12.0f}});
    events->CreateEventsForDay(5);
    int listings = 0;
    for (const auto& e : events->dayEventSchedule) {
        EXPECT_NE(e.type, ET::RodedoveGrape) << "yesterday's events are dropped";
        if (e.type == ET::NewMarketplaceListings) {
            ++listings;
            // 6.9 lies before the clock's start at 07:00, so the offers are already due at the
            // day's first poll.
            EXPECT_FLOAT_EQ(e.timeOccurring, 6.9f);
        }
    }
    EXPECT_EQ(listings, 1);
}

TEST_F(DayEventFixture, EveryNightsPlanShowsTheLaptopScreenAndHidesItAgain) {
    engine::GameObject& screen = game.Spawn("LaptopScreen");
    auto& shown = screen.AddComponent<ActivationCount>();
    screen.SetActive(false);
    events->marketplaceGo = &screen;
    // Adding the counter to an active object and then hiding it already moved both counts, so they
    // start again from zero here.
    shown.enabled = shown.disabled = 0;
    events->CreateEventsForDay(5);
    events->CreateEventsForDay(6);
    EXPECT_EQ(shown.enabled, 2) << "shown on each night, though the marketplace is held since the first";
    EXPECT_EQ(shown.disabled, 2);
    EXPECT_FALSE(screen.activeSelf());
}

TEST_F(DayEventFixture, BargainBinVisitMovesTheWeeklyVisitOnTheSameDayToTomorrow) {
    struct Case {
        bool binUnlocked;
        int minTurnForBin;
        // The bin's visit happens while it is still locked and the turn is past its minimum. On
        // turn 2 that holds for a minimum of 0, which moves the weekly visit from day 3 to day 4.
        // It fails once the bin is unlocked, and also for a minimum of 2, because the turn must be
        // greater than it.
        int devevoDayAfter;  // index of the week's visiting day after the plan
    } const cases[] = {{false, 0, 4}, {true, 0, 3}, {false, 2, 3}};
    const int turn = 2;  // weekday 3, the weekly visitor's day
    for (const auto& c : cases) {
        // The plan changes these flags, so each case first puts the weekly visit back on day 3.
        for (int i = 0; i < 7; ++i) week->days[i].devevoVisitDay = i == 3;
        bin->bargainBinUnlocked = c.binUnlocked;
        bin->minTurnForBargainBin = c.minTurnForBin;
        // If turn 2 fell on another weekday, the two visits would not meet and the cases would
        // prove nothing.
        ASSERT_EQ(week->GetDayIndex(turn), 3);
        events->CreateEventsForDay(turn);
        // Checking all seven days shows that the visit was moved, not copied: the old day loses
        // its flag and no other day gains one.
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(week->days[i].devevoVisitDay, i == c.devevoDayAfter)
                << "unlocked " << c.binUnlocked << " min turn " << c.minTurnForBin << " day " << i;
    }
}
