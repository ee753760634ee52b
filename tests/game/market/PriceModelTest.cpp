/*
 * Checks how card prices are set, changed, rounded and looked up, and how trends and booster
 * prices build on them. The fixture sets up the managers in a headless scene on day 30 with fixed
 * balance values; the tests then call the static CardPriceManager and the TrendManager directly.
 * Prices are held in two places, a table of current prices and a list of dated points, and the two
 * can differ. This state outlives a test, so the fixture resets it before and after. The worked
 * numbers rest on rounding to steps of 0.05, with halves going to the even step.
 */
#include <gtest/gtest.h>

#include "engine/testing/HeadlessGame.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/BalanceUtility.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/TextAccessor.h"
#include "game/events/VuriVaZuzezManager.h"
#include "game/flow/GameTurnManager.h"
#include "game/market/CardPriceManager.h"
#include "game/market/TrendManager.h"
#include "support/BalanceEntries.h"
#include "support/PictureFolder.h"
#include "support/SmallCatalogue.h"
#include "support/LoggedErrors.h"

using engine::Decimal;
using testsupport::FloatEntry;
using testsupport::IntEntry;
using CPM = CardPriceManager;
using Types::CardCondition;

namespace {
// A shop-like scene: registry, day loop, trends, the mode manager and the balance values; a
// catalogue of one set (cards 0-3 Common, 4 Uncommon, 5 Rare) released.
struct PriceFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;  // first: it sees every line the test logs
    engine::test::HeadlessGame game;
    testsupport::PictureFolder pictures{{"Swift"}, {"art_0"}};
    GameTurnManager* turns = nullptr;
    TrendManager* trends = nullptr;
    VuriVaZuzezManager* mode = nullptr;

    // The statics are cleared before the managers are spawned, so nothing the new ones register is
    // wiped. InitializeVariables comes last, when the balance values are filled in and the scene
    // has run a frame.
    void SetUp() override {
        RandomUtility::ResetForTests(true, 2024);
        ManagerUtility::staticManagers.clear();
        CardLibraryManager::ResetForTests();
        CPM::ResetForTests();
        LocalisationUtility::ResetForTests();
        LocalisationUtility::Initialize("Key;English\nPrice at release;Price at release\nCard inflated;Card inflated\n"
                                        "Card devalued;Card devalued\n");
        testsupport::LoadSmallCatalogue();

        auto& root = game.Spawn("Managers");
        game.SpawnChild(root, "Registry").AddComponent<ManagerUtility>();
        turns = &game.SpawnChild(root, "Turns").AddComponent<GameTurnManager>();
        turns->currentTurn = 30;
        trends = &game.SpawnChild(root, "Trends").AddComponent<TrendManager>();
        mode = &game.SpawnChild(root, "Mode").AddComponent<VuriVaZuzezManager>();
        auto& balance = game.SpawnChild(root, "Balance").AddComponent<BalanceUtility>();
        balance.cardValues = {FloatEntry("baseCommonPrice", 0.3f),    FloatEntry("baseUncommonPrice", 1.0f), FloatEntry("baseRarePrice", 4.0f),
                              FloatEntry("randomPriceModifier", 0.5f), FloatEntry("poorConditionPriceModifier", 0.5f),
                              FloatEntry("shinyPriceModifier", 3.0f), FloatEntry("trendingPriceChangeFactor", 2.0f),
                              IntEntry("nTrendingCardsFromGlobalEvent", 2), IntEntry("trendingDuration", 2)};
        game.Step();
        CPM::InitializeVariables();
    }
    void TearDown() override {
        loggedErrors.Verify();
        RandomUtility::ResetForTests(false, 96826309);
        CardLibraryManager::ResetForTests();
        CPM::ResetForTests();
        LocalisationUtility::ResetForTests();
    }
    std::shared_ptr<Types::PhysicalCard> Copy(int id, CardCondition c, bool shiny) {
        return CardLibraryManager::GeneratePhysicalCard(CardLibraryManager::GetCardById(id), c, Decimal(0), false, shiny, 1);
    }
};
}  // namespace

TEST_F(PriceFixture, MarketPriceRoundsOnceAfterBothFactors) {
    CPM::SetCardPrice(0, Decimal::Parse("1.15"), 30);
    // 1.15 x 3 x 0.5 = 1.725 -> 1.70 (34.5 goes to 34); rounding each step would give 1.75.
    EXPECT_EQ(CPM::GetCardPrice(0, CardCondition::Used, true), Decimal::Parse("1.70"));
    // No price was set for card 99. The lookup answers with this large negative number and does
    // not throw, so a caller has to check for it before calculating.
    EXPECT_EQ(CPM::GetCardPrice(99, CardCondition::Mint, false), Decimal(-100000000));
}

