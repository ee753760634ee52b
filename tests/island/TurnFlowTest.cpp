// Phases and turns, plays, draws, the board wipe and Mango.
#include "IslandCardGameFixture.h"
#include "engine/core/GameObject.h"
#include "island/CardGameArenaManagers.h"

namespace islandtest {
namespace {

// BuildCatalogue comes after the base SetUp and before any test calls Open, so tests can name
// cards by id from the start. MixedCard makes the colour depend on the id, which the draw tests
// rely on.
struct TurnFlow : MatchFixture {
    void SetUp() override {
        MatchFixture::SetUp();
        BuildCatalogue(162, MixedCard);
    }
};

TEST_F(TurnFlow, TheOpponentMovesFirstAndATurnIsCountedWhenThePlayersEndPhaseEnds) {
    Open().Begin();
    EXPECT_EQ(Game().CurrentTurn(), 1);
    EXPECT_FALSE(Game().PlayersTurn());
    // The wait ends on the log line rather than on the phase, so the clock read next is the moment
    // the opponent's Main Phase was announced.
    ASSERT_TRUE(RunTo([&] { return Logged("opponent Main (turn 1)"); }, 10.0));
    EXPECT_NEAR(runner->Seconds(), 5.0, 0.01) << "the first Main Phase comes 5 s after the deal";
    ASSERT_TRUE(RunToPhase(true, Phase::MainPhase));
    EXPECT_EQ(Game().CurrentTurn(), 1);

    // The two manual steps walk the player's turn from Main Phase through Battle to End Phase. The
    // counter must still read 1 there, because it rises only when that End Phase hands over to the
    // opponent, which the last wait checks.
    Game().NextGameState();
    EXPECT_EQ(Game().CurrentGameState(), Phase::Battle);
    EXPECT_EQ(Battle().CurrentBattleState(), Stage::WaitingForPlayerToPickAttackingCreature);
    Game().NextGameState();
    EXPECT_EQ(Game().CurrentGameState(), Phase::EndPhase);
    EXPECT_EQ(Game().CurrentTurn(), 1);
    ASSERT_TRUE(RunToPhase(false, Phase::MainPhase, 10.0));
    EXPECT_EQ(Game().CurrentTurn(), 2);
}

TEST_F(TurnFlow, TheEndOfTurnDrawIsOnePlusTheColoursOfTheSidesCreatures) {
    Open();
    // Creatures of one colour count once. Ids 0 and 5 both give 0 mod 5, so they add one card to
    // the basic one and the draw is 2; adding id 1 brings a second colour and a draw of 3; ids 0
    // to 4 cover five colours and give 6.
    const struct {
        std::vector<int> creatures;  // MixedCard: the colour is id mod 5
        std::size_t drawn;
    } cases[] = {{{}, 1}, {{0, 5}, 2}, {{0, 5, 1}, 3}, {{0, 1, 2, 3, 4}, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawn);
        Stand(false, Phase::EndPhase);
        Side(false).creatures = Copies(c.creatures);
        // The hand is emptied in each round because its size is compared with the draw alone. The
        // deck of eight exceeds the largest draw of six, so no case can run into a board wipe.
        Side(false).hand.clear();
        Side(false).deck = Copies({10, 11, 12, 13, 14, 15, 16, 17});
        Game().DrawCardsForEndPhase();
        EXPECT_EQ(Side(false).hand.size(), c.drawn) << "the opponent draws at once";
    }
}

TEST_F(TurnFlow, ThePlayersDrawIsCountedOutBeforeTheCardsComeAndTheTurnPasses) {
    Open();
    Stand(true, Phase::EndPhase);
    Side(true).creatures = Copies({0, 5, 1});  // two colours: three cards
    Side(true).deck = Copies({10, 11, 12, 13, 14});
    Game().DrawCardsForEndPhase();
    // The delays add up to 1.2 + 3 × 0.4 + 0.8 = 3.2 s, with one counting step per card drawn. The
    // checks at 3.15 s and 3.25 s sit on either side of that moment, and the later one at 3.75 s
    // falls just after the turn passes at 3.7 s.
    runner->RunFor(3.15);  // 1.2 s, three counting steps of 0.4 s, 0.8 s
    EXPECT_TRUE(Side(true).hand.empty());
    runner->RunFor(0.1);
    EXPECT_EQ(Side(true).hand.size(), 3u);
    EXPECT_TRUE(Game().PlayersTurn());
    runner->RunFor(0.5);
    EXPECT_FALSE(Game().PlayersTurn()) << "the turn passes half a second after the draw";
}

TEST_F(TurnFlow, ADeckThatRunsOutWipesBothBoardsAndRecyclesBothDiscardsBeforeTheDrawGoesOn) {
    Open();
    Stand(true, Phase::MainPhase);
    Side(true).deck = Copies({10, 11});
    Side(true).creatures = Copies({20, 21});
    Side(true).discard = Copies({22});
    Side(false).supports = Copies({30});
    Side(false).discard = Copies({31, 32});
    Side(false).deck = Copies({33});
    // Four cards are asked for and the deck holds two, so two arrive now and two stay owed until
    // the discards have been recycled.
    Game().DrawCardsFromDeck(true, 4, false);
    EXPECT_EQ(Side(true).hand.size(), 2u) << "what the deck held is drawn at once";
    EXPECT_TRUE(Game().currentlyPerformingBoardWipe);
    EXPECT_TRUE(Logged("out of cards"));

    // The checks at 0.95 s and 1.05 s bracket the sweep. Afterwards the player's discard holds
    // card 22 plus the creatures 20 and 21, and the opponent's holds 31 and 32 plus the support
    // 30, three each.
    runner->RunFor(0.95);
    EXPECT_EQ(Side(true).creatures.size(), 2u);
    runner->RunFor(0.1);
    EXPECT_TRUE(Side(true).creatures.empty() && Side(false).supports.empty()) << "both boards at 1 s";
    EXPECT_EQ(Side(true).discard.size(), 3u);
    EXPECT_EQ(Side(false).discard.size(), 3u);

    // At 2.05 s the player's three discarded cards have become the deck, and the two owed cards
    // have left it, so one remains and the hand has four. The opponent draws nothing: its card 33
    // and three recycled ones make four.
    runner->RunFor(1.0);
    EXPECT_FALSE(Game().currentlyPerformingBoardWipe);
    EXPECT_EQ(Side(true).hand.size(), 4u) << "the rest of the draw at 2 s";
    EXPECT_EQ(Side(true).deck.size(), 1u);
    EXPECT_TRUE(Side(true).discard.empty() && Side(false).discard.empty());
    EXPECT_EQ(Side(false).deck.size(), 4u) << "the opponent's discard went back into its deck too";
}

// As the rules stand: the player's Main Phase begins half a second after the opponent's draw
// started a wipe, and what the player plays in that half second is swept with the boards.
TEST_F(TurnFlow, CardsThePlayerPlaysInTheWipesFirstHalfSecondAreSwept) {
    Open().Begin();
    ASSERT_TRUE(RunToPhase(false, Phase::EndPhase));
    auto& opponent = Side(false);
    // The opponent's deck is moved into its discard, not dropped, so its End Phase draw finds no
    // card while there is still something to recycle. The copy has to come before the clear.
    opponent.discard.insert(opponent.discard.end(), opponent.deck.begin(), opponent.deck.end());
    opponent.deck.clear();
    ASSERT_TRUE(RunTo([&] { return Game().currentlyPerformingBoardWipe; }, 5.0));
    const double wipeStarted = runner->Seconds();
    ASSERT_TRUE(RunToPhase(true, Phase::MainPhase, 2.0));
    EXPECT_NEAR(runner->Seconds() - wipeStarted, 0.5, 0.01);

    // The card is kept in a local because it leaves the hand at once and is then looked for first
    // on the board and later in the discard.
    const CardRef played = Side(true).hand.front();
    Game().PlayCardToCreatures(true, played);
    ASSERT_TRUE(CardGameIsland::CardPileUtility::Contains(Side(true).creatures, played));
    // The Main Phase began 0.5 s into the wipe, so another 0.55 s ends at 1.05 s, just past the
    // sweep at 1 s.
    runner->RunFor(0.55);
    EXPECT_FALSE(CardGameIsland::CardPileUtility::Contains(Side(true).creatures, played));
    EXPECT_TRUE(CardGameIsland::CardPileUtility::Contains(Side(true).discard, played));
}

TEST_F(TurnFlow, WhenThePlayersOwnDrawStartsAWipeTheTurnPassesOnlyOnceTheWipeIsDone) {
    Open();
    Stand(true, Phase::EndPhase);
    Side(true).deck.clear();
    Side(true).discard = Copies({10, 11, 12});
    Game().DrawCardsForEndPhase();  // no creatures: one card, drawn at 2.4 s
    // With one card to count, the draw is due at 1.2 + 0.4 + 0.8 = 2.4 s and finds an empty deck.
    // The wipe takes 2 s, so its draw comes at 4.4 s. The turn passes at 5.4 s, between the checks
    // at 4.45 s and 5.45 s, whereas a draw without a wipe would have passed it at 2.9 s.
    runner->RunFor(2.45);
    EXPECT_TRUE(Game().currentlyPerformingBoardWipe);
    runner->RunFor(2.0);
    EXPECT_EQ(Side(true).hand.size(), 1u) << "the wipe's draw came at 4.4 s";
    EXPECT_TRUE(Game().PlayersTurn());
    runner->RunFor(1.0);
    EXPECT_FALSE(Game().PlayersTurn()) << "3 s after the draw";
}

TEST_F(TurnFlow, PlaysGoOnlyIntoAnAreaWithRoomInTheMainPhaseAndThePlayerOnlyOnItsTurn) {
    Open();
    // Here inArea is the number of cards already lying in the area, so 4 still leaves room for the
    // fifth and 5 does not. The player is held to its own turn, but the opponent's play is
    // accepted even on the player's turn.
    const struct {
        const char* what;
        bool playersTurn;
        Phase phase;
        bool player;
        int inArea;
        bool accepted;
    } cases[] = {
        {"the player's own Main Phase", true, Phase::MainPhase, true, 0, true},
        {"a fifth card", true, Phase::MainPhase, true, 4, true},
        {"a sixth card", true, Phase::MainPhase, true, 5, false},
        {"the Battle phase", true, Phase::Battle, true, 0, false},
        {"the End phase", true, Phase::EndPhase, true, 0, false},
        {"the player on the opponent's turn", false, Phase::MainPhase, true, 0, false},
        {"the opponent on the player's turn", true, Phase::MainPhase, false, 0, true},
        {"the opponent's sixth card", false, Phase::MainPhase, false, 5, false},
    };
    // Every row runs once against the creatures and once against the supports, so both play
    // methods must keep the same rules.
    for (const bool creatures : {true, false})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (creatures ? " (creatures)" : " (supports)"));
            Stand(c.playersTurn, c.phase);
            auto& side = Side(c.player);
            auto& area = creatures ? side.creatures : side.supports;
            // Filler ids run from 40 to at most 44 and never match card 50, the one being played.
            std::vector<int> ids;
            for (int i = 0; i < c.inArea; ++i) ids.push_back(40 + i);
            area = Copies(ids);
            const CardRef card = Copy(50);
            // The played card is the whole hand, so an empty hand afterwards means exactly that
            // the card was accepted.
            side.hand = {card};
            if (creatures)
                Game().PlayCardToCreatures(c.player, card);
            else
                Game().PlayCardToSupport(c.player, card);
            EXPECT_EQ(CardGameIsland::CardPileUtility::Contains(area, card), c.accepted);
            EXPECT_EQ(side.hand.empty(), c.accepted) << "a refused card stays in the hand";
        }
}

