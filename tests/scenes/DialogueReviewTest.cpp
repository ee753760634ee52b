// The language choice's review mode: a flag chosen leads to the dialogue-test scene, which plays
// the game's conversations in that language on the shop's stage.
#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "devtools/DialogueTestManager.h"
#include "devtools/DialogueTestStarter.h"
#include "engine/core/GameObject.h"
#include "game/core/SceneUtility.h"
#include "game/flow/FlagSelectManager.h"
#include "scenes/BootScenes.h"

namespace {

struct DialogueReview : MenuSceneFixture {
    void TearDown() override {
        BootScenes::reviewTranslations = false;
        MenuSceneFixture::TearDown();
    }
};

}  // namespace

TEST_F(DialogueReview, AFlagChosenInReviewModeOpensTheDialogueTestInThatLanguage) {
    BootScenes::reviewTranslations = true;
    Load("languageSelect");
    game.Step();
    ASSERT_TRUE(Get<FlagSelectManager>()->localisationDebugMode);
    Get<FlagSelectManager>()->SelectFrench();
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "dialogueTest"; }, 20.0f)) << ActiveScene();
    engine::Ref<DialogueTestStarter> starter = engine::GameObject::FindObjectsOfType<DialogueTestStarter>().front();
    // It plays on the shop's stage.
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "zedoRoda"; }, 20.0f)) << ActiveScene();
    ASSERT_TRUE(StepUntil([&] { return starter->test() && starter->test()->showingDialogue; }, 20.0f));
    EXPECT_EQ(starter->language, LocalisationUtility::Language::French);
    EXPECT_EQ(SceneUtility::currentScene, SceneUtility::Scene::DialogueTest);
    EXPECT_FALSE(starter->test()->played.empty());
}
