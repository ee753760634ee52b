/*
 * Checks the price chart from recorded price changes to drawn objects. Changes are written into
 * the shared price history, CardDisplayManager turns them into one point a day for a card copy,
 * and the chart manager places those points, their lines, marks and axis ticks on a small plot.
 * The fixture builds the plot and its templates in code, so each position can be worked out by
 * hand. The history must be recorded before the points are built, and the shared price and
 * language state is reset around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../ui/UiSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ToTextUtilities.h"
#include "game/flow/GameTurnManager.h"
#include "game/core/WeekManager.h"
#include "game/market/CardDisplayManager.h"
#include "game/market/CardPriceChartManager.h"
#include "game/market/CardPriceManager.h"
#include "game/market/PricePointHandler.h"

namespace {

using engine::Decimal;
using engine::GameObject;
using MwButtons::PricePointHandler;

// The chart covers 28 days back and today itself, so on day 30 the points run from day 2 to day
// 30.
constexpr int kToday = 30;
// The width gives 280 / 28 = 10 units a day, which keeps the expected positions simple.
constexpr float kPlotW = 280.0f, kPlotH = 140.0f;

Decimal Money(const char* text) { return Decimal::Parse(text); }
// Expected labels go through the game's own money formatter, so the tests check the amounts and
// not the currency format.
std::string Cash(const char* text) { return ToTextUtilities::GetMoneyToString(Money(text)); }

// A chart on a 280 x 140 plot, with point and tick templates as small as the drawing needs, on
// day 30 of the week's calendar.
struct PriceChartFixture : UiSceneFixture {
    CardPriceChartManager* chart = nullptr;
    // The chart keeps the ticks of both axes in one list; these two parents are how Labels tells
    // them apart.
    GameObject* yTicks = nullptr;
    GameObject* xTicks = nullptr;

    void SetUp() override {
        // The base set-up comes first because game and managers are used below. The price and
        // language state is static and would otherwise carry over from an earlier test.
        UiSceneFixture::SetUp();
        CardPriceManager::ResetForTests();
        LocalisationUtility::ResetForTests();
        LocalisationUtility::Initialize("Key;English\nToday;Today\nDay;Day\nDays;Days\n");
        auto& day = game.SpawnChild(*managers, "Day");
        // This day must match the one passed to BuildChartPoints, or the labels that count days
        // back would not fit the points.
        day.AddComponent<GameTurnManager>().currentTurn = kToday;
        day.AddComponent<WeekManager>();
        auto& panel = game.Spawn("Chart");
        panel.AddComponent<engine::RectTransform>();
        chart = &panel.AddComponent<CardPriceChartManager>();
        auto& points = game.SpawnChild(panel, "Points");
        points.AddComponent<engine::RectTransform>();
        chart->chartPointParent = &points;
        // The two corner objects span the plot. This one stays at the origin, so a point's local
        // position is also its distance from the lower left corner.
        chart->bottomLeftChartPoint = &game.SpawnChild(points, "BottomLeft");
        chart->topRightChartPoint = &game.SpawnChild(points, "TopRight");
        chart->topRightChartPoint->transform()->SetLocalPosition({kPlotW, kPlotH, 0});
        yTicks = &game.SpawnChild(panel, "YTicks");
        xTicks = &game.SpawnChild(panel, "XTicks");
        chart->chartYAxisTickParent = yTicks;
        chart->chartXAxisTickParent = xTicks;
        // Stands in for a tick prefab and serves both axes. The text sits on a child, which is
        // where Labels looks for it.
        const auto tick = [](GameObject* parent) {
            GameObject* t = GameObject::CreateChild(parent, "Tick");
            GameObject::CreateChild(t, "Label")->AddComponent<engine::Text>();
            return t;
        };
        chart->chartYAxisTick = tick;
        chart->chartXAxisTick = tick;
        chart->chartPoint = [](GameObject* parent) {
            GameObject* p = GameObject::CreateChild(parent, "Point");
            p->AddComponent<engine::RectTransform>().SetSizeDelta({10, 10});
            auto& handler = p->AddComponent<PricePointHandler>();
            GameObject* pivot = GameObject::CreateChild(p, "Pivot");
            // The line hangs below a pivot: the pivot is turned towards the next point and the
            // line is stretched to the distance.
            handler.linePivot = pivot;
            auto& line = GameObject::CreateChild(pivot, "Line")->AddComponent<engine::Image>();
            line.gameObject()->AddComponent<engine::RectTransform>();
            handler.lineSprite = &line;
            handler.point = GameObject::CreateChild(p, "News");
            // The news mark and the purchase line start hidden, so finding one active shows that
            // rendering switched it on.
            handler.point->SetActive(false);
            handler.purchasedAtLine = GameObject::CreateChild(p, "Bought");
            handler.purchasedAtLine->SetActive(false);
            handler.purchasedAtText = &GameObject::CreateChild(handler.purchasedAtLine.Get(), "Label")->AddComponent<engine::Text>();
            // The distance by which the purchase label is shifted sideways; the tests expect it as
            // -40 in the right half.
            handler.xOffset = 40.0f;
            return p;
        };
        // Called last, when the chart has all its parents and templates.
        Begin();
    }
    void TearDown() override {
        CardPriceManager::ResetForTests();
        LocalisationUtility::ResetForTests();
        UiSceneFixture::TearDown();
    }

    // Builds a copy outside the catalogue, so the card has no price or history except what the
    // test records for its id. The purchase day decides which point is marked as bought.
    static std::shared_ptr<Types::PhysicalCard> CopyOf(int cardId, int boughtOn) {
        auto card = std::make_shared<Types::Card>();
        card->id = cardId;
        card->name = "Card " + std::to_string(cardId);
        auto copy = std::make_shared<Types::PhysicalCard>();
        copy->card = card;
        copy->condition = Types::CardCondition::Mint;
        copy->turnPurchased = boughtOn;
        return copy;
    }
    // One recorded change of the card's Mint price, after those recorded before it.
    static void Change(int cardId, int day, const char* change, const char* after, const std::string& what) {
        // Reads the whole history, appends one change and writes it back. The price after the
        // change is taken as given, so callers must keep it in line with the change: 2.50 plus
        // 0.30 is passed as 2.80.
        auto events = CardPriceManager::GetOrderedPriceEvents();
        auto e = std::make_shared<Types::CardPriceEvent>();
        e->cardId = cardId;
        e->eventTurn = day;
        e->priceChangeAmount = Money(change);
        e->priceAfterEvent = Money(after);
        // The order number is the count of changes recorded so far and separates changes on one
        // day. Spike gets 1 and Hype 2, so day 5 closes at Hype's 2.80.
        e->changeEventOrder = static_cast<std::int32_t>(events.size());
        e->eventDescription = what;
        e->highlightOnGraph = true;
        events.push_back(e);
        CardPriceManager::SetCardPriceEvents(events);
    }
    std::vector<std::string> Labels(GameObject* parent) const {
        std::vector<std::string> labels;
        // Empty entries are skipped before their parent is read. The labels come out in drawing
        // order, which the tests rely on.
        for (const auto& t : chart->renderedTicks)
            if (t && t->transform()->parent() == parent->transform())
                labels.push_back(t->GetComponentInChildren<engine::Text>(true)->text());
        return labels;
    }
    static engine::Vector3 At(const PricePointHandler& p) { return p.transform()->localPosition(); }
};

// A known history: 2.00 from before the window, two rises on day 5 to 2.80, a fall on day 12 to
// 1.50, a rise today to 2.00; the copy was bought 10 days ago.
TEST_F(PriceChartFixture, AKnownHistoryGivesOnePointADayWithItsPriceAndTheNewsOnTheDayBefore) {
    // Day -10 lies before the window, so this change gives the first days their price without
    // being news on any point.
    Change(7, -10, "2.00", "2.00", "Price at release");
    Change(7, 5, "0.50", "2.50", "Spike");
    Change(7, 5, "0.30", "2.80", "Hype");
    Change(7, 12, "-1.30", "1.50", "Slump");
    Change(7, kToday, "0.50", "2.00", "Rebound");
    const auto copy = CopyOf(7, kToday - 10);

    const auto points = CardDisplayManager::BuildChartPoints(copy, kToday);
    // Both ends count: day 2 to day 30 makes 29 points.
    ASSERT_EQ(points.size(), 29u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int day = kToday - 28 + static_cast<int>(i);
        SCOPED_TRACE(day);
        EXPECT_EQ(points[i].coordinates[0], static_cast<float>(day));
        // Each point holds the price at the end of its day, so day 5 already shows 2.80, after
        // both of its rises.
        const float expected = day < 5 ? 2.0f : day < 12 ? 2.8f : day < kToday ? 1.5f : 2.0f;
        EXPECT_FLOAT_EQ(points[i].coordinates[1], expected);
        EXPECT_EQ(points[i].purchasedAtPoint, i == 18) << "bought 10 days ago: the 19th point";
        // Here the news still sits on its own day. The chart shows it one point earlier, on the
        // point whose line leads into that day.
        EXPECT_EQ(points[i].priceEventsOnPoint.size(), day == 5 ? 2u : (day == 12 || day == kToday) ? 1u : 0u);
    }

    chart->RenderChart(points);
    ASSERT_EQ(chart->renderedPoints.size(), 29u);
    EXPECT_FLOAT_EQ(chart->minY, 1.5f);
    EXPECT_FLOAT_EQ(chart->maxY, 2.8f);
    // The lowest price lies on the floor and the highest at the top: 1.50 gives 0, 2.80 gives 140
    // and 2.00 gives 140 x 0.5 / 1.3, about 53.8.
    const auto yOf = [](float price) { return kPlotH * (price - 1.5f) / 1.3f; };
    for (std::size_t i = 0; i < points.size(); ++i) {
        const engine::Vector3 p = At(*chart->renderedPoints[i]);
        EXPECT_NEAR(p.x, kPlotW * static_cast<float>(i) / 28.0f, 1e-3f) << i;
        EXPECT_NEAR(p.y, yOf(points[i].coordinates[1]), 1e-3f) << i;
    }
    // Four ticks split the range into thirds, rounded to 0.05: 1.50 + 0.433 = 1.933 becomes 1.95,
    // and 2.367 becomes 2.35.
    EXPECT_EQ(Labels(yTicks), (std::vector<std::string>{Cash("1.50"), Cash("1.95"), Cash("2.35"), Cash("2.80")}));
    EXPECT_EQ(Labels(xTicks), (std::vector<std::string>{"28 Days ago", "21 Days ago", "14 Days ago", "7 Days ago", "Today"}));

    const auto& rise = *chart->renderedPoints[2];  // day 4, whose line leads into day 5
    EXPECT_EQ(rise.tooltipStatNames, (std::vector<std::string>{"26 Days ago", "Spike", "Hype"}));
    // The first value is the point's own price, the rest are the changes of the next day. A rise
    // gets a plus sign added, while a fall brings its minus from the formatter.
    EXPECT_EQ(rise.tooltipStatValues, (std::vector<std::string>{Cash("2.00"), "<#00C2AD>+" + Cash("0.50"), "<#00C2AD>+" + Cash("0.30")}));
    EXPECT_TRUE(rise.point->activeSelf()) << "a day with news is marked";
    EXPECT_EQ(rise.lineSprite->color, ToTextUtilities::GetPositiveColour());
    const auto& fall = *chart->renderedPoints[9];  // day 11, into day 12
    ASSERT_EQ(fall.tooltipStatValues.size(), 2u);
    EXPECT_EQ(fall.tooltipStatNames[1], "Slump");
    EXPECT_EQ(fall.tooltipStatValues[1], "<#FF0054>" + ToTextUtilities::GetMoneyToString(Money("-1.30")));
    EXPECT_EQ(fall.lineSprite->color, ToTextUtilities::GetNegativeColour());
    // Index 5 is day 7, when the price stays at 2.80. No change counts as positive, so the line
    // has the rising colour.
    EXPECT_EQ(chart->renderedPoints[5]->lineSprite->color, ToTextUtilities::GetPositiveColour()) << "a flat day";
    EXPECT_FALSE(chart->renderedPoints[5]->point->activeSelf());
    // The segment from day 11 to day 12 falls the whole height over one day's width.
    const float dx = kPlotW / 28.0f, dy = yOf(2.8f) - yOf(1.5f);
    EXPECT_NEAR(fall.lineSprite->GetComponent<engine::RectTransform>()->sizeDelta().x, std::sqrt(dx * dx + dy * dy), 1e-3f);
    // The angle is about -85.9 degrees and is read back as a value from 0 to 360, so a full turn
    // is added: about 274.1.
    EXPECT_NEAR(fall.linePivot->transform()->localEulerAngles().z, 360.0f + std::atan2(-dy, dx) * 57.29578f, 0.05f);
    EXPECT_FALSE(chart->renderedPoints.back()->lineSprite->gameObject()->activeSelf()) << "the last point has no line";
    EXPECT_EQ(chart->renderedPoints.back()->tooltipStatNames, (std::vector<std::string>{"Today"}))
        << "the first point's and the last point's own news are read elsewhere";

    const auto& bought = *chart->renderedPoints[18];
    ASSERT_TRUE(bought.purchasedAtLine->activeSelf());
    // The line is a child of the point, so minus the point's own height takes it to the bottom of
    // the plot.
    EXPECT_NEAR(bought.purchasedAtLine->transform()->localPosition().y, -At(bought).y, 1e-3f) << "down to the plot's floor";
    // The point stands at x = 180, past the middle at 140, so its label goes to the left.
    EXPECT_FLOAT_EQ(bought.purchasedAtText->transform()->localPosition().x, -40.0f) << "in the right half: shifted left";
    EXPECT_FALSE(chart->renderedPoints[17]->purchasedAtLine->activeSelf());

    // A second chart replaces the first.
    chart->RenderChart(points);
    EXPECT_EQ(chart->renderedPoints.size(), 29u);
    // Four price ticks and five day ticks; leftovers from the first chart would raise the count to
    // 18.
    EXPECT_EQ(chart->renderedTicks.size(), 9u);
}

// A price that never moved in the window sits in the middle of a range widened to 0.80, which
// starts at 0 when the price is under 0.40; a card without any recorded change is charted at its
// market price instead of failing on the missing first point.
TEST_F(PriceChartFixture, AFlatPriceSitsInAWidenedRangeAndACardWithoutHistoryStandsAtItsMarketPrice) {
    // The height is the same for all points of a case, as the price never moves within the window.
    struct Case {
        const char* name;
        bool history;
        const char* price;
        std::vector<std::string> yLabels;
        float y;
    };
    // At 3.00 the range is 2.60 to 3.40, with the price halfway up. At 0.30 it would start at
    // -0.10, so it is cut to 0.00 to 0.70 and the price sits at 140 x 0.3 / 0.7 = 60. The inner
    // ticks are again thirds rounded to 0.05, such as 2.867 to 2.85.
    const std::vector<Case> cases = {
        {"unchanged since before the window", true, "3.00", {Cash("2.60"), Cash("2.85"), Cash("3.15"), Cash("3.40")}, kPlotH * 0.5f},
        {"cheaper than 0.40", true, "0.30", {Cash("0.00"), Cash("0.25"), Cash("0.45"), Cash("0.70")}, kPlotH * 0.3f / 0.7f},
        {"no recorded change at all", false, "3.00", {Cash("2.60"), Cash("2.85"), Cash("3.15"), Cash("3.40")}, kPlotH * 0.5f},
    };
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case takes a new card id, because the changes recorded for earlier cases stay in
        // the shared history.
        ++id;
        // The market price is set in every case, but in the last one it is the sole source for the
        // chart.
        CardPriceManager::GetCardPrices()[CardPriceManager::GetKey(id)] = Money(c.price);
        // Day -40 is well before the window, so no point carries news and the price is simply
        // carried forward to all of them.
        if (c.history) Change(id, -40, c.price, c.price, "Price at release");
        const auto points = CardDisplayManager::BuildChartPoints(CopyOf(id, kToday), kToday);
        ASSERT_EQ(points.size(), 29u);
        EXPECT_TRUE(points.back().purchasedAtPoint) << "bought today: the last point";
        chart->RenderChart(points);
        EXPECT_EQ(Labels(yTicks), c.yLabels);
        for (const auto& p : chart->renderedPoints) EXPECT_NEAR(At(*p).y, c.y, 1e-3f);
        // The last point is at the right edge of the plot, so its label has to go left to stay
        // inside.
        EXPECT_FLOAT_EQ(chart->renderedPoints.back()->purchasedAtText->transform()->localPosition().x, -40.0f);
        game.Step();
    }
}

}  // namespace
