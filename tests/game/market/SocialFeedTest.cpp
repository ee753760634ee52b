// The social feed: its entries, reading them, the unread dot and who may open and close it.
#include "NewsFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ToTextUtilities.h"
#include "game/market/TwitterPriceEventHandler.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/ScrollContainerLogic.h"
#include "game/ui/UIElementAnimate.h"

using Category = Types::GlobalEventCategory;
using Handler = MwButtons::TwitterPriceEventHandler;

namespace {
// A feed panel with its tab, dot and pulse, and an entry template with every part the entry fills.
struct FeedFixture : NewsFixture {
    engine::GameObject* panel = nullptr;
    engine::GameObject* list = nullptr;
    engine::GameObject* dot = nullptr;
    engine::GameObject* tab = nullptr;

    // Fills in the feed's parts before the tests use it. feed, game and root come from the base
    // fixture, so they have to be set when this hook runs.
    void AddManagers() override {
        auto& canvas = game.Spawn("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        panel = &game.SpawnChild(canvas, "Feed");
        list = &game.SpawnChild(*panel, "Entries");
        list->AddComponent<engine::RectTransform>();
        list->AddComponent<engine::GridLayoutGroup>().constraintCount = 1;
        feed->uiParent = panel;
        feed->twitterEventsParent = &list->AddComponent<ScrollContainerLogic>();
        tab = &game.SpawnChild(canvas, "Tab");
        dot = &game.SpawnChild(*tab, "Dot");
        feed->anchor = tab;
        feed->notificationDot = dot;
        feed->anchorToggler = &game.SpawnChild(canvas, "Toggler");
        auto& pulse = game.SpawnChild(*tab, "Pulse").AddComponent<UIElementAnimate>();
        pulse.animateScale = true;
        pulse.curve = engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 0.5f, 1.2f);
        feed->newsNotification = &pulse;
        // Called when the feed needs an entry, so it has to build a complete new object and return
        // its root. canBeSelected starts true because an entry counts as unread until its event
        // has been seen.
        feed->twitterNewsEvent = [](engine::GameObject* parent) {
            auto* entry = engine::GameObject::CreateChild(parent, "Entry");
            entry->AddComponent<engine::RectTransform>();
            auto& h = entry->AddComponent<Handler>();
            h.canBeSelected = true;
            auto text = [&](const char* name, engine::GameObject* under = nullptr) {
                return &engine::GameObject::CreateChild(under ? under : entry, name)->AddComponent<engine::Text>();
            };
            auto image = [&](const char* name, engine::GameObject* under) {
                return &engine::GameObject::CreateChild(under, name)->AddComponent<engine::Image>();
            };
            h.accountTitle = text("Account");
            h.eventText = text("Text");
            h.timeLeftText = text("Days");
            h.accountImage = image("Picture", engine::GameObject::CreateChild(entry, "PictureHolder"));
            // The arrow gets a holder of its own because the entry turns the arrow's parent to
            // show the direction; placed directly under the entry, the arrow would take the whole
            // entry round with it.
            h.polarityArrow = image("Arrow", engine::GameObject::CreateChild(entry, "ArrowHolder"));
            auto* circleHolder = engine::GameObject::CreateChild(entry, "CircleHolder");
            h.setOrAbilityCircle = image("Circle", circleHolder);
            h.setOrAbilityImage = image("Icon", circleHolder);
            h.setLetterText = text("Letter", circleHolder);
            auto* tournament = engine::GameObject::CreateChild(entry, "Tournament");
            h.tournamentEventTextsParent = tournament;
            h.tournamentCompetitorOneText = text("One", tournament);
            h.tournamentCompetitorTwoText = text("Two", tournament);
            h.bookiesPickOne = engine::GameObject::CreateChild(tournament, "PickOne");
            h.bookiesPickTwo = engine::GameObject::CreateChild(tournament, "PickTwo");
            h.animatedHand = engine::GameObject::CreateChild(entry, "Hand");
            h.firstDayTipParent = engine::GameObject::CreateChild(entry, "Tip");
            // Needs firstDayTipParent, so that is assigned first. The parent is then switched off,
            // since a test watches for the moment it appears.
            h.firstDayTipText = text("TipText", h.firstDayTipParent.Get());
            h.firstDayTipParent->SetActive(false);
            // A one-shot from size 0 to full size in 0.3 s. The first-day tip's delay counts from
            // the end of it.
            auto& opening = entry->AddComponent<UIElementAnimate>();
            opening.animateScale = true;
            opening.oneShot = true;
            opening.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.3f, 1.0f);
            h.twitterAnimations = {&opening};
            return entry;
        };
        // Reuses a focus manager the scene already has and adds one otherwise. The laptop is added
        // last and starts locked, and LaptopFocusable depends on it being the final element.
        auto* focus = root->GetComponentInChildren<RoomFocusManager>(true);
        if (!focus) focus = &game.SpawnChild(*root, "RoomFocus").AddComponent<RoomFocusManager>();
        RoomFocusManager::FocussableObject laptop;
        laptop.type = RoomFocusManager::FocussableObjectType::Laptop;
        laptop.canBeFocussed = false;
        focus->focussableObjects.push_back(laptop);
    }
    // Skips entries that are destroyed but still listed as children, which can happen when the
    // feed is rebuilt within a frame. The pointers are good until the next rebuild.
    std::vector<Handler*> Entries() const {
        std::vector<Handler*> out;
        for (const auto& child : list->children())
            if (child->IsAlive())
                if (auto* h = child->GetComponent<Handler>()) out.push_back(h);
        return out;
    }
    Handler* EntryFor(const EventRef& e) const {
        for (auto* h : Entries())
            if (h->EventToRender() == e) return h;
        return nullptr;
    }
    // Counts over the events, not the entries, because the seen flag is kept on the event.
    int Unread() const {
        int n = 0;
        for (const auto& e : news->GetPhoneEvents()) n += !e->seen;
        return n;
    }
    bool LaptopFocusable() { return Get<RoomFocusManager>()->focussableObjects.back().canBeFocussed; }
    template <class T>
    T* Get() {
        return ManagerUtility::GetManager<T>();
    }
};
}  // namespace