TEST_F(TurnFlow, MangoDiscardsTheTwoPickedCardsInPickOrderAndDrawsOne) {
    Open();
    Stand(true, Phase::MainPhase);
    Side(true).hand = Copies({10, 11});
    Side(true).deck = Copies({12, 13});
    EXPECT_TRUE(Game().CanUseMango());
    // The picks are in reverse hand order, 11 then 10, so the discard shows whether pick order or
    // hand order was followed. They are collected before the removals, which would shift the
    // hand's indices.
    const CardList picked = {Side(true).hand[1], Side(true).hand[0]};
    for (const auto& card : picked) Game().RemoveCardFromHand(true, card);  // as the table takes them
    Game().PerformMango(picked, true);
    ASSERT_EQ(Side(true).hand.size(), 1u);
    // The draw takes the front of the deck: card 12 comes to the hand and 13 stays behind.
    EXPECT_EQ(Side(true).hand.front()->card->id, 12);
    ASSERT_EQ(Side(true).discard.size(), 2u);
    EXPECT_EQ(Side(true).discard[0]->card->id, 11);
    EXPECT_EQ(Side(true).discard[1]->card->id, 10);
    EXPECT_FALSE(Game().CanUseMango()) << "one card in hand is not enough";
}

TEST_F(TurnFlow, ADeckShorterThanTheOpeningHandDealsWhatItHoldsWithoutAWipe) {
    CardGameMatchRunner::Settings settings;
    settings.playerDeck = Copies({1, 2, 3});
    Open(settings).Begin();
    // By 1.5 s the deal is over, and the first Main Phase at 5 s is still far off, so a later draw
    // cannot explain the result.
    runner->RunFor(1.5);
    EXPECT_EQ(Side(true).hand.size(), 3u);
    EXPECT_TRUE(Side(true).deck.empty());
    EXPECT_FALSE(Game().currentlyPerformingBoardWipe);
    EXPECT_FALSE(Logged("out of cards"));
}

