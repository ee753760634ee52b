// Three days of market news in the real shop scene on its own clock: news arrives at its hour,
// is read on the feed, moves its cards' prices on its night while every other card drifts, the
// report shows the owned cards' changes, and a reload between days keeps news and prices.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ConversationDriver.h"
#include "ShopSceneFixture.h"
#include "game/room/RodedoveManager.h"
#include "support/ShopFloorSetup.h"
#include "game/cards/InventoryManager.h"
#include "game/flow/ClockAnimator.h"
#include "game/flow/DayEventManager.h"
#include "game/flow/DoorClockManager.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/market/NewsManager.h"
#include "game/market/TrendManager.h"
#include "game/market/TwitterPriceEventHandler.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/UIStateManager.h"

using engine::Decimal;
using TS = GameTurnManager::TurnState;
using EventRef = std::shared_ptr<Types::GlobalEvent>;

namespace {

// What must survive a reload: each running and past event, the bag, the read count and prices.
struct NewsState {
    std::vector<std::string> ongoing, past;
    std::vector<std::int32_t> bag;
    std::int32_t read = 0;
    std::map<std::string, Decimal> prices;
    std::size_t historyPoints = 0;
    bool operator==(const NewsState&) const = default;
};

struct NewsDaysFixture : ShopSceneFixture {
    ChangeCardPriceManager* News() { return Get<ChangeCardPriceManager>(); }
    NewsManager* Feed() { return Get<NewsManager>(); }
    GameTurnManager* Turns() { return Get<GameTurnManager>(); }

    static std::string Describe(const Types::GlobalEvent& e) {
        std::string s = std::to_string(e.templateIndex) + "@" + std::to_string(e.turnNumber) + ":";
        for (const auto& c : e.priceChanges) s += std::to_string(c->card->id) + "x" + std::to_string(c->amount) + ",";
        return s;
    }
    NewsState Snapshot() {
        NewsState s;
        for (const auto& e : News()->ongoingEvents) s.ongoing.push_back(Describe(*e));
        for (const auto& e : News()->pastEvents) s.past.push_back(Describe(*e));
        s.bag = News()->GetCardPriceChangesForSaveFile()->availableEventIndices;
        s.read = News()->NSeenEvents();
        s.prices = CardPriceManager::cardPrices;
        s.historyPoints = CardPriceManager::cardPriceEvents.size();
        return s;
    }
    template <class F>
    void StepUntil(F done, float limit = 400.0f) {
        // The talking visitors at the counter and the bird are seen to as they come, or the day
        // never ends.
        auto* bird = Get<RodedoveManager>();
        auto* runner = Get<DialogueRunner>();
        for (float t = 0; !done() && t < limit; t += game.frameDelta()) {
            game.Step();
            testsupport::SeeToTalkers();
            if (bird->dialogueReady && !runner->isDialogueRunning() &&
                Get<UIStateManager>()->GetCurrentState() == UIStateManager::UIStateType::RoomState) {
                bird->StartNextScriptedDialogue();
                castscene::FinishConversation(game, *runner, *runner->GetComponent<DialogueUI>());
            }
        }
        ASSERT_TRUE(done()) << "still waiting after " << limit << " s";
    }
    // The morning in the room with the clock clicked, until the day's news has come in.
    void Morning() {
        Get<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
        Turns()->TogglePauseTimeForTutorial(false);
        auto* schedule = Get<DayEventManager>();
        auto newsPlanned = [&] {
            return std::count_if(schedule->dayEventSchedule.begin(), schedule->dayEventSchedule.end(), [](const auto& e) {
                return e.type == DayEventManager::DayEventType::NewGlobalEvent;
            });
        };
        const auto planned = newsPlanned();
        for (const auto& e : schedule->dayEventSchedule)
            if (e.type == DayEventManager::DayEventType::NewGlobalEvent) EXPECT_EQ(e.timeOccurring, GameTurnManager::turnStartHour);
        const auto before = News()->GetPhoneEvents().size();
        StepUntil([&] { return newsPlanned() == 0; });
        EXPECT_EQ(News()->GetPhoneEvents().size(), before + static_cast<std::size_t>(planned)) << "one event per planned hour";
        Get<DoorClockManager>()->ClockSelected();
    }
    // Opens the feed and reads every entry, the unread count falling one by one.
    void ReadTheFeed() {
        Feed()->OpenTwitter(false);
        ASSERT_TRUE(Feed()->TwitterOpen());
        std::vector<MwButtons::TwitterPriceEventHandler*> entries;
        for (const auto& child : Feed()->EntryList()->children())
            if (child->IsAlive()) entries.push_back(child->GetComponent<MwButtons::TwitterPriceEventHandler>());
        ASSERT_EQ(entries.size(), News()->GetPhoneEvents().size());
        auto unread = [&] {
            return std::count_if(entries.begin(), entries.end(), [](auto* h) { return !h->EventToRender()->seen; });
        };
        const auto read = News()->NSeenEvents();
        const auto toRead = unread();
        EXPECT_GT(toRead, 0);
        for (auto* entry : entries) {
            const auto left = unread();
            const bool wasRead = entry->EventToRender()->seen;
            entry->Select();  // a read entry does nothing
            EXPECT_EQ(unread(), wasRead ? left : left - 1);
        }
        EXPECT_EQ(unread(), 0);
        EXPECT_EQ(News()->NSeenEvents(), read + static_cast<std::int32_t>(toRead));
        Feed()->CloseTwitter(false, false);
        EXPECT_FALSE(Feed()->notificationDot->activeSelf());
    }
    // The evening, then the night as the end-of-day summary runs it: the price step, the report
    // when tonight's news touched an owned card, the next day's resets and save, its plan, and
    // the morning in the room.
    void Night(const std::function<void()>& afterPriceStep) {
        StepUntil([&] { return Turns()->turnState == TS::Evening; });
        EXPECT_NEAR(Get<ClockAnimator>()->m_customTime.Hours(), GameTurnManager::shopCloseHour, 0.05f);
        News()->GlobalEventPriceChanges();
        afterPriceStep();
        Turns()->StartNewTurn(true);
        Get<DayEventManager>()->CreateEventsForDay(Turns()->currentTurn);
        Turns()->StartTurnInRoom(0.0f);
    }

