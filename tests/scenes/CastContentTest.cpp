// The shipped cast as the shop builds it: ids that saved games rely on, names in every language,
// every dialogue the schedules and the code start, and the bird's endings.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ShopSceneFixture.h"
#include "game/dialogue/YarnProgram.h"
#include "game/room/CustomerDialogue.h"
#include "game/room/NPCUtility.h"
#include "game/room/RodedoveManager.h"
#include "game/room/ScriptedNpcSchedule.h"
#include "game/room/ZeridodaTransformationManager.h"
#include "game/room/ZiverManager.h"

namespace {
using End = CastRecords::DialogueEndSpecialEvent;

// Joins the three roster lists in a fixed order: task-based, talking, scheduled. Nothing is
// deduplicated, so a character held in two lists would be visited twice by the loops below.
std::vector<NPCUtility::NpcRef> Everyone(const NPCUtility& roster) {
    std::vector<NPCUtility::NpcRef> all;
    for (const auto* list : {&roster.taskBasedNpcs, &roster.talkingNpcs, &roster.scheduledNpcs}) all.insert(all.end(), list->begin(), list->end());
    return all;
}

// Checks that the event can start whichever of its candidate programs is used: the starting node
// has to exist in each one, not just in one of them. The event pointer is dereferenced before any
// check, so callers must pass a script that has one. ASSERT_FALSE leaves only this helper, so the
// caller's loop goes on to the next script and one run reports every broken entry.
void ExpectStartsInItsProgram(const Types::NpcScript& script, const std::string& owner) {
    const auto& event = *script.dialogueEvent;
    ASSERT_FALSE(event.potentialYarnScripts.empty()) << owner << " " << event.startingNode;
    for (const auto& program : event.potentialYarnScripts)
        EXPECT_TRUE(program->GetProgram().FindNode(event.startingNode)) << owner << ": " << program->name << " has no node " << event.startingNode;
}
}  // namespace

// Saved hearts and story progress find their characters by these ids: the roster only grows at
// the end of its lists, and a change that moves a shipped id fails here.
TEST_F(ShopSceneFixture, TheShippedRosterKeepsItsIds) {
    LoadShop(0, false);
    std::map<std::string, std::int32_t> ids;
    // Keyed by name, so if two characters shared a name the later one's id would replace the
    // earlier one's.
    for (const auto& npc : Everyone(*Get<NPCUtility>())) ids[npc->name] = npc->id;
    const std::map<std::string, std::int32_t> pinned = {
        {"Rarire Vuradu Vavuzu", 0}, {"Devevo", 1},  {"Davo", 1002},    {"Rizir", 1003},
        {"Bee", 1004},    {"Aoife", 1005}, {"Ridider", 1006}, {"Vuv", 1007},
        {"Ziver", 2008},  {"Zeridoda", 2009}, {"Zeridoda Facing Right", 2010}, {"Human Zeridoda", 2011},
        {"Zivuruv Malhorne", 2012}};
    // Walks the pinned names rather than the roster, so a newly added character passes without an
    // entry here.
    for (const auto& [name, id] : pinned) {
        // Must come before ids[name]: operator[] inserts 0 for a missing key, and 0 is the id
        // pinned for Rarire Vuradu Vavuzu, so her absence would otherwise pass as a match.
        ASSERT_TRUE(ids.count(name)) << name << " left the roster";
        EXPECT_EQ(ids[name], id) << name;
    }
}

TEST_F(ShopSceneFixture, TheCastIsNamedInEveryLanguageAndHasItsPictures) {
    LoadShop(0, false);
    auto* roster = Get<NPCUtility>();
    // Zeridoda's two portrait variants are never titled by their own names.
    const std::set<std::string> variants = {"Zeridoda Facing Right", "Human Zeridoda"};
    for (const auto& npc : Everyone(*roster)) {
        EXPECT_TRUE(npc->portrait) << npc->name;
        // Skipped only after the portrait check, so the variants still need a picture.
        if (variants.count(npc->name)) continue;
        // Counts through the enum's values from 0 up to and including Japanese. A language placed
        // after Japanese would not be tested until this bound moves.
        for (int l = 0; l <= static_cast<int>(LocalisationUtility::Language::Japanese); ++l) {
            LocalisationUtility::SetLanguage(static_cast<LocalisationUtility::Language>(l));
            EXPECT_FALSE(npc->GetLocalisedName().empty()) << npc->name << " in language " << l;
        }
    }
    // The language is set through a static call and outlasts the loop, which would otherwise leave
    // Japanese selected.
    LocalisationUtility::SetLanguage(LocalisationUtility::Language::English);
    for (const auto& name : roster->customerVisitOrder) EXPECT_TRUE(roster->GetTalkingNPCFromName(name)) << name;
    for (const auto* pool : {&roster->genericNpcAnimations, &roster->genericNpcAnimationsFemale}) {
        EXPECT_GE(pool->size(), 4u);
        for (const auto& look : *pool) EXPECT_EQ(look->animationStates.size(), 5u) << "a frame list for every animation type";
    }
}

