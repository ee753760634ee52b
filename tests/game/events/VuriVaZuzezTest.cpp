/*
 * Checks the game mode kept by VuriVaZuzezManager, and the ban list beside it. Plain tests cover
 * the factors the mode applies and the list's handling of duplicates, lifts and loading. The
 * fixture tests build a small scene and follow the mode from the flag in SceneCommunicatorUtility
 * to the crown, the tax and the icon blockers, then follow the morning reputation drain along its
 * timers. Timers, registry, hand-over flag and ban list are static, so they are reset around the
 * tests that use them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/TimerUtility.h"
#include "game/events/BanlistUtility.h"
#include "game/events/KogIconHandler.h"
#include "game/events/VuriVaZuzezManager.h"
#include "game/room/AudioManager.h"
#include "game/shop/ReputationManager.h"
#include "game/shop/TaxManager.h"
#include "game/ui/UIElementAnimate.h"
#include "support/LoggedErrors.h"

using engine::Decimal;

TEST(VuriVaZuzezFactors, ApplyOnlyWithTheModeOn) {
    VuriVaZuzezManager mode;
    EXPECT_EQ(mode.GetAdjustedTrendFactor(Decimal::Parse("1.25")), Decimal::Parse("1.25"));
    EXPECT_EQ(mode.GetBanlistFactor(), 1.0f);
    EXPECT_EQ(mode.GetWeeklyGoalDifficultyFactor(), 1.0f);
    mode.vuriVaZuzezEnabled = true;
    // The mode multiplies the trend by 1.5: 1.25 becomes 1.875. With the mode off the same input
    // came back unchanged.
    EXPECT_EQ(mode.GetAdjustedTrendFactor(Decimal::Parse("1.25")), Decimal::Parse("1.875")) << "decimal, not float";
    EXPECT_EQ(mode.GetBanlistFactor(), 0.75f);
    EXPECT_EQ(mode.GetWeeklyGoalDifficultyFactor(), 1.3f);
}

TEST(Banlist, HoldsEachCardOnceAndOneLiftFreesIt) {
    BanlistUtility::ResetForTests();
    // Each call builds a new card object, so the list has to match cards by id and not by pointer.
    auto card = [](int id) {
        auto c = std::make_shared<Types::Card>();
        c->id = id;
        return c;
    };
    BanlistUtility::AddCardToBanlist(card(7));
    BanlistUtility::AddCardToBanlist(card(3));
    BanlistUtility::AddCardToBanlist(card(7));  // a second ban-list event on the same card
    // The second 7 adds no entry, and the order is that of banning, not of the ids. A single
    // removal is therefore enough to free card 7.
    EXPECT_EQ(BanlistUtility::Banlist(), (std::vector<std::int32_t>{7, 3}));
    EXPECT_TRUE(BanlistUtility::CardIsOnBanlist(card(7)));
    BanlistUtility::RemoveCardFromBanlist(card(7));
    EXPECT_FALSE(BanlistUtility::CardIsOnBanlist(card(7)));
    BanlistUtility::RemoveCardFromBanlist(card(9));  // not banned: nothing changes
    EXPECT_EQ(BanlistUtility::Banlist(), (std::vector<std::int32_t>{3}));
    BanlistUtility::LoadBanlist({4, 1});
    EXPECT_EQ(BanlistUtility::Banlist(), (std::vector<std::int32_t>{4, 1})) << "a slot's saved list replaces it, in order";
    BanlistUtility::ResetForTests();
}

namespace {
// The mode's manager with its crown, nudge and drain text, and the tax, reputation and audio
// managers it reaches, under one registry with the timers.
struct ModeFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;
    engine::test::HeadlessGame game{0.1f};
    VuriVaZuzezManager* mode = nullptr;
    TaxManager* tax = nullptr;
    engine::GameObject* crown = nullptr;
    engine::Text* drain = nullptr;
    UIElementAnimate* nudge = nullptr;

    void SetUp() override {
        // Static state outlives a test, so leftovers are cleared before any new manager is
        // spawned.
        TimerUtility::ResetForTests();
        ManagerUtility::staticManagers.clear();
        SceneCommunicatorUtility::ResetForTests();
        auto& root = game.Spawn("Managers");
        game.SpawnChild(root, "Registry").AddComponent<ManagerUtility>();
        game.SpawnChild(root, "Timers").AddComponent<TimerUtility>();
        tax = &game.SpawnChild(root, "Tax").AddComponent<TaxManager>();
        game.SpawnChild(root, "Reputation").AddComponent<ReputationManager>();
        game.SpawnChild(root, "Audio").AddComponent<AudioManager>();
        mode = &game.SpawnChild(root, "Mode").AddComponent<VuriVaZuzezManager>();
        auto& canvas = game.Spawn("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        crown = &game.SpawnChild(canvas, "Crown");
        nudge = &crown->AddComponent<UIElementAnimate>();
        nudge->animateScale = true;
        nudge->curve = engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 0.5f, 1.2f);
        drain = &game.SpawnChild(canvas, "Drain").AddComponent<engine::Text>();
        // The amount starts hidden, so its later appearance can only come from the drain.
        drain->gameObject()->SetActive(false);
        // The scene references are wired by hand, before Start runs on the components.
        mode->crownImage = crown;
        mode->kogCrownNudge = nudge;
        mode->kogRepDrainAmount = drain;
        game.Start();
        game.Step();
    }
    void TearDown() override {
        loggedErrors.Verify();
        TimerUtility::ResetForTests();
        SceneCommunicatorUtility::ResetForTests();
    }
};
}  // namespace

TEST_F(ModeFixture, TheHandOverFlagShowsTheCrownSwitchesTaxAndCoversIcons) {
    // The second pass starts from the state the first one left, so it proves that switching off
    // undoes the crown and the tax.
    for (const bool on : {true, false}) {
        SceneCommunicatorUtility::vuriVaZuzezEnabled = on;
        mode->CheckForVuriVaZuzezEnabled();
        EXPECT_EQ(mode->VuriVaZuzezEnabled(), on);
        EXPECT_EQ(crown->activeSelf(), on);
        EXPECT_EQ(tax->taxActive, on);

        auto& icon = game.Spawn(on ? "IconOn" : "IconOff");
        auto& blocker = game.SpawnChild(icon, "Blocker");
        // The icon is inactive while the handler is added and given its blocker. Otherwise the
        // handler would be enabled before it had a blocker to set.
        icon.SetActive(false);
        auto& handler = icon.AddComponent<KogIconHandler>();
        handler.kogBlocker = &blocker;
        // The blocker starts in the opposite state, so the check passes only if enabling the icon
        // changes it.
        blocker.SetActive(!on);
        icon.SetActive(true);
        EXPECT_EQ(blocker.activeSelf(), on) << "an icon's blocker follows the mode whenever it is enabled";
    }
}

TEST_F(ModeFixture, TheMorningDrainNudgesTheCrownAndShowsItsAmountForTwoSeconds) {
    mode->AdjustDailyRepForVuriVaZuzez();
    EXPECT_TRUE(TimerUtility::timers.empty()) << "with the mode off the morning changes nothing";

    mode->vuriVaZuzezEnabled = true;
    mode->AdjustDailyRepForVuriVaZuzez();
    EXPECT_EQ(TimerUtility::timers.size(), 3u);
    // The steps add up from the call: 3.9 s is just before the crown and text start at about 4 s,
    // 4.2 s just after, 5.7 s still inside the two seconds, and 6.3 s past the end.
    game.StepSeconds(3.9f);
    EXPECT_FALSE(drain->gameObject()->activeSelf());
    EXPECT_FALSE(nudge->animating);
    game.StepSeconds(0.3f);
    EXPECT_TRUE(drain->gameObject()->activeSelf());
    EXPECT_EQ(drain->text(), "-2");
    EXPECT_TRUE(nudge->animating);
    game.StepSeconds(1.5f);
    EXPECT_TRUE(drain->gameObject()->activeSelf()) << "shown until 6 s";
    game.StepSeconds(0.6f);
    EXPECT_FALSE(drain->gameObject()->activeSelf());
    // The reputation's own bar animation for the drain takes a few seconds more.
    game.StepSeconds(6.0f);
    EXPECT_TRUE(TimerUtility::timers.empty());
}