    // Checks one night's step against the events it applied: their released cards moved by
    // their factors from the day's prices, every other released card drifted.
    void CheckPriceStep(const std::map<std::string, Decimal>& before, std::size_t historyBefore, std::int32_t night,
                        const std::vector<EventRef>& applied) {
        std::set<std::int32_t> named;
        for (const auto& e : applied)
            for (const auto& c : e->priceChanges)
                if (CardLibraryManager::CardIsReleased(*c->card)) named.insert(c->card->id);
        std::size_t drifted = 0;
        for (std::size_t i = historyBefore; i < CardPriceManager::cardPriceEvents.size(); ++i) {
            const auto& p = CardPriceManager::cardPriceEvents[i];
            EXPECT_EQ(p->eventTurn, night);
            if (!named.count(p->cardId)) {
                EXPECT_FALSE(p->highlightOnGraph);
                ++drifted;
            }
        }
        EXPECT_EQ(drifted, CardLibraryManager::GetReleasedCards().size() - named.size());
        // A price-change event's cards moved its way: up for a factor above 1, else down (or held
        // at the Used floor); the amounts are pinned by the schedule's own tests. A card that two
        // of tonight's events name moves by both, so no one event decides its way.
        std::map<std::int32_t, int> namings;
        for (const auto& e : applied)
            for (const auto& c : e->priceChanges) ++namings[c->card->id];
        for (const auto& e : applied) {
            if (e->category != Types::GlobalEventCategory::PriceChanges) continue;
            for (const auto& c : e->priceChanges) {
                if (!CardLibraryManager::CardIsReleased(*c->card) || namings[c->card->id] > 1) continue;
                const auto key = CardPriceManager::GetKey(c->card->id);
                if (c->amount > 1.0f) EXPECT_GT(CardPriceManager::cardPrices.at(key), before.at(key)) << c->card->name;
                else EXPECT_LE(CardPriceManager::cardPrices.at(key), before.at(key)) << c->card->name;
            }
        }
    }
};

}  // namespace

