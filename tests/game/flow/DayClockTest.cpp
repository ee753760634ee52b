/*
 * Checks the shop's clock and the change from morning to open shop to evening. The fixture steps a
 * headless game in frames of 0.1 s, with the turn manager advancing the clock and the door
 * following the turn state. Tests set the day, the build flavour and the speed, then measure real
 * time or look at the state after a few frames. Game state and flavour are static, so TearDown
 * puts them back.
 */
#include <gtest/gtest.h>

#include "engine/testing/HeadlessGame.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/flow/ScriptedEventManager.h"
#include "game/events/BountyBoard.h"
#include "game/flow/ClockAnimator.h"
#include "game/flow/DoorClockManager.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/GameTurnManager.h"
#include "game/room/AudioManager.h"
#include "game/room/LightingManager.h"
#include "game/room/RodedoveManager.h"
#include "game/room/WeatherManagers.h"
#include "game/shop/CustomerManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/UIStateManager.h"
#include "support/LoggedErrors.h"
#include "support/ShopManagerSetup.h"

using TS = GameTurnManager::TurnState;
using Env = MwUtilities::EnvironmentUtility::Environment;

TEST(DayCycle, SettersAndAddsWrapEachFieldOnItsOwn) {
    ClockAnimator::DayCycle t;
    // Values outside a field's range wrap: 25 hours become 1, and -5 minutes become 55.
    t.SetHours(25.0f);
    EXPECT_FLOAT_EQ(t.Hours(), 1.0f);
    t.SetMinutes(-5.0f);
    EXPECT_FLOAT_EQ(t.Minutes(), 55.0f);
    t.SetHours(23.5f);
    t.SetMinutes(59.0f);
    t.SetSeconds(59.0f);
    // 120 seconds reach each field in its own unit: hours gain 120/3600 to give 23.5333, minutes
    // go from 59 to 61 and wrap to 1, and seconds go from 59 to 179 and wrap back to 59.
    t.AddSeconds(120.0f);
    EXPECT_NEAR(t.Hours(), 23.5333f, 1e-3);
    EXPECT_FLOAT_EQ(t.Minutes(), 1.0f) << "minutes advance by themselves, not from the hours";
    EXPECT_FLOAT_EQ(t.Seconds(), 59.0f);
    t.AddHours(1.0f);
    EXPECT_NEAR(t.Hours(), 0.5333f, 1e-3);
}

namespace {
struct DayFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;  // first: it sees every line the test logs
    engine::test::HeadlessGame game{0.1f};
    GameTurnManager* turns = nullptr;
    ClockAnimator* clock = nullptr;
    DoorClockManager* door = nullptr;
    CustomerManager* customers = nullptr;
    BountyBoard* board = nullptr;

