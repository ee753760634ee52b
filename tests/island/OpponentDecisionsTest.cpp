// The opponent's scores and choices, under draws the tests fix by picking the seed.
#include "IslandCardGameFixture.h"
#include "engine/math/Random.h"
#include "island/CardGameAiManager.h"

namespace islandtest {
namespace {

using CardGameIsland::CardGameAiManager;
using CardGameIsland::CardPileUtility;
using SupportType = CardBattleManager::CardBattleSupportType;

// Seeds the generator with the first seed whose first draws, as `draws` makes them, satisfy it.
void SeedFor(const std::function<bool()>& draws) {
    for (int seed = 1; seed < 100000; ++seed) {
        engine::Random::InitState(seed);
        if (draws()) {
            engine::Random::InitState(seed);
            return;
        }
    }
    FAIL() << "no seed gives those draws";
}
int Count(float min, float max) { return static_cast<int>(RandomUtility::Range(min, max)); }

struct OpponentDecisions : MatchFixture {
    CardGameAiManager* ai = nullptr;
    void SetUp() override {
        MatchFixture::SetUp();
        BuildCatalogue(500, ColourPowerAbility);
        Open();
        ai = &runner->OpponentAi();
    }
    // The opponent attacks with `attacker` into the player's `target`; the battle is under way.
    void OpponentAttacks(const CardRef& attacker, const CardList& supports, const CardRef& target,
                         const CardList& playerSupports = {}) {
        Side(false).creatures = {attacker};
        Side(false).supports = supports;
        Side(true).creatures = {target};
        Side(true).supports = playerSupports;
        Stand(false, Phase::Battle);
        Battle().battleEnding = false;
        Battle().BeginBattlePhase(false);
        Battle().CardSelected(attacker);
        Battle().CardSelected(target);
    }
};

TEST_F(OpponentDecisions, EachCandidateIsScoredByItsPowerColoursAndAbilities) {
    const CardRef creature = Copy(G + 30);
    CardGameAiManager::PossibleCreatureToPlay asCreature{
        creature,
        Copies({G + 10, G + 23, B + 11}),                       // same colour: same ability +1, another ability +1.5
        Copies({G + 14}),                                       // a creature of the colour already: -2
        Copies({Y + 11, Y + 12}),                               // one whose ability it beats: +0.75
        {creature, Copy(G + 11), Copy(G + 22), Copy(B + 10)}};  // two others of the colour: +1
    EXPECT_NEAR(asCreature.GetScore(Game()), 0.3f + 1.0f + 2.5f - 2.0f + 0.75f, 1e-5f);

    CardGameAiManager::PossibleSupportToPlay asSupport{
        Copy(G + 20), {}, Copies({G + 10, G + 12, B + 10}), Copies({Y + 11, B + 11, Y + 13})};
    // +2 for each creature of its colour; for the one of another ability +0.5 and +0.5 for each of
    // the player's creatures its ability beats.
    EXPECT_NEAR(asSupport.GetScore(Game()), 0.4f + 2.0f + 2.0f + 0.5f + 1.0f, 1e-5f);

    CardGameAiManager::BattleMatchUp matchUp{Copy(G + 30), Copies({G + 20, G + 32}), Copy(Y + 33), 2, 1};
    // 1 advantage, two supports of the player; the second support beats the target.
    EXPECT_NEAR(matchUp.GetScore(Game()), 1.0f - 0.3f + 0.3f + (0.45f + 0.3f + 0.5f), 1e-5f);

    // The arena modifier counts in every power.
    Game().currentModifierAbility = CardLibraryManager::abilities[0];
    Game().currentModifierAmount = 3;
    EXPECT_NEAR(asSupport.GetScore(Game()), 1.0f + 2.0f + 2.0f + 0.5f + 1.0f, 1e-5f);
}

TEST_F(OpponentDecisions, AMatchUpIsWorthConsideringOnlyWhenItsOwnSupportsCouldWinIt) {
    const struct {
        const char* what;
        int attacker;
        std::vector<int> supports;
        int target;
        bool canWin;
    } cases[] = {
        {"ahead alone", G + 50, {}, Y + 33, true},
        {"ahead with its power supports", G + 30, {G + 20}, Y + 43, true},
        {"ahead only by taking a support's ability", G + 34, {G + 12}, Y + 33, true},
        {"no use of its supports is enough", G + 14, {G + 10}, Y + 63, false},
        {"level is not enough", G + 33, {}, Y + 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CardGameAiManager::BattleMatchUp matchUp{Copy(c.attacker), Copies(c.supports), Copy(c.target), 3, 0};
        EXPECT_EQ(matchUp.CanPotentiallyWin(Game()), c.canWin);
    }
}

TEST_F(OpponentDecisions, TheBestScoringCardIsChosenAndATieGoesToTheEarlierOne) {
    const CardList hand = Copies({G + 10, G + 11, B + 50});
    // Both Greens score 0.1 + 0.5; the Blue 0.5 alone.
    EXPECT_EQ(ai->SelectCreatureToPlay(hand, {}, {}, {}), hand[0]);
    EXPECT_EQ(ai->SelectCreatureToPlay(hand, {}, Copies({G + 40}), {}), hand[2]) << "a Green creature in play";
    EXPECT_EQ(ai->SelectSupportToPlay(hand, {}, Copies({B + 30}), {}), hand[2])
        << "the support of the creature's colour";
}

TEST_F(OpponentDecisions, TheCreatureCountAimsAtThreeInPlayOrOneToThreeMore) {
    const struct {
        int inPlay;
        int drawn;
        std::size_t played;
    } cases[] = {{0, 1, 3}, {4, 1, 1}, {2, 1, 1}, {2, 2, 2}, {3, 2, 2}, {1, 2, 2}, {5, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.inPlay) + " in play, " + std::to_string(c.drawn) + " drawn");
        TimerUtility::ResetForTests();
        Stand(false, Phase::MainPhase);
        std::vector<int> inPlay;
        for (int i = 0; i < c.inPlay; ++i) inPlay.push_back(B + 10 + i);
        Side(false).creatures = Copies(inPlay);
        Side(false).supports.clear();
        Side(false).hand = Copies({Y + 11, Y + 12, Y + 13, Y + 14, Y + 15, Y + 21, Y + 22});
        SeedFor([&] { return Count(1.0f, 3.0f) == c.drawn; });
        ai->HandleMainPhase();
        ASSERT_TRUE(RunToPhase(false, Phase::Battle, 60.0));
        EXPECT_EQ(Side(false).creatures.size() - static_cast<std::size_t>(c.inPlay), c.played);
    }
}

TEST_F(OpponentDecisions, AFullCreatureAreaStillDrawsTheCountsSoTheDrawsStayInStep) {
    Stand(false, Phase::MainPhase);
    Side(false).creatures = Copies({B + 10, B + 11, B + 12, B + 13, B + 14});
    Side(false).hand = Copies({Y + 11, Y + 12, B + 15});
    engine::Random::InitState(5);
    ai->HandleMainPhase();
    const auto after = engine::Random::GetState();
    // The three counts and the first play's time, then one draw per further card scheduled.
    const std::size_t scheduled = TimerUtility::timers.size() - 1;
    engine::Random::InitState(5);
    for (std::size_t i = 0; i < 3 + scheduled; ++i) RandomUtility::Range(0.0f, 1.0f);
    EXPECT_EQ(after, engine::Random::GetState());
    EXPECT_GE(scheduled, 1u) << "supports are still chosen";
}

// As the rules stand: a creature without a support of its colour pulls in every card of that
// colour in the hand, more than the support area can take; what does not fit stays in the hand.
TEST_F(OpponentDecisions, TheColourFillTakesEveryCardOfTheColourWhateverTheRoom) {
    Stand(false, Phase::MainPhase);
    Side(false).creatures = Copies({G + 10, B + 10, B + 11, B + 12, B + 13});
    Side(false).hand = Copies({B + 20, G + 20, G + 21, G + 22, G + 23, G + 24, G + 25});
    SeedFor([] {
        Count(1.0f, 3.0f);
        return Count(1.0f, 3.0f) == 1;  // one chosen support: the Blue one
    });
    ai->HandleMainPhase();
    EXPECT_EQ(TimerUtility::timers.size(), 8u) << "seven supports scheduled, then the next phase";
    ASSERT_TRUE(RunToPhase(false, Phase::Battle, 60.0));
    EXPECT_EQ(Side(false).supports.size(), 5u);
    EXPECT_EQ(Side(false).supports[0]->card->id, B + 20);
    EXPECT_EQ(Side(false).supports[1]->card->id, G + 25) << "the hand walked from its last card";
    ASSERT_EQ(Side(false).hand.size(), 2u);
    EXPECT_EQ(Side(false).hand[0]->card->id, G + 20);
}

TEST_F(OpponentDecisions, ItAttacksFromAScoreOfPointEightAndNeverWithASpentCreature) {
    const struct {
        const char* what;
        int playerSupports;
        bool exhausted;
        bool attacks;
    } cases[] = {
        {"score 0.85", 1, false, true},
        {"score 0.70", 2, false, false},
        {"spent", 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TimerUtility::ResetForTests();
        runner->Table().log.clear();
        const CardRef attacker = Copy(G + 50);
        Side(false).creatures = {attacker};
        Side(false).supports.clear();
        Side(true).creatures = Copies({Y + 33});
        std::vector<int> supports;
        for (int i = 0; i < c.playerSupports; ++i) supports.push_back(B + 10 + i);
        Side(true).supports = Copies(supports);
        Stand(false, Phase::Battle);
        Battle().BeginBattlePhase(false);
        Battle().exhaustedCreatures.clear();
        if (c.exhausted) Battle().ToggleCardExhausted(attacker, true);
        ai->SelectCreatureForBattle();
        runner->RunFor(4.6);
        EXPECT_EQ(Logged("opponent names C50 #50"), c.attacks);
        EXPECT_EQ(Logged("opponent End"), !c.attacks) << "no attack worth making ends the phase";
    }
}

TEST_F(OpponentDecisions, ItRevealsTheFirstSupportThatImprovesItsStandingToAtLeastLevel) {
    const struct {
        const char* what;
        int attacker;
        std::vector<int> supports;
        int target;
        bool reveals;
        int revealed;
    } cases[] = {
        {"level, and at best level: it passes", G + 30, {G + 10}, Y + 51, false, 0},
        {"level, and a support brings it ahead", G + 30, {G + 20}, Y + 51, true, G + 20},
        {"one behind, and a support levels it", G + 30, {G + 20}, Y + 53, true, G + 20},
        {"one behind, and nothing levels it", G + 20, {G + 10}, Y + 53, false, 0},
        {"the first of two that would do", G + 30, {B + 40, G + 21, G + 22}, Y + 53, true, G + 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TimerUtility::ResetForTests();
        runner->Table().log.clear();
        Side(true).trophies = 0;
        OpponentAttacks(Copy(c.attacker), Copies(c.supports), Copy(c.target));
        ASSERT_EQ(Battle().CurrentBattleState(), Stage::WaitingForOpponentToPickSupport);
        ASSERT_TRUE(RunTo(
            [&] {
                return Battle().CurrentBattleState() != Stage::WaitingForOpponentToPickSupport ||
                       Battle().battleEnding || Logged("adds");
            },
            10.0));
        EXPECT_EQ(Logged("opponent adds"), c.reveals);
        if (c.reveals) {
            const auto& used = *Battle().OpponentBattleState().supports;
            ASSERT_EQ(used.size(), 1u);
            EXPECT_EQ(used[0].cardToUse->card->id, c.revealed);
        } else {
            EXPECT_TRUE(Battle().opponentPassed);
        }
    }
}

TEST_F(OpponentDecisions, ASupportTakesTheAbilityOnlyWhenAbilitiesDecideAndNeverItsCreaturesOwn) {
    OpponentAttacks(Copy(G + 30), {}, Copy(Y + 51));  // the opponent's ability 0 beats the player's 1
    const auto& state = Battle().OpponentBattleState();
    EXPECT_EQ(ai->GetSupportTypeFromCard(Copy(G + 10), state).supportType, SupportType::AddPower) << "its own ability";
    EXPECT_EQ(ai->GetSupportTypeFromCard(Copy(G + 12), state).supportType, SupportType::AddPower) << "nothing to gain";

    OpponentAttacks(Copy(G + 35), {}, Copy(Y + 53));
    EXPECT_EQ(ai->GetSupportTypeFromCard(Copy(G + 12), Battle().OpponentBattleState()).supportType,
              SupportType::TakeAbility)
        << "its ability 2 beats the player's 3";
    EXPECT_EQ(ai->GetSupportTypeFromCard(Copy(G + 15), Battle().OpponentBattleState()).supportType,
              SupportType::AddPower)
        << "the creature's own ability, though it beats nothing";
    OpponentAttacks(Copy(G + 34), {}, Copy(Y + 53));
    EXPECT_EQ(ai->GetSupportTypeFromCard(Copy(G + 15), Battle().OpponentBattleState()).supportType,
              SupportType::TakeAbility)
        << "the player's ability beats its creature's";
    EXPECT_EQ(ai->GetSupportTypeFromCard(Copy(G + 14), Battle().OpponentBattleState()).supportType,
              SupportType::AddPower);
}

// The pause before an answer: 1 s with no support on the table at all, the drawn 2 to 3 s while a
// support is still face down, 0.1 s when every support is already shown. One draw is made either way.
TEST_F(OpponentDecisions, ThePauseBeforeAnAnswerDependsOnTheSupportsOnTheTable) {
    // The time from the battle's start to the answer, less the 1.7 s before the opponent is
    // asked; and the r its one draw gives.
    const auto answerAfter = [&](const CardList& supports) {
        TimerUtility::ResetForTests();
        OpponentAttacks(Copy(G + 20), supports, Copy(Y + 53));
        const double started = runner->Seconds();
        const auto state = engine::Random::GetState();
        const float r = RandomUtility::Range(2.0f, 3.0f);
        engine::Random::SetState(state);
        RunTo(
            [&] {
                return Battle().battleEnding || Battle().CurrentBattleState() != Stage::WaitingForOpponentToPickSupport;
            },
            10.0);
        return std::make_pair(runner->Seconds() - started - 1.7, r);
    };
    EXPECT_NEAR(answerAfter({}).first, 1.0, 0.01);
    const auto [faceDown, r] = answerAfter(Copies({B + 10}));
    EXPECT_NEAR(faceDown, r, 0.01);
    EXPECT_GE(faceDown, 2.0 - 0.01);

    // Its only support is already in this battle when it must answer again.
    TimerUtility::ResetForTests();
    const CardRef support = Copy(G + 30);
    OpponentAttacks(Copy(G + 40), {support}, Copy(Y + 61), Copies({Y + 25, Y + 15}));
    ASSERT_TRUE(RunTo([&] { return Battle().CurrentBattleState() == Stage::WaitingForPlayerToPickSupport; }, 10.0));
    ASSERT_TRUE(Battle().IsRevealed(support));
    Battle().CardSelected(Side(true).supports[0]);
    Battle().SelectSupportAsPower();  // 8 against 7, but the opponent's 0 beats the player's 1: level
    ASSERT_EQ(Battle().CurrentBattleState(), Stage::WaitingForPlayerToPickSupport);
    Battle().CardSelected(Side(true).supports[1]);
    Battle().SelectSupportAsAbility();  // the player's 5 beats the opponent's 0: the player leads
    ASSERT_EQ(Battle().CurrentBattleState(), Stage::WaitingForOpponentToPickSupport);
    runner->RunFor(0.7);
    const double asked = runner->Seconds();
    RunTo([&] { return Battle().battleEnding; }, 5.0);
    EXPECT_NEAR(runner->Seconds() - asked, 0.1, 0.01);
}

}  // namespace
}  // namespace islandtest