TEST_F(NewsDaysFixture, ThreeDaysOfNewsMovePricesReportOwnedCardsAndSurviveAReload) {
    LoadShop(0, false);
    ASSERT_EQ(Turns()->currentTurn, 1);
    Feed()->SetTwitterUnlocked(true);  // as the bird's newspaper dialogue does

    // Day 1: the one news event of the first morning asks for a colour, which the player buys.
    Morning();
    ASSERT_EQ(News()->GetPhoneEvents().size(), 1u);
    const EventRef first = News()->GetPhoneEvents().front();
    ASSERT_FALSE(first->cardColoursAffected.empty());
    EXPECT_FALSE(first->IsNegativeEvent());
    EXPECT_TRUE(first->turnNumber == 3 || first->turnNumber == 4);
    std::shared_ptr<Types::PhysicalCard> bought;
    for (const auto& card : CardLibraryManager::GetReleasedCards())
        if (card->colour == first->cardColoursAffected.front() && !bought) {
            bought = CardLibraryManager::GeneratePhysicalCard(card, Types::CardCondition::Mint, Decimal(0), false, false, 1);
            Get<InventoryManager>()->AddCardToInventory(bought, false, true);
        }
    ASSERT_NE(bought, nullptr);
    ReadTheFeed();
    auto& laptop = Get<RoomFocusManager>()->focussableObjects;
    EXPECT_TRUE(std::any_of(laptop.begin(), laptop.end(), [](const auto& o) {
        return o.type == RoomFocusManager::FocussableObjectType::Laptop && o.canBeFocussed;
    })) << "the first day's read news opens the laptop";

    auto pricesBefore = CardPriceManager::cardPrices;
    auto historyBefore = CardPriceManager::cardPriceEvents.size();
    Night([&] {
        EXPECT_TRUE(CardPriceManager::GetTodaysChangedEvents().empty()) << "no news takes effect on day 2";
        CheckPriceStep(pricesBefore, historyBefore, 1, {});
    });
    ASSERT_EQ(Turns()->currentTurn, 2);

    // The night's save, reloaded: the same news, bag, read count and prices; the news unread.
    const NewsState saved = Snapshot();
    LoadShop(0, true);
    ASSERT_EQ(Turns()->currentTurn, 2);
    NewsState reloaded = Snapshot();
    EXPECT_EQ(reloaded, saved);
    for (const auto& e : News()->ongoingEvents) EXPECT_FALSE(e->seen) << "restored news counts as unread";
    EXPECT_TRUE(Feed()->TwitterUnlocked());
    // The bought copy as the reload restored it.
    for (const auto& copy : Get<InventoryManager>()->GetPlayerCards())
        if (copy->Equals(bought)) bought = copy;

    // Days 2 and 3: the feed fills up; each night applies the events of the next day.
    int reports = 0;
    for (int day = 2; day <= 3; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        Morning();
        EXPECT_EQ(News()->GetPhoneEvents().size(), static_cast<std::size_t>(day == 2 ? 2 : 3));
        ReadTheFeed();
        pricesBefore = CardPriceManager::cardPrices;
        historyBefore = CardPriceManager::cardPriceEvents.size();
        std::vector<EventRef> tonight;
        for (const auto& e : News()->ongoingEvents)
            if (e->IsOccurringToday(day)) tonight.push_back(e);
        Night([&] {
            CheckPriceStep(pricesBefore, historyBefore, day, tonight);
            const auto changed = CardPriceManager::GetTodaysChangedEvents();  // the report empties it
            EXPECT_EQ(changed.size(), tonight.size());
            const bool touchesOwned = std::any_of(changed.begin(), changed.end(), [&](const EventRef& e) {
                return std::any_of(e->priceChanges.begin(), e->priceChanges.end(),
                                   [&](const auto& c) { return c->card->id == bought->card->id; });
            });
            if (!touchesOwned) return;
            // The report, as the summary starts it: the bought copy's change computed from the events.
            const bool firstTonight = std::any_of(changed.begin(), changed.end(), [&](const EventRef& e) {
                return Describe(*e) == saved.ongoing.front();
            });
            if (firstTonight) ++reports;
            News()->StartRoutine(News()->RenderChangedCards());
            StepUntil([&] { return !News()->RenderingChangedCards(); }, 60.0f);
            const auto tile = std::find_if(News()->spawnedCards.begin(), News()->spawnedCards.end(),
                                           [&](const auto& c) { return c->card == bought; });
            ASSERT_NE(tile, News()->spawnedCards.end());
            Decimal expected, fromFirst;
            for (const auto& e : changed)
                for (const auto& c : e->priceChanges)
                    if (c->card->id == bought->card->id) {
                        const Decimal change = News()->ReportedPriceChange(*e, *c, *bought, day);
                        expected = expected + change;
                        if (Describe(*e) == saved.ongoing.front()) fromFirst = fromFirst + change;
                    }
            EXPECT_EQ((*tile)->newPrice - (*tile)->oldPrice, expected);
            if (firstTonight) EXPECT_GT(fromFirst, Decimal(0)) << "the first morning's news raises the colour it names";
            EXPECT_TRUE(CardPriceManager::GetTodaysChangedEvents().empty());
        });
        ASSERT_EQ(Turns()->currentTurn, day + 1);
    }
    EXPECT_EQ(reports, 1) << "the first morning's news reaches the bought card on its own night, once";
    EXPECT_TRUE(std::any_of(News()->pastEvents.begin(), News()->pastEvents.end(),
                            [&](const EventRef& e) { return Describe(*e) == saved.ongoing.front(); }))
        << "the first morning's event has been applied";
}
