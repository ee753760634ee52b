// The harder mode's sales tax: what a sale adds, when the period falls due, the collection and
// its display.
#include <gtest/gtest.h>

#include <string>

#include "ShopFloorFixture.h"
#include "engine/ui/Text.h"
#include "game/shop/TaxManager.h"

namespace {

using engine::Decimal;

// Opens the shop first and attaches the tax display afterwards, so its texts are filled only by
// the tax calls each test makes. The pointers refer to objects in the game's scene.
struct TaxFixture : ShopFloorFixture {
    TaxManager* tax = nullptr;
    WeekManager* week = nullptr;
    engine::Text* amountText = nullptr;
    engine::Text* daysText = nullptr;
    engine::GameObject* tomorrow = nullptr;
    engine::GameObject* notice = nullptr;

    void SetUp() override {
        ShopFloorFixture::SetUp();
        Open();
        tax = root->GetComponentInChildren<TaxManager>(true);
        week = root->GetComponentInChildren<WeekManager>(true);
        auto& panel = game.Spawn("TaxPanel");
        amountText = &game.SpawnChild(panel, "Amount").AddComponent<engine::Text>();
        daysText = &game.SpawnChild(panel, "Days").AddComponent<engine::Text>();
        tomorrow = &game.SpawnChild(panel, "Tomorrow");
        notice = &game.Spawn("Notice");
        // Hidden at the start, so the due day test can tell that the collection itself showed it.
        notice->SetActive(false);
        tax->taxUiParent = &panel;
        tax->taxAmountUi = amountText;
        tax->taxTimelimitUi = daysText;
        tax->taxTomorrowUiParent = tomorrow;
        tax->taxTimeUiParent = notice;
    }
    // Today becomes the first later day with that weekday index.
    void GoToWeekday(std::int32_t index) {
        while (week->GetDayIndex(turns->currentTurn) != index) ++turns->currentTurn;
    }
    // Sells straight through the inventory, without a stand. The same card is used each time, so
    // price and condition alone decide the tax.
    void Sell(const char* price, Types::CardCondition condition) {
        auto listing = std::make_shared<Types::CardStoreListing>();
        listing->card = Copy(0, condition);
        listing->price = Price(price);
        inventory->SellCard(listing);
    }
};

}  // namespace

TEST_F(TaxFixture, MintSalesAddATenthRoundedEachOnItsOwnAndNothingActsWithTaxOff) {
    tax->ToggleTax(true);
    tax->CreateNewTaxPeriod();
    // A tenth of 12.35 is 1.235, which lies 0.015 from 1.25 and 0.035 from 1.20, hence 1.25.
    Sell("12.35", Types::CardCondition::Mint);
    EXPECT_EQ(tax->currentTaxPeriod->amount, Price("1.25")) << "1.235 on whole 5 cents";
    Sell("12.35", Types::CardCondition::Used);
    EXPECT_EQ(tax->currentTaxPeriod->amount, Price("1.25")) << "Used cards are not taxed";
    // Each tenth is 0.02 and rounds to 0.00. Rounding the two together would turn 0.04 into 0.05
    // and the amount into 1.30.
    Sell("0.20", Types::CardCondition::Mint);
    Sell("0.20", Types::CardCondition::Mint);
    EXPECT_EQ(tax->currentTaxPeriod->amount, Price("1.25")) << "0.02 rounds to nothing, twice";
    EXPECT_EQ(amountText->text(), "1.25");

    tax->ToggleTax(false);
    EXPECT_FALSE(tax->taxUiParent->activeSelf());
    Sell("50.00", Types::CardCondition::Mint);
    EXPECT_EQ(tax->currentTaxPeriod->amount, Price("1.25"));
    const std::int32_t due = tax->currentTaxPeriod->turnDue;
    turns->currentTurn = due;
    tax->StartNewTurn();
    // Longer than the 14 seconds a collection needs to open the next period, so an unchanged due
    // day shows that none ran.
    game.StepSeconds(15.0f);
    EXPECT_EQ(tax->currentTaxPeriod->turnDue, due) << "no collection with tax off";
}

