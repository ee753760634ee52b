/*
 * Follows a request from the phone to its end: it is generated, accepted, counted down each turn,
 * and then either filled with a fitting card or dropped when its days run out. The first tests
 * drive the board directly; the later ones go through the panel, where a dragged card is handed in
 * over a row. A hand-in takes the card out of the collection at once but pays only when its
 * animation ends or the timers are cleared, so the moment at which a test reads the balance
 * matters. The fixtures build on each other, adding first the panel's rows and then the
 * controller's hints.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../market/NewsFixture.h"
#include "engine/ui/Text.h"
#include "game/core/MathUtilities.h"
#include "game/core/ToTextUtilities.h"
#include "game/events/AcceptedBountiesUiManager.h"
#include "game/events/AttributeBountyUIHandler.h"
#include "game/events/BountyBoard.h"
#include "game/shop/ReputationManager.h"
#include "game/ui/CursorManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/events/AcceptedBountyUiHandler.h"
#include "game/events/BountyCompleteButton.h"
#include "game/events/PayBountyPenaltyButton.h"
#include "game/room/CardHoverCloneHandler.h"
#include "game/ui/CancelDragIconManager.h"
#include "game/ui/HoverCloseAnchor.h"
#include "game/ui/ScreenSizeUtility.h"
#include "game/ui/UIElementAnimate.h"

using engine::Decimal;
using Types::AttributeBounty;

namespace {

// Makes a copy that is not yet in any collection. The tests that add one to the inventory pass a
// serial number of their own, while those that only compare attributes make do with the default.
std::shared_ptr<Types::PhysicalCard> Copy(const std::shared_ptr<Types::Card>& card, Types::CardCondition condition,
                                          bool shiny, const char* serial = "s1") {
    auto copy = std::make_shared<Types::PhysicalCard>();
    copy->card = card;
    copy->condition = condition;
    copy->shiny = shiny;
    copy->serialNumber = serial;
    return copy;
}

// A minPower of -1 means that no power is asked for. With the other attributes left unset the
// request accepts any card, so a test adds just the attribute it is about.
std::shared_ptr<AttributeBounty> Request(std::int32_t id, const char* reward, std::int32_t days = 3) {
    auto b = std::make_shared<AttributeBounty>();
    b->bountyId = id;
    b->minPower = -1;
    b->reward = Decimal::Parse(reward);
    b->timeLimit = days;
    return b;
}

}  // namespace

struct RequestsTest : NewsFixture {
    BountyBoard* board = nullptr;
    ReputationManager* reputation = nullptr;
    void SetUp() override {
        NewsFixture::SetUp();
        board = ManagerUtility::GetManager<BountyBoard>();
        reputation = ManagerUtility::GetManager<ReputationManager>();
    }
};

TEST_F(RequestsTest, RequestsPerDayFollowTheBracketOnOddAndEvenDays) {
    board->SetRequestsUnlocked(true);
    struct Case {
        std::int32_t bonus, day, expected;
    };
    // In this table an odd and an even day together make the bonus plus one: 3 gives 2 and 2, 1
    // gives 1 and 1. A bonus of 0 leaves a single request, which falls on the even day.
    for (const Case c : {Case{3, 11, 2}, Case{3, 12, 2}, Case{0, 11, 0}, Case{0, 12, 1}, Case{1, 11, 1}, Case{1, 12, 1}}) {
        // The same bonus goes into all brackets, so the result does not hinge on the reputation
        // the fixture starts with.
        for (auto& bracket : reputation->reputationBrackets) bracket.bonusRequestsPerTwoDays = c.bonus;
        turns->currentTurn = c.day;
        EXPECT_EQ(board->GetNBountiesForDay(), c.expected) << "bonus " << c.bonus << " day " << c.day;
    }
    board->SetRequestsUnlocked(false);
    EXPECT_EQ(board->GetBountiesForTurn(), 0) << "locked requests schedule nothing";
}

TEST_F(RequestsTest, TheDeveloperFlavourPlansTwoRequestsAndLeavesTheAcceptedOnesAsTheyAre) {
    board->AddBounty(Request(1, "5.00", 1));
    board->SetRequestsUnlocked(false);
    MwUtilities::EnvironmentUtility::environment = MwUtilities::EnvironmentUtility::Environment::Debug;
    // In Debug the lock is ignored and the countdown is skipped: two requests are planned, and the
    // accepted one keeps its last day.
    EXPECT_EQ(board->GetBountiesForTurn(), 2);
    EXPECT_TRUE(board->IsAccepted(1)) << "its last day did not run out";
    EXPECT_EQ(board->acceptedAttributeBounties.front()->timeLimit, 1);
    MwUtilities::EnvironmentUtility::environment = MwUtilities::EnvironmentUtility::Environment::Release;
    // In Release the same call counts the limit from 1 down to 0 and drops the request. Requests
    // are still locked, so none is planned.
    EXPECT_EQ(board->GetBountiesForTurn(), 0);
    EXPECT_FALSE(board->IsAccepted(1));
}

TEST_F(RequestsTest, AcceptedRequestsTickAndExpireWithoutPenaltyEvenWhenLocked) {
    board->AddBounty(Request(1, "5.00", 3));
    const auto balanceBefore = inventory->balance;
    const auto repBefore = reputation->reputation;
    std::vector<std::int32_t> daysShown;
    for (int day = 0; day < 3; ++day) {
        board->GetBountiesForTurn();
        // A 0 is recorded once the request has left the list, so 2, 1, 0 reads as two days left,
        // one day left, gone.
        daysShown.push_back(board->acceptedAttributeBounties.empty() ? 0 : board->acceptedAttributeBounties[0]->timeLimit);
    }
    EXPECT_EQ(daysShown, (std::vector<std::int32_t>{2, 1, 0}));
    EXPECT_TRUE(board->acceptedAttributeBounties.empty());
    EXPECT_EQ(inventory->balance, balanceBefore);
    EXPECT_EQ(reputation->reputation, repBefore);
}

TEST_F(RequestsTest, ScheduledRequestIsDroppedWhenTwoExistButGeneratedOtherwise) {
    board->GenerateNewStandardPhoneBounty();
    ASSERT_EQ(board->GetPhoneBountiesCount(), 1);
    EXPECT_TRUE(board->phoneRinging);
    const auto first = board->phoneAttributeBounties[0];
    EXPECT_EQ(first->bountyId, 1);
    EXPECT_GE(first->timeLimit, 3);
    EXPECT_LE(first->timeLimit, 5);
    EXPECT_GT(first->reward, Decimal());
    EXPECT_EQ(first->reward, MathUtilities::RoundToFiveCents(first->reward));
    // Accepting moves the request from the phone to the accepted ones, but it still counts towards
    // the limit of two. That leaves room for one of the two requests generated next.
    ASSERT_EQ(board->AcceptNextBounty(), first);
    board->GenerateNewStandardPhoneBounty();
    board->GenerateNewStandardPhoneBounty();  // two exist: lost
    EXPECT_EQ(board->GetAcceptedBountyCount() + board->GetPhoneBountiesCount(), 2);
    board->GenerateAttributeBounties(1, 3, 3, 2.0f);  // a conversation's request comes regardless
    EXPECT_EQ(board->GetPhoneBountiesCount(), 2);
    // The ids run 1, 2, 3, so the request that was lost did not use one up.
    EXPECT_EQ(board->phoneAttributeBounties.back()->bountyId, 3);
    board->EndDay();
    EXPECT_EQ(board->GetPhoneBountiesCount(), 0);
    EXPECT_FALSE(board->phoneRinging);
}

TEST_F(RequestsTest, AttributesNeverCombinePowerWithRarityOrShineWithRarity) {
    // Attributes are drawn at random, so many requests are made; they pile up at the phone, and
    // back() is the newest.
    for (int i = 0; i < 300; ++i) {
        board->GenerateAttributeBounties(1, 3, 3, 1.0f);
        const auto& b = board->phoneAttributeBounties.back();
        EXPECT_FALSE(b->minPower != -1 && !b->rarities.empty());
        EXPECT_FALSE(b->shiny && !b->rarities.empty());
        // A rarity is a minimum, as the fit test shows with a rare card for an uncommon request,
        // so asking for Common would narrow nothing.
        if (!b->rarities.empty()) EXPECT_NE(b->rarities[0], Types::CardRarity::Common);
        if (b->minPower != -1) {
            EXPECT_GE(b->minPower, 2);
            // The upper bound is exclusive: the highest power asked for is attributeMaxPower - 1.
            // The next test covers the case where this leaves no value to draw.
            EXPECT_LT(b->minPower, board->attributeMaxPower);
        }
    }
}

TEST_F(RequestsTest, AnEmptyPowerRangeAsksForTheHighestPower) {
    board->attributeMinPower = 2;
    // With both bounds at 2, the range from 2 up to but not including 2 is empty. The request must
    // then ask for 2 itself instead of drawing from nothing.
    board->attributeMaxPower = 2;
    // Which attribute is drawn is left to chance, so up to fifty fresh requests are tried and the
    // first that asks for power decides. If none does, the test fails instead of passing without
    // having checked anything.
    for (int i = 0; i < 50; ++i) {
        AttributeBounty b;
        board->AttemptToCreateAttributeBounty(b, 1);
        if (b.minPower != -1) {
            EXPECT_EQ(b.minPower, 2);
            return;
        }
    }
    ADD_FAILURE() << "no power request drawn";
}

TEST_F(RequestsTest, FitTestChecksEachAttribute) {
    const auto rare = FirstReleased(Types::CardRarity::Rare);
    const auto common = FirstReleased(Types::CardRarity::Common);
    auto uncommonUp = Request(1, "1");
    uncommonUp->rarities = {Types::CardRarity::Uncommon};
    auto mint = Request(2, "1");
    mint->conditions = {Types::CardCondition::Mint};
    auto shiny = Request(3, "1");
    shiny->shiny = true;
    auto colour = Request(4, "1");
    colour->colours = {rare->colour};
    auto power = Request(5, "1");
    // One more than the card has, so the card misses the request by the smallest step.
    power->minPower = rare->power + 1;
    auto ability = Request(6, "1");
    ability->abilityIds = {rare->ability->id};
    auto set = Request(7, "1");
    set->set = CardLibraryManager::GetSetForCard(*rare);
    struct Case {
        std::shared_ptr<AttributeBounty> b;
        std::shared_ptr<Types::PhysicalCard> card;
        bool fits;
    };
    using C = Types::CardCondition;
    // A rarity asks for at least that rarity, so the rare card meets the uncommon request and the
    // common one does not. Request 8 sets no attribute and takes even a used common card.
    for (const auto& [b, card, fits] : {
             Case{uncommonUp, Copy(rare, C::Used, false), true},
             Case{uncommonUp, Copy(common, C::Used, false), false},
             Case{mint, Copy(common, C::Used, false), false},
             Case{mint, Copy(common, C::Mint, false), true},
             Case{Request(8, "1"), Copy(common, C::Used, false), true},
             Case{shiny, Copy(common, C::Mint, false), false},
             Case{shiny, Copy(common, C::Used, true), true},
             Case{colour, Copy(rare, C::Used, false), true},
             Case{power, Copy(rare, C::Used, false), false},
             Case{ability, Copy(rare, C::Used, false), true},
             Case{set, Copy(rare, C::Used, false), true},
         })
        EXPECT_EQ(BountyBoard::CheckIfCardIsLegitimate(card, b), fits) << b->bountyId << " " << card->card->name;
}

TEST_F(RequestsTest, RewardWithoutFittingCardUsesTheBaseReward) {
    // 1 attribute of a standard (1, 3) request with no card: 4.0 × r × 0.6, r in [0.6, 1.5].
    for (int i = 0; i < 20; ++i) {
        AttributeBounty b;
        board->DetermineBountyReward(1, 3, 1.0f, b, 1, {});
        // The lowest draw gives 4.0 × 0.6 × 0.6 = 1.44 and the highest 4.0 × 1.5 × 0.6 = 3.60. The
        // lower bound is 1.40 to leave room for rounding to five cents.
        EXPECT_GE(b.reward, Decimal::Parse("1.40"));
        EXPECT_LE(b.reward, Decimal::Parse("3.60"));
        EXPECT_EQ(b.reward, MathUtilities::RoundToFiveCents(b.reward));
    }
}

TEST_F(RequestsTest, ReputationOfFillingFollowsThePriceAgainstTheReward) {
    const auto request = Request(1, "10.00");
    struct Case {
        const char* price;
        std::int32_t rep;
    };
    // Against a reward of 10.00, a card worth 5.00 costs 3 reputation and one worth 4.00 costs no
    // more than that. 9.00 and 10.00 change nothing, 13.00 earns 1, and ten times the reward earns
    // 10.
    for (const Case c : {Case{"5.00", -3}, Case{"4.00", -3}, Case{"9.00", 0}, Case{"10.00", 0}, Case{"13.00", 1},
                         Case{"100.00", 10}})
        EXPECT_EQ(board->DetermineRepForFulfillingBounty(*request, Decimal::Parse(c.price)), c.rep) << c.price;
    // A reward of 0 has no ratio: the hand-in is judged by the price alone.
    EXPECT_EQ(board->DetermineRepForFulfillingBounty(*Request(2, "0"), Decimal::Parse("0")), 0);
    EXPECT_EQ(board->DetermineRepForFulfillingBounty(*Request(2, "0"), Decimal::Parse("4")), 2);
}

TEST_F(RequestsTest, FillingPaysCountsAndChangesReputationOnce) {
    const auto card = Copy(FirstReleased(Types::CardRarity::Rare), Types::CardCondition::Mint, false);
    // The reputation depends on the card's price against the reward, so the price is read before
    // the hand-in and used again for the expected change.
    const Decimal price = CardPriceManager::GetCardPrice(card);
    auto request = Request(1, "1.00");
    board->AddBounty(request);
    reputation->SetReputation(20);
    const Decimal before = inventory->balance;
    // The board takes the card as an argument and does not look for it in the collection, so this
    // copy never has to be added to the inventory.
    ASSERT_TRUE(board->CompleteBounty(request, card));
    EXPECT_EQ(inventory->balance, before + Decimal::Parse("1.00"));
    EXPECT_TRUE(board->acceptedAttributeBounties.empty());
    EXPECT_EQ(reputation->reputation, 20 + board->DetermineRepForFulfillingBounty(*request, price));
    EXPECT_FALSE(board->generouslyFilledRequest);
    // The same request a second time pays nothing.
    EXPECT_FALSE(board->CompleteBounty(request, card));
    EXPECT_EQ(inventory->balance, before + Decimal::Parse("1.00"));
}

TEST_F(RequestsTest, RemovingAnUnknownIdIsAnErrorAndRemovesNothing) {
    board->AddBounty(Request(4, "1"));
    // Adding a request with an id above the counter lifts the counter to that id, so a request
    // generated afterwards cannot get an id that is already taken.
    EXPECT_EQ(board->currentAttributeBountyId, 4) << "restored requests raise the id counter";
    // The error is part of the expected result, so its text is allowed before the call that logs
    // it.
    loggedErrors.Allow("Expected exactly one accepted attribute request of id 9");
    EXPECT_FALSE(board->RemoveAttributeBounty(9));
    EXPECT_EQ(board->GetAcceptedBountyCount(), 1);
}

struct RequestPanelTest : RequestsTest {
    AcceptedBountiesUiManager* panel = nullptr;
    engine::GameObject* rows = nullptr;
    CursorManager* cursor = nullptr;
    void SetUp() override {
        RequestsTest::SetUp();
        panel = ManagerUtility::GetManager<AcceptedBountiesUiManager>();
        cursor = ManagerUtility::GetManager<CursorManager>();
        rows = &game.SpawnChild(*root, "Rows");
        panel->bountiesScrollingSection = rows;
        // Stands in for the row's prefab. The handler writes into three texts, so they are created
        // and assigned before the row is returned to the panel.
        panel->attributeBounty = [](engine::GameObject* parent) {
            engine::GameObject* row = engine::GameObject::CreateChild(parent, "Row");
            auto& handler = row->AddComponent<MwButtons::AttributeBountyUIHandler>();
            handler.descriptiveLine = &engine::GameObject::CreateChild(row, "Line")->AddComponent<engine::Text>();
            handler.reward = &engine::GameObject::CreateChild(row, "Reward")->AddComponent<engine::Text>();
            handler.timeLimit = &engine::GameObject::CreateChild(row, "Days")->AddComponent<engine::Text>();
            return row;
        };
        board->SetRequestsUnlocked(true);
    }
    // Looks the rows up anew at each call, so after a redraw it returns what the list holds then.
    // An index past the end gives null, which a test can check for before using the row.
    MwButtons::AttributeBountyUIHandler* Row(std::size_t i) {
        auto handlers = rows->GetComponentsInChildren<MwButtons::AttributeBountyUIHandler>(true);
        return i < handlers.size() ? handlers[i] : nullptr;
    }
};

TEST_F(RequestPanelTest, RowDescribesTheRequestInWords) {
    auto request = Request(1, "7.50", 1);
    request->shiny = true;
    request->colours = {Types::CardColour::Blue};
    request->minPower = 4;
    board->AddBounty(request);
    panel->ToggleBounties(true, false, false);
    ASSERT_TRUE(panel->GetBountiesOpen());
    auto* row = Row(0);
    ASSERT_NE(row, nullptr);
    // The description is split in two: shine and colour stand before the word card, and the power
    // gets a line of its own, where 4 is written as 4+ because it is a minimum.
    ASSERT_EQ(row->Lines().size(), 2u);
    EXPECT_EQ(row->Lines()[0], "A <b>Shiny </b><b>Blue </b>card");
    EXPECT_EQ(row->Lines()[1], "with <b>4+</b> power");
    EXPECT_EQ(row->reward.Get()->text(), ToTextUtilities::GetMoneyToString(Decimal::Parse("7.50")));
    // One day is left, so the expected text takes the unit that GetTurnUnit returns for false, the
    // singular.
    EXPECT_EQ(row->timeLimit.Get()->text(), "1 " + ToTextUtilities::GetTurnUnit(false));
}

TEST_F(RequestPanelTest, HandInTakesTheCardOncePaysAfterTheAnimationAndSettlesOnASceneSwitch) {
    const auto card = Copy(FirstReleased(Types::CardRarity::Common), Types::CardCondition::Mint, false, "hand-in");
    inventory->AddCardToInventory(card, false, true);
    auto request = Request(1, "3.00");
    board->AddBounty(request);
    panel->ToggleBounties(true, false, false);
    auto* row = Row(0);
    ASSERT_NE(row, nullptr);
    const Decimal before = inventory->balance;
    cursor->StartDraggingPhysicalCard(card);
    row->TryCompleteBounty();
    // The hand-in is still running and the request is still accepted, so this drop has to be
    // ignored: the card must not be taken again, nor a second payment started.
    row->TryCompleteBounty();  // a second drop while the first runs
    EXPECT_EQ(inventory->GetPlayerCards().size(), 0u) << "the card left the collection once";
    EXPECT_EQ(inventory->balance, before) << "paid only when the animation ends";
    // The scene switches before the animation ends: the payment settles then.
    TimerUtility::ClearTimers();
    EXPECT_EQ(inventory->balance, before + Decimal::Parse("3.00"));
    EXPECT_TRUE(board->acceptedAttributeBounties.empty());
}

TEST_F(RequestPanelTest, ACardHandedInToAnExpiredRequestComesBack) {
    const auto card = Copy(FirstReleased(Types::CardRarity::Common), Types::CardCondition::Mint, false, "late");
    inventory->AddCardToInventory(card, false, true);
    board->AddBounty(Request(1, "3.00", 1));
    panel->ToggleBounties(true, false, false);
    cursor->StartDraggingPhysicalCard(card);
    Row(0)->TryCompleteBounty();
    // The limit of 1 falls to 0 here, after the card has left the collection but before the
    // payment is due.
    board->GetBountiesForTurn();  // the request runs out meanwhile
    const Decimal before = inventory->balance;
    // Enough steps for the hand-in to end. It then finds its request gone, pays nothing and
    // returns the very same copy to the collection.
    for (int i = 0; i < 200; ++i) game.Step();
    EXPECT_EQ(inventory->balance, before);
    ASSERT_EQ(inventory->GetPlayerCards().size(), 1u);
    EXPECT_EQ(inventory->GetPlayerCards()[0], card);
}

TEST_F(RequestPanelTest, ACardThatDoesNotFitStaysInTheCollection) {
    const auto card = Copy(FirstReleased(Types::CardRarity::Common), Types::CardCondition::Used, false, "used");
    inventory->AddCardToInventory(card, false, true);
    auto request = Request(1, "3.00");
    request->conditions = {Types::CardCondition::Mint};
    board->AddBounty(request);
    panel->ToggleBounties(true, false, false);
    cursor->StartDraggingPhysicalCard(card);
    // The request wants Mint and the card is Used, so the drop is refused at once: the card is not
    // taken, and the request stays open.
    Row(0)->TryCompleteBounty();
    EXPECT_EQ(inventory->GetPlayerCards().size(), 1u);
    EXPECT_EQ(board->GetAcceptedBountyCount(), 1);
}

// The panel as a controller player meets it: its hints, its close anchor, the held card over a
// row and what closing it puts back.
struct RequestPanelControllerTest : RequestPanelTest {
    CardHoverCloneHandler* hover = nullptr;
    UIElementAnimate* triggerHint = nullptr;
    MwButtons::HoverCloseAnchor* closeAnchor = nullptr;
    CancelDragIconManager* putBack = nullptr;
    std::shared_ptr<Types::PhysicalCard> card;

    void SetUp() override {
        RequestPanelTest::SetUp();
        hover = &game.Spawn("Hover").AddComponent<CardHoverCloneHandler>();
        hover->controllerHoldToFillRequest = &game.Spawn("HoldToFill");
        // Hidden to begin with, so that seeing it active later proves that opening the panel
        // showed it.
        hover->controllerHoldToFillRequest->SetActive(false);
        cursor->cardHoverClone = hover;
        auto& hint = game.Spawn("TriggerHint");
        triggerHint = &hint.AddComponent<UIElementAnimate>();
        triggerHint->animateScale = true;
        triggerHint->finalSize = {2, 2, 2};
        triggerHint->curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        panel->leftTriggerIconAnimate = triggerHint;
        auto& area = game.Spawn("CloseArea");
        panel->hoverCloseArea = &area.AddComponent<engine::BoxCollider2D>();
        closeAnchor = &area.AddComponent<MwButtons::HoverCloseAnchor>();
        closeAnchor->bounties = true;
        panel->hoverCloseAnchor = closeAnchor;
        auto& icon = game.Spawn("PutBack");
        icon.SetActive(false);
        putBack = &game.Spawn("PutBackManager").AddComponent<CancelDragIconManager>();
        putBack->iconParent = icon.transform();
        // This manager is made by the test and not by the scene, so it is registered by hand for
        // code that looks managers up through ManagerUtility.
        ManagerUtility::staticManagers.emplace_back(putBack);
        card = Copy(FirstReleased(Types::CardRarity::Common), Types::CardCondition::Mint, false, "held");
        inventory->AddCardToInventory(card, false, true);
        // The request asks for no attribute, so the held card fits it and a refusal in these tests
        // cannot come from the card.
        board->AddBounty(Request(1, "3.00"));
    }
    // A controller in the player's hands: active, and the snapshot says so.
    void TakeController() {
        controller->controllerActive = true;
        input->GetInput()->inputType = InputManager::Dto::InputType::Controller;
    }
    engine::GameObject* PutBackIcon() const { return putBack->iconParent->gameObject(); }
};

TEST_F(RequestPanelControllerTest, TheHintsFollowThePanelAndClosingResetsTheCloseAnchor) {
    panel->ToggleBounties(true, false, false);
    EXPECT_TRUE(hover->controllerHoldToFillRequest->activeSelf()) << "the card panel tells how to fill a request";
    EXPECT_TRUE(triggerHint->animating) << "the trigger's hint pulses";
    // The pointer left and the anchor counted towards its recheck; closing puts it back.
    closeAnchor->focussed = false;
    // Neither value is the resting one, so the checks after closing can tell a reset from a field
    // that was left untouched.
    closeAnchor->checkUnfocussedTimer = 0.15f;
    triggerHint->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    panel->ToggleBounties(false, false, false);
    EXPECT_FALSE(hover->controllerHoldToFillRequest->activeSelf());
    EXPECT_FALSE(triggerHint->animating);
    EXPECT_EQ(triggerHint->transform()->localScale().x, 1.0f) << "the hint is back at its start";
    EXPECT_TRUE(closeAnchor->focussed);
    EXPECT_EQ(closeAnchor->checkUnfocussedTimer, 0.0f);
    // Once the trigger was used the hint no longer pulses.
    panel->triggerPressed = true;
    panel->ToggleBounties(true, false, false);
    EXPECT_FALSE(triggerHint->animating);
}

TEST_F(RequestPanelControllerTest, ClosingWithTheControllerPutsTheCardBackAndGivesTheFocusBack) {
    TakeController();
    auto* owned = ManagerUtility::GetManager<OwnedCardsUIManager>();
    owned->SetCollectionUnlocked(true);
    // What had the focus before the panels opened.
    auto& before = game.Spawn("Before").AddComponent<MwButtons::GenericUIButton>();
    before.refocusAfterSwitchingStates = true;
    controller->SetFocusForDirectionalEvents(&before);
    panel->ToggleBounties(true, false, false);
    owned->ToggleOwnedCards(true, false, false, false, false, false);
    ASSERT_TRUE(owned->ownedCardsOpen);
    // Both blockers are entered under the panel itself, as happens while it is in use. Closing has
    // to take out the entries under that same key, or the actions and the dots would stay blocked.
    controller->ToggleBlockerForStateActions(panel, true);
    ui->ToggleBlockerForHighlightDots(panel, true);
    cursor->draggingPhysicalCard = true;
    cursor->currentlyDraggingCard = card;
    cursor->StartDraggingPhysicalCard(card);

    panel->ToggleBounties(false, false, false);
    EXPECT_FALSE(cursor->draggingPhysicalCard) << "the held card is put down";
    EXPECT_FALSE(owned->ownedCardsOpen) << "the owned cards close with the panel";
    EXPECT_EQ(controller->CurrentlyFocussedSelectable(), &before) << "the focus goes back where it was";
    EXPECT_TRUE(controller->elementsBlockingStateSpecificActions.empty());
    // Others may go on blocking the dots, so the list need not be empty; it just must not contain
    // the panel any more.
    EXPECT_TRUE(ui->elementsBlockingHighlightDots.empty() ||
                std::find(ui->elementsBlockingHighlightDots.begin(), ui->elementsBlockingHighlightDots.end(),
                          engine::Ref<engine::Component>(panel)) == ui->elementsBlockingHighlightDots.end());
    // Dragging leaves the card in the collection, and only a hand-in takes it out. Putting it down
    // must therefore not add it a second time.
    EXPECT_EQ(inventory->GetPlayerCards().size(), 1u);
}

TEST_F(RequestPanelControllerTest, ARowTellsWhereTheCardGoesBackAndBackPutsItThere) {
    turns->currentTurn = 5;  // the mark shows from the third day on
    TakeController();
    panel->ToggleBounties(true, false, false);
    cursor->draggingPhysicalCard = true;
    cursor->currentlyDraggingCard = card;
    auto* row = Row(0);
    // A position away from the origin, so that the check can tell which coordinate of the row the
    // mark follows.
    row->transform()->SetPosition({900, 400, 0});
    row->HandleFocusStart();
    ASSERT_TRUE(PutBackIcon()->activeSelf());
    const engine::Vector2 screen = ScreenSizeUtility::GetScreenSize();
    const engine::Vector3 at = PutBackIcon()->transform()->position();
    // Across, the mark stands at three quarters of the screen and ignores the row's 900. Its
    // height follows the row: on a screen 1080 high it would be 400 + 108 = 508.
    EXPECT_FLOAT_EQ(at.x, 0.75f * screen.x);
    EXPECT_FLOAT_EQ(at.y, 400 + 0.1f * screen.y);

    ui->GetUIStateObjectFromState(UIStateManager::UIStateType::RoomState).cameraPosition = &game.Spawn("RoomCamera");
    // Starts from another state, so that the return to the room after Back can be seen. The camera
    // position is set beforehand because the switch to the room goes through that state's object.
    ui->SetCurrentState(UIStateManager::UIStateType::LaptopState);
    input->isGoingBackTimer = 0.0f;  // Back pressed
    // Back is read while the row has the focus. It puts the card down, leaves for the room and
    // hides the mark, but it does not fill the request.
    row->HandleFocusUpdate();
    EXPECT_FALSE(cursor->draggingPhysicalCard);
    EXPECT_EQ(ui->GetCurrentState(), UIStateManager::UIStateType::RoomState);
    EXPECT_FALSE(PutBackIcon()->activeSelf());
    EXPECT_EQ(board->GetAcceptedBountyCount(), 1);
    EXPECT_EQ(inventory->GetPlayerCards().size(), 1u);
}

TEST_F(RequestPanelControllerTest, AControllerHandsInBySelectingTheRowAPointerByLettingGo) {
    panel->ToggleBounties(true, false, false);
    cursor->draggingPhysicalCard = true;
    cursor->currentlyDraggingCard = card;
    auto* row = Row(0);
    // With the pointer, selecting the row is not a hand-in; letting go of the select over it is.
    input->GetInput()->selectState.buttonState = ControlUtility::InputDto::InputButtonState::ShortHold;
    row->HandleSelection();
    row->HandleFocusUpdate();
    EXPECT_EQ(inventory->GetPlayerCards().size(), 1u) << "the select is still held";
    input->GetInput()->selectState.buttonState = ControlUtility::InputDto::InputButtonState::ShortHoldRelease;
    row->HandleFocusUpdate();
    EXPECT_EQ(inventory->GetPlayerCards().size(), 0u) << "let go over the row";
    // Settles the first hand-in, so the first request is out of the list before the second one is
    // added.
    TimerUtility::ClearTimers();
    EXPECT_EQ(board->GetAcceptedBountyCount(), 0);

    // With a controller, selecting the row hands the held card in.
    const auto second = Copy(FirstReleased(Types::CardRarity::Common), Types::CardCondition::Mint, false, "second");
    inventory->AddCardToInventory(second, false, true);
    board->AddBounty(Request(2, "3.00"));
    // The request was added while the panel was open, so the list is drawn again; after that
    // Row(0) is the row of the new request.
    panel->RenderBounties();
    TakeController();
    cursor->draggingPhysicalCard = true;
    cursor->currentlyDraggingCard = second;
    // The game has not been stepped since the release was set above, and for a pointer that
    // release would hand the card in. With a controller the row waits for HandleSelection instead.
    Row(0)->HandleFocusUpdate();
    EXPECT_EQ(inventory->GetPlayerCards().size(), 1u) << "holding it over the row is not enough";
    Row(0)->HandleSelection();
    EXPECT_EQ(inventory->GetPlayerCards().size(), 0u);
}

TEST_F(RequestPanelTest, APenaltyIsPaidAndItsNoticeHidden) {
    auto& notice = game.Spawn("Notice");
    auto& pay = notice.AddComponent<MwButtons::PayBountyPenaltyButton>();
    pay.penalty = Decimal::Parse("2.50");
    // The button sits on the notice that it hides, so paying also takes the button away.
    pay.toDisable = &notice;
    const Decimal before = inventory->balance;
    pay.HandleSelection();
    EXPECT_EQ(inventory->balance, before - Decimal::Parse("2.50"));
    EXPECT_FALSE(notice.activeSelf());
}

TEST_F(RequestPanelTest, ACardListRowCanBeHandedInOnlyWithEveryCard) {
    auto& row = game.Spawn("CardListRow");
    auto& handler = row.AddComponent<AcceptedBountyUiHandler>();
    handler.rewardGo = &game.Spawn("Reward");
    handler.rewardGo->AddComponent<engine::Text>();
    auto& completeObject = game.Spawn("HandIn");
    auto& image = completeObject.AddComponent<engine::Image>();
    auto& complete = completeObject.AddComponent<MwButtons::BountyCompleteButton>();
    handler.completeButtonGo = &completeObject;
    handler.canTurnInColor = engine::Color(0, 1, 0);
    handler.cannotTurnInColor = engine::Color(1, 0, 0);
    auto bounty = std::make_shared<Types::Bounty>();
    bounty->reward = Decimal::Parse("8.00");
    bounty->requiredCards = {Copy(FirstReleased(Types::CardRarity::Common), Types::CardCondition::Mint, false, "a"),
                             Copy(FirstReleased(Types::CardRarity::Rare), Types::CardCondition::Mint, false, "b")};
    struct Case {
        std::vector<bool> checks;
        bool fulfilled;
    };
    // The checks run parallel to requiredCards, and one missing card is enough to block the
    // hand-in. Both cases go through the same row, so the second also shows that a blocked button
    // becomes usable again when the row is set up anew.
    for (const Case& c : {Case{{true, false}, false}, Case{{true, true}, true}}) {
        handler.SetupAcceptedBountyUI(bounty, root, c.checks, nullptr);
        EXPECT_EQ(complete.canBeFulfilled, c.fulfilled);
        EXPECT_EQ(complete.canBeFocussed, c.fulfilled);
        EXPECT_EQ(image.color, c.fulfilled ? handler.canTurnInColor : handler.cannotTurnInColor);
        EXPECT_EQ(complete.bounty, bounty);
    }
    EXPECT_EQ(handler.rewardGo->GetComponent<engine::Text>()->text(), ToTextUtilities::GetMoneyToString(Decimal::Parse("8.00")));
}