    void SetUp() override {
        ManagerUtility::staticManagers.clear();
        // Time advances only in Gameplay, so this has to be set for the clock to move at all.
        GameStateManager::gameState = GameStateManager::GameState::Gameplay;
        auto& root = game.Spawn("Managers");
        game.SpawnChild(root, "Registry").AddComponent<ManagerUtility>();
        auto& day = game.SpawnChild(root, "Day");
        clock = &day.AddComponent<ClockAnimator>();
        turns = &day.AddComponent<GameTurnManager>();
        door = &game.SpawnChild(root, "Door").AddComponent<DoorClockManager>();
        customers = &game.SpawnChild(root, "Customers").AddComponent<CustomerManager>();
        board = &game.SpawnChild(root, "Board").AddComponent<BountyBoard>();
        // The door takes the clock's focus away when it opens.
        auto& focus = game.SpawnChild(root, "Focus").AddComponent<RoomFocusManager>();
        for (auto type :
             {RoomFocusManager::FocussableObjectType::Door, RoomFocusManager::FocussableObjectType::Clock}) {
            RoomFocusManager::FocussableObject object;
            object.type = type;
            focus.focussableObjects.push_back(object);
        }
        // The door opens the shop through the state machine: one record with a camera per state.
        root.AddComponent<InputManager>();
        root.AddComponent<CursorManager>();
        root.AddComponent<ControllerManager>();
        auto& ui = root.AddComponent<UIStateManager>();
        for (int i = 0; i < 32; ++i) {
            UIStateManager::UIState record;
            record.type = static_cast<UIStateManager::UIStateType>(i);
            record.cameraPosition = &game.Spawn("Camera " + UIStateManager::StateName(record.type));
            ui.states.push_back(std::move(record));
        }
        testsupport::AddShopManagers(root);
        game.Start();
        // Puts the clock at 07:00. Speed 1 then gives a day of 90 real seconds at 440 clock
        // seconds each, which is 11 hours and ends at 18:00.
        turns->ResetTimeForDay();
        turns->SetTodaysSpeed(1.0f);
        turns->turnState = TS::Morning;
    }
    void TearDown() override {
        loggedErrors.Verify();
        GameStateManager::gameState = GameStateManager::GameState::Loading;
        MwUtilities::EnvironmentUtility::ResetForTests();
    }
    // Real seconds until the clock first reaches the hour.
    float SecondsUntil(float hour, float limit = 400.0f) {
        float t = 0;
        // The limit ends the loop if the clock has stopped. The result counts whole frames, so it
        // can be up to 0.1 s too long.
        while (clock->m_customTime.Hours() < hour && t < limit) {
            game.Step();
            t += 0.1f;
        }
        return t;
    }
};
}  // namespace

TEST_F(DayFixture, MorningSpeedsByDayAndClick) {
    struct Case {
        int day;
        bool clicked;
        Env flavour;
        float seconds;  // real time from 07:00 to 09:00
    } const cases[] = {{1, false, Env::Release, 16.4f},    {2, false, Env::Release, 54.5f},
                       {2, true, Env::Release, 5.5f},      {1, false, Env::Demo, 16.4f},
                       {1, false, Env::PressBuild, 16.4f}, {1, false, Env::Debug, 54.5f},
                       {1, true, Env::Debug, 5.5f}};
    for (const auto& c : cases) {
        MwUtilities::EnvironmentUtility::environment = c.flavour;
        turns->currentTurn = c.day;
        turns->ResetTimeForDay();
        turns->turnState = TS::Morning;
        turns->speedUpMorningTime = c.clicked;
        // The previous case left the door open, so it is shut again to make this case's opening
        // visible.
        door->doorOpen = false;
        EXPECT_NEAR(SecondsUntil(9.0f), c.seconds, 0.25f)
            << "day " << c.day << " clicked " << c.clicked << " flavour " << static_cast<int>(c.flavour);
        // One more frame lets the turn state react to the hour just reached.
        game.Step();
        EXPECT_EQ(turns->turnState, TS::OpenShop);
        EXPECT_TRUE(door->doorOpen);
    }
}

TEST_F(DayFixture, OpenDayRunsAtSpeedAndClosesOnlyWhenTheShopIsEmpty) {
    turns->currentTurn = 1;
    SecondsUntil(9.0f);
    // Set after opening: if the click still counted, the time measured next would be about a third
    // as long.
    turns->speedUpMorningTime = true;
    // Nine hours are 32400 clock seconds, or 73.6 s at 440. The target lies just under 18:00
    // because the clock stops there, and rounding could keep it from reaching the exact hour.
    const float open = SecondsUntil(17.99f);
    EXPECT_NEAR(open, 73.6f, 0.3f) << "09:00 to 18:00 at speed 1, clicks no longer count";
    auto waiting = std::make_shared<Types::CustomerInStore>();
    waiting->SetRoutine(Types::CustomerRoutine::WaitingToBeServed);  // a visitor who stays put
    customers->customersInStore.push_back(waiting);
    // Three seconds are far more than the last 0.01 hour needs, so closing time has passed and the
    // customer alone holds the shop open.
    game.Step(30);
    EXPECT_EQ(turns->turnState, TS::OpenShop) << "the day waits for the last customer";
    const float h = clock->m_customTime.Hours();
    game.Step(10);
    EXPECT_FLOAT_EQ(clock->m_customTime.Hours(), h) << "the clock stands still";
    customers->customersInStore.clear();
    // With the shop empty, a ringing phone is enough to delay closing. The day ends on the first
    // frame after it stops.
    board->phoneRinging = true;
    game.Step();
    EXPECT_EQ(turns->turnState, TS::OpenShop);
    board->phoneRinging = false;
    game.Step();
    EXPECT_EQ(turns->turnState, TS::Evening);
    EXPECT_FALSE(door->doorOpen);
}

