// The roster: its numbering, the day's talking character, lookups by name, the walk through the
// roster, anonymous customers and their looks, portraits, schedules, and the save record.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/HeadlessGame.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/SaveUtility.h"
#include "game/core/SceneUtility.h"
#include "game/flow/GameTurnManager.h"
#include "game/room/NPCUtility.h"
#include "game/room/ScriptedNpcSchedule.h"
#include "game/shop/CustomerAnimation.h"
#include "game/shop/CustomerElements.h"
#include "../ui/UiSceneFixture.h"
#include "support/LoggedErrors.h"
#include "support/ShopFloorSetup.h"
#include "support/ExpectFailure.h"

using NPC = NPCUtility::NPC;
using Type = NPCUtility::CustomerType;

namespace {

// Sets the name and nothing else. The id and customer type stay as a new NPC has them, so the
// values the numbering test reads are the ones the roster gave out.
NPCUtility::NpcRef Character(const std::string& name) {
    auto npc = std::make_shared<NPC>();
    npc->name = name;
    return npc;
}

std::vector<NPCUtility::NpcRef> Characters(std::initializer_list<const char*> names) {
    std::vector<NPCUtility::NpcRef> list;
    for (const char* name : names) list.push_back(Character(name));
    return list;
}

// A look with frames for every animation a figure plays.
NPCUtility::Look Look(const std::string& footsteps = "") {
    // Each call makes a separate look, even with equal frames, so a pool of three looks really
    // holds three entries that can be taken one by one.
    auto look = std::make_shared<NPCUtility::AnimationStateParent>(testsupport::TestLook(0.3f));
    look->footstepSound = footsteps;
    return look;
}

// The roster's lists are filled in SetUp, but the game starts in Begin, which each test calls
// itself. That leaves room to add looks or figure templates first, so that they are in place when
// the roster starts.
struct RosterFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;
    engine::test::HeadlessGame game;
    GameTurnManager* turns = nullptr;
    NPCUtility* roster = nullptr;
    engine::GameObject* generic = nullptr;

    void SetUp() override {
        // The manager list is static and outlives a test, so entries from an earlier game must go
        // before new managers are spawned.
        ManagerUtility::staticManagers.clear();
        // A fixed seed makes the drawn names, jobs and looks the same on every run.
        RandomUtility::ResetForTests(true, 4242);
        auto& root = game.Spawn("Managers");
        game.SpawnChild(root, "Registry").AddComponent<ManagerUtility>();
        turns = &game.SpawnChild(root, "Day").AddComponent<GameTurnManager>();
        roster = &game.SpawnChild(root, "Cast").AddComponent<NPCUtility>();
        // Order and spelling matter in these lists: numbering and text lookups both depend on
        // them. "Ziverson" stands before "Ziver" on purpose, as a plain search by contained text
        // would stop at the longer name.
        roster->taskBasedNpcs = Characters({"Rarire", "Devevo", "Bin Keeper", "Porter", "Courier"});
        roster->talkingNpcs = Characters({"Davo", "Rizir", "Bee", "Aoife", "Ridider", "Vuv"});
        roster->scheduledNpcs = Characters({"Ziverson", "Ziver", "Zeridoda"});
        generic = &game.Spawn("Generic");
        generic->AddComponent<CustomerAnimation>().animationStates = testsupport::TestLook(0.2f).animationStates;
        roster->genericNPCTemplate = generic;
    }
    void TearDown() override {
        loggedErrors.Verify();
        // The random state is static as well, so it is set again here rather than left at this
        // fixture's seed for the tests that follow.
        RandomUtility::ResetForTests(false, 96826309);
        // The portrait test puts the game on the island; without this reset the next test would
        // begin there.
        SceneUtility::currentScene.reset();
    }
    void Begin() { game.Start(); }
};

}  // namespace

