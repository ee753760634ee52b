/*
 * Checks who is planned to visit the shop on a day and how the plan is turned into arrivals. The
 * fixture adds three named characters with their own figures and conversations, then tests set the
 * weekday, traffic, reputation and turn and ask the customer manager for buyers, talkers or
 * scripted visits. Planning and arriving are separate steps: the SetUp and Add calls fill lists,
 * and the Create calls take the next entry from them. Plans draw on a small roster of generated
 * faces, so the tests reset the customers between plans.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ShopFloorFixture.h"
#include "game/core/BalanceUtility.h"
#include "game/room/CustomerDialogue.h"
#include "game/shop/CustomerAnimation.h"
#include "game/shop/CustomerFigureTemplate.h"

using Behaviour = Types::CustomerBehaviour;

namespace {

struct PlanFixture : ShopFloorFixture {
    WeekManager* week = nullptr;
    std::shared_ptr<CastRecords::NPC> talker, postman, weekly;

    // A named character with its own figure template and a few conversations.
    std::shared_ptr<CastRecords::NPC> Character(const std::string& name) {
        auto npc = std::make_shared<CastRecords::NPC>();
        npc->name = name;
        // The figure is placed beside the generic template, under the same parent, and serves as
        // this character's own template.
        auto& figure = game.SpawnChild(*cast->genericNPCTemplate->transform()->parent()->gameObject(), name);
        figure.AddComponent<CustomerFigureTemplate>();
        figure.AddComponent<CustomerAnimation>().animationStates = testsupport::TestLook(0.9f).animationStates;
        auto& dialogue = figure.AddComponent<CustomerDialogue>();
        // The same event goes into both lists, and its node name ends in its index. A test can
        // thus tell from "Devevo 7" which entry was picked.
        for (int i = 0; i < 8; ++i) {
            auto e = std::make_shared<CastRecords::DialogueEventTemplate>();
            e->startingNode = name + " " + std::to_string(i);
            dialogue.potentialEvents.push_back(e);
            dialogue.specificEvents.push_back(e);
        }
        npc->figureTemplate = &figure;
        return npc;
    }
    void SetUp() override {
        ShopFloorFixture::SetUp();
        // The characters are put into the cast before the shop starts, so they are present from
        // its first use of the cast lists.
        beforeStart = [this] {
            talker = Character("Davo the Talker");
            postman = Character("Vuradu Vavuzu");
            weekly = Character("Devevo");
            cast->talkingNpcs = {talker};
            cast->taskBasedNpcs = {postman, weekly};
        };
        Open();
        week = root->GetComponentInChildren<WeekManager>();
    }
    WeekManager::Day& Today() { return week->GetToday(); }
    // Adds up the flags as 0 or 1, giving the number of bonus visitors that the reputation
    // brought.
    static int Flagged(const std::vector<std::shared_ptr<Types::CustomerToVisit>>& plan) {
        int n = 0;
        for (const auto& v : plan) n += v->generatedByReputation;
        return n;
    }
};

}  // namespace

TEST_F(PlanFixture, TheDaysBuyersComeByItsTrafficItsBracketAndItsCustomerCreatorTags) {
    using Traffic = WeekManager::DayTraffic;
    auto creatorTag = std::make_shared<Types::Tag>();
    creatorTag->effect = Types::TagEffect::CustomerCreator;
    // The buyers column is the whole plan with the bonus included, while flagged counts the bonus
    // alone. For Friday that is 4 for the traffic, 1 for the tagged listing and 1 bonus, so 6
    // buyers with 1 flagged.
    struct Case {
        const char* day;
        Traffic traffic;
        int reputation;  // brackets: under 50 one bonus buyer, from 50 two
        int creatorListings;
        std::size_t buyers;
        int flagged;
    } const cases[] = {
        {"Tuesday", Traffic::Low, 10, 0, 3, 1},      // 2 + 1 bonus
        {"Wednesday", Traffic::Medium, 60, 0, 5, 2},  // 3 + 2 bonus
        {"Friday", Traffic::High, 10, 1, 6, 1},      // 4 + 1 tag + 1 bonus
        {"Monday", Traffic::High, 60, 1, 2, 0},      // 1 on a Monday + 1 tag, no bonus
    };
    for (const auto& c : cases) {
        Today().name = c.day;
        Today().traffic = c.traffic;
        reputation->SetReputation(c.reputation);
        // Clears the listings left by the case before, so that the creator tags counted are those
        // of this case.
        for (int i = 0; i < ShopFloorFixture::kStands; ++i)
            if (stands->listings[static_cast<std::size_t>(i)].second) stands->RemoveCardFromSale(stands->listings[i].second->card, false);
        for (int i = 0; i < c.creatorListings; ++i) {
            List(i, i);
            stands->listings[static_cast<std::size_t>(i)].second->SetTag(creatorTag);
        }
        // The four cases plan 16 buyers in all from six faces, so each plan has to start from a
        // reset.
        customers->ResetCustomers();
        const auto plan = customers->SetUpBuyingCustomers(turns->currentTurn);
        EXPECT_EQ(plan.size(), c.buyers) << c.day;
        EXPECT_EQ(Flagged(plan), c.flagged) << c.day;
        std::set<int> ids;
        for (const auto& v : plan) {
            EXPECT_EQ(v->behaviour, Behaviour::BuyCard);
            ids.insert(v->npc->id);
        }
        EXPECT_EQ(ids.size(), plan.size()) << c.day << ": nobody comes twice a day";
    }

    // A base of 0 still brings one buyer; a bonus beyond the roster's unique faces is dropped.
    for (const auto& listing : stands->GetListings()) stands->RemoveCardFromSale(listing->card, false);
    Today().name = "Tuesday";
    Today().traffic = Traffic::Low;
    customers->ResetCustomers();
    // The base is raised from 0 to 1 and the bracket under 50 adds its one bonus buyer, which
    // makes 2.
    BalanceUtility::integerEntries["baseBuyingCustomersQuiet"] = 0;
    reputation->SetReputation(10);
    EXPECT_EQ(customers->SetUpBuyingCustomers(turns->currentTurn).size(), 2u) << "1 + 1 bonus";
    customers->ResetCustomers();
    // Five base buyers and three bonus ones would make 8, but there are six faces. The base is
    // filled first, so the bonus is what gets cut, to 1.
    BalanceUtility::integerEntries["baseBuyingCustomersQuiet"] = 5;
    reputation->reputationBrackets[0].bonusCustomers = 3;
    const auto crowded = customers->SetUpBuyingCustomers(turns->currentTurn);
    EXPECT_EQ(crowded.size(), 6u) << "the test roster has six faces";
    EXPECT_EQ(Flagged(crowded), 1);
}

TEST_F(PlanFixture, TalkersComeByTomorrowsTrafficAndTheDaysCharacterComesOnce) {
    // The talkers follow tomorrow's traffic, so this day is changed and not today.
    week->GetTomorrow().traffic = WeekManager::DayTraffic::High;  // two talkers planned
    const auto talkers = customers->SetUpTalkingCustomers(turns->currentTurn);
    ASSERT_EQ(talkers.size(), 1u) << "the second draw repeats the day's character";
    EXPECT_EQ(talkers[0]->npc, talker);
    EXPECT_EQ(talkers[0]->behaviour, Behaviour::TalkToPlayer);
    customers->ResetCustomers();
    turns->currentTurn = 2;  // "Rizir": nobody of the roster
    EXPECT_TRUE(customers->SetUpTalkingCustomers(turns->currentTurn).empty());
    // Leaving is not a reason to visit, so asking for a character for it is an error and not an
    // empty result.
    EXPECT_THROW(customers->GetNpcForBehaviour(Behaviour::LeaveStore), std::logic_error);
}

TEST_F(PlanFixture, TheNthScriptedArrivalBringsTheNthEarliestVisit) {
    // The postman is set up first but comes later, at 10.0 against 9.2. The order of arrival below
    // is therefore the reverse of the order of set-up.
    const auto mail = customers->SetUpRarire();
    const auto goal = customers->SetUpDevevo(false);
    EXPECT_FLOAT_EQ(mail->timeVisiting, 10.0f);
    EXPECT_FLOAT_EQ(goal->timeVisiting, 9.2f);
    EXPECT_EQ(mail->dialogueEvent->startingNode, "Vuradu Vavuzu 0");
    EXPECT_EQ(goal->dialogueEvent->startingNode, "Devevo 0") << "before decorations are unlocked";
    EXPECT_EQ(customers->SetUpDevevo(true)->dialogueEvent->startingNode, "Devevo 7") << "the bargain bin's offer";
    // The call just above added a third visit. It is dropped again, so two visits remain for the
    // arrivals below.
    customers->scriptedNpcsToVisit.pop_back();

    customers->CreateNextScriptedNpcInStore();  // whichever event fires first
    ASSERT_EQ(customers->customersInStore.size(), 1u);
    EXPECT_EQ(customers->customersInStore[0]->npc, weekly);
    EXPECT_EQ(GoalName(customers->customersInStore[0]), "Checkout");
    customers->CreateNextScriptedNpcInStore();
    ASSERT_EQ(customers->customersInStore.size(), 2u);
    EXPECT_EQ(customers->customersInStore[1]->npc, postman);
    // An arrival event with no visit left: an error, and nobody comes.
    loggedErrors.Allow("A scripted arrival came with no scripted visit left");
    customers->CreateNextScriptedNpcInStore();
    EXPECT_EQ(customers->customersInStore.size(), 2u);
}

TEST_F(PlanFixture, PlannedVisitorsComeInTheirOrderWhileSpawningIsAllowed) {
    customers->AddNpcToVisit(Behaviour::BuyCard, 1);
    customers->AddNpcToVisit(Behaviour::BuyCard, 1);
    customers->SpawnCustomers(false);
    // With spawning off, an unforced arrival does nothing and uses up no entry, so the forced one
    // after it still gets the first visitor.
    customers->CreateNextCustomerInStore(false);
    EXPECT_TRUE(customers->customersInStore.empty());
    customers->CreateNextCustomerInStore(true);
    ASSERT_EQ(customers->customersInStore.size(), 1u) << "a forced arrival comes anyway";
    EXPECT_EQ(GoalName(customers->customersInStore[0]), "Table") << "with no card out, to the one table";
    customers->SpawnCustomers(true);
    customers->CreateNextCustomerInStore(false);
    EXPECT_EQ(customers->customersInStore.size(), 1u) << "no stand and no free table: the buyer never comes in";
    // The index moves on even though the second buyer never came in. It counts the entries used
    // and not the customers in the shop, which is why the next forced call finds nothing left.
    EXPECT_EQ(customers->lastCustomerIndexAdded, 2);
    customers->CreateNextCustomerInStore(true);
    EXPECT_EQ(customers->customersInStore.size(), 1u) << "the list is used up";
}

TEST_F(PlanFixture, EachLookMakesOneNewFaceThenEarlierFacesComeBack) {
    std::set<int> ids;
    std::set<const void*> looks;
    for (int i = 0; i < 6; ++i) {
        const auto npc = cast->GetGeneratedNpc();
        EXPECT_EQ(npc->customerType, CastRecords::CustomerType::GeneratedCustomer);
        ids.insert(npc->id);
        // A look is identified by the address of its first animation frame, so two faces sharing a
        // look would leave fewer than six entries here.
        looks.insert(npc->animationStates.front().frames.front().get());
    }
    EXPECT_EQ(ids.size(), 6u);
    EXPECT_EQ(looks.size(), 6u) << "every look is taken once";
    // Ten more requests, well beyond the six looks, must give known ids and leave the list of
    // generated characters at six.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(ids.count(cast->GetGeneratedNpc()->id)) << "then only earlier faces";
    EXPECT_EQ(cast->GetGeneratedNpcs().size(), 6u);
}