// A period falls due on the next day with weekday index 0; the display counts down and warns
// the day before.
TEST_F(TaxFixture, APeriodFallsDueOnTheNextWeekStartAndTheDisplayCountsDown) {
    tax->ToggleTax(true);
    struct Case {
        std::int32_t openedOnIndex;
        std::int32_t daysLater;
    };
    // The wait is 7 minus the weekday index: 3 gives 4 days and 6 gives 1. A period opened on
    // index 0 runs a full week and does not fall due the same day.
    for (const Case c : {Case{0, 7}, Case{1, 6}, Case{3, 4}, Case{6, 1}}) {
        // Only moves forward, and stays on today if the index already matches.
        GoToWeekday(c.openedOnIndex);
        const std::int32_t opened = turns->currentTurn;
        tax->CreateNewTaxPeriod();
        EXPECT_EQ(tax->currentTaxPeriod->turnDue, opened + c.daysLater) << c.openedOnIndex;
        EXPECT_EQ(week->GetDayIndex(tax->currentTaxPeriod->turnDue), TaxManager::taxDayIndex);
        EXPECT_EQ(daysText->text(), std::to_string(c.daysLater) + (c.daysLater == 1 ? " Day" : " Days"));
        EXPECT_EQ(tomorrow->activeSelf(), c.daysLater == 1) << c.openedOnIndex;
    }
    GoToWeekday(0);
    tax->CreateNewTaxPeriod();
    // The day is set by hand, so the display catches up only when StartNewTurn runs.
    turns->currentTurn = tax->currentTaxPeriod->turnDue - 1;
    tax->StartNewTurn();
    EXPECT_TRUE(tomorrow->activeSelf()) << "the day before the due day";
    EXPECT_EQ(daysText->text(), "1 Day");
}

// The due day: after 11 s the money goes (half the reputation with it when it does not cover
// the tax), after 14 s the next period opens. The period stays open in between.
TEST_F(TaxFixture, TheDueDayTakesTheTaxAfterElevenSecondsAndOpensTheNextPeriodAfterFourteen) {
    struct Case {
        const char* money;
        std::int32_t reputationBefore;
        const char* moneyAfter;
        std::int32_t reputationAfter;
    };
    tax->ToggleTax(true);
    // With 30.00 against a tax of 50.00 the balance stops at 0.00 and a reputation of 41 drops to
    // 21, the half rounded up. With 80.00 the tax is covered, 30.00 remains and the reputation is
    // untouched.
    for (const Case c : {Case{"30.00", 41, "0.00", 21}, Case{"80.00", 41, "30.00", 41}}) {
        GoToWeekday(3);
        tax->CreateNewTaxPeriod();
        tax->currentTaxPeriod->amount = Price("50.00");
        inventory->SetBalance(Price(c.money));
        reputation->SetReputation(c.reputationBefore);
        // Holds on to the charged period, so it can still be compared and read once the manager
        // has moved on to a new one.
        const auto charged = tax->currentTaxPeriod;
        turns->currentTurn = charged->turnDue;
        tax->StartNewTurn();
        // The steps add up to 10.9, 11.1 and 14.1 seconds, just before and after the charge and
        // then past the opening of the next period.
        game.StepSeconds(10.9f);
        EXPECT_EQ(inventory->GetBalance(), Price(c.money));
        game.StepSeconds(0.2f);
        EXPECT_EQ(inventory->GetBalance(), Price(c.moneyAfter)) << c.money;
        EXPECT_EQ(reputation->GetReputation(), c.reputationAfter) << c.money;
        EXPECT_TRUE(notice->activeSelf());
        EXPECT_EQ(tax->currentTaxPeriod, charged) << "the charged period stands until the next opens";
        game.StepSeconds(3.0f);
        EXPECT_FALSE(notice->activeSelf());
        ASSERT_NE(tax->currentTaxPeriod, charged);
        EXPECT_EQ(tax->currentTaxPeriod->amount, Decimal(0));
        // The new period opens on the due day itself, which has index 0, so it runs the full 7
        // days.
        EXPECT_EQ(tax->currentTaxPeriod->turnDue, charged->turnDue + 7);
        EXPECT_EQ(inventory->GetBalance(), Price(c.moneyAfter)) << "charged once";
    }
}

TEST_F(TaxFixture, ALoadedPeriodPastItsDueDayShowsNoDaysLeftAndIsCollected) {
    tax->ToggleTax(true);
    turns->currentTurn = 20;
    auto period = std::make_shared<TaxManager::TaxPeriod>();
    period->amount = Price("4.00");
    // Two days before today's turn 20, so the days left would be -2; the display stops at 0.
    period->turnDue = 18;
    inventory->SetBalance(Price("10.00"));
    // Loading alone starts the collection of an overdue period, as no turn is started here. After
    // 11.5 seconds 4.00 has gone from 10.00.
    tax->LoadTaxPeriod(period);
    EXPECT_EQ(daysText->text(), "0 Days");
    game.StepSeconds(11.5f);
    EXPECT_EQ(inventory->GetBalance(), Price("6.00"));
    // Called between the charge and the opening of the next period, while the loaded one still
    // stands. The 3 seconds after it bring the total to 14.5.
    tax->LoadTaxPeriod(nullptr);
    game.StepSeconds(3.0f);
    EXPECT_NE(tax->currentTaxPeriod, period) << "a missing saved period changes nothing; the next one opens";
}