// An id is the character's place in the whole roster plus 1000 for each list already finished. The
// five task-based characters get 0 to 4, the first talking one 5 + 1000 = 1005, and the first
// scheduled one 11 + 2000 = 2011. Adding a character to a list therefore shifts the ids after it,
// which matters because save records are matched by id.
TEST_F(RosterFixture, TheListsAreNumberedInOrderWithAGapOfAThousandAfterEach) {
    Begin();
    std::vector<std::pair<std::int32_t, Type>> got;
    for (const auto* list : {&roster->taskBasedNpcs, &roster->talkingNpcs, &roster->scheduledNpcs})
        for (const auto& npc : *list) got.emplace_back(npc->id, npc->customerType);
    const std::vector<std::pair<std::int32_t, Type>> expected = {
        {0, Type::TaskBasedNpc},     {1, Type::TaskBasedNpc},     {2, Type::TaskBasedNpc},     {3, Type::TaskBasedNpc},
        {4, Type::TaskBasedNpc},     {1005, Type::DynamicCustomer}, {1006, Type::DynamicCustomer}, {1007, Type::DynamicCustomer},
        {1008, Type::DynamicCustomer}, {1009, Type::DynamicCustomer}, {1010, Type::DynamicCustomer}, {2011, Type::ScheduledNpc},
        {2012, Type::ScheduledNpc},  {2013, Type::ScheduledNpc}};
    EXPECT_EQ(got, expected);
}

// The place in the rotation is the day less one, wrapped at six: day 7 gives 6, which wraps to 0
// and Davo, and day 13 gives 12, which wraps to 0 too. Turn 0 gives -1, which has to wrap to the
// last place, since a plain C++ remainder would stay negative.
TEST_F(RosterFixture, TheTalkingCharacterOfTheDayFollowsTheSixDayRotation) {
    Begin();
    const std::vector<std::pair<std::int32_t, std::string>> days = {
        {1, "Davo"}, {2, "Rizir"}, {3, "Bee"}, {4, "Aoife"}, {5, "Ridider"}, {6, "Vuv"}, {7, "Davo"}, {13, "Davo"},
        // Before the first day's reset the turn is 0: the day before day 1, not a place before the list.
        {0, "Vuv"}};
    for (const auto& [turn, name] : days) {
        turns->currentTurn = turn;
        const auto npc = roster->GetTalkingNpc();
        ASSERT_TRUE(npc) << "day " << turn;
        EXPECT_EQ(npc->name, name) << "day " << turn;
    }
    // The list now has Bee in second place. A rotation by list position would answer Bee on day 2;
    // the empty result shows that the day stands for a name, which is then looked up.
    roster->talkingNpcs.erase(roster->talkingNpcs.begin() + 1);  // nobody contains "Rizir" now
    turns->currentTurn = 2;
    EXPECT_FALSE(roster->GetTalkingNpc());
}

TEST_F(RosterFixture, LookupsMatchByContainedTextInListOrderAndTheShopKeeperExactly) {
    Begin();
    // Davo has no "i", so the search passes him and stops at Rizir, although Ridider further on
    // would match too.
    EXPECT_EQ(roster->GetTalkingNPCFromName("i")->name, "Rizir") << "the first name containing the text";
    EXPECT_EQ(roster->GetTalkingNPCFromName("DAV")->name, "Davo");
    EXPECT_FALSE(roster->GetTalkingNPCFromName("Rarire"));
    EXPECT_EQ(roster->GetNpcFromName("rarire")->name, "Rarire");
    EXPECT_EQ(roster->GetNpcFromName("zeri")->name, "Zeridoda");
    // Davo and Ziverson contain an "o" as well, but the search ends in the task-based list before
    // reaching theirs.
    EXPECT_EQ(roster->GetNpcFromName("o")->name, "Devevo") << "task-based characters are asked first";
    EXPECT_FALSE(roster->GetNpcFromName(""));
    // "Ziverson" comes first and contains "ziver", but the shop keeper is asked for by his name.
    for (const char* asked : {"Ziver", "ZIVER", "ziver"})
        for (const auto& found : {roster->GetTaskBasedNPCFromName(asked), roster->GetScheduledNPCFromName(asked),
                                  roster->GetTalkingNPCFromName(asked)}) {
            // Ziver stands in the scheduled list alone, yet the task-based and talking lookups
            // must find him too. His name is thus handled apart from the list each lookup normally
            // searches.
            ASSERT_TRUE(found) << asked;
            EXPECT_EQ(found->name, "Ziver") << asked;
        }
}

// The walk visits the task-based, scheduled and talking lists in that order, which differs from
// the numbering, where talking characters come before scheduled ones. Stepping through the ids
// would give another sequence.
TEST_F(RosterFixture, TheWalkThroughTheRosterWrapsAndAnUnknownNameFails) {
    Begin();
    EXPECT_EQ(roster->GetNextNpcFromName("Rarire")->name, "Devevo");
    EXPECT_EQ(roster->GetNextNpcFromName("Courier")->name, "Ziverson") << "task-based, then scheduled";
    EXPECT_EQ(roster->GetNextNpcFromName("Zeridoda")->name, "Davo") << "scheduled, then talking";
    EXPECT_EQ(roster->GetNextNpcFromName("Vuv")->name, "Rarire") << "the last talking character, then round again";
    testsupport::ExpectFailureMessage([&] { roster->GetNextNpcFromName("Nobody"); },
                                      "Next NPC not found from current NPC name: Nobody");
}

