// The dialogue test: every conversation of the shipped cast played in turn through the shop's
// dialogue runner and screen, in every language, with no line missing from any translation.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "ConversationDriver.h"
#include "DialogueSceneFixture.h"
#include "devtools/DialogueTestManager.h"
#include "engine/ui/Text.h"
#include "game/core/SceneUtility.h"
#include "game/room/CustomerDialogue.h"
#include "game/room/NPCUtility.h"
#include "game/room/ScriptedNpcSchedule.h"
#include "game/room/ZiverManager.h"

namespace {

struct DialogueTestScene : dialoguescene::DialogueSceneFixture,
                           ::testing::WithParamInterface<LocalisationUtility::Language> {};

std::set<std::string> ShippedPrograms() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(CARDSHOP_DATA_DIR) / "dialogue"))
        if (entry.path().extension() == ".dlg") names.insert(entry.path().stem().string());
    return names;
}

}  // namespace

TEST_P(DialogueTestScene, PlaysEveryDialogueInTurnWithNoLineMissing) {
    OpenShop(GetParam());
    auto& holder = *engine::GameObject::Create("DialogueTest");
    holder.SetActive(false);
    auto& test = holder.AddComponent<DialogueTestManager>();
    test.runner = runner;
    test.dialogueScreen = ui;
    test.dialogueUiParent = box;
    test.currentFilename = &engine::GameObject::Create("CurrentFile")->AddComponent<engine::Text>();
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto* list : {&Get<NPCUtility>()->taskBasedNpcs, &Get<NPCUtility>()->talkingNpcs,
                             &Get<NPCUtility>()->scheduledNpcs})
        for (const auto& npc : *list)
            if (npc->figureTemplate)
                if (auto* customer = npc->figureTemplate->GetComponent<CustomerDialogue>()) test.customerDialogues.emplace_back(customer);
    // Every other schedule of the scene (the bird's, the phone's, Ziver's) as further dialogues.
    for (const auto* schedule : engine::GameObject::FindObjectsOfType<ScriptedNpcSchedule>(true))
        for (const auto& script : schedule->scripts)
            if (script && script->dialogueEvent && !script->dialogueEvent->potentialYarnScripts.empty() &&
                seen.insert({script->dialogueEvent->potentialYarnScripts[0]->name, script->dialogueEvent->startingNode}).second)
                test.allDialogues.push_back({script->dialogueEvent->potentialYarnScripts[0], script->dialogueEvent->startingNode});
    for (const auto& script : Get<ZiverManager>()->scripts)
        if (seen.insert({script->dialogueEvent->potentialYarnScripts[0]->name, script->dialogueEvent->startingNode}).second)
            test.allDialogues.push_back({script->dialogueEvent->potentialYarnScripts[0], script->dialogueEvent->startingNode});
    // The programs the managers start by themselves (parties, calls, trades): every node of each.
    std::set<std::string> covered;
    for (const auto& [program, node] : seen) covered.insert(program);
    for (const auto* list : {&Get<NPCUtility>()->taskBasedNpcs, &Get<NPCUtility>()->talkingNpcs, &Get<NPCUtility>()->scheduledNpcs})
        for (const auto& npc : *list)
            if (npc->figureTemplate)
                if (auto* customer = npc->figureTemplate->GetComponent<CustomerDialogue>())
                    for (const auto* events : {&customer->potentialEvents, &customer->flavourEvents, &customer->boosterDraftStartEvents,
                                               &customer->boosterDraftEndEvents, &customer->specificEvents})
                        for (const auto& e : *events)
                            if (e && !e->potentialYarnScripts.empty()) covered.insert(e->potentialYarnScripts[0]->name);
    for (const auto& name : ShippedPrograms()) {
        if (covered.count(name)) continue;
        const auto program = YarnProgram::Load(name);
        const auto parsed = program->GetProgram();
        for (const auto& node : parsed.Nodes()) test.allDialogues.push_back({program, node.name});
    }
    holder.SetActive(true);
    // The shop stands in for the test scene: the runner hands each finished conversation back.
    SceneUtility::currentScene = SceneUtility::Scene::DialogueTest;

    for (int i = 0; i < 2000 && test.currentFilename->text() != "All dialogues complete!"; ++i) {
        castscene::FinishConversation(game, *runner, *ui);
        game.StepSeconds(0.4f);
    }
    SceneUtility::currentScene = SceneUtility::Scene::ZedoRoda;
    ASSERT_EQ(test.currentFilename->text(), "All dialogues complete!") << test.played.size() << " played";
    std::set<std::string> programs;
    for (const auto& p : test.played) programs.insert(p.substr(0, p.find(':')));
    EXPECT_EQ(programs, ShippedPrograms());
    std::string missing;
    for (const auto& line : test.missingLines) missing += "\n  " + line;
    EXPECT_TRUE(test.missingLines.empty()) << test.missingLines.size() << " lines without text:" << missing;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, DialogueTestScene,
                         ::testing::Values(LocalisationUtility::Language::English, LocalisationUtility::Language::French,
                                           LocalisationUtility::Language::Spanish, LocalisationUtility::Language::Russian,
                                           LocalisationUtility::Language::Chinese, LocalisationUtility::Language::Japanese));
