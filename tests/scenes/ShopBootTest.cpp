/*
 * Boots a headless shop scene and checks the state a new game starts in, how pause behaves, and
 * how the first mornings open. The tests that need a shop call LoadShop first and then read
 * managers through Get, since the managers belong to the loaded scene. Time moves only when a test
 * steps the game, so input and timers take effect in those steps. Game state, the build flavour
 * and the debug marker's cached answer are static, so they are set or reset directly, without
 * going through a manager.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ShopSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/shop/ReputationManager.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/PauseManager.h"
#include "game/flow/ClockAnimator.h"
#include "game/core/WeekManager.h"
#include "game/market/TrendManager.h"
#include "game/shop/TagManager.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/UIStateManager.h"

using GS = GameStateManager::GameState;
using State = UIStateManager::UIStateType;

namespace {
struct BootFixture : ShopSceneFixture {
    // Escape is held for two steps and then released for two, so the game sees both edges of the
    // key. Without the release, a second call would look like one long press and could not toggle
    // pause back.
    void PressPause() {
        game.input().SetKey(engine::KeyCode::Escape, true);
        game.Step(2);
        game.input().SetKey(engine::KeyCode::Escape, false);
        game.Step(2);
    }
    // Reads the animation value from the renderer's material. The object must carry a MeshRenderer
    // with a material, as neither pointer is checked.
    float Curtain(engine::GameObject& curtain) {
        return curtain.GetComponent<engine::MeshRenderer>()->material()->GetFloat(
            GameStateManager::curtainAnimationProperty);
    }
};
}  // namespace

TEST_F(BootFixture, TheBootReleasesTheFirstSetsAndLeavesLoading) {
    LoadShop(0, false);
    EXPECT_EQ(GameStateManager::gameState, GS::Gameplay);
    // The ids are compared as a vector, so the order of release counts as well as the membership:
    // 0, 2, 1 would fail.
    std::vector<std::int32_t> released;
    for (const auto& set : CardLibraryManager::GetReleasedSets()) released.push_back(set->id);
    EXPECT_EQ(released, (std::vector<std::int32_t>{0, 1, 2}));
    // The price must be strictly above zero for each released card, and the streamed id tells
    // which card failed.
    for (std::int32_t id : CardLibraryManager::GetReleasedCardIds())
        EXPECT_GT(CardPriceManager::GetCardPrice(id, Types::CardCondition::Mint, false), engine::Decimal()) << id;
    auto* turns = Get<GameTurnManager>();
    EXPECT_EQ(turns->currentTurn, 1);
    EXPECT_EQ(turns->turnState, GameTurnManager::TurnState::Morning);
    EXPECT_TRUE(turns->pauseTimeForTutorial) << "the first day holds the clock for the tutorial";
    EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), State::MorningShopExteriorState);
    EXPECT_FLOAT_EQ(Get<ClockAnimator>()->m_customTime.Hours(), 7.0f);
    // A new shop is unknown, and stays so after its first small losses, which once dropped it a band.
    auto* reputation = Get<ReputationManager>();
    // Looks the label up again on each call, so it gives the text at that moment and not a copy
    // from the boot.
    const auto shown = [&] { return reputation->reputationUiGo->GetComponentInChildren<engine::Text>(true)->text(); };
    EXPECT_EQ(shown(), "Unheard Of");
    reputation->SubtractReputation(2, false);
    EXPECT_EQ(reputation->GetCurrentBracket()->bracketName, "Unheard Of");
}

TEST_F(BootFixture, PauseTogglesTheMenuAndTheCurtainsButNotWhileLoading) {
    LoadShop(0, false);
    // The test supplies its own curtain and makes it the manager's whole list, so the value read
    // later comes from an object it controls.
    auto& curtain = engine::GameObject::Create("Curtain")->AddComponent<engine::MeshRenderer>();
    Get<GameStateManager>()->curtains = {curtain.gameObject()};

    GameStateManager::gameState = GS::Loading;
    PressPause();
    EXPECT_EQ(GameStateManager::gameState, GS::Loading) << "pressing pause while loading does nothing";

    // Loading was forced by hand above, so it is undone by hand before the presses that should
    // work.
    GameStateManager::gameState = GS::Gameplay;
    // In the room: over a screen the keyboard's Escape leaves the screen instead.
    Get<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
    PressPause();
    EXPECT_EQ(GameStateManager::gameState, GS::Paused);
    EXPECT_TRUE(Get<PauseManager>()->paused);
    EXPECT_FLOAT_EQ(Curtain(*curtain.gameObject()), 0.0f) << "the curtains stop while paused";
    // The second press must undo everything the first did: the state returns to Gameplay, the
    // pause flag clears and the curtain value goes from 0 back to 1.
    PressPause();
    EXPECT_EQ(GameStateManager::gameState, GS::Gameplay);
    EXPECT_FALSE(Get<PauseManager>()->paused);
    EXPECT_FLOAT_EQ(Curtain(*curtain.gameObject()), 1.0f);
}

TEST_F(BootFixture, TheDebugMarkerIsReadOncePerProcess) {
    // This first call has to come before the file exists, because it is the one that fills the
    // cache with "absent".
    EXPECT_FALSE(MwUtilities::EnvironmentUtility::DebugFilePresent());
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // next check. It stays empty: its presence alone counts.
    std::ofstream(saves / "debug.file") << "";
    EXPECT_FALSE(MwUtilities::EnvironmentUtility::DebugFilePresent()) << "cached until the process restarts";
    MwUtilities::EnvironmentUtility::ResetForTests();
    EXPECT_TRUE(MwUtilities::EnvironmentUtility::DebugFilePresent());
}

TEST_F(BootFixture, MorningsInTheRoomLockTheClockOnlyOnTheFirstDay) {
    LoadShop(0, false);
    auto* turns = Get<GameTurnManager>();
    auto* focus = Get<RoomFocusManager>();
    // Gives the flag of the first entry of the type, read afresh on each call.
    auto focusable = [&](RoomFocusManager::FocussableObjectType type) {
        for (const auto& o : focus->focussableObjects)
            if (o.type == type) return o.canBeFocussed;
        // A type with no entry counts as not focusable.
        return false;
    };
    EXPECT_FALSE(focusable(RoomFocusManager::FocussableObjectType::Clock)) << "day 1: the clock cannot be clicked";
    EXPECT_FALSE(focusable(RoomFocusManager::FocussableObjectType::Door));

    // Moves from day 1 to day 2. The tutorial hold is released before the room opens, so the later
    // check shows that opening the room does not put it back.
    turns->StartNewTurn(false);
    turns->TogglePauseTimeForTutorial(false);
    turns->StartTurnInRoom(0.0f);
    EXPECT_EQ(turns->currentTurn, 2);
    EXPECT_TRUE(focusable(RoomFocusManager::FocussableObjectType::Clock));
    EXPECT_FALSE(turns->pauseTimeForTutorial) << "only the first day holds for the tutorial";
    EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), State::RoomState);

    turns->SpeedUpMorningTime();
    EXPECT_TRUE(turns->speedUpMorningTime);
    EXPECT_FALSE(focusable(RoomFocusManager::FocussableObjectType::Clock)) << "a clicked clock stops being focusable";
}

TEST_F(BootFixture, ADelayedMorningSwitchesToTheRoomByTimer) {
    LoadShop(0, false);
    auto* ui = Get<UIStateManager>();
    auto* turns = Get<GameTurnManager>();
    turns->StartNewTurn(false);
    // With a delay of 3 s the view must still be outside after 2.5 s and in the room after 3.5 s,
    // which brackets the switch without depending on the exact frame.
    turns->StartTurnInRoom(3.0f);
    EXPECT_EQ(ui->GetCurrentState(), State::MorningShopExteriorState);
    game.StepSeconds(2.5f);
    EXPECT_EQ(ui->GetCurrentState(), State::MorningShopExteriorState);
    game.StepSeconds(1.0f);
    EXPECT_EQ(ui->GetCurrentState(), State::RoomState);
}

namespace {
using Env = MwUtilities::EnvironmentUtility::Environment;
// Adds the flavour as a test parameter to the boot helpers, so one test body runs once per
// flavour.
struct FlavourBootFixture : BootFixture, ::testing::WithParamInterface<Env> {};
// Turns the parameter into the test's name suffix. The array is indexed by the enum's value, so
// its order must follow the enum, and a value past 3 would read beyond its end.
std::string FlavourName(const ::testing::TestParamInfo<Env>& info) {
    static const char* const names[] = {"Debug", "Release", "Demo", "PressBuild"};
    return names[static_cast<int>(info.param)];
}
}  // namespace

// Only the Debug flavour opens a new game in the room with every feature unlocked, the first
// morning's tutorial holds off and the weekly visitor due today; the other flavours start as
// a distributed build does.
TEST_P(FlavourBootFixture, ANewGameStartsAsItsFlavourSays) {
    // Set before LoadShop, so that the flavour is already in place while the new game is being set
    // up.
    MwUtilities::EnvironmentUtility::environment = GetParam();
    const bool debug = GetParam() == Env::Debug;
    LoadShop(0, false);
    auto* turns = Get<GameTurnManager>();
    ASSERT_EQ(turns->currentTurn, 1);
    EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), debug ? State::RoomState : State::MorningShopExteriorState);
    EXPECT_EQ(turns->pauseTimeForTutorial, !debug);
    // Starts false, so a scene without a clock entry fails for Debug, the one flavour that expects
    // true.
    bool clockFocusable = false;
    for (const auto& o : Get<RoomFocusManager>()->focussableObjects)
        if (o.type == RoomFocusManager::FocussableObjectType::Clock) clockFocusable = o.canBeFocussed;
    EXPECT_EQ(clockFocusable, debug);
    EXPECT_EQ(Get<TagManager>()->tagsUnlocked, debug);
    EXPECT_EQ(Get<TrendManager>()->trendingUnlocked, debug);
    EXPECT_EQ(Get<WeekManager>()->GetToday().devevoVisitDay, debug) << "the weekly visitor comes on the first day";
}

INSTANTIATE_TEST_SUITE_P(EveryFlavour, FlavourBootFixture,
                         ::testing::Values(Env::Debug, Env::Release, Env::Demo, Env::PressBuild), FlavourName);