TEST_F(TurnFlow, AScoreToWinBelowOneIsRefusedAsTheNodesFault) {
    CardGameMatchRunner::Settings settings;
    settings.scoreToWin = 0;
    // Open accepts the bad score; both entry points then throw, and they do so before the player's
    // deck is filled.
    Open(settings);
    EXPECT_THROW(Game().StartNewCardGame(), std::invalid_argument);
    EXPECT_THROW(Game().SetupCardGame(), std::invalid_argument);
    EXPECT_TRUE(Side(true).deck.empty()) << "nothing was dealt";
}

TEST_F(TurnFlow, ThePlayersNextPhaseControlFollowsTheHandTheBoardAndTheBattle) {
    Open();
    Stand(true, Phase::MainPhase);
    Side(true).hand = Copies({1});
    EXPECT_FALSE(Game().PlayerCanProgressToNextPhase()) << "cards in hand and no creature";
    Side(true).creatures = Copies({2});
    EXPECT_TRUE(Game().PlayerCanProgressToNextPhase());
    Side(true).hand.clear();
    Side(true).creatures.clear();
    EXPECT_TRUE(Game().PlayerCanProgressToNextPhase()) << "an empty hand";
    // Hand and board were just emptied, a state that allowed progress on the player's own turn, so
    // the refusal here comes from whose turn it is.
    Stand(false, Phase::MainPhase);
    EXPECT_FALSE(Game().PlayerCanProgressToNextPhase()) << "the opponent's turn";
    Stand(true, Phase::EndPhase);
    EXPECT_TRUE(Game().PlayerCanProgressToNextPhase());
}

}  // namespace
}  // namespace islandtest

