// Reading the social feed in the real shop scene through the loop: by touch, the tab tapped open,
// each closed entry tapped to read it and the panel's close button; by controller, the right
// trigger holding the feed open with every entry read at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ShopPlayer.h"
#include "ShopSceneFixture.h"
#include "game/market/ChangeCardPriceManager.h"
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
