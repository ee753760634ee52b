/*
 * Checks how a visitor's conversation is chosen, which of its options are open and what its ending
 * does to the player. The helpers build conversation data by hand, and the fixture places it on a
 * live component next to the player's inventory. Selection works on a caller-held list of used
 * positions, so that list carries state from one draw to the next. Option checks and outcomes
 * instead read an event whose variables are found by name, so names in outcomes must match those
 * in the event. Inventory, balance, reputation and the trade counter are the shared state the
 * outcomes are measured against.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../market/NewsFixture.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/dialogue/YarnProgram.h"
#include "game/room/CustomerDialogue.h"
#include "game/shop/ReputationManager.h"

using engine::Decimal;
using Template = CastRecords::DialogueEventTemplate;
using Type = CastRecords::DialogueVariableType;

namespace {

// The optional variable is what ties a conversation to the player's cards: with it, the event
// drops out of selection while the inventory is empty.
std::shared_ptr<Template> Talk(const std::string& node, bool asksForPlayersCard = false) {
    auto t = std::make_shared<Template>();
    t->startingNode = node;
    if (asksForPlayersCard) {
        auto v = std::make_shared<CastRecords::DialogueVariableTemplates>();
        v->variableName = "Mine";
        v->cardFromPlayersInventory = true;
        t->dialogueVariables.push_back(v);
    }
    return t;
}

// The amount is set directly, so a test knows the exact charge: "5.00" as a loss takes a balance
// of 2 to -3.
std::shared_ptr<CastRecords::DialogueVariable> Money(const std::string& name, const char* amount) {
    auto v = std::make_shared<CastRecords::DialogueVariable>();
    v->variableName = name;
    v->type = Type::MoneyRangeOfMarketPrice;
    v->amount = Decimal::Parse(amount);
    return v;
}

std::shared_ptr<CastRecords::DialogueVariable> CardVariable(const std::string& name,
                                                            std::shared_ptr<Types::PhysicalCard> card) {
    auto v = std::make_shared<CastRecords::DialogueVariable>();
    v->variableName = name;
    v->type = Type::Card;
    v->card = std::move(card);
    return v;
}

// Gains and losses are variable names, not values. Each has to equal the variableName of an entry
// in the same event's dialogueVariables.
std::shared_ptr<CastRecords::DialogueOutcome> Outcome(const std::string& node, std::vector<std::string> gains,
                                                      std::vector<std::string> losses) {
    auto o = std::make_shared<CastRecords::DialogueOutcome>();
    o->nodeName = node;
    o->playerGainVariables = std::move(gains);
    o->playerLossVariables = std::move(losses);
    return o;
}

}  // namespace

struct CustomerDialogueTest : NewsFixture {
    CustomerDialogue* dialogue = nullptr;
    CastRecords::NPC npc;

    void SetUp() override {
        // Runs first because the lines below already use the base fixture's game and inventory.
        NewsFixture::SetUp();
        dialogue = &game.Spawn("Talker").AddComponent<CustomerDialogue>();
        npc.name = "Rizir";
        // Five conversations: two ask for one of the player's cards, one is a purchase.
        dialogue->potentialEvents = {Talk("Chat.Start"), Talk("WantsCard.Start", true), Talk("Favour.Start"),
                                     Talk("TradeOffer.Start", true), Talk("BuyOffer.Start")};
        // Enough for the purchase conversation to be offered; a balance of 2.95 rules it out.
        inventory->balance = Decimal(20);
    }
    // Returns the same copy that went into the inventory, so a test can name it in an outcome and
    // recognise it by its serial.
    std::shared_ptr<Types::PhysicalCard> OwnCard(const char* serial) {
        auto copy = CardLibraryManager::GeneratePhysicalCard(FirstReleased(Types::CardRarity::Common),
                                                             Types::CardCondition::Mint, Decimal(), false, false, 1);
        copy->serialNumber = serial;
        inventory->AddCardToInventory(copy, false, true);
        return copy;
    }
    // As a talking visitor's click asks: the shop-wide list starts anew once it holds every event.
    std::string Choose(std::vector<std::int32_t>& used) {
        // The reset belongs to the caller: GetCustomerEventTemplate leaves a full list as it finds
        // it, so without this line the list would stay full for good.
        if (used.size() >= dialogue->potentialEvents.size()) used = {};
        const auto chosen = dialogue->GetCustomerEventTemplate(used, npc);
        // A null choice becomes text, so tests can compare it like a node name.
        return chosen ? chosen->startingNode : std::string("none");
    }
};

TEST_F(CustomerDialogueTest, EventsThePlayerCannotTakePartInAreNeverOffered) {
    struct Case {
        bool ownsCard;
        const char* balance;
        std::set<std::string> never;
    };
    for (const Case& c :
         {Case{false, "20.00", {"WantsCard.Start", "TradeOffer.Start"}}, Case{true, "2.95", {"BuyOffer.Start"}},
          Case{false, "2.95", {"WantsCard.Start", "TradeOffer.Start", "BuyOffer.Start"}}}) {
        // Cases share one inventory, so the card owned in the second would otherwise still be
        // there in the third.
        inventory->playerCards.clear();
        if (c.ownsCard) OwnCard("owned");
        inventory->balance = Decimal::Parse(c.balance);
        std::vector<std::int32_t> used;
        // At most five draws fit in one pass over the positions, so 30 draws also cover several
        // fresh starts of the list.
        for (int i = 0; i < 30; ++i) {
            const std::string node = Choose(used);
            EXPECT_FALSE(c.never.count(node)) << node << " offered with balance " << c.balance;
            EXPECT_NE(node, "none");
        }
    }
}

TEST_F(CustomerDialogueTest, TheShopWideListHoldsEachPositionOnceAndEveryAllowedEventComesBeforeItStartsAnew) {
    // No cards: two events are out of reach, so three turns of talk use the other three once each.
    std::vector<std::int32_t> used;
    // Positions 1 and 3 need a card, leaving 0, 2 and 4. Choose empties the list only at five
    // entries, so three draws can complete a round because the unreachable positions are entered
    // too.
    for (int round = 0; round < 4; ++round) {
        // A multiset keeps repeats, so an event heard twice in a round fails the comparison.
        std::multiset<std::string> heard;
        for (int i = 0; i < 3; ++i) {
            heard.insert(Choose(used));
            const std::set<std::int32_t> unique(used.begin(), used.end());
            EXPECT_EQ(unique.size(), used.size()) << "a position is listed twice";
        }
        EXPECT_EQ(heard, (std::multiset<std::string>{"Chat.Start", "Favour.Start", "BuyOffer.Start"}))
            << "round " << round;
    }
}

TEST_F(CustomerDialogueTest, AFullListIsReplacedForTheChoiceAloneAndNothingLeftFallsBackToNoEvent) {
    OwnCard("owned");
    // Passed straight to the component, skipping the reset in Choose. The unusual order also shows
    // that the entries are not rearranged.
    std::vector<std::int32_t> used{4, 0, 1, 2, 3};
    ASSERT_NE(dialogue->GetCustomerEventTemplate(used, npc), nullptr);
    EXPECT_EQ(used, (std::vector<std::int32_t>{4, 0, 1, 2, 3})) << "the shop-wide list is left as it was";

    // Every event asks for a card and the player has none: nothing to choose, and no pick from an
    // empty list.
    inventory->playerCards.clear();
    dialogue->potentialEvents = {Talk("A", true), Talk("B", true)};
    std::vector<std::int32_t> none;
    EXPECT_EQ(dialogue->GetCustomerEventTemplate(none, npc), nullptr);
    // Both positions are recorded as used even though neither could be chosen.
    EXPECT_EQ(none, (std::vector<std::int32_t>{0, 1}));
}

TEST_F(CustomerDialogueTest, AnOptionWhoseOutcomeCostsMoreThanTheBalanceIsGreyedOut) {
    const auto program = YarnProgram::Load("CounterTalk");
    CastRecords::DialogueEvent event;
    event.startingNode = "BuyOffer.Start";
    event.dialogueVariables = {Money("Price", "10.00")};
    // Only accepting has an outcome with a cost, so declining stays open at either balance.
    event.outcomes = {Outcome("BuyOffer.Accept", {}, {"Price"})};
    const std::string accept = "CounterTalk-BuyOffer.Start-3", decline = "CounterTalk-BuyOffer.Start-4";
    // The keys are strings, so "10.00" sorts before "9.00" and the affordable case runs first. A
    // balance equal to the price is enough.
    for (const auto& [balance, impossible] : std::map<std::string, bool>{{"9.00", true}, {"10.00", false}}) {
        inventory->balance = Decimal::Parse(balance);
        dialogue->CheckForImpossibleOptions(*program, event);
        EXPECT_EQ(dialogue->CheckIfOptionImpossible(accept), impossible) << balance;
        EXPECT_FALSE(dialogue->CheckIfOptionImpossible(decline));
    }
    // An id the check has not marked counts as possible.
    EXPECT_FALSE(dialogue->CheckIfOptionImpossible("no such option"));
}

TEST_F(CustomerDialogueTest, OutcomesMoveMoneyCardsAndReputationAndMoneyLostMayGoBelowZero) {
    auto* legendaries = ManagerUtility::GetManager<LegendaryCardManager>();
    auto* reputation = ManagerUtility::GetManager<ReputationManager>();
    const auto mine = OwnCard("mine");
    auto theirs = CardLibraryManager::GeneratePhysicalCard(FirstReleased(Types::CardRarity::Rare),
                                                           Types::CardCondition::Mint, Decimal(), false, false, 1);
    theirs->serialNumber = "theirs";
    auto event = std::make_shared<CastRecords::DialogueEvent>();
    auto rep = std::make_shared<CastRecords::DialogueVariable>();
    rep->variableName = "Rep";
    rep->type = Type::ReputationFixed;
    rep->amount = Decimal::Parse("3.9");
    event->dialogueVariables = {CardVariable("Mine", mine), CardVariable("Theirs", theirs), Money("Price", "5.00"),
                                Money("Paid", "2.50"), rep};
    event->outcomes = {Outcome("TradeOffer.Accept", {"Theirs"}, {"Mine"}), Outcome("Bill", {"Rep"}, {"Price"}),
                       Outcome("RareCardKid.Buy", {"Theirs"}, {"Paid"})};
    // Outcomes are resolved against this event, so it is set directly instead of being drawn.
    dialogue->selectedDialogueEvent = event;

    // Mine leaves and Theirs arrives, so the inventory still holds one card.
    dialogue->ResolveDialogueOutcomes("TradeOffer.Accept");
    ASSERT_EQ(inventory->GetPlayerCards().size(), 1u);
    EXPECT_EQ(inventory->GetPlayerCards()[0]->serialNumber, "theirs");
    EXPECT_EQ(legendaries->tradesCompleted, 1);

    inventory->balance = Decimal(2);
    // Reputation is compared with its value beforehand, so the test does not depend on the
    // starting score. The gain of 3.9 adds 3.
    const std::int32_t repBefore = reputation->reputation;
    dialogue->ResolveDialogueOutcomes("Bill");
    EXPECT_EQ(inventory->balance, Decimal(-3)) << "a conversation's cost is not clamped at 0";
    EXPECT_EQ(reputation->reputation, repBefore + 3) << "reputation counts whole points";

    // A final node of a trade counts even without an outcome of its own; other nodes change nothing.
    dialogue->ResolveDialogueOutcomes("tRaDe.ACCEPTED.elsewhere");
    dialogue->ResolveDialogueOutcomes("Nowhere");
    // The mixed-case trade node adds one to the earlier trade; "Nowhere" adds none.
    EXPECT_EQ(legendaries->tradesCompleted, 2);
    EXPECT_EQ(inventory->balance, Decimal(-3));

    // A card bought from the visitor keeps the price paid.
    inventory->playerCards.clear();
    // The inventory was emptied first because Theirs was still in it from the trade. This outcome
    // pairs the card with a loss of 2.50, which becomes its purchase price.
    dialogue->ResolveDialogueOutcomes("RareCardKid.Buy");
    ASSERT_EQ(inventory->GetPlayerCards().size(), 1u);
    EXPECT_EQ(inventory->GetPlayerCards()[0]->purchasedAt, Decimal::Parse("2.50"));
}

TEST_F(CustomerDialogueTest, TheEndEventsACharacterCanRunAreThoseThatLeadBackToAScreen) {
    using E = CastRecords::DialogueEndSpecialEvent;
    for (E e : {E::None, E::Bounty, E::DeckComparison, E::GoToTagSelection, E::UnlockBargainBin, E::Mail})
        EXPECT_TRUE(CustomerDialogue::CustomerCanRunEndEvent(e)) << CastRecords::EnumName(e);
    for (E e : {E::UnlockRequests, E::EnableNewspaper, E::RecieveFailStateCarePackage, E::TournamentScript})
        EXPECT_FALSE(CustomerDialogue::CustomerCanRunEndEvent(e)) << CastRecords::EnumName(e);
    // Being runnable and serving the visitor are separate questions: DeckComparison passes the
    // first and fails the second.
    EXPECT_TRUE(CustomerDialogue::ServesVisitor(E::Bounty));
    EXPECT_FALSE(CustomerDialogue::ServesVisitor(E::DeckComparison));
}