// Bee and Ridider both have 4 hearts and Vuv has 3. A later character must have strictly more
// hearts to replace the one found so far, so Bee stays.
TEST_F(RosterFixture, TheBeachGuestHasTheMostHeartsAndTheEarlierOneWinsATie) {
    Begin();
    roster->talkingNpcs[2]->nHearts = 4;
    roster->talkingNpcs[4]->nHearts = 4;
    roster->talkingNpcs[5]->nHearts = 3;
    EXPECT_EQ(roster->GetNpcForBeachScene()->name, "Bee");
}

TEST_F(RosterFixture, EveryLookDressesOneGeneratedCustomerThenEarlierOnesComeBack) {
    roster->genericNpcAnimations = {Look("StepsA"), Look(), Look()};
    roster->genericNpcAnimationsFemale = {Look(), Look()};
    Begin();
    std::set<std::int32_t> ids;
    std::vector<NPCUtility::NpcRef> made;
    // A call may answer an earlier customer instead of making a new one, so the number of calls
    // needed for five customers is not fixed. The limit of 40 keeps the loop from running on if a
    // look is never used.
    for (int i = 0; i < 40 && roster->GetGeneratedNpcs().size() < 5; ++i) made.push_back(roster->GetGeneratedNpc());
    const auto generated = roster->GetGeneratedNpcs();
    // Three looks in the first pool and two in the female pool make five customers, because a look
    // leaves its selection pool once it is worn.
    ASSERT_EQ(generated.size(), 5u) << "one customer per look";
    EXPECT_TRUE(roster->genericNpcAnimationsToSelectFrom.empty());
    EXPECT_TRUE(roster->genericNpcAnimationsFemaleToSelectFrom.empty());
    for (const auto& npc : generated) {
        EXPECT_EQ(npc->customerType, Type::GeneratedCustomer);
        EXPECT_EQ(npc->figureTemplate, generic);
        EXPECT_EQ(npc->animationStates.size(), testsupport::TestLook(0.3f).animationStates.size()) << "dressed in its look";
        EXPECT_GE(npc->defaultSpeedModifier, 0.75f);
        EXPECT_LE(npc->defaultSpeedModifier, 1.3f);
        // Men count up from -10000 and women from -100000, so the two ranges cannot meet, and
        // neither can reach the named characters, whose ids start at 0.
        if (npc->male) EXPECT_TRUE(npc->id >= -10000 && npc->id <= -9874) << npc->id;
        else EXPECT_TRUE(npc->id >= -100000 && npc->id <= -99894) << npc->id;
        ids.insert(npc->id);
    }
    EXPECT_EQ(ids.size(), 5u);
    for (int i = 0; i < 10; ++i) {
        const auto again = roster->GetGeneratedNpc();
        EXPECT_NE(std::find(generated.begin(), generated.end(), again), generated.end());
        // A direct call with every look worn answers an earlier customer as well.
        const auto direct = roster->RandomlyGenerateNPC();
        EXPECT_NE(std::find(generated.begin(), generated.end(), direct), generated.end());
    }
    // Twenty further calls, ten of each kind, have added nobody to the generated list.
    EXPECT_EQ(roster->GetGeneratedNpcs().size(), 5u);
}

TEST_F(RosterFixture, WithNoLooksAtAllACustomerIsStillMadeAndKeepsTheFiguresOwnFrames) {
    Begin();
    // Having no look must not stop a customer from being made. The states stay empty, and the
    // figure made from the template plays the frames set up on the generic object.
    const auto first = roster->GetGeneratedNpc();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->customerType, Type::GeneratedCustomer);
    EXPECT_TRUE(first->male) << "with both pools empty the male names are drawn";
    EXPECT_TRUE(first->animationStates.empty());
    EXPECT_EQ(roster->GetGeneratedNpc(), first) << "with no look left the one made comes back";
    EXPECT_EQ(roster->RandomlyGenerateNPC(), first);
}

