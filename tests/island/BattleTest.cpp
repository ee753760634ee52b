// Power under supports and the arena modifier, advantage and results, and the exchange of a
// battle to its outcome.
#include "IslandCardGameFixture.h"

namespace islandtest {
namespace {

using CardGameIsland::CardPileUtility;
using SupportType = CardBattleManager::CardBattleSupportType;
using Result = CardBattleManager::CardBattleResult;

// Card p*10 + a has power p and ability a (ability a beats ability a + 1); all are Green but the
// ones from 100 on, which are Blue.
CardSpec PowerAndAbility(int id) {
    // The id carries the whole card: 23 gives power 2 and ability 3 in Green, while 150 gives
    // power 5 and ability 0 in Blue. The hundreds only choose the colour, so they are taken off
    // before the power is read.
    CardSpec s;
    s.power = (id % 100) / 10;
    // The last digit is folded into the range of abilities, so a digit from kAbilities up still
    // names a valid ability.
    s.ability = id % 10 % kAbilities;
    s.colour = id >= 100 ? CardColour::Blue : CardColour::Green;
    return s;
}
// The inverse of PowerAndAbility for the Green cards: Card(2, 3) is id 23. Both values must stay
// single digits, or the ability would spill into the power and the power into the colour. A test
// gets a Blue card by adding 100 to the result.
int Card(int power, int ability) { return power * 10 + ability; }

// Works on a real match with a catalogue whose ids spell out power and ability, so that each
// expected number can be worked out from the test's own lines.
struct Battles : MatchFixture {
    void SetUp() override {
        MatchFixture::SetUp();
        // 200 entries take in the Blue ids from 100 up as well as the Green ones.
        BuildCatalogue(200, PowerAndAbility);
        Open();
    }
    // Writes the arena modifier straight into the match. The ability must be a valid index,
    // because at() throws on any other; callers with -1 for "none" have to skip this call.
    void Modifier(int ability, int amount) {
        Game().currentModifierAbility = CardLibraryManager::abilities.at(static_cast<std::size_t>(ability));
        Game().currentModifierAmount = amount;
    }
    // Builds a battle state without playing a battle. The supports keep the order given, which
    // matters because the last ability support wins, and with no supports the state gets an empty
    // list rather than a null one.
    CardBattleManager::CardBattleState State(int creature, std::vector<std::pair<int, SupportType>> supports = {}) {
        auto list = std::make_shared<CardBattleManager::SupportList>();
        for (const auto& [id, type] : supports) list->push_back({Copy(id), type});
        return CardBattleManager::CardBattleState(Copy(creature), list);
    }
    // The player's Battle phase with these boards; the test names the attacker.
    void PlayersBattle(const CardList& mine, const CardList& mySupports, const CardList& theirs,
                       const CardList& theirSupports) {
        // Boards are laid out before the phase begins, and BeginBattlePhase comes last, so the
        // battle starts from the position the test asked for.
        Side(true).creatures = mine;
        Side(true).supports = mySupports;
        Side(false).creatures = theirs;
        Side(false).supports = theirSupports;
        Stand(true, Phase::Battle);
        Battle().BeginBattlePhase(true);
    }
};

// Each row sets a modifier, builds a state and compares power and ability. Only power supports add
// their power: 2 + 3 + 1 makes 6. The modifier follows the ability fought with: a creature of
// power 2 on the arena's ability stands at 5 with +3 and drops back to 2 when a support gives it
// another ability. A power support earns the modifier for itself, so 2 + (1 + 3) makes 6 even
// though the creature's own ability does not match.
TEST_F(Battles, PowerAddsTheSupportsAndFollowsTheAbilityTheCreatureFightsWith) {
    constexpr auto Power = SupportType::AddPower;
    constexpr auto Take = SupportType::TakeAbility;
    const struct {
        const char* what;
        int modifierAbility;  // -1: none
        int amount;
        int creature;
        std::vector<std::pair<int, SupportType>> supports;
        // The expected results, after the clamp, the supports and any change of ability.
        int power;
        int ability;
    } cases[] = {
        {"a creature alone", -1, 0, Card(2, 0), {}, 2, 0},
        {"power supports add up", -1, 0, Card(2, 0), {{Card(3, 1), Power}, {Card(1, 2), Power}}, 6, 0},
        {"an ability support adds nothing, the last one wins",
         -1,
         0,
         Card(2, 0),
         {{Card(3, 1), Take}, {Card(4, 2), Take}},
         2,
         2},
        {"+3 on the creature's ability", 0, 3, Card(2, 0), {}, 5, 0},
        {"+3 given up by taking another ability", 0, 3, Card(2, 0), {{Card(1, 1), Take}}, 2, 1},
        {"+3 gained by taking the arena's ability", 0, 3, Card(2, 1), {{Card(1, 0), Take}}, 5, 0},
        {"+3 on a power support's ability", 0, 3, Card(2, 1), {{Card(1, 0), Power}}, 6, 1},
        {"-3 never below 1", 0, -3, Card(2, 0), {}, 1, 0},
        // As the rules stand: the card's power is clamped to 1 first, then the -3 is taken back
        // off the clamped value, so giving the ability up fights at 4, not at the printed 2.
        {"-3 clamped, then given up", 0, -3, Card(2, 0), {{Card(1, 1), Take}}, 4, 1},
        {"taking the creature's own ability moves nothing", 0, 3, Card(4, 0), {{Card(3, 0), Take}}, 7, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one match, and a row with -1 does not call Modifier, so the modifier is
        // cleared first; otherwise a row could inherit the one before it.
        Game().currentModifierAbility = nullptr;
        Game().currentModifierAmount = 0;
        if (c.modifierAbility >= 0) Modifier(c.modifierAbility, c.amount);
        const auto state = State(c.creature, c.supports);
        EXPECT_EQ(state.GetCurrentPower(Game()), c.power);
        EXPECT_EQ(state.GetCurrentAbility()->id, c.ability);
    }
}

// Each side can earn two points, one for more power and one for the beating ability, and the
// result compares the totals. With 3 against 5 and ability 0 against 1, each side has one point,
// so the battle is a draw although the powers differ. The last row shows that the beating order
// wraps round: the opponent's ability beats ability 0 and its 6 beats 3, which makes two points.
TEST_F(Battles, APointForMorePowerAndAPointForTheBeatingAbilityDecideTheResult) {
    const struct {
        const char* what;
        int player;
        int opponent;
        int playerPoints;
        int opponentPoints;
        Result result;
    } cases[] = {
        {"equal power, abilities unrelated", Card(4, 0), Card(4, 3), 0, 0, Result::Draw},
        {"the beating ability against more power", Card(3, 0), Card(5, 1), 1, 1, Result::Draw},
        {"the beating ability at equal power", Card(4, 0), Card(4, 1), 1, 0, Result::PlayerWin},
        {"more power alone", Card(3, 2), Card(5, 5), 0, 1, Result::OpponentWin},
        {"both points", Card(3, 0), Card(6, 5), 0, 2, Result::OpponentWin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto player = State(c.player);
        const auto opponent = State(c.opponent);
        // The advantage counts only the points of the state it is called on, so it is asked from
        // both sides to get the full score.
        EXPECT_EQ(player.GetCurrentAdvantage(opponent, Game()), c.playerPoints);
        EXPECT_EQ(opponent.GetCurrentAdvantage(player, Game()), c.opponentPoints);
        // GetCurrentBattleResult works from the two states held by the battle manager, so storing
        // them here is enough and no battle has to be started.
        Battle().playerBattleState = player;
        Battle().opponentBattleState = opponent;
        EXPECT_EQ(Battle().GetCurrentBattleResult(), c.result);
    }
}

TEST_F(Battles, ThePlayerPassingWhileTheOpponentLeadsEndsTheBattleInTheOpponentsFavour) {
    const CardRef mine = Copy(Card(2, 0));
    const CardRef theirs = Copy(Card(5, 3));
    PlayersBattle({mine}, {}, {theirs}, {});
    // The same call names the attacker, the target and later a support; the current stage decides
    // how the card is taken, so the order of the calls matters.
    Battle().CardSelected(mine);
    EXPECT_EQ(Battle().CurrentBattleState(), Stage::WaitingForPlayerToPickOpponentCreature);
    Battle().CardSelected(theirs);
    EXPECT_EQ(Battle().CurrentBattleState(), Stage::WaitingForPlayerToPickSupport) << "the opponent leads";
    Battle().PlayerPassBattleTurn();
    // 3.75 s falls just short of the 3.8 s and the next 0.1 s goes just past it, which pins the
    // delay down from both sides.
    runner->RunFor(3.75);
    EXPECT_EQ(Side(true).creatures.size(), 1u) << "the outcome is applied 3.8 s after the pass";
    runner->RunFor(0.1);
    EXPECT_EQ(Side(false).trophies, 2) << "the loser's final power";
    EXPECT_TRUE(Side(true).creatures.empty());
    EXPECT_FALSE(CardPileUtility::Contains(Side(true).discard, mine)) << "a trophy leaves the match";
    EXPECT_EQ(runner->Table().opponentTrophyCards.size(), 1u);
    runner->RunFor(2.5);
    // The stage goes back to choosing an attacker although the player's only creature has been
    // lost, so an empty board does not end the phase by itself.
    EXPECT_EQ(Battle().CurrentBattleState(), Stage::WaitingForPlayerToPickAttackingCreature);
}

// Both creatures start at power 4 with abilities that do not beat each other. The player's support
// makes it 6 against 4 and hands over the move; the opponent's support makes it 6 against 6, a
// draw again once both sides have passed.
TEST_F(Battles, ADrawnBattleDiscardsEveryUsedSupportAndLeavesBothCreaturesWithTheAttackerSpent) {
    const CardRef mine = Copy(Card(4, 0));
    const CardRef mySupport = Copy(Card(2, 0));
    const CardRef theirs = Copy(Card(4, 3));
    const CardRef theirSupport = Copy(Card(2, 3));
    PlayersBattle({mine}, {mySupport}, {theirs}, {theirSupport});
    Battle().CardSelected(mine);
    Battle().CardSelected(theirs);
    ASSERT_EQ(Battle().CurrentBattleState(), Stage::WaitingForPlayerToPickSupport)
        << "level: the player keeps the move";
    // Using a support takes two calls: the first picks the card, the second decides whether it
    // lends its power or its ability.
    Battle().CardSelected(mySupport);
    Battle().SelectSupportAsPower();
    EXPECT_EQ(Battle().CurrentBattleState(), Stage::WaitingForOpponentToPickSupport) << "the player leads";
    // The opponent levels with its own support, then has nothing more: the player must answer.
    ASSERT_TRUE(RunTo([&] { return Battle().CurrentBattleState() == Stage::WaitingForPlayerToPickSupport; }, 20.0));
    // The move came back to the player because the opponent ran out of supports and passed, not
    // only because the battle is level.
    EXPECT_TRUE(Battle().opponentPassed);
    EXPECT_EQ(Battle().GetCurrentBattleResult(), Result::Draw);
    EXPECT_TRUE(Logged("opponent adds C23 #23 for its power"));
    Battle().PlayerPassBattleTurn();
    // Just past the 3.8 s after which an outcome is applied. The stage changes 0.5 s after that,
    // at 4.3 s, which the later step to 4.4 s covers.
    runner->RunFor(3.9);
    EXPECT_EQ(Side(true).trophies + Side(false).trophies, 0);
    EXPECT_EQ(Side(true).creatures.size(), 1u);
    EXPECT_EQ(Side(false).creatures.size(), 1u);
    EXPECT_TRUE(CardPileUtility::Contains(Side(true).discard, mySupport));
    EXPECT_TRUE(CardPileUtility::Contains(Side(false).discard, theirSupport));
    // Attacking is what spends a creature; the defender stays ready.
    EXPECT_TRUE(Battle().IsExhausted(mine));
    EXPECT_FALSE(Battle().IsExhausted(theirs));
    runner->RunFor(0.5);
    EXPECT_EQ(Battle().CurrentBattleState(), Stage::WaitingForPlayerToPickAttackingCreature) << "0.5 s after a draw";

    // A spent creature cannot attack again before the next End Phase.
    Battle().CardSelected(mine);
    EXPECT_EQ(Battle().CurrentBattleState(), Stage::WaitingForPlayerToPickAttackingCreature);
    // Moves on from the Battle phase to the End Phase, where creatures are made ready.
    Game().NextGameState();
    EXPECT_FALSE(Battle().IsExhausted(mine)) << "every End Phase readies every creature";
}

TEST_F(Battles, TheOpponentPassingWhileThePlayerLeadsEndsTheBattleInThePlayersFavour) {
    const CardRef mine = Copy(Card(6, 0));
    const CardRef theirs = Copy(Card(2, 3));
    PlayersBattle({mine}, {}, {theirs}, {});
    Battle().CardSelected(mine);
    Battle().CardSelected(theirs);
    EXPECT_EQ(Battle().CurrentBattleState(), Stage::WaitingForOpponentToPickSupport);
    // 1.7 s for the new battle, 1 s of thought with no support at all, then the 3.8 s of the end.
    runner->RunFor(6.45);
    // The waits add up to 1.7 + 1 + 3.8 = 6.5 s, so nothing may be won at 6.45 s and the trophies
    // must be there at 6.55 s. The 2 trophies are the power of the beaten creature.
    EXPECT_EQ(Side(true).trophies, 0);
    runner->RunFor(0.1);
    EXPECT_EQ(Side(true).trophies, 2);
    EXPECT_TRUE(Side(false).creatures.empty());
    EXPECT_TRUE(Battle().IsExhausted(mine));
}

TEST_F(Battles, ANamedAttackerCanBeWithdrawnBeforeItsTargetAndTheStageGoesBack) {
    const CardRef mine = Copy(Card(3, 0));
    PlayersBattle({mine}, {}, {Copy(Card(2, 3))}, {});
    Battle().CardSelected(mine);
    Battle().CancelCurrentAction();
    EXPECT_EQ(Battle().CurrentBattleState(), Stage::WaitingForPlayerToPickAttackingCreature);
    // Naming an attacker does not spend it, so it can still be chosen again after the withdrawal.
    EXPECT_FALSE(Battle().IsExhausted(mine));
    EXPECT_FALSE(Battle().BattleUnderWay());
    EXPECT_TRUE(Game().PlayerCanProgressToNextPhase());
    // Choices that do not fit the moment change nothing.
    Battle().CardSelected(Side(false).creatures.front());
    EXPECT_EQ(Battle().CurrentBattleState(), Stage::WaitingForPlayerToPickAttackingCreature);
}

// The opponent's 6 stays ahead of the player's 2 throughout, and an ability support adds no power.
// The move therefore stays with the player, and each refusal comes from the card itself rather
// than from the wrong turn.
TEST_F(Battles, ASupportOfAnotherColourOrOneAlreadyUsedCannotJoinTheBattle) {
    const CardRef mine = Copy(Card(2, 0));
    const CardRef blue = Copy(100 + Card(5, 0));
    const CardRef green = Copy(Card(1, 0));
    PlayersBattle({mine}, {blue, green}, {Copy(Card(6, 3))}, {});
    Battle().CardSelected(mine);
    Battle().CardSelected(Side(false).creatures.front());
    ASSERT_EQ(Battle().CurrentBattleState(), Stage::WaitingForPlayerToPickSupport);
    Battle().CardSelected(blue);
    // A refused card is not remembered, so a null selection is the sign that the choice was turned
    // down.
    EXPECT_EQ(Battle().lastSelectedSupportCard, nullptr);
    Battle().CardSelected(green);
    Battle().SelectSupportAsAbility();
    Battle().SelectSupportAsPower();  // a second button press finds no support being chosen
    EXPECT_EQ(Battle().PlayerBattleState().supports->size(), 1u);
    Battle().CardSelected(green);
    EXPECT_EQ(Battle().lastSelectedSupportCard, nullptr) << "already revealed";
}

// A legendary effect may sweep the loser's creature to its discard pile while the battle is
// still being decided: the card then stays there rather than also being won.
TEST_F(Battles, OnlyWhatIsStillOnTheLosersBoardIsWon) {
    const CardRef gone = Copy(Card(3, 0));
    const CardRef support = Copy(Card(1, 0));
    Side(false).supports = {support};
    Side(false).discard = {gone};
    Battle().opponentBattleState = State(Card(3, 0));
    // State makes its own call to Copy, so the creature is replaced by the very card lying in the
    // discard pile. The battle then refers to a creature that has already left the board.
    Battle().opponentBattleState.creature = gone;
    // The support is still on the board and is won; the creature is not and stays where it is.
    // False means that the 3 trophies did not end the match.
    EXPECT_FALSE(Game().AddTrophiesAndCheckForGameEnd(true, {support, gone}));
    EXPECT_EQ(Side(true).trophies, 3) << "the loser's power still counts";
    EXPECT_TRUE(Side(false).supports.empty());
    EXPECT_EQ(runner->Table().playerTrophyCards, CardList{support});
    EXPECT_EQ(Side(false).discard, CardList{gone});
}

TEST_F(Battles, TheWinningBattleEndsTheMatchAndTheBoardsAreClearedAfterTheFinalBlow) {
    // The target is low enough for one battle to decide the match: the beaten creature's power of
    // 4 already passes 3.
    CardGameIsland::CardGameManager::scoreToWin = 3;
    const CardRef mine = Copy(Card(6, 0));
    const CardRef other = Copy(Card(1, 4));
    PlayersBattle({mine, other}, {}, {Copy(Card(4, 3))}, {Copy(Card(1, 3))});
    Battle().CardSelected(mine);
    Battle().CardSelected(Side(false).creatures.front());
    ASSERT_TRUE(RunTo([&] { return Game().GameFinished(); }, 20.0));
    // 4 is the bare power of the beaten creature. Its support could have raised it only to 5,
    // still below the attacker's 6, and had it been added the score would be 5.
    EXPECT_EQ(Side(true).trophies, 4);
    EXPECT_TRUE(Logged("player wins the match 4 : 0"));
    // The boards are left standing when the match is decided, including the creature that took no
    // part, and are cleared only later.
    EXPECT_EQ(Side(true).creatures.size(), 2u);
    // The two steps close in on the moment the won cards start to move, between 4.05 s and 4.15 s
    // after the match is decided.
    runner->RunFor(4.05);
    EXPECT_TRUE(runner->Table().playerTrophyCards.empty());
    runner->RunFor(0.1);
    EXPECT_EQ(runner->Table().playerTrophyCards.size(), 1u) << "the won cards fly after the final blow";
    runner->RunFor(2.0);
    EXPECT_TRUE(Side(true).creatures.empty() && Side(false).supports.empty()) << "both boards cleared 2 s later";
    EXPECT_EQ(Battle().CurrentBattleState(), Stage::WaitingForOpponentToPickSupport) << "no next battle";
}

}  // namespace
}  // namespace islandtest
