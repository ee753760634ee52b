// The social feed and the end-of-day price report of the real shop scene, drawn offscreen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "ShopSceneFixture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/sdl/SdlWindow.h"
#include "game/cards/InventoryManager.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/events/VuriVaZuzezManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/flow/PlayerOptionsManager.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/market/NewsManager.h"
#include "game/market/TwitterPriceEventHandler.h"
#include "game/ui/UIStateManager.h"
#include "support/TestOutput.h"

namespace {

std::string OutputPath(const std::string& name) { return testsupport::TestOutputPath(name); }

struct MarketScreensFixture : ShopSceneFixture {
    std::unique_ptr<engine::SdlWindow> window;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ShopSceneFixture::SetUp();
        engine::SdlWindow::Options options;
        options.width = 1280;
        options.height = 720;
        window = std::make_unique<engine::SdlWindow>(options);
        game.SetRenderSystem(window.get());
    }
    void TearDown() override {
        game.SetRenderSystem(nullptr);
        window.reset();
        ShopSceneFixture::TearDown();
    }
    // The morning of day 5 in the room, with three news events running.
    void FiveDaysIn() {
        LoadShop(0, false);
        game.StepSeconds(2.5f);  // the scene opens from black
        auto* turns = Get<GameTurnManager>();
        turns->currentTurn = 5;
        Get<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
        Get<NewsManager>()->SetTwitterUnlocked(true);
        auto* news = Get<ChangeCardPriceManager>();
        news->ongoingEvents.clear();
        for (int i = 0; i < 3; ++i) news->CreateNewGlobalEvent(5);
    }
    void Shoot(const std::string& name) {
        std::string error;
        ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(OutputPath(name), &error)) << error;
    }
};

}  // namespace

TEST_F(MarketScreensFixture, TheFeedListsTheRunningNewsWithReadAndUnreadEntries) {
    FiveDaysIn();
    auto* feed = Get<NewsManager>();
    feed->OpenTwitter(false);
    game.Step();
    ASSERT_TRUE(feed->uiParent->activeSelf());
    // Read the first entry; the others stay closed and wobble.
    feed->EntryList()->GetChild(0)->GetComponent<MwButtons::TwitterPriceEventHandler>()->Select();
    game.StepSeconds(0.5f);
    Shoot("social_feed.png");
    const auto shot = engine::ScreenCapture::CaptureScreenshotAsTexture();
    // The panel stands at the right edge (the origin is the bottom left): entries in paper colour
    // at its top, its dark ground below them.
    EXPECT_GT(shot->GetPixel32(1060, 720 - 170).r, 200) << "an entry's paper";
    EXPECT_LT(shot->GetPixel32(1060, 120).r, 60) << "the panel's dark ground";
}

TEST_F(MarketScreensFixture, TheReportShowsTheNightsNewsAndTheOwnedCardsRisesAndFalls) {
    FiveDaysIn();
    auto* news = Get<ChangeCardPriceManager>();
    // Tonight: every running event takes effect; the player owns a card of each.
    for (const auto& e : news->ongoingEvents) {
        e->turnNumber = 6;
        for (const auto& change : e->priceChanges)
            if (CardLibraryManager::CardIsReleased(*change->card)) {
                Get<InventoryManager>()->AddCardToInventory(
                    CardLibraryManager::GeneratePhysicalCard(change->card, Types::CardCondition::Mint, engine::Decimal(0), false,
                                                             false, 5),
                    false, true);
                break;
            }
    }
    // The evening runs the night's price step.
    Get<UIStateManager>()->SwitchState(UIStateManager::UIStateType::ShopExteriorState);
    ASSERT_FALSE(CardPriceManager::GetTodaysChangedEvents().empty());
    Get<TurnSummaryManager>()->priceChangesObject->SetActive(true);  // the summary's step shows the report
    news->StartRoutine(news->RenderChangedCards());
    for (int i = 0; i < 3000 && news->RenderingChangedCards(); ++i) game.Step();
    ASSERT_FALSE(news->RenderingChangedCards());
    game.StepSeconds(0.6f);
    EXPECT_GE(news->spawnedCards.size(), 3u);
    Shoot("price_report.png");
    const auto shot = engine::ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_LT(shot->GetPixel32(1000, 120).r, 60) << "the report's dark ground";
    EXPECT_GT(shot->GetPixel32(760, 720 - 160).r, 200) << "the first news entry's paper";
    EXPECT_LT(shot->GetPixel32(1150, 8).r, 140) << "a column's cards below its window are not drawn over the room";
}