TEST_F(RosterFixture, ATakenIdFailsWithoutTakingALook) {
    Begin();
    // The name and job lists are dereferenced below, so they have to be filled by this point.
    roster->Initialize();
    std::vector<NPCUtility::Look> looks = {Look(), Look()};
    auto earlier = std::make_shared<NPC>();
    // This is -9963, the id that name 3 and job 7 produce: the base, ten for each name place, and
    // one for each job place.
    earlier->id = -10000 + 10 * 3 + 7;
    NPC fresh;
    // The id is compared with the earlier customers before a look is taken from the pool. In the
    // other order a refused attempt would use up a look that nobody wears.
    EXPECT_FALSE(NPCUtility::TryToCreateGenericNPC(fresh, 3, 7, {earlier}, *roster->maleNames, *roster->jobs, true, generic, looks));
    EXPECT_EQ(looks.size(), 2u);
    // Job 8 moves the id on by one to -9962, which is free, so the attempt succeeds and removes
    // one look from the vector passed in.
    ASSERT_TRUE(NPCUtility::TryToCreateGenericNPC(fresh, 3, 8, {earlier}, *roster->maleNames, *roster->jobs, true, generic, looks));
    EXPECT_EQ(fresh.name, "Joe");
    EXPECT_EQ(fresh.id, -9962);
    EXPECT_EQ(looks.size(), 1u);
    // Different name and job pairs can meet on one id: 10 x 1 + 10 is 10 x 2 + 0.
    NPC other;
    // The female base gives -100000 + 10 x 2 + 0 = -99980. No earlier customers are passed, so
    // nothing can clash.
    EXPECT_TRUE(NPCUtility::TryToCreateGenericNPC(other, 2, 0, {}, *roster->femaleNames, *roster->jobs, false, generic, looks));
    EXPECT_EQ(other.id, -99980);
}

TEST_F(RosterFixture, TheSaveRecordKeepsHeartsAndFlavourOfNamedCharactersOnly) {
    roster->genericNpcAnimations = {Look()};
    Begin();
    EXPECT_EQ(roster->GetSavedNpcs().size(), 14u) << "no generated list yet: the named characters only";
    roster->talkingNpcs[1]->nHearts = 3;
    roster->talkingNpcs[1]->lastFlavourTextIndex = 2;
    roster->scheduledNpcs[2]->nHearts = 1;
    // The first generated customer joins the 14 named characters and becomes the fifteenth record.
    // The 9 hearts are written to the save, but loading does not give them to anyone.
    const auto visitor = roster->GetGeneratedNpc();
    visitor->nHearts = 9;
    const auto saved = roster->GetSavedNpcs();
    ASSERT_EQ(saved.size(), 15u);
    EXPECT_EQ(saved[6]->id, 1006);  // task-based, then talking, scheduled and generated
    EXPECT_EQ(saved[6]->nHearts, 3);
    EXPECT_EQ(saved[6]->lastFlavourTextIndex, 2);
    EXPECT_EQ(saved[6]->customerType, Type::DynamicCustomer);
    EXPECT_EQ(saved[14]->customerType, Type::GeneratedCustomer);

    // A new shop: the named characters get their state back; the generated one and an id no
    // longer in the roster change nothing.
    for (const auto* list : {&roster->taskBasedNpcs, &roster->talkingNpcs, &roster->scheduledNpcs})
        for (const auto& npc : *list) npc->nHearts = npc->lastFlavourTextIndex = 0;
    // Id 1500 lies in the gap between the talking characters, which end at 1010, and the scheduled
    // ones, which begin at 2011. Its type is an ordinary one, so it is the unmatched id that makes
    // loading pass over it.
    auto stranger = std::make_shared<SaveUtility::SavedNpc>();
    stranger->id = 1500;
    stranger->nHearts = 7;
    stranger->customerType = Type::DynamicCustomer;
    auto withStranger = saved;
    withStranger.push_back(stranger);
    roster->LoadSavedNpcs(withStranger);
    // The live values were set to 0 after saving, so getting 3 back shows that the records hold
    // their own copies of the numbers.
    EXPECT_EQ(roster->talkingNpcs[1]->nHearts, 3);
    EXPECT_EQ(roster->talkingNpcs[1]->lastFlavourTextIndex, 2);
    EXPECT_EQ(roster->scheduledNpcs[2]->nHearts, 1);
    for (const auto& npc : roster->talkingNpcs)
        if (npc != roster->talkingNpcs[1]) EXPECT_EQ(npc->nHearts, 0) << npc->name;
}