TEST_F(FeedFixture, EntriesShowTheRunningNewsAndReadingThemCountsDown) {
    // End days are given relative to today: d + 1 has one day left and d + 3 has three.
    const int d = turns->currentTurn;
    auto fall = Event(Category::PriceChanges, d + 1, {{Card(0), 0.8f}});
    fall->cardColoursAffected = {Types::CardColour::Purple};
    fall->eventText = "Purple falls";
    auto rise = Event(Category::PriceChanges, d + 3, {{Card(0), 1.3f}});
    rise->setsAffected = {CardLibraryManager::GlobalSetList()[1]};
    auto pro = Event(Category::ProTournament, d + 2, {});
    // The bookies pick the first deck and the second one wins, so the check on the pick marks
    // would fail if they followed the winner.
    for (const auto& [ability, pick, win, power] : {std::tuple{1, true, false, 100}, std::tuple{4, false, true, 90}}) {
        auto deck = std::make_shared<Types::ProTournamentDeck>();
        deck->deckAbility = CardLibraryManager::GetAbilityById(ability);
        deck->bookiesPick = pick;
        deck->winningDeck = win;
        deck->power = power;
        pro->proTournamentDecks.push_back(deck);
    }
    news->ongoingEvents = {fall, Event(Category::ShopTournamentCreated, d + 2, {}), rise, pro};

    // The argument tells whether the call comes from the hover anchors; false is a direct request.
    feed->OpenTwitter(false);
    EXPECT_FALSE(feed->TwitterOpen()) << "a locked feed stays shut";
    feed->SetTwitterUnlocked(true);
    EXPECT_TRUE(tab->activeSelf());
    feed->OpenTwitter(false);
    ASSERT_TRUE(feed->TwitterOpen());
    EXPECT_TRUE(panel->activeSelf());
    ASSERT_EQ(Entries().size(), 3u) << "shop-tournament news is not on the feed";

    Handler* f = EntryFor(fall);
    EXPECT_EQ(f->timeLeftText->text(), "1 Day");
    EXPECT_EQ(f->eventText->text(), "Purple falls");
    // The factor 0.8 is below 1, so the holder is turned half way round and the days take the
    // negative colour.
    EXPECT_EQ(f->polarityArrow->gameObject()->parent()->transform()->localEulerAngles().z, 180.0f) << "pointing down";
    EXPECT_EQ(f->timeLeftText->color, ToTextUtilities::GetNegativeColour());
    EXPECT_EQ(f->setOrAbilityCircle->color, ToTextUtilities::GetCardColourTextColour(Types::CardColour::Purple, true));
    EXPECT_EQ(f->accountTitle->text(), "Dezadaz Market Watch");
    Handler* r = EntryFor(rise);
    EXPECT_EQ(r->timeLeftText->text(), "3 Days");
    EXPECT_EQ(r->setLetterText->text(), "☾") << "the set's symbol";
    Handler* p = EntryFor(pro);
    EXPECT_FALSE(p->eventText->gameObject()->activeSelf());
    EXPECT_EQ(p->accountTitle->text(), "www.quillodds.bet");
    EXPECT_EQ(p->tournamentCompetitorOneText->text(), "Brauny Deck\n100 Power");
    EXPECT_EQ(p->tournamentCompetitorTwoText->text(), " Deck\n90 Power") << "only abilities 0 to 2 have deck names";
    EXPECT_TRUE(p->bookiesPickOne->activeSelf());
    EXPECT_FALSE(p->bookiesPickTwo->activeSelf());

    // Reading: an unread entry opens once and counts; the dot goes out with the last one.
    EXPECT_EQ(Unread(), 3);
    feed->UpdateNotification();
    EXPECT_TRUE(dot->activeSelf());
    // The first Select marks the event seen, closes the entry to selection and adds to the count.
    // The next two calls find canBeSelected false, so the count stays at 1.
    f->Select();
    EXPECT_TRUE(fall->seen);
    EXPECT_FALSE(f->canBeSelected);
    f->Select();
    f->HandleSelection();
    EXPECT_EQ(news->NSeenEvents(), 1) << "a read entry does nothing";
    r->Select();
    p->Select();
    EXPECT_EQ(Unread(), 0);
    EXPECT_EQ(news->NSeenEvents(), 3);
    // The first argument again means the hover anchors; the second forces the close.
    feed->CloseTwitter(false, false);
    EXPECT_FALSE(feed->TwitterOpen());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(dot->activeSelf());

    // Reopening rebuilds the entries, open this time.
    feed->OpenTwitter(false);
    game.Step();
    ASSERT_EQ(Entries().size(), 3u);
    // The entries are new objects, so f, r and p must not be used any more and the lookup is
    // repeated. The read state survives because it is stored on the event.
    EXPECT_FALSE(EntryFor(fall)->canBeSelected);
}

