// The dialogue test: every conversation of the shipped cast played in turn through the shop's
// dialogue runner and screen, in every language, with no line missing from any translation.
#include <gtest/gtest.h>

#include <set>

#include "ConversationDriver.h"
#include "DialogueSceneFixture.h"
#include "devtools/DialogueTestManager.h"
#include "engine/ui/Text.h"
#include "game/core/SceneUtility.h"

namespace {

struct DialogueTestScene : dialoguescene::DialogueSceneFixture,
                           ::testing::WithParamInterface<LocalisationUtility::Language> {};

// As a set, the names can be compared with those gathered from the played list, whatever their
// order.
std::set<std::string> ShippedPrograms() {
    const auto names = DialogueTestManager::ShippedPrograms(CARDSHOP_DATA_DIR);
    return {names.begin(), names.end()};
}

}  // namespace

TEST_P(DialogueTestScene, PlaysEveryDialogueInTurnWithNoLineMissing) {
    OpenShop(GetParam());
    auto& holder = *engine::GameObject::Create("DialogueTest");
    // Kept inactive while the runner, the screen and the list of conversations are filled in, so
    // the manager does not start without them.
    holder.SetActive(false);
    auto& test = holder.AddComponent<DialogueTestManager>();
    test.runner = runner;
    test.dialogueScreen = ui;
    test.dialogueUiParent = box;
    test.currentFilename = &engine::GameObject::Create("CurrentFile")->AddComponent<engine::Text>();
    test.CollectShopDialogues(DialogueTestManager::ShippedPrograms(CARDSHOP_DATA_DIR));
    holder.SetActive(true);
    // The shop stands in for the test scene: the runner hands each finished conversation back.
    SceneUtility::currentScene = SceneUtility::Scene::DialogueTest;

    // Each round finishes the running conversation, then gives the manager 0.4 seconds to go on to
    // the next. The limit of 2000 rounds turns a conversation that never ends into a failure
    // below.
    for (int i = 0; i < 2000 && test.currentFilename->text() != "All dialogues complete!"; ++i) {
        castscene::FinishConversation(game, *runner, *ui);
        game.StepSeconds(0.4f);
    }
    // Put back before the first assertion, since a failed one leaves the test at once and the
    // scene is shared by the whole process.
    SceneUtility::currentScene = SceneUtility::Scene::ZedoRoda;
    ASSERT_EQ(test.currentFilename->text(), "All dialogues complete!") << test.played.size() << " played";
    std::set<std::string> programs;
    // Keeps the part before the colon, the program's name; an entry without a colon is kept whole.
    for (const auto& p : test.played) programs.insert(p.substr(0, p.find(':')));
    // Fails for a shipped program that was not played as well as for a played one that is not in
    // the list.
    EXPECT_EQ(programs, ShippedPrograms());
    std::string missing;
    // Joined into one text so that a single failure names every missing line.
    for (const auto& line : test.missingLines) missing += "\n  " + line;
    EXPECT_TRUE(test.missingLines.empty()) << test.missingLines.size() << " lines without text:" << missing;
}

// No name function is given, so GoogleTest numbers the cases in this order: 0 is English and 5 is
// Japanese.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, DialogueTestScene,
                         ::testing::Values(LocalisationUtility::Language::English, LocalisationUtility::Language::French,
                                           LocalisationUtility::Language::Spanish, LocalisationUtility::Language::Russian,
                                           LocalisationUtility::Language::Chinese, LocalisationUtility::Language::Japanese));