// The table and the list of points part ways here: the table keeps the first price of 2, while the
// second call still appends a point at 3. The newest point is therefore not a reliable source for
// the current price.
TEST_F(PriceFixture, SecondSetCardPriceKeepsThePriceButAddsAPoint) {
    CPM::SetCardPrice(1, Decimal(2), 5);
    CPM::SetCardPrice(1, Decimal(3), 6);
    EXPECT_EQ(CPM::GetCardPrice(1, CardCondition::Mint, false), Decimal(2));
    ASSERT_EQ(CPM::cardPriceEvents.size(), 2u);
    EXPECT_EQ(CPM::cardPriceEvents[1]->priceAfterEvent, Decimal(3));
    EXPECT_EQ(CPM::cardPriceEvents[1]->changeEventOrder, 1);
    EXPECT_EQ(CPM::cardPriceEvents[1]->eventDescription, "Price at release");
}

TEST_F(PriceFixture, ProportionalChangesUseTheRarityBasisAndTheUsedFloor) {
    CPM::SetCardPrice(4, Decimal(1), 30);  // Uncommon, basis 1.00
    // With these flags a factor f moves the Mint price by (f - 1) x basis: 1.2 on the Uncommon
    // adds 0.2 x 1.00. No turn is passed, so the point lands on the current day, 30.
    CPM::ChangeCardPriceByProportion(Decimal::Parse("1.2"), CardLibraryManager::GetCardById(4), "up", false, false, false);
    EXPECT_EQ(CPM::GetCardPrice(4, CardCondition::Mint, false), Decimal::Parse("1.20"));
    EXPECT_EQ(CPM::cardPriceEvents.back()->eventTurn, 30) << "the smallest int stands for today";
    CPM::ChangeCardPriceByProportion(Decimal(1), CardLibraryManager::GetCardById(4), "flat", false, false, false);
    EXPECT_EQ(CPM::cardPriceEvents.back()->priceChangeAmount, Decimal(0)) << "a factor of 1 still records a point";

    CPM::SetCardPrice(0, Decimal::Parse("0.30"), 30);  // Common; Used 0.15
    // Without the floor the Mint price would drop to 0.30 - 0.5 x 0.30 = 0.15. The limit is tested
    // on the Used price, and the Mint price is then scaled up from it.
    CPM::ChangeCardPriceByProportion(Decimal::Parse("0.5"), CardLibraryManager::GetCardById(0), "down", false, false, false);
    // newUsed = 0.15 - 0.5 x 0.3 x 0.5 = 0.075 < 0.10: Mint = 0.10 / 0.15 x 0.30 = 0.20
    EXPECT_EQ(CPM::GetCardPrice(0, CardCondition::Mint, false), Decimal::Parse("0.20"));
}

TEST_F(PriceFixture, UsedFloorWithAZeroUsedPriceDoesNotDivideByZero) {
    CPM::SetCardPrice(1, Decimal::Parse("0.05"), 30);  // Used 0.025 -> 0.00
    ASSERT_EQ(CPM::GetCardPrice(1, CardCondition::Used, false), Decimal(0));
    // The floor's scaling divides by the old Used price, which is zero here. The expected 0.20 is
    // the Mint price that gives a Used price of 0.10 at the factor 0.5.
    EXPECT_NO_THROW(CPM::ChangeCardPriceByProportion(Decimal::Parse("0.5"), CardLibraryManager::GetCardById(1), "down",
                                                     false, false, false));
    EXPECT_EQ(CPM::GetCardPrice(1, CardCondition::Mint, false), Decimal::Parse("0.20"));
}

TEST_F(PriceFixture, TrendsScaleRisesAndFalls) {
    trends->currentTrends = {{2, 35}, {2, 36}};
    const auto card = CardLibraryManager::GetCardById(2);
    EXPECT_EQ(trends->GetProportionFromTrends(*card), Decimal(4)) << "two trends give twice the factor";
    CPM::SetCardPrice(2, Decimal(10), 30);
    // These flags make the factor act on the current price instead of the rarity basis: 10 x 4.8 =
    // 48, where the basis of 0.30 would add just 3.8 x 0.30.
    CPM::ChangeCardPriceByProportion(Decimal::Parse("1.2"), card, "up", false, true, true);
    EXPECT_EQ(CPM::GetCardPrice(2, CardCondition::Mint, false), Decimal(48)) << "1.2 x 4 = 4.8 of the price";
    // A fall is divided by the trend factor, since multiplying would turn it into a rise: 0.8 x 4
    // = 3.2.
    CPM::ChangeCardPriceByProportion(Decimal::Parse("0.8"), card, "down", false, true, true);
    EXPECT_EQ(CPM::GetCardPrice(2, CardCondition::Mint, false), Decimal::Parse("9.60")) << "0.8 / 4 = 0.2 of the price";
    EXPECT_TRUE(CPM::cardPriceEvents.back()->trending);
    mode->vuriVaZuzezEnabled = true;
    EXPECT_EQ(trends->GetProportionFromTrends(*card), Decimal(6));
}