TEST_F(MarketScreensFixture, TheHarderModesCrownShowsTheMorningsDrainBesideTheLaptopRoom) {
    SceneCommunicatorUtility::vuriVaZuzezEnabled = true;
    LoadShop(0, false);
    game.StepSeconds(2.5f);  // the scene opens from black
    Get<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
    auto* mode = Get<VuriVaZuzezManager>();
    ASSERT_TRUE(mode->crownImage->activeSelf());
    mode->AdjustDailyRepForVuriVaZuzez();
    game.StepSeconds(4.3f);
    ASSERT_TRUE(mode->kogRepDrainAmount->gameObject()->activeSelf());
    EXPECT_EQ(mode->kogRepDrainAmount->text(), "-2");
    Shoot("vuri_va_zuzez_crown.png");
    const auto shot = engine::ScreenCapture::CaptureScreenshotAsTexture();
    const engine::Color32 crown = shot->GetPixel32(374, 720 - 95);
    EXPECT_GT(crown.r, 200);
    EXPECT_LT(crown.b, 120) << "the crown's gold";
}

// The feed's tab at the screen's right edge, whole with its dot and its strip, at every window
// size the options offer; drawn at the first.
TEST_F(MarketScreensFixture, TheFeedsTabIsWhollyOnScreenAtEveryOfferedWindowSize) {
    FiveDaysIn();
    game.Step();
    auto* feed = Get<NewsManager>();
    engine::GameObject* tab = feed->anchor.Get();
    ASSERT_TRUE(tab && tab->activeInHierarchy()) << "the tab shows in the room";
    feed->notificationDot->SetActive(true);
    Shoot("social_feed_tab.png");
    for (const auto& size : PlayerOptionsManager::OfferedResolutions()) {
        engine::Screen::SetResolution(size.width, size.height, false);
        game.Step(2);
        ASSERT_EQ(engine::Screen::width(), size.width);
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const engine::Rect screen(0, 0, static_cast<float>(size.width), static_cast<float>(size.height));
        for (const auto* rect : tab->GetComponentsInChildren<engine::RectTransform>(false)) {
            const engine::Rect r = rect->worldRect();
            EXPECT_TRUE(r.xMin() >= screen.xMin() - 0.5f && r.xMax() <= screen.xMax() + 0.5f && r.yMin() >= -0.5f &&
                        r.yMax() <= screen.yMax() + 0.5f)
                << rect->gameObject()->name() << " reaches off the screen: " << r.xMin() << ".." << r.xMax() << ", " << r.yMin()
                << ".." << r.yMax();
        }
    }
    engine::Screen::SetResolution(1280, 720, false);
    game.Step(2);
}

// In a talk the portrait at the right end of the conversation box stands where the feed's tab
// would: the tab gives way to it, and is back in the room after the talk.
TEST_F(MarketScreensFixture, TheFeedsTabGivesWayToTheTalksRightPortrait) {
    FiveDaysIn();
    game.Step();
    auto* feed = Get<NewsManager>();
    auto* ui = Get<UIStateManager>();
    engine::GameObject* portrait = Get<DialogueRunner>()->rightPortraitGos.front().Get();
    for (const auto talk : {UIStateManager::UIStateType::DialogueState, UIStateManager::UIStateType::RodedoveDialogueState,
                            UIStateManager::UIStateType::PhoneCallState}) {
        SCOPED_TRACE(static_cast<int>(talk));
        ui->SwitchState(talk);
        portrait->SetActive(true);
        game.Step(2);
        const engine::Rect portraitRect = portrait->GetComponent<engine::RectTransform>()->worldRect();
        for (const auto* rect : feed->anchor->GetComponentsInChildren<engine::RectTransform>(false))
            EXPECT_FALSE(rect->gameObject()->activeInHierarchy() && rect->worldRect().Overlaps(portraitRect))
                << rect->gameObject()->name() << " over the portrait";
        portrait->SetActive(false);
        ui->SwitchState(UIStateManager::UIStateType::RoomState);
        game.Step(2);
        EXPECT_TRUE(feed->anchor->activeInHierarchy()) << "the tab is back in the room";
    }
}