TEST_F(FeedFixture, AControllerReadsEveryEntryOnOpening) {
    feed->SetTwitterUnlocked(true);
    news->ongoingEvents = {Event(Category::PriceChanges, 12, {}), Event(Category::BanList, 11, {})};
    controller->controllerActive = true;
    // With a controller active, a call from the hover anchors is ignored, while a direct one opens
    // the feed and marks the listed events as seen without raising the count.
    feed->OpenTwitter(true);
    EXPECT_FALSE(feed->TwitterOpen()) << "the hover anchors do not open it for a controller";
    feed->OpenTwitter(false);
    EXPECT_EQ(Unread(), 0);
    EXPECT_EQ(news->NSeenEvents(), 0) << "read without being counted";
    feed->CloseTwitter(true, false);
    EXPECT_TRUE(feed->TwitterOpen()) << "nor close it";
    feed->CloseTwitter(false, false);
    EXPECT_FALSE(dot->activeSelf());
}

TEST_F(FeedFixture, AStateThatHidesTheTabBlocksOpeningAndUnforcedClosing) {
    feed->SetTwitterUnlocked(true);
    news->ongoingEvents = {Event(Category::PriceChanges, 12, {})};
    // The feed goes by this flag of the UI state when it is called, so a change takes effect at
    // the next open or close and does not shut an open feed by itself.
    ui->states[static_cast<int>(UIStateManager::UIStateType::RoomState)].hideTwitterTab = true;
    feed->OpenTwitter(false);
    EXPECT_FALSE(feed->TwitterOpen());
    ui->states[static_cast<int>(UIStateManager::UIStateType::RoomState)].hideTwitterTab = false;
    feed->OpenTwitter(false);
    ui->states[static_cast<int>(UIStateManager::UIStateType::RoomState)].hideTwitterTab = true;
    feed->CloseTwitter(false, false);
    EXPECT_TRUE(feed->TwitterOpen());
    // The forced close goes through although the state still hides the tab, so a feed that was
    // open when the state changed can be shut.
    feed->CloseTwitter(true, true);
    EXPECT_FALSE(feed->TwitterOpen());

    feed->ToggleTwitterButton(false);
    EXPECT_FALSE(tab->activeSelf());
    feed->ToggleTwitterButton(true);
    EXPECT_TRUE(tab->activeSelf());
    feed->SetTwitterUnlocked(false);
    // The lock wins over the toggle: a locked feed does not show its tab even when asked to.
    feed->ToggleTwitterButton(true);
    EXPECT_FALSE(tab->activeSelf());
}

TEST_F(FeedFixture, OnTheFirstDayReadingTheNewsTipsTheColourAndOpensTheLaptop) {
    turns->currentTurn = 1;
    feed->SetTwitterUnlocked(true);
    auto e = Event(Category::PriceChanges, 3, {{Card(0), 1.4f}});
    e->cardColoursAffected = {Types::CardColour::Yellow};
    news->ongoingEvents = {e};
    feed->OpenTwitter(false);
    // Closing with the news still unread leaves the laptop locked. Opening again builds a new
    // entry, so the handler is fetched after that.
    feed->CloseTwitter(false, false);
    EXPECT_FALSE(LaptopFocusable()) << "not before the news is read";

    feed->OpenTwitter(false);
    Handler* h = Entries().back();
    h->Select();
    EXPECT_FALSE(h->firstDayTipParent->activeSelf());
    game.StepSeconds(0.35f);  // the opening animation ends
    // The animation ended at about 0.3 s, so the wait has run some 0.05 s already. It stands near
    // 1.15 s after this step, just short of 1.2 s, and near 1.35 s after the next.
    game.StepSeconds(1.1f);
    EXPECT_FALSE(h->firstDayTipParent->activeSelf());
    game.StepSeconds(0.2f);
    EXPECT_TRUE(h->firstDayTipParent->activeSelf()) << "1.2 s after the opening";
    EXPECT_EQ(h->firstDayTipText->text(), "You should buy Yellow coloured cards! They will increase in price soon");
    feed->CloseTwitter(false, false);
    // The same close as before now unlocks the laptop, because the news has been read.
    EXPECT_TRUE(LaptopFocusable());
}
