/*
 * Follows customers from the door to the counter: how they choose a goal, decide on a price,
 * queue, get served and leave, and what each ending does to the balance, the reputation and the
 * unserved count. The fixture opens the shop with a second table, a straight-line buying curve and
 * a reputation of 30. Tests bring customers in with Enter(), or with Carrier() when the buying
 * part can be skipped, then step the game until a condition holds and read the goal and routine.
 * Stepping matters, since places are handed out on arrival and some effects come seconds later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopFloorFixture.h"
#include "engine/ui/Text.h"
#include "game/shop/CustomerElements.h"
#include "game/shop/NpcSpeechBubbleHandler.h"
#include "game/shop/RankingManager.h"

using Goal = Types::WaypointGoalType;
using Routine = Types::CustomerRoutine;

namespace {

struct CheckoutFixture : ShopFloorFixture {
    RankingManager* ranking = nullptr;

    void SetUp() override {
        ShopFloorFixture::SetUp();
        // Assigned before Open(), so the second table is already among the store's waypoints when
        // the shop starts.
        beforeStart = [this] {
            // A second table beside the first.
            auto table = std::make_shared<Types::Waypoint>(*Spot("Table"));
            // The copied waypoint still points at the first table's transform and neighbours, so
            // both are replaced. The link to the hub is then made in both directions, so that a
            // path can lead to the table and back.
            table->transform = game.Spawn("Table2").transform();
            table->transform->SetPosition({3, 0, 8});
            table->adjacentTransforms = {Spot("Hub")->transform};
            Spot("Hub")->adjacentTransforms.push_back(table->transform);
            customers->storeWaypoints.push_back(table);
        };
        Open();
        ranking = root->GetComponentInChildren<RankingManager>();
        // A single measure is installed, so Unserved() can read index 0 without searching for its
        // type.
        ranking->rankingMeasures = {{RankingManager::RankingMeasureType::CustomersUnserved, 0, 1, ""}};
        // Chance of buying: 1 at no price, falling straight to 0 at twice the reference price.
        customers->chanceOfBuyingCardRelativeToPrice = engine::AnimationCurve::Linear(0, 1, 2, 0);
        // Turned off because a first sale goes through at any price, which would hide the effect
        // of the curve.
        customers->buyingFirstCard = false;
        // The starting point for the later checks: 28 means two points lost, 34 means four gained.
        reputation->SetReputation(30);
    }
    std::shared_ptr<Types::Tag> Tag(Types::TagEffect effect) {
        auto t = std::make_shared<Types::Tag>();
        t->effect = effect;
        t->priceModifier = 1.0f;
        return t;
    }
    float Unserved() const { return ranking->rankingMeasures[0].amount; }
    // A buyer who has a card in hand and is on its way to the checkout from the spot.
    CustomerManager::CustomerRef Carrier(const std::string& from) {
        // Enter() gives null when no stand and no table is free, and the result is used unchecked.
        // A caller must therefore leave a place for the customer to go.
        auto c = Enter();
        c->Model()->transform()->SetPosition(Spot(from)->transform->position());
        c->currentWaypoint = Spot(from);
        // The listing is built by hand and never stood on a stand, so the tests using it concern
        // only the way to the counter and the sale there.
        c->carryingCard = std::make_shared<Types::CardStoreListing>();
        c->carryingCard->card = Copy(0);
        c->carryingCard->price = Price("1.00");
        c->SetRoutine(Routine::Walking);
        customers->UpdateCustomerWaypoint(*c, Spot("Checkout"), Goal::TakingCardToCheckout);
        return c;
    }
};

}  // namespace

// The listed price is weighed against the median card of its rarity (here the Common at 3.00), in
// the same condition and shine; the chance is the curve at the ratio, against one draw in [0, 1].
TEST_F(CheckoutFixture, TheBuyDecisionWeighsThePriceAgainstTheMedianCardOfItsRarity) {
    constexpr int kSeed = 77;
    // The seed is fixed and the first draw is read in advance. Each case resets to the same seed,
    // so CheckIfCardSold() meets the same r and the prices can be placed just either side of it.
    RandomUtility::ResetForTests(true, kSeed);
    const float r = RandomUtility::Range(0.0f, 1.0f);
    ASSERT_GT(r, 0.1f);
    ASSERT_LT(r, 0.85f) << "the cases below need room either side of the draw";
    // The price at which the curve gives the chance.
    const auto priceFor = [](float reference, float chance) { return reference * 2.0f * (1.0f - chance); };
    // The curve gives 1 - ratio / 2, and priceFor is its inverse. With r = 0.5, a chance of 0.55
    // on a reference of 3.00 gives 3 x 2 x 0.45 = 2.70, which sells. The same 2.70 on a Used copy
    // is weighed against 1.50: the ratio is 1.8 and the chance 0.1, so it stays. In general that
    // chance is 2r - 0.9, which is below r for the draws allowed above.
    struct Case {
        const char* what;
        int cardId;
        Types::CardCondition condition;
        bool shiny;
        float price;
        Types::TagEffect effect;
        bool firstSale;
        bool sold;
    } const cases[] = {
        {"chance a little over the draw", 0, Types::CardCondition::Mint, false, priceFor(3.0f, r + 0.05f), Types::TagEffect::None, false, true},
        {"chance a little under the draw", 3, Types::CardCondition::Mint, false, priceFor(3.0f, r - 0.05f), Types::TagEffect::None, false, false},
        {"a Used copy: the median's Used price", 1, Types::CardCondition::Used, false, priceFor(1.5f, r + 0.05f), Types::TagEffect::None, false, true},
        {"a Used copy priced as Mint", 1, Types::CardCondition::Used, false, priceFor(3.0f, r + 0.05f), Types::TagEffect::None, false, false},
        {"an Uncommon against the Uncommon", 4, Types::CardCondition::Mint, false, priceFor(6.0f, r + 0.05f), Types::TagEffect::None, false, true},
        {"far too dear, but AlwaysBuy", 2, Types::CardCondition::Mint, false, 30.0f, Types::TagEffect::AlwaysBuy, false, true},
        {"far too dear, but the scene's first sale", 2, Types::CardCondition::Mint, false, 30.0f, Types::TagEffect::None, true, true},
        {"far too dear", 2, Types::CardCondition::Mint, false, 30.0f, Types::TagEffect::None, false, false},
    };
    for (const auto& c : cases) {
        auto copy = Copy(c.cardId, c.condition);
        copy->shiny = c.shiny;
        inventory->AddCardToInventory(copy, false, true);
        stands->AddCardToDisplay(copy, 0);
        auto listing = stands->listings[0].second;
        listing->price = engine::Decimal::FromFloat(c.price);
        if (c.effect != Types::TagEffect::None) {
            listing->SetTag(Tag(c.effect));
            // Written again after SetTag(), so that the case's own price stands whatever tagging
            // does to the price.
            listing->price = engine::Decimal::FromFloat(c.price);
        }
        customers->buyingFirstCard = c.firstSale;
        // Back to the seed, so the draw made inside the decision is r. If the decision made no
        // draw, the Range() call after it would return r itself and the check would fail, even for
        // cases that are certain to sell.
        RandomUtility::ResetForTests(true, kSeed);
        EXPECT_EQ(customers->CheckIfCardSold(listing), c.sold) << c.what;
        EXPECT_NE(RandomUtility::Range(0.0f, 1.0f), r) << c.what << ": one draw in every case";
        EXPECT_EQ(stands->CardInListings(copy), !c.sold) << c.what << ": a sale takes the card off its stand";
        EXPECT_FALSE(customers->buyingFirstCard) << c.what;
        // All cases share stand 0. A sale has already emptied it, so just the unsold copies need
        // removing.
        if (!c.sold) stands->RemoveCardFromSale(copy, false);
    }
}

TEST_F(CheckoutFixture, AReferencePriceOfZeroMakesAnyPricedCardTooDearWithoutDividingByIt) {
    // All four Commons are set to zero, so their median is zero whichever card it falls on.
    for (const char* common : {"0", "1", "2", "3"}) CardPriceManager::cardPrices[common] = engine::Decimal(0);
    const auto copy = List(0, 0);
    EXPECT_FALSE(customers->CheckIfCardSold(stands->listings[0].second)) << "1.00 against nothing";
    // The new curve gives 0 at a ratio of 0 and 1 at a ratio of 1. A sale here therefore shows
    // that zero against zero counts as a ratio of 1 and not of 0.
    stands->listings[0].second->price = engine::Decimal(0);
    customers->chanceOfBuyingCardRelativeToPrice = engine::AnimationCurve::Linear(0, 0, 2, 2);  // 1 at a ratio of 1
    EXPECT_TRUE(customers->CheckIfCardSold(stands->listings[0].second)) << "nothing against nothing weighs as equal";
}

TEST_F(CheckoutFixture, BuyersPreferAttractorsThenCreatorsAndNeverShareAStand) {
    List(0, 0);
    List(1, 1);
    List(2, 2);
    // The tags are set on the listings directly, so no stand or owned tag is involved. The creator
    // goes on stand 0, so plain index order would give a different result from the expected 1, 2,
    // 0.
    stands->listings[0].second->SetTag(Tag(Types::TagEffect::CustomerCreator));
    stands->listings[1].second->SetTag(Tag(Types::TagEffect::CustomerAttractor));
    stands->listings[2].second->SetTag(Tag(Types::TagEffect::CustomerAttractor));
    std::vector<std::string> goals;
    // The customers stay in the shop, and each keeps its stand as its goal, which closes that
    // stand to the next one.
    for (int i = 0; i < 3; ++i) goals.push_back(GoalName(Enter()));
    EXPECT_EQ(goals, (std::vector<std::string>{"StandSpot1", "StandSpot2", "StandSpot0"}));
    const std::string table = GoalName(Enter());
    const std::string other = GoalName(Enter());
    // Either table may be chosen first, so both orders are accepted.
    EXPECT_TRUE((table == "Table" && other == "Table2") || (table == "Table2" && other == "Table")) << "then a free table";
    EXPECT_EQ(Enter(), nullptr) << "no stand and no free table: it never comes in";
    // Three at stands and two at tables. The sixth was turned away and must not be counted.
    EXPECT_EQ(customers->customersInStore.size(), 5u);
}

TEST_F(CheckoutFixture, ACardPutOutSendsTheFirstTableWaiterOnlyAndAWaiterWhoGetsNoneLeavesUnserved) {
    auto first = Enter();
    auto second = Enter();
    StepUntil([&] { return second->Routine() == Routine::WaitingAtTable; });
    // Both at their tables when the card goes out (the second may sit down first).
    const float seatedBefore = StepUntil([&] { return first->Routine() == Routine::WaitingAtTable; });
    List(1, 3);
    EXPECT_EQ(GoalName(first), "StandSpot1");
    EXPECT_EQ(first->Routine(), Routine::Walking);
    EXPECT_EQ(second->Routine(), Routine::WaitingAtTable);
    // The second customer may have been seated while the first was still walking. That time was
    // measured in seatedBefore and is added, so the sum is its whole wait at the table.
    const float waited = seatedBefore + StepUntil([&] { return second->Routine() != Routine::WaitingAtTable; }, 30.0f);
    EXPECT_NEAR(waited, 20.0f, 0.5f) << "customerWaitAtTableTime";
    EXPECT_EQ(GoalName(second), "Entrance");
    EXPECT_EQ(reputation->reputation, 28) << "LostRepFromUnservedCustomer";
    EXPECT_FLOAT_EQ(Unserved(), 1.0f);
}

TEST_F(CheckoutFixture, ABuyerWhoseStandIsEmptiedStillThinksThenLeavesAtTheShopsCost) {
    const auto copy = List(0, 0);
    auto buyer = Enter();
    // The card is removed while the buyer is on its way, after it has chosen the stand but before
    // it gets there.
    StepUntil([&] { return At(buyer, "Hub"); });
    stands->RemoveCardFromSale(copy, true);
    StepUntil([&] { return buyer->Routine() == Routine::ThinkingAboutBuying; });
    // The step before this one ends as the thinking begins, so the time returned here covers the
    // thinking alone.
    const float thought = StepUntil([&] { return buyer->Routine() != Routine::ThinkingAboutBuying; });
    EXPECT_NEAR(thought, 3.0f, 0.05f);
    EXPECT_EQ(GoalName(buyer), "Entrance");
    EXPECT_EQ(reputation->reputation, 28);
    EXPECT_FLOAT_EQ(Unserved(), 1.0f);
}

TEST_F(CheckoutFixture, ABuyerWhoDecidesAgainstItSaysSoAndLeavesAtNoCost) {
    List(0, 3);
    stands->listings[0].second->price = Price("6.00");  // twice the reference: no chance
    auto buyer = Enter();
    auto& panel = game.Spawn("Bubble");
    auto& text = game.SpawnChild(panel, "Text").AddComponent<engine::Text>();
    // The bubble's panel and text are attached by hand, so that the test can read what the
    // customer says.
    buyer->Elements()->tooExpensive.Get()->bubble = &panel;
    buyer->Elements()->tooExpensive.Get()->text = &text;
    StepUntil([&] { return GoalName(buyer) == "Entrance"; });
    EXPECT_EQ(text.text(), "On second thought...");
    EXPECT_TRUE(panel.activeSelf());
    // Unlike the buyer whose stand was emptied, one who refuses the price costs nothing, so the
    // reputation stays at 30.
    EXPECT_EQ(reputation->reputation, 30);
    EXPECT_TRUE(stands->listings[0].second != nullptr) << "the card stays out";
}

TEST_F(CheckoutFixture, VisitorsTakeTheCheckoutThenTheQueuePlacesAndMoveUpWhenServed) {
    std::vector<CustomerManager::CustomerRef> line;
    for (int i = 0; i < 4; ++i) {
        line.push_back(Enter(Types::CustomerBehaviour::TalkToPlayer));
        // Each visitor has to be in its place before the next one enters, so the order in the line
        // is the order of entry.
        StepUntil([&] { return line.back()->inQueue; });
    }
    const auto places = [&] {
        std::vector<std::string> out;
        for (const auto& c : line) out.push_back(GoalName(c));
        return out;
    };
    EXPECT_EQ(places(), (std::vector<std::string>{"Checkout", "Queue1", "Queue2", "Queue3"}));
    EXPECT_TRUE(customers->CustomerAtCounter());

    // With every place held the next one stops where it stands and looks again now and then.
    auto late = Enter(Types::CustomerBehaviour::TalkToPlayer);
    StepUntil([&] { return late->inQueue; });
    EXPECT_EQ(GoalName(late), "Bell") << "the first spot it reached";
    EXPECT_EQ(late->Routine(), Routine::WaitingToBeServed);

    customers->CustomerHasBeenServed(line[0]);
    EXPECT_EQ(GoalName(line[0]), "Entrance");
    EXPECT_FALSE(line[0]->inQueue);
    // The served visitor is dropped from the test's own list only, so that places() describes the
    // three who remain. In the shop it is still walking out.
    line.erase(line.begin());
    EXPECT_EQ(places(), (std::vector<std::string>{"Checkout", "Queue1", "Queue2"})) << "all move up in the same frame";
    // The move up has freed Queue3, but the late visitor is not told. It finds the place by its
    // own repeated look, so up to about 3 s may pass.
    const float found = StepUntil([&] { return GoalName(late) == "Queue3"; });
    EXPECT_LE(found, 3.05f) << "its next look finds the free place";
    EXPECT_EQ(late->Routine(), Routine::Walking);
}

// The delayed look again names its visitor by a reference that does nothing once the visitor is
// no longer in the shop (here the day's reset empties the shop while the look is pending).
TEST_F(CheckoutFixture, APendingLookForAPlaceDoesNothingOnceTheVisitorHasLeft) {
    // Fills the checkout and the three queue places, so the next visitor finds none and has to
    // look again later.
    for (int i = 0; i < 4; ++i) {
        auto c = Enter(Types::CustomerBehaviour::TalkToPlayer);
        StepUntil([&] { return c->inQueue; });
    }
    auto late = Enter(Types::CustomerBehaviour::TalkToPlayer);
    StepUntil([&] { return late->inQueue; });
    // Makes sure that a look is pending before the reset. Without one, the checks at the end would
    // pass and prove nothing.
    ASSERT_FALSE(TimerUtility::timers.empty());
    customers->ResetCustomers();
    // Longer than the 3 s or so between looks, so the pending one is sure to have come due.
    game.StepSeconds(3.5f);
    EXPECT_EQ(GoalName(late), "Bell") << "no new place for a visitor gone";
    EXPECT_TRUE(TimerUtility::timers.empty()) << "and no further look";
}

// Both carriers check the places as they reach the checkout in one frame: the one earlier in the
// shop's list takes it, the other is sent on to queue place 1 from there.
TEST_F(CheckoutFixture, TwoCarriersReachingTheCheckoutInOneFrameAreQueuedInListOrder) {
    // Both start from the same spot, so they have the same way to go and arrive in the same frame.
    auto first = Carrier("Hub");
    auto second = Carrier("Hub");
    StepUntil([&] { return At(first, "Checkout"); });
    EXPECT_TRUE(At(second, "Checkout")) << "the same frame";
    EXPECT_EQ(GoalName(first), "Checkout");
    EXPECT_TRUE(first->inQueue);
    EXPECT_EQ(GoalName(second), "Queue1");
    // Being sent to a place is not yet being in the queue: inQueue turns true on arrival at
    // Queue1.
    EXPECT_FALSE(second->inQueue);
    EXPECT_FALSE(second->Elements()->colliders.front().Get()->activeSelf()) << "only the one at the checkout can be clicked";
    StepUntil([&] { return second->inQueue; });
    EXPECT_TRUE(At(second, "Queue1"));
}

TEST_F(CheckoutFixture, ServingAtTheCounterSellsTheCarriedCard) {
    auto buyer = Carrier("Hub");
    inventory->SetBalance(Price("10.00"));
    StepUntil([&] { return buyer->inQueue; });
    game.Step();
    customers->ServeCustomerAtCounter();
    EXPECT_EQ(inventory->balance.ToString(2), "11.00");
    EXPECT_EQ(GoalName(buyer), "Entrance");
    EXPECT_FALSE(buyer->Elements()->floatingCard.Get()->activeSelf());
    // The buyer stops counting as the one at the counter as soon as it is served, while it is
    // still in the shop. A second serving call therefore finds nobody and leaves the balance at
    // 11.00.
    EXPECT_FALSE(customers->CustomerAtCounter());
    customers->ServeCustomerAtCounter();
    EXPECT_EQ(inventory->balance.ToString(2), "11.00") << "nobody left to serve";
}

// The sale's reputation step comes 0.7 s after the serving click; it keeps the amount worked out at
// the sale and names nothing that may be gone by then.
TEST_F(CheckoutFixture, TheSalesReputationStepKeepsItsAmountAfterTheListingIsGone) {
    auto buyer = Carrier("Hub");
    auto tag = Tag(Types::TagEffect::None);
    tag->reputationAmount = 1;
    buyer->carryingCard->SetTag(tag);
    // The product is 4.5 and the half point is dropped, so the reputation goes from 30 to 34.
    buyer->carryingCard->price = Price("9.00");  // 9 x 0.5 x 1 = 4 points
    StepUntil([&] { return buyer->inQueue; });
    game.Step();
    customers->ServeCustomerAtCounter();
    // Dropped straight after the serving call, before the 0.7 s have passed, so the delayed step
    // cannot read the price or tag from this listing.
    buyer->carryingCard.reset();
    StepUntil([&] { return customers->customersInStore.empty(); });
    game.StepSeconds(4.0f);
    EXPECT_EQ(reputation->reputation, 34);
}