namespace islandtest {
namespace {

TEST_F(TurnFlow, TheSceneryFollowsTheTableAndTheArenaShowsItsOwnObjectsTheLastMappingDeciding) {
    Open();
    auto* table = engine::GameObject::Create("Table");
    auto* map = engine::GameObject::Create("Map");
    Game().toToggleForState = {table};
    Game().toDisableForState = {map};
    // The flag drives the two lists in opposite ways: toToggleForState takes its value,
    // toDisableForState the inverse.
    Game().ToggleScenery(true);
    EXPECT_TRUE(table->activeSelf());
    EXPECT_FALSE(map->activeSelf());
    Game().ToggleScenery(false);
    EXPECT_FALSE(table->activeSelf());
    EXPECT_TRUE(map->activeSelf());

    using Arena = CardGameIsland::CardGameArenaManagers::ArenaType;
    auto& arenas = engine::GameObject::Create("Arenas")->AddComponent<CardGameIsland::CardGameArenaManagers>();
    auto* palms = engine::GameObject::Create("Palms");
    auto* towers = engine::GameObject::Create("Towers");
    auto* sand = engine::GameObject::Create("Sand");  // under the beach and the jungle, the jungle last
    // The order of the mappings matters for an object listed twice. For Beach, the first entry
    // wants the sand on, but the Jungle entry comes later and turns it off again. Moving Jungle
    // ahead of Beach would reverse both sand results below.
    arenas.mappings = {{Arena::Beach, {palms, sand}}, {Arena::Castle, {towers}}, {Arena::Jungle, {sand}}};
    arenas.EnableArena(Arena::Castle);
    EXPECT_FALSE(palms->activeSelf());
    EXPECT_TRUE(towers->activeSelf());
    EXPECT_FALSE(sand->activeSelf());
    arenas.EnableArena(Arena::Beach);
    EXPECT_TRUE(palms->activeSelf());
    EXPECT_FALSE(sand->activeSelf()) << "the jungle's mapping comes last";
    arenas.EnableArena(Arena::Jungle);
    EXPECT_TRUE(sand->activeSelf());
    EXPECT_FALSE(palms->activeSelf());
}

}  // namespace
}  // namespace islandtest