TEST_F(ShopSceneFixture, EveryDialogueTheCastStartsIsShipped) {
    LoadShop(0, false);
    auto* bird = Get<RodedoveManager>();
    const auto& birdScripts = bird->rodedoveDialogueSchedule->scripts;
    for (const auto& script : birdScripts) ExpectStartsInItsProgram(*script, "Zeridoda");
    // The loop above only proves that the scripts present can start. A script that code asks for
    // by node name could be absent without failing it, so it is looked up separately.
    EXPECT_TRUE(bird->rodedoveDialogueSchedule->GetSpecificScript(RodedoveManager::kSellingCardsTutorialNode));
    for (const auto& script : Get<ZiverManager>()->scripts) ExpectStartsInItsProgram(*script, "Ziver");
    for (const char* node : {"TournamentStart", "TournamentRound2Intro", "TournamentRound3Intro", "TournamentWinnerRevealed"}) {
        bool found = false;
        for (const auto& script : Get<ZiverManager>()->scripts) found = found || script->dialogueEvent->startingNode == node;
        EXPECT_TRUE(found) << node;
    }
    const auto antagonist = Get<NPCUtility>()->GetScheduledNPCFromName("Zivuruv");
    // Stops the test here on failure, because the next line dereferences figureTemplate.
    ASSERT_TRUE(antagonist && antagonist->figureTemplate);
    EXPECT_TRUE(antagonist->figureTemplate->GetComponent<ScriptedNpcSchedule>()->GetSpecificScript(ZeridodaTransformationManager::kWhiteLightNode));
    EXPECT_TRUE(bird->nakedZeridoda->GetComponent<ScriptedNpcSchedule>()->GetSpecificScript(ZeridodaTransformationManager::kPostTransformationNode));
    for (const auto& npc : Everyone(*Get<NPCUtility>())) {
        if (!npc->figureTemplate) continue;
        for (const auto& flavour : npc->figureTemplate->GetComponent<CustomerDialogue>()->flavourEvents) {
            // The helper takes a schedule script, so the bare flavour event is wrapped in one; the
            // helper reads nothing but dialogueEvent.
            Types::NpcScript wrapped;
            wrapped.dialogueEvent = flavour;
            ExpectStartsInItsProgram(wrapped, npc->name);
        }
    }
}

// Each regular opens the first chat at the counter with a line of their own, in every language.
TEST_F(ShopSceneFixture, EveryRegularOpensTheFirstChatWithTheirOwnLine) {
    LoadShop(0, false);
    for (const char* language : {"en-AU", "fr-FR", "es-ES", "ru-RU", "zh-Hans", "ja-JP"}) {
        SCOPED_TRACE(language);
        // Created anew for each language, so two characters clash only when their lines match
        // within the same language.
        std::map<std::string, std::string> openedBy;  // first line -> who says it
        for (const auto& npc : Get<NPCUtility>()->talkingNpcs) {
            ASSERT_TRUE(npc->figureTemplate) << npc->name;
            const auto& flavours = npc->figureTemplate->GetComponent<CustomerDialogue>()->flavourEvents;
            ASSERT_FALSE(flavours.empty()) << npc->name;
            const auto& event = *flavours.front();
            ASSERT_FALSE(event.potentialYarnScripts.empty()) << npc->name;
            const auto& script = *event.potentialYarnScripts.front();
            // Kept in a local because node points into the program and is read until the end of
            // the loop below.
            const auto program = script.GetProgram();
            const auto* node = program.FindNode(event.startingNode);
            ASSERT_TRUE(node) << npc->name;
            std::string firstLine;
            for (const auto& instruction : node->instructions)
                if (instruction.opcode == engine::dialogue::Instruction::OpCode::RunLine) {
                    // Operand 0 of the first RunLine is the line's id, not its words; the string
                    // table turns it into text for the language under test.
                    firstLine = instruction.OperandString(0);
                    break;
                }
            const std::string* text = script.StringTableIn(language)->Find(firstLine);
            ASSERT_TRUE(text && !text->empty()) << npc->name << ": " << firstLine;
            // emplace leaves an existing entry alone. If Davo's line is stored and Rizir has the
            // same text, fresh is false and earlier still names Davo, which gives the failure
            // message both characters.
            const auto [earlier, fresh] = openedBy.emplace(*text, npc->name);
            EXPECT_TRUE(fresh) << npc->name << " opens with " << earlier->second << "'s line: " << *text;
        }
    }
}

// One welcome on the first day, its ending the one that lets the clock run; every ending the bird
// knows is used once in his schedule.
TEST_F(ShopSceneFixture, TheBirdsScheduleUsesEveryEndingHeKnows) {
    LoadShop(0, false);
    const auto& schedule = *Get<RodedoveManager>()->rodedoveDialogueSchedule;
    const auto firstDay = schedule.GetScriptsForDay(1);
    // Fatal because firstDay[0] is read next.
    ASSERT_EQ(firstDay.size(), 1u);
    EXPECT_EQ(firstDay[0]->dialogueEvent->dialogueEndSpecialEvent, End::ZeridodaSellingCardTutorial);
    EXPECT_LE(firstDay[0]->timeToVisit, GameTurnManager::GetTurnStartHour()) << "announced while the first morning's clock waits";
    // A multiset keeps repeats, so an ending used twice counts 2 and fails just as an unused one
    // with 0 does; a plain set would hide the repeat.
    std::multiset<End> used;
    for (const auto& script : schedule.scripts)
        if (script->day > 0) used.insert(script->dialogueEvent->dialogueEndSpecialEvent);
    // Only the endings listed here are held to exactly one use; any other value in the schedule
    // may repeat. An ending added to the enum has to be added here to be covered.
    for (End end : {End::RodedoveTutorialWaitForLaptop, End::ZeridodaSellingCardTutorial, End::EnableNewspaper, End::UnlockMagazine,
                    End::ZeridodaLeaveStore, End::TagTutorialEnd, End::BinderTutorial, End::UnlockRequests, End::UnlockSetReleases,
                    End::UnlockBoosterDraft, End::UnlockClearanceSale, End::UnlockTournaments, End::TrendingTutorial})
        EXPECT_EQ(used.count(end), 1u) << CastRecords::EnumName(end);
}
