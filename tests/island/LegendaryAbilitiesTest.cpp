// The legendary card's use (one warlock token, a confirmation, 6 s of activation) and its six
// effects, each finding its cards again when its step lands.
#include "IslandCardGameFixture.h"
#include "engine/core/GameObject.h"
#include "island/CardGameLegendaryAbilityiesManager.h"

namespace islandtest {
namespace {

using CardGameIsland::CardGameLegendaryAbilityiesManager;
using CardGameIsland::CardPileUtility;
using Unlock = Types::LegendaryCardUnlock;

// Opens a match with a given legendary and brings it to the start of its effect. The tests then
// step the runner's time from that mark and look at both sides' areas.
struct Legendary : MatchFixture {
    void SetUp() override {
        MatchFixture::SetUp();
        BuildCatalogue(500, ColourPowerAbility);
    }
    // The legendary and its tokens go in through the settings, so they must be chosen before Open.
    // The match is then set on the player's Main Phase, where the ability may be used. The
    // reference belongs to the runner and lasts as long as it does.
    CardGameLegendaryAbilityiesManager& Bring(Unlock legendary, int tokens = 1) {
        CardGameMatchRunner::Settings settings;
        settings.legendary = legendary;
        settings.warlockTokens = tokens;
        Open(settings);
        Stand(true, Phase::MainPhase);
        return runner->Legendary();
    }
    // Uses the legendary and runs to the moment its effect begins.
    void UseAndActivate() {
        ASSERT_TRUE(runner->Legendary().CanUseAbility());
        runner->Legendary().ToggleConfirmUseLegendary(true);
        runner->Legendary().UseCurrentLegendaryAbility();
        // The extra thousandth carries the clock just past the end of the activation, so whatever
        // lands at once has landed on return. Times in the tests count from about this moment.
        runner->RunFor(CardGameLegendaryAbilityiesManager::kActivationSeconds + 0.001);
    }
    std::size_t Discarded(bool player) { return Side(player).discard.size(); }
};

TEST_F(Legendary, OneTokenBuysOneUseAndTheButtonStaysGreyedThroughTheNextSetUp) {
    auto& legendary = Bring(Unlock::GenerouslyFillARequest, 1);
    auto* greyOut = engine::GameObject::Create("GreyOut");
    legendary.useAbilityButtonGreyOut = {greyOut};
    // The grey-out object is attached after the match has opened, so the status is brought up to
    // date by hand before it is first checked.
    legendary.UpdateLegendaryButtonStatus();
    EXPECT_FALSE(greyOut->activeSelf());
    EXPECT_TRUE(legendary.CanUseAbility());
    legendary.ToggleConfirmUseLegendary(true);
    EXPECT_TRUE(legendary.confirmLegendaryButtonActive);
    legendary.UseCurrentLegendaryAbility();
    EXPECT_EQ(runner->Inventory().WarlockTokens(), 0);
    EXPECT_FALSE(legendary.confirmLegendaryButtonActive);
    EXPECT_TRUE(greyOut->activeSelf());
    EXPECT_FALSE(legendary.CanUseAbility());
    // A second use with no token left must do nothing: the count stays at 0 and does not go to -1.
    legendary.UseCurrentLegendaryAbility();
    EXPECT_EQ(runner->Inventory().WarlockTokens(), 0) << "without a token nothing is bought";

    runner->Begin();  // the next match's set-up
    EXPECT_TRUE(greyOut->activeSelf());
    Stand(false, Phase::MainPhase);
    // The token is given back so that the refusals below can be put down to the turn and the
    // phase, not to an empty purse.
    runner->Inventory().warlockTokens = 1;
    EXPECT_FALSE(legendary.CanUseAbility()) << "only on the player's turn";
    Stand(true, Phase::Battle);
    EXPECT_FALSE(legendary.CanUseAbility()) << "only in the Main Phase";
}

TEST_F(Legendary, TheMaskDestroysEveryCreatureInTurnThePlayersAt0_6SAndTheOpponentsAt0_8SAfterTheirSwords) {
    Bring(Unlock::GivenByPhantomMask);
    Side(true).creatures = Copies({G + 10, G + 11, G + 12});
    Side(true).supports = Copies({G + 13});
    Side(false).creatures = Copies({B + 10});
    UseAndActivate();
    // The times lie 0.05 s either side of a landing or shortly after it. The player's first
    // creature is still there at 0.55 and gone at 0.65; the opponent's falls by 1.05, together
    // with the player's second.
    const struct {
        double at;  // from the 6 s mark
        std::size_t player;
        std::size_t opponent;
    } landings[] = {{0.55, 0, 0}, {0.65, 1, 0}, {1.05, 2, 1}, {1.45, 3, 1}};
    double now = 0.0;
    for (const auto& l : landings) {
        SCOPED_TRACE(l.at);
        // RunFor takes a length of time, not a point in time, so the part already run is taken
        // off: from 0.55 to 0.65 it runs 0.1 s.
        runner->RunFor(l.at - now);
        now = l.at;
        EXPECT_EQ(Discarded(true), l.player);
        EXPECT_EQ(Discarded(false), l.opponent);
    }
    EXPECT_EQ(Side(true).discard.front()->card->id, G + 10) << "in area order";
    EXPECT_EQ(Side(true).supports.size(), 1u) << "supports stay";
}

TEST_F(Legendary, TheCourierDestroysEverySupportAndLeavesTheCreatures) {
    Bring(Unlock::TalkToRarire);
    Side(true).creatures = Copies({G + 10});
    Side(true).supports = Copies({G + 11, G + 12});
    Side(false).supports = Copies({B + 10});
    UseAndActivate();
    // Enough for every support on both sides to be discarded, so the order and timing are not
    // checked here.
    runner->RunFor(1.5);
    EXPECT_TRUE(Side(true).supports.empty() && Side(false).supports.empty());
    EXPECT_EQ(Side(true).creatures.size(), 1u);
    EXPECT_EQ(Discarded(true), 2u);
}

TEST_F(Legendary, ACardThatLeftTheBoardBeforeItsDiscardLandsIsLeftWhereItIs) {
    Bring(Unlock::GivenByPhantomMask);
    const CardRef creature = Copy(G + 10);
    Side(true).creatures = {creature};
    UseAndActivate();
    // The first creature would be discarded at 0.6 s. The board is cleared at 0.3 s and the clock
    // then runs to 0.8 s, well past that point.
    runner->RunFor(0.3);
    // The effect has already begun with this creature in play. When the step lands it must look
    // for the card on the board again and not discard one it remembered.
    Side(true).creatures.clear();  // won as a trophy in the meantime
    runner->RunFor(0.5);
    EXPECT_TRUE(Side(true).discard.empty()) << "a trophy never comes back through the discard pile";
}

TEST_F(Legendary, TheParlourSwapsTheDecksSoAnEmptyOpponentDeckGivesThePlayerAWipe) {
    Bring(Unlock::FillAllDecorationSlots);
    Side(true).deck = Copies({G + 10, G + 11});
    Side(false).deck.clear();
    UseAndActivate();
    // Still before the swap: the checks at 0.15 s and 0.25 s close in on the 0.2 s from both
    // sides.
    runner->RunFor(0.15);
    EXPECT_EQ(Side(true).deck.size(), 2u);
    runner->RunFor(0.1);
    EXPECT_TRUE(Side(true).deck.empty()) << "swapped at 0.2 s";
    // Ends the test on a wrong size, because the next check reads the first card.
    ASSERT_EQ(Side(false).deck.size(), 2u);
    EXPECT_EQ(Side(false).deck[0]->card->id, G + 10) << "order kept";
    // The player's deck is now the opponent's empty one, so drawing a single card from it is
    // enough to start the wipe.
    Game().DrawCardsFromDeck(true, 1, false);
    EXPECT_TRUE(Game().currentlyPerformingBoardWipe);
}

TEST_F(Legendary, TheAppetiteUpgradesEachCardInPlayToTheStrongestReleasedCardOfItsColour) {
    Bring(Unlock::MakeLotsOfMoney);
    // Released cards alone are candidates. G + 90 and G + 91 are equally strong and the first of
    // them wins, G + 50 is weaker, and no Yellow card is in the list.
    CardLibraryManager::ReleaseCards({CardLibraryManager::GetCardById(G + 50), CardLibraryManager::GetCardById(G + 90),
                                      CardLibraryManager::GetCardById(G + 91),
                                      CardLibraryManager::GetCardById(B + 70)});
    // Held on to, so that the end of the test can show that this very card is still in its place.
    const CardRef yellow = Copy(Y + 10);
    Side(true).creatures = Copies({G + 10, G + 20});
    Side(true).supports = {yellow};
    Side(false).creatures = Copies({B + 10});
    Side(false).supports = Copies({B + 20});
    UseAndActivate();
    EXPECT_EQ(Side(true).creatures[0]->card->id, G + 90) << "at once; the first of the strongest";
    EXPECT_EQ(Side(true).creatures[1]->card->id, G + 20);
    // The upgrades come one after another: the first creature changes as the effect begins, and
    // the second still has its old card then and the new one 0.2 s later.
    runner->RunFor(0.2);
    EXPECT_EQ(Side(true).creatures[1]->card->id, G + 90);
    EXPECT_EQ(Side(true).creatures[1]->condition, Types::CardCondition::Mint);
    // Cleared while the opponent's creature is still waiting for its step. That step must pass
    // over the gap and let the support after it be upgraded as usual.
    Side(false).creatures.clear();  // won as a trophy before its turn came
    runner->RunFor(0.5);
    EXPECT_EQ(Side(true).supports.front(), yellow) << "no Yellow card is released: the card stays";
    EXPECT_TRUE(Side(false).creatures.empty()) << "a card gone from its area is skipped";
    EXPECT_EQ(Side(false).supports.front()->card->id, B + 70);
    EXPECT_TRUE(Logged("player C10 #10 becomes C90 #90"));
}

TEST_F(Legendary, TheTraderDealsFiveCatalogueCardsIntoTheHandOneEveryFifthOfASecond) {
    Bring(Unlock::MakeLotsOfTradesAndHaveAValuableCard);
    UseAndActivate();
    // The first card comes between 1.15 s and 1.25 s. Four more at 0.2 s apart are all in by 2.05
    // s, where the hand is read.
    runner->RunFor(1.15);
    EXPECT_TRUE(Side(true).hand.empty());
    runner->RunFor(0.1);
    EXPECT_EQ(Side(true).hand.size(), 1u);
    runner->RunFor(0.8);
    std::vector<int> ids;
    for (const auto& card : Side(true).hand) ids.push_back(card->card->id);
    // The whole list is compared, so both the choice of cards and the order they are dealt in are
    // fixed.
    EXPECT_EQ(ids, (std::vector<int>{0, 11, 19, 99, 105}));
}

TEST_F(Legendary, TheOpenHandTurnsTheArenasBonusIntoACostThatNeverTakesACardBelowOne) {
    Bring(Unlock::GenerouslyFillARequest);
    Game().SetGameModifier(CardLibraryManager::abilities[0], 3, 1.5f);
    // The card has power 2 and the arena adds 3, which makes 5.
    EXPECT_EQ(Game().GetCardPower(*CardLibraryManager::GetCardById(G + 20)), 5);
    UseAndActivate();
    EXPECT_EQ(Game().currentModifierAmount, -3);
    // The bonus of 3 has become -3, so 2 - 3 would be -1 and is held at 1. The card of power 5 in
    // the next check comes to 5 - 3 = 2 and does not reach the limit.
    EXPECT_EQ(Game().GetCardPower(*CardLibraryManager::GetCardById(G + 20)), 1);
    EXPECT_EQ(Game().GetCardPower(*CardLibraryManager::GetCardById(G + 50)), 2);
    EXPECT_EQ(Game().GetCardPower(*CardLibraryManager::GetCardById(G + 21)), 2) << "another ability";
}

TEST_F(Legendary, TheEffectLandsEvenWhenThePhaseMovesOnDuringTheActivation) {
    Bring(Unlock::TalkToRarire);
    Side(false).supports = Copies({B + 10});
    runner->Legendary().UseCurrentLegendaryAbility();
    // Moves the match on to Battle, where the ability could not be started. The phase counts when
    // the legendary is used and not when its effect lands.
    Game().NextGameState();
    EXPECT_EQ(Game().CurrentGameState(), Phase::Battle);
    // The 6 s of activation and 1.5 s more for the discard.
    runner->RunFor(7.5);
    EXPECT_TRUE(Side(false).supports.empty());
}

TEST_F(Legendary, ALegendaryWithoutItsTextOrItsCardIsAClearError) {
    auto& legendary = Bring(Unlock::MakeLotsOfMoney);
    EXPECT_EQ(legendary.CurrentLegendary(), Unlock::MakeLotsOfMoney) << "taken from the hand-over at the start";
    // The first mapping is the one for GivenByPhantomMask, as the message checked below confirms.
    legendary.abilityMappings.erase(legendary.abilityMappings.begin());
    try {
        legendary.SetCurrentLegendary(Unlock::GivenByPhantomMask);
        // Reached when nothing was thrown, which would mean that the legendary was accepted
        // without its text.
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("GivenByPhantomMask has no ability text"), std::string::npos) << e.what();
    }
    // This time the ability text is still there and the card is missing, so the second of the two
    // requirements is tested by itself.
    legendary.legendaryCards.pop_back();
    EXPECT_THROW(legendary.SetCurrentLegendary(Unlock::GenerouslyFillARequest), std::runtime_error);
    // Both refusals happen before the current legendary is replaced, so the one from the start of
    // the match is still in use.
    EXPECT_EQ(legendary.CurrentLegendary(), Unlock::MakeLotsOfMoney) << "nothing changed";
}

}  // namespace
}  // namespace islandtest