TEST_F(PriceFixture, StartingHistoryFallsInItsDaySlotsAndFavourInflationNeverLowers) {
    CPM::SetStartingCardPrice(3, true, true);
    const auto history = CPM::GetOrderedPriceEvents();
    // These stop the test on failure, because the slot length below divides by the number of
    // points after the release. With 6 such points a slot is 28 / 6 = 4 whole days, and the first
    // one runs from day 2 to day 5.
    ASSERT_GE(history.size(), 3u);
    ASSERT_LE(history.size(), 7u);
    EXPECT_EQ(history[0]->eventTurn, 2) << "the release point 28 days back";
    const int n = static_cast<int>(history.size()) - 1;
    const int slot = 28 / n;
    for (int i = 0; i < n; ++i) {
        EXPECT_GE(history[i + 1]->eventTurn, 30 + slot * i - 28);
        EXPECT_LT(history[i + 1]->eventTurn, 30 + slot * (i + 1) - 28);
        EXPECT_GE(history[i + 1]->priceChangeAmount, Decimal(0));
    }
    auto copy = Copy(3, CardCondition::Mint, false);
    EXPECT_EQ(CPM::GetCardPriceAtTurn(copy, 0), history[0]->priceAfterEvent) << "before the first point";
    EXPECT_EQ(CPM::GetCardPriceAtTurn(copy, 40), CPM::GetCardPrice(copy));
}

TEST_F(PriceFixture, BoosterPriceAndCopyHistory) {
    CPM::SetCardPrice(5, Decimal::Parse("4.15"), 30);
    EXPECT_EQ(CPM::GetBoosterPrice(0), Decimal::Parse("7.10")) << "7.075 goes to the even 7.10";
    auto used = Copy(5, CardCondition::Used, true);
    // A copy's history applies its own shine and condition to the stored price and rounds once,
    // after both factors.
    const auto history = CPM::GetCardPriceEvents(used);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0]->priceAfterEvent, Decimal::Parse("6.20")) << "4.15 x 3 x 0.5 = 6.225; x20 = 124.5 goes to 124";
}

TEST_F(PriceFixture, TrendCreationExpiryAndMessage) {
    LocalisationUtility::ResetForTests();
    LocalisationUtility::Initialize(
        "Key;English\nAll price changes will be doubled for the next {daysLeft} days!;Doubled for {daysLeft} days\n");
    Types::GlobalEvent e;
    e.cardRaritiesAffected = {Types::CardRarity::Rare};
    e.specificCardsAffected = {CardLibraryManager::GetCardById(5)};
    trends->CreateAndLoadTrendForGlobalEvent(e);
    // Card 5 enters the candidates by its rarity and again by name. The balance asks for two
    // trends, so both candidates are taken and the card gets two.
    ASSERT_EQ(trends->currentTrends.size(), 2u) << "the Rare is a candidate twice";
    EXPECT_EQ(trends->currentTrends[0].CardId, 5);
    EXPECT_EQ(trends->currentTrends[1].CardId, 5);
    // Trends made on day 30 with a duration of 2 end on day 32. On that day 0 days are left but
    // the trends still count, so the cleanup drops just the added one that ended on day 31.
    turns->currentTurn = 32;
    trends->currentTrends.push_back({4, 31});
    EXPECT_EQ(trends->GetTrendingMessageForCard(*CardLibraryManager::GetCardById(5)), "Doubled for 0 days");
    trends->RemoveAnyFinishedTrends();
    EXPECT_EQ(trends->currentTrends.size(), 2u);
    EXPECT_THROW(trends->GetTrendingMessageForCard(*CardLibraryManager::GetCardById(0)), std::runtime_error);
    Types::GlobalEvent none;
    trends->CreateAndLoadTrendForGlobalEvent(none);
    EXPECT_EQ(trends->currentTrends.size(), 2u) << "no candidates, no error";
}
