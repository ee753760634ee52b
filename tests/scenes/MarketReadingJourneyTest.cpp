// Reading the market in the real shop scene through the loop: the social feed by touch (the tab
// tapped open, each closed entry tapped to read it, the panel's close button) and by controller
// (the right trigger holding it open with every entry read at once); the night's price report,
// its column of risen cards scrolled by a finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "ShopPlayer.h"
#include "ShopSceneFixture.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/market/ChangedCardUIElement.h"
#include "game/ui/ScrollContainerLogic.h"
#include "game/market/NewsManager.h"
#include "game/market/TwitterPriceEventHandler.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/UIStateManager.h"

namespace {

struct FeedJourney : ShopSceneFixture {
    ShopPlayer player{game, ShopPlayer::Device::Touch};
    NewsManager* Feed() { return Get<NewsManager>(); }
    ChangeCardPriceManager* News() { return Get<ChangeCardPriceManager>(); }

    void SetUp() override {
        ShopSceneFixture::SetUp();
        LoadShop(0, false);
        Get<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
        Get<GameTurnManager>()->TogglePauseTimeForTutorial(false);
        game.StepSeconds(2.5f);
        Get<GameTurnManager>()->currentTurn = 5;  // past the first day's tip
        Feed()->SetTwitterUnlocked(true);
        News()->ongoingEvents.clear();
        for (int i = 0; i < 3; ++i) News()->CreateNewGlobalEvent(5);
        Get<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
        game.StepSeconds(1.2f);  // the dot's first refresh
    }
    long Unread() const {
        const auto events = ManagerUtility::GetManager<ChangeCardPriceManager>()->GetPhoneEvents();
        return std::count_if(events.begin(), events.end(), [](const auto& e) { return !e->seen; });
    }
    std::vector<MwButtons::TwitterPriceEventHandler*> Entries() {
        std::vector<MwButtons::TwitterPriceEventHandler*> entries;
        for (const auto& child : Feed()->EntryList()->children())
            if (child->IsAlive()) entries.push_back(child->GetComponent<MwButtons::TwitterPriceEventHandler>());
        return entries;
    }
};

}  // namespace

TEST_F(FeedJourney, ATouchOpensTheFeedReadsEachEntryAndClosesIt) {
    ASSERT_EQ(Unread(), 3);
    ASSERT_TRUE(Feed()->notificationDot->activeSelf());
    player.Tap(ShopPlayer::ScreenOfUi(*Feed()->anchor.Get()) + engine::Vector2(-32, 0));
    ASSERT_TRUE(Feed()->TwitterOpen());
    game.StepSeconds(0.5f);  // the entries pop in
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 3u);
    const std::int32_t seenBefore = News()->NSeenEvents();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        player.Tap(ShopPlayer::ScreenOfUi(*entries[i]->gameObject()));
        EXPECT_TRUE(entries[i]->EventToRender()->seen) << "entry " << i;
        EXPECT_EQ(Unread(), static_cast<long>(entries.size() - i - 1)) << "one entry read per tap";
    }
    // A second tap on a read entry reads nothing more.
    player.Tap(ShopPlayer::ScreenOfUi(*entries[0]->gameObject()));
    EXPECT_EQ(News()->NSeenEvents(), seenBefore + 3);
    player.Tap(ShopPlayer::ScreenOfUi(*Feed()->uiParent->FindChild("Close")));
    EXPECT_FALSE(Feed()->TwitterOpen());
    EXPECT_FALSE(Feed()->notificationDot->activeSelf()) << "nothing left unread";
}

TEST_F(FeedJourney, TheControllersTriggerHoldsTheFeedOpenWithEveryEntryRead) {
    player.TakeUpTheController();
    ASSERT_TRUE(Get<ControllerManager>()->controllerActive);
    game.input().SetButton(engine::ActionButton::RightTrigger, true);
    game.Step(3);
    ASSERT_TRUE(Feed()->TwitterOpen());
    EXPECT_EQ(Unread(), 0) << "a controller reads the entries as they are shown";
    EXPECT_EQ(Entries().size(), 3u);
    game.input().SetButton(engine::ActionButton::RightTrigger, false);
    game.Step(3);
    EXPECT_FALSE(Feed()->TwitterOpen());
    EXPECT_FALSE(Feed()->notificationDot->activeSelf());
}

// The report's column of risen cards holds more than it shows: a finger held on it and pulled up
// brings the last card into the column's window.
TEST_F(FeedJourney, AFingerScrollsTheReportsRisenCardsToTheLast) {
    auto* news = News();
    // Tonight the rising news takes effect, and the player owns a copy of every released card it
    // names; news is drawn until that is more than the column shows.
    std::size_t owned = 0;
    std::set<std::int32_t> ids;
    for (int drawn = 0; owned < 6 && drawn < 60; ++drawn) {
        if (drawn >= 3) news->CreateNewGlobalEvent(5);
        const auto e = news->ongoingEvents.back();
        e->turnNumber = 6;
        if (e->IsNegativeEvent()) continue;
        for (const auto& change : e->priceChanges)
            if (CardLibraryManager::CardIsReleased(*change->card) && ids.insert(change->card->id).second) {
                Get<InventoryManager>()->AddCardToInventory(
                    CardLibraryManager::GeneratePhysicalCard(change->card, Types::CardCondition::Mint, engine::Decimal(0), false,
                                                             false, 5),
                    false, true);
                ++owned;
            }
    }
    for (const auto& e : news->ongoingEvents) e->turnNumber = 6;
    ASSERT_GE(owned, 5u) << "more risen cards than the column shows";
    Get<UIStateManager>()->SwitchState(UIStateManager::UIStateType::ShopExteriorState);
    Get<TurnSummaryManager>()->priceChangesObject->SetActive(true);
    news->StartRoutine(news->RenderChangedCards());
    ShopPlayer{game}.StepUntil([&] { return !news->RenderingChangedCards(); }, 60.0f);
    game.StepSeconds(0.6f);

    engine::GameObject* section = news->scrollingSectionPositive.Get();
    auto* column = section->parent()->parent()->GetComponent<ScrollContainerLogic>();
    ASSERT_GT(column->scrollMax, 0.0f);
    const engine::Rect window = column->GetComponent<engine::RectTransform>()->worldRect();
    engine::Transform* last = section->transform()->GetChild(section->transform()->childCount() - 1);
    ASSERT_LT(last->position().y, window.y) << "the last card starts below the window";
    const engine::Vector2 middle{window.x + window.width / 2, window.y + window.height / 2};
    const float lastBefore = last->position().y;
    player.Drag(middle, {0, 12}, 40);
    game.StepSeconds(1.0f);
    ASSERT_GT(column->currentScrollPosition, 0.0f);
    const float scale = window.height / column->GetComponent<engine::RectTransform>()->sizeDelta().y;  // canvas units to pixels
    EXPECT_NEAR(last->position().y - lastBefore, column->currentScrollPosition * scale, 1.0f) << "the cards move with the scroll";
    // Pulled on, the column comes to rest at its end with the last card in the window.
    for (int pull = 0; pull < 40 && column->currentScrollPosition < column->scrollMax - 1.0f; ++pull) {
        player.Drag(middle, {0, 12}, 40);
        game.StepSeconds(0.5f);
    }
    game.StepSeconds(1.0f);
    EXPECT_NEAR(column->currentScrollPosition, column->scrollMax, 1.0f);
    const engine::Rect lastCard = last->GetComponent<engine::RectTransform>()->worldRect();
    EXPECT_GE(lastCard.y, window.y - 1.0f) << "the last card has come up whole into the window";
}