TEST_F(DayFixture, TheDebugFlavourClosesWithoutWaitingForTheBirdOrThePhone) {
    struct Case {
        Env flavour;
        bool closes;
    } const cases[] = {{Env::Release, false}, {Env::Demo, false}, {Env::PressBuild, false}, {Env::Debug, true}};
    auto* bird = ManagerUtility::GetManager<RodedoveManager>();
    for (const auto& c : cases) {
        for (const bool birdWaiting : {true, false}) {
            SCOPED_TRACE("flavour " + std::to_string(static_cast<int>(c.flavour)) + (birdWaiting ? " bird" : " phone"));
            MwUtilities::EnvironmentUtility::environment = c.flavour;
            turns->turnState = TS::OpenShop;
            // A full timer means closing time has come, without running the whole day for each
            // case.
            turns->shopTimer = turns->shopOpenTimeMax;
            bird->dialogueReady = birdWaiting;
            // Exactly one of the two reasons to wait is present in each pass, so each is tested
            // alone.
            board->phoneRinging = !birdWaiting;
            // The Debug pass leaves a customer inside, who would keep the next pass from closing.
            customers->customersInStore.clear();
            game.Step();
            EXPECT_EQ(turns->turnState, c.closes ? TS::Evening : TS::OpenShop);
            if (c.flavour != Env::Debug) continue;
            turns->turnState = TS::OpenShop;
            // A bare record stands for the customer: the customers' own step skips it, loudly.
            loggedErrors.Allow("The visitor without a character is skipped this frame");
            customers->customersInStore.push_back(std::make_shared<Types::CustomerInStore>());
            game.Step();
            EXPECT_EQ(turns->turnState, TS::OpenShop) << "a customer inside still keeps the shop open";
        }
    }
    bird->dialogueReady = false;
    board->phoneRinging = false;
    customers->customersInStore.clear();
}

TEST_F(DayFixture, SpeedOverridePausesAndGameState) {
    turns->SetTodaysSpeed(2.0f);
    // Doubling the speed halves the open time from 90 to 45 s and doubles the clock rate from 440
    // to 880, so the day still covers the same 11 hours.
    EXPECT_FLOAT_EQ(turns->shopOpenTimeMax, 45.0f);
    EXPECT_FLOAT_EQ(clock->timeAmplifier, 880.0f);
    // Day 1 has no slowed morning, which the clock time expected at the end depends on.
    turns->currentTurn = 1;
    turns->TogglePauseTimeForStates(true);
    game.Step(20);
    EXPECT_FLOAT_EQ(turns->shopTimer, 0.0f);
    turns->TogglePauseTimeForStates(false);
    GameStateManager::gameState = GameStateManager::GameState::Paused;
    game.Step(20);
    EXPECT_FLOAT_EQ(turns->shopTimer, 0.0f) << "the clock runs only in Gameplay";
    GameStateManager::gameState = GameStateManager::GameState::Gameplay;
    game.Step(10);
    EXPECT_NEAR(turns->shopTimer, 1.0f, 1e-4);
    // One second at 880 is 14 minutes 40 seconds. The text reads 7:10, so it shows a coarser step
    // than the minute.
    EXPECT_EQ(clock->TimeText(), "7:10");
}