TEST_F(RosterFixture, AScheduledCharactersVisitsOfADayComeEarliestFirst) {
    auto& figure = game.Spawn("Ziver template");
    auto& schedule = figure.AddComponent<ScriptedNpcSchedule>();
    // The starting node doubles as a label here: the test reads the order of the visits from it.
    const auto script = [](std::int32_t day, float time, const std::string& node) {
        auto s = std::make_shared<Types::NpcScript>();
        s->day = day;
        s->timeToVisit = time;
        s->dialogueEvent = std::make_shared<CastRecords::DialogueEventTemplate>();
        s->dialogueEvent->startingNode = node;
        return s;
    };
    // The scripts are deliberately out of time order and include one for another day. Two share
    // 14.0, so an unstable sort could swap them.
    schedule.scripts = {script(3, 14.0f, "Late"), script(2, 9.0f, "Other"), script(3, 10.0f, "Early"), script(3, 14.0f, "LateToo")};
    roster->scheduledNpcs[1]->figureTemplate = &figure;
    Begin();
    const auto today = roster->GetScriptsForDay(3);
    // Characters with no visit that day are left out of the result, instead of being listed with
    // an empty set of scripts.
    ASSERT_EQ(today.size(), 1u);
    EXPECT_EQ(today[0].first, roster->scheduledNpcs[1]);
    std::vector<std::string> nodes;
    for (const auto& s : today[0].second) nodes.push_back(s->dialogueEvent->startingNode);
    EXPECT_EQ(nodes, (std::vector<std::string>{"Early", "Late", "LateToo"})) << "equal times keep their order";
    EXPECT_TRUE(roster->GetScriptsForDay(4).empty());
    // "Early" is still third in the schedule's own list, so putting the day's visits in order did
    // not rearrange the scene's data.
    EXPECT_EQ(schedule.GetSpecificScript("Early"), schedule.scripts[2]);
    EXPECT_FALSE(schedule.GetSpecificScript("Earl")) << "the start node must match exactly";
}

TEST_F(RosterFixture, TheFigureInTheRoomIsFoundByTheNameItCarries) {
    auto& figure = game.Spawn("Figure");
    // The search reads the name on the figure's CustomerElements and accepts a part of it. The
    // roster is not involved: none of its lists has this character.
    figure.AddComponent<CustomerElements>().npcName = "Zivuruv Malhorne";
    Begin();
    EXPECT_EQ(NPCUtility::GetNpcInStoreFromName("Zivuruv"), &figure);
    EXPECT_FALSE(NPCUtility::GetNpcInStoreFromName("zivuruv")) << "case counts here";
    figure.SetActive(false);
    EXPECT_FALSE(NPCUtility::GetNpcInStoreFromName("Zivuruv")) << "only figures standing in the room";
}

// The portrait shown: overrides in list order once reached; on the island the beach portraits,
// slimed after a lost battle unless told otherwise.
TEST_F(RosterFixture, ThePortraitFollowsFlavourCountAndTheIslandsBattles) {
    auto& island = game.Spawn("Island").AddComponent<FakeIslandManager>();
    Begin();
    // GetPortrait is told nothing about battles beyond its flag, so the island's state has to
    // reach it through the registered managers.
    ManagerUtility::staticManagers.emplace_back(&island);
    // Each call makes a new sprite, so comparing pointers is enough to tell which portrait was
    // chosen.
    const auto sprite = [] { return engine::Sprite::Create(engine::Texture2D::Create(1, 1)); };
    NPC npc;
    npc.portrait = sprite();
    EXPECT_EQ(npc.GetPortrait(false), npc.portrait) << "no overrides";
    const auto low = sprite(), high = sprite();
    npc.overridePortraits = std::vector<NPC::OverridePortrait>{{2, low}, {5, high}};
    // One is below both thresholds, 2 and 5, so the ordinary portrait stays.
    npc.lastFlavourTextIndex = 1;
    EXPECT_EQ(npc.GetPortrait(false), npc.portrait);
    npc.lastFlavourTextIndex = 6;
    EXPECT_EQ(npc.GetPortrait(false), low) << "the first entry reached, not the highest";

    SceneUtility::currentScene = SceneUtility::Scene::CardGameIsland;
    EXPECT_EQ(npc.GetPortrait(false), low) << "no beach portrait: as in the shop";
    // The flavour count is still 6, so the override would apply in the shop; on the island a beach
    // portrait goes before it.
    npc.beachPortrait = sprite();
    npc.slimedBeachPortrait = sprite();
    EXPECT_EQ(npc.GetPortrait(false), npc.beachPortrait);
    island.battleOutro = true;
    EXPECT_EQ(npc.GetPortrait(false), npc.slimedBeachPortrait);
    EXPECT_EQ(npc.GetPortrait(true), npc.beachPortrait);
}
