// The developer scene drawn offscreen at 1280 x 720: its menu, the card editor with a catalogue
// card loaded and previewed, and the set editor.
#include <gtest/gtest.h>

#include "devtools/CardCreationManager.h"
#include "devtools/DevToolsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/market/CardPriceManager.h"
#include "game/ui/GenericUIButton.h"
#include "scenes/GameScenes.h"
#include "support/OffscreenWindow.h"
#include "support/ShopProcessState.h"
#include "support/TempFolder.h"
#include "support/TestOutput.h"

namespace {

struct DevToolsSceneTest : ::testing::Test {
    testsupport::TempFolder saves;
    std::unique_ptr<engine::test::HeadlessGame> game;
    std::unique_ptr<engine::SdlWindow> window;
    DevToolsManager* manager = nullptr;

    void SetUp() override {
        testsupport::ResetShopProcessState(saves.path());
        game = std::make_unique<engine::test::HeadlessGame>(1.0f / 60.0f);
        window = testsupport::OffscreenWindow();
        game->SetRenderSystem(window.get());
        GameScenes::RegisterAll();
        game->Start();
        engine::SceneManager::LoadScene("devTools");
        game->Step(2);
        manager = engine::GameObject::FindObjectsOfType<DevToolsManager>(true).front();
    }
    void TearDown() override {
        engine::SceneManager::Reset();
        game->SetRenderSystem(nullptr);
        game.reset();
        window.reset();
    }
    void Shoot(const std::string& name) {
        game->Step();
        std::string error;
        ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(testsupport::TestOutputPath(name), &error)) << error;
    }
    // Presses the menu button of that name as its selection would.
    void Press(const std::string& name) {
        for (auto* button : engine::GameObject::FindObjectsOfType<MwButtons::GenericUIButton>(true))
            if (button->gameObject()->name() == name) button->selectEvent.Invoke();
        game->Step(2);
    }
};

}  // namespace

TEST_F(DevToolsSceneTest, TheMenuLeadsToTheCardEditorWithItsPreviewAndToTheSetEditor) {
    EXPECT_EQ(CardLibraryManager::GetAllCards().size(), 162u);
    ASSERT_TRUE(manager->menuUI->activeSelf());
    Shoot("devtools_menu.png");

    Press("Card editor");
    ASSERT_TRUE(manager->cardCreationUI->activeSelf());
    EXPECT_FALSE(manager->menuUI->activeSelf());
    auto* editor = manager->cardEditor.Get();
    editor->LoadCard(*CardLibraryManager::GetCardById(143));
    game->Step(2);
    EXPECT_EQ(manager->preview.name->text(), "Leviathan of the Outer Shoals");
    EXPECT_TRUE(manager->preview.art->sprite);
    EXPECT_TRUE(manager->preview.frame->sprite);
    Shoot("devtools_card_editor.png");

    manager->GoToMenu();
    game->Step();
    Press("Set editor");
    ASSERT_TRUE(manager->setCreationUI->activeSelf());
    EXPECT_TRUE(manager->ownedCardsUI->activeSelf());
    Shoot("devtools_set_editor.png");
}
