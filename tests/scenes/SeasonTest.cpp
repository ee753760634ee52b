// The season in the real shop scene: the release schedule and the release night with its preview
// and exit door, rush hours, the evening tips, the rescue call, scripted events, the wall calendar
// and the booking of store events.
#include <gtest/gtest.h>

#include "ConversationDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ShopPlayer.h"
#include "DrawnShopScene.h"
#include "ShopSceneFixture.h"
#include "support/OffscreenWindow.h"
#include "engine/render/Screen.h"
#include "engine/input/KeyCode.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/GameTurnManager.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/Text.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/MailManager.h"
#include "game/cards/PartyExitDoorCollider.h"
#include "game/cards/SetPreviewManager.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/room/PartyDialogueCollider.h"
#include "game/room/RoomStateManager.h"
#include "game/events/BoosterDraftManager.h"
#include "game/events/SetNameSelector.h"
#include "game/events/TournamentManager.h"
#include "game/events/CalendarDayCollider.h"
#include "game/events/CalendarDayHandler.h"
#include "game/events/CalendarManager.h"
#include "game/flow/DayEventManager.h"
#include "game/events/FailStateManager.h"
#include "game/flow/GameTipsManager.h"
#include "game/shop/RushHourManager.h"
#include "game/flow/ScriptedEventManager.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/room/CardImageHandler.h"
#include "game/shop/ClearanceSaleManager.h"
#include "game/shop/ReputationManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/UIStateManager.h"

using State = UIStateManager::UIStateType;
using ET = DayEventManager::DayEventType;
using Icon = Types::CalendarDayEventType;

namespace {

// Starts each test in the real shop scene, in the room state and with the tutorial's time pause
// lifted. The helpers below move the season on without playing the days and translate between game
// turns and calendar tiles, so the tests can state their expectations in game turns.
struct SeasonFixture : ShopSceneFixture {
    void SetUp() override {
        ShopSceneFixture::SetUp();
        LoadShop(0, false);
        Get<UIStateManager>()->SwitchState(State::RoomState);
        Get<GameTurnManager>()->TogglePauseTimeForTutorial(false);
    }
    GameTurnManager* Turns() { return Get<GameTurnManager>(); }
    // The night's start of the next day and its plan, without playing the day.
    void SkipTo(std::int32_t day) {
        // StartNewTurn has to raise currentTurn, as nothing else in the loop does. Each skipped
        // day also gets its event plan, so the schedule read by Planned belongs to the day
        // reached. A day that is already current or past leaves everything as it is.
        while (Turns()->currentTurn < day) {
            Turns()->StartNewTurn(false);
            Get<DayEventManager>()->CreateEventsForDay(Turns()->currentTurn);
        }
    }
    // Counts the entries of one type in the day's schedule, whatever their time. Tests compare the
    // count before and after an action, because the day's ordinary plan may already hold entries
    // of that type.
    std::size_t Planned(ET type) {
        const auto& s = Get<DayEventManager>()->dayEventSchedule;
        return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [type](const auto& e) { return e.type == type; }));
    }
    CalendarManager* OpenCalendar() {
        Get<UIStateManager>()->SwitchState(State::CalendarState);
        // One frame runs after the state switch before the manager is handed out, so callers read
        // the tiles as the opened screen has them.
        game.Step();
        return Get<CalendarManager>();
    }
    static std::vector<Icon> IconsOf(const CalendarDayHandler& tile) {
        std::vector<Icon> icons;
        for (const auto& e : tile.calendarDay->dayEvents) icons.push_back(e->type);
        return icons;
    }
    // The tile of a game turn in the month shown.
    CalendarDayHandler* TileOf(std::int32_t turn) {
        auto* calendar = Get<CalendarManager>();
        const auto tiles = calendar->Tiles();
        // Game turns and calendar turns differ by calendarTurnOffset, and a month has 28 tiles.
        // With an offset of 2, turn 10 in month 1 gives 10 + 2 - 1 = 11, the twelfth tile. Turn 27
        // gives 28 in month 1, which is off the grid, and 27 + 2 - 29 = 0 in month 2, its first
        // tile.
        const std::int32_t k = turn + calendar->calendarTurnOffset - ((calendar->currentlyRenderedMonthNumber - 1) * 28 + 1);
        // A turn outside the month shown yields null. The callers dereference the result directly,
        // so they must ask for a turn of the month that is open.
        return k >= 0 && k < static_cast<std::int32_t>(tiles.size()) ? tiles[static_cast<std::size_t>(k)] : nullptr;
    }
    // Sets the unlock flags directly instead of playing up to them, and raises the reputation to
    // 100. Tests that book events call this before opening the calendar, so the screen is built
    // with everything unlocked.
    void Unlock() {
        Get<TournamentManager>()->tournamentsUnlocked = true;
        Get<BoosterDraftManager>()->boosterDraftUnlocked = true;
        Get<ClearanceSaleManager>()->clearanceSaleUnlocked = true;
        Get<SetReleaseManagers>()->setReleasesUnlocked = true;
        Get<CalendarManager>()->SetCalendarUnlocked(true);
        Get<ReputationManager>()->SetReputation(100);
    }
};

}  // namespace

TEST_F(SeasonFixture, ReleaseDaysComeOnDayTenThenEveryFourteenDays) {
    auto* releases = Get<SetReleaseManagers>();
    // Releases fall on 10, 24, 38 and so on. The release day itself still counts as the next one:
    // day 10 answers 10 and day 11 answers 24. In each row the previous release is the next one
    // less 14, which is why the days up to 10 answer 10 - 14 = -4, a day before the game starts.
    const struct { std::int32_t today, next, previous; } cases[] = {{1, 10, -4}, {5, 10, -4}, {10, 10, -4}, {11, 24, 10}, {24, 24, 10}, {25, 38, 24}};
    for (const auto& c : cases) {
        Turns()->currentTurn = c.today;
        EXPECT_EQ(releases->GetNextSetReleaseDay(), c.next) << "day " << c.today;
        EXPECT_EQ(releases->GetPreviousSetReleaseDay(), c.previous) << "day " << c.today;
    }
    // An id of no set in the order is passed over.
    const auto first = releases->GetNextSetToRelease();
    ASSERT_TRUE(first);
    // The unknown id goes to the very front, where the search meets it first; the answer must
    // still be the set found before the insertion.
    releases->setOrder.insert(releases->setOrder.begin(), 999);
    EXPECT_EQ(releases->GetNextSetToRelease()->id, first->id);
}

// The sun sign takes three bytes in UTF-8, so cutting after one byte would split it; symbol and
// rest have to part at the code point. A plain letter counts as a symbol too, so "Ab" gives "A",
// and an empty name comes back empty.
TEST_F(SeasonFixture, ASetSymbolIsItsNameFirstCodePoint) {
    EXPECT_EQ(Types::Set::SymbolOf("☀Dawnfield"), "☀");
    EXPECT_EQ(Types::Set::WithoutSymbol("☀Dawnfield"), "Dawnfield");
    EXPECT_EQ(Types::Set::SymbolOf("Ab"), "A");
    EXPECT_EQ(Types::Set::WithoutSymbol(""), "");
}

TEST_F(SeasonFixture, TheFirstReleaseNightIsStagedPreviewedAndEndedThroughItsDoor) {
    auto* releases = Get<SetReleaseManagers>();
    SkipTo(10);
    // The set is fetched before the night and kept, because the question asked again after the
    // release would be about a later set. The same object is then seen to turn from unreleased to
    // released.
    const auto set = releases->GetNextSetToRelease();
    ASSERT_TRUE(set);
    ASSERT_FALSE(set->released);
    // The evening: the summary runs its steps, the Next button starts the night.
    Get<UIStateManager>()->SwitchState(State::ShopExteriorState);
    auto* summary = Get<TurnSummaryManager>();
    // The summary shows its Next button only after its steps have run, so frames are stepped until
    // it appears. The assertion that follows tells a button that came from a wait that ran out.
    ShopPlayer{game}.StepUntil([&] { return summary->nextButton->activeSelf(); }, 30.0f);
    ASSERT_TRUE(summary->nextButton->activeSelf());
    // The condition acts as well as asks: on each call it presses Next if the button is showing,
    // then reports whether the preview has opened. That way the summary may need more than one
    // press without the test knowing how many.
    ShopPlayer{game}.StepUntil([&] {
        if (summary->nextButton->activeSelf()) summary->nextButton->GetComponent<MwButtons::GenericUIButton>()->Select();
        return Get<UIStateManager>()->GetCurrentState() == State::SetPreviewState;
    }, 40.0f);
    EXPECT_TRUE(releases->setReleaseOcurring) << "the party is staged";
    ASSERT_EQ(Get<UIStateManager>()->GetCurrentState(), State::SetPreviewState);
    EXPECT_TRUE(set->released);
    auto* preview = Get<SetReleaseManagers>()->setPreviewManager.Get();
    EXPECT_EQ(preview->setSymbol->text(), Types::Set::SymbolOf(set->name));
    EXPECT_NE(preview->setName->text().find(Types::Set::WithoutSymbol(set->LocalisedName())), std::string::npos);
    EXPECT_EQ(preview->cardsToAnimate.size(), set->cards.size());
    // Strongest first.
    EXPECT_GE(CardLibraryManager::GetCardById(set->cards.front())->power, 0);
    // Neighbours are compared pairwise, which is enough to prove the whole row sorted. Equal
    // powers may stand side by side: 5, 5, 3 passes and 3, 5 does not. The loop starts at 1
    // because each step looks back at the card before.
    for (std::size_t i = 1; i < preview->cardsToAnimate.size(); ++i) {
        const auto* a = preview->cardsToAnimate[i - 1]->GetComponent<CardImageHandler>();
        const auto* b = preview->cardsToAnimate[i]->GetComponent<CardImageHandler>();
        EXPECT_GE(a->card->power, b->card->power);
    }
    // Four seconds are enough for the title and for the cards after it. Each card's time must then
    // stand exactly at maxAnimationTime, which shows that the timers stop at the maximum instead
    // of running on.
    game.StepSeconds(4.0f);
    EXPECT_TRUE(preview->titleAnimationFinished);
    for (float t : preview->cardAnimationTimes) EXPECT_FLOAT_EQ(t, preview->maxAnimationTime);
    EXPECT_EQ(releases->currentSetReleaseMessages.size(), 4u);

    // Back in the room the party's groups stand with their conversations; once each has begun
    // the exit door shows, and it ends the night into the next day.
    Get<UIStateManager>()->SwitchState(State::RoomState);
    engine::GameObject* door = releases->setReleaseExitDoor.Get();
    auto* staging = Get<RoomStateManager>();
    EXPECT_EQ(staging->GetCurrentRoomState(), RoomStateManager::RoomState::SetRelease);
    // The count of two conversations is what the door waits for, so it is pinned down before the
    // loop that plays them.
    ASSERT_EQ(releases->dialoguesForParty, 2);
    EXPECT_FALSE(door->activeSelf()) << "not before the conversations";
    auto* runner = Get<DialogueRunner>();
    // Each staged conversation is taken and played to its end before the next is picked, since
    // they share one dialogue runner. Areas without a dialogue are passed over. Picking the marker
    // hides it at once, and the end of the conversation has to give the room state back, or the
    // next marker could not be picked from the room.
    for (auto& area : staging->partySpawnAreas)
        if (area.dialogue) {
            ASSERT_TRUE(area.dialogueCollider->activeSelf());
            area.dialogueCollider->GetComponent<PartyDialogueCollider>()->HandleSelection();
            EXPECT_FALSE(area.dialogueCollider->activeSelf()) << "a taken conversation's marker goes";
            EXPECT_TRUE(runner->isDialogueRunning());
            castscene::FinishConversation(game, *runner, *runner->GetComponent<DialogueUI>());
            EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), State::RoomState);
        }
    ASSERT_TRUE(door->activeSelf());
    // Leaving clears the party flag straight away, but the change to the next day takes further
    // frames. The wait therefore asks for both signs, turn 11 and a hidden door, before they are
    // checked one by one.
    door->GetComponent<PartyExitDoorCollider>()->HandleSelection();
    EXPECT_FALSE(releases->setReleaseOcurring);
    ShopPlayer{game}.StepUntil([&] { return Turns()->currentTurn == 11 && !door->activeSelf(); }, 30.0f);
    EXPECT_EQ(Turns()->currentTurn, 11);
    EXPECT_FALSE(door->activeSelf());
    EXPECT_EQ(releases->GetNextSetReleaseDay(), 24);
}

TEST_F(SeasonFixture, ARushHourBringsItsBuyersAndRunsFifteenSecondsOfEffects) {
    auto* rush = Get<RushHourManager>();
    EXPECT_EQ(rush->nextDayForRushHour, 6);
    EXPECT_EQ(Planned(ET::PotentialRushHour), 1u);
    // Moving the planned day to today makes the check below start the rush now, without skipping
    // ahead to day 6.
    rush->nextDayForRushHour = Turns()->currentTurn;
    const auto before = Planned(ET::CustomerEntering);
    rush->CheckIfRushHourStarting();
    // The day's plan already holds buyers, so only the difference counts. Both values are
    // unsigned: if the check removed entries, the difference would wrap to a huge number and fail
    // the upper bound below.
    const auto extra = Planned(ET::CustomerEntering) - before;
    EXPECT_GT(extra, 0u);
    EXPECT_LE(extra, static_cast<std::size_t>(rush->nRushHourCustomers));
    EXPECT_TRUE(rush->rushHourEffectsActive);
    // Written this way the bound allows today itself as well as later days. The shortest gap for a
    // bracket is n / 2, which is 0 when n is 1.
    EXPECT_GT(rush->nextDayForRushHour, Turns()->currentTurn - 1);
    // A time-pausing screen holds the effect time.
    Get<UIStateManager>()->SwitchState(State::CalendarState);
    // Sixteen seconds would outlast the fifteen of the effect if they counted. The rush is still
    // on afterwards, and it takes another 15.5 seconds in the room to end it.
    game.StepSeconds(16.0f);
    EXPECT_TRUE(rush->rushHourOccurring);
    Get<UIStateManager>()->SwitchState(State::RoomState);
    game.StepSeconds(15.5f);
    EXPECT_FALSE(rush->rushHourOccurring);
    EXPECT_FALSE(rush->rushHourEffectsActive);
}

TEST_F(SeasonFixture, EachBracketsChanceSetsTheNextRushHourWindow) {
    auto* rush = Get<RushHourManager>();
    auto* reputation = Get<ReputationManager>();
    for (const auto& bracket : reputation->reputationBrackets) {
        // Setting the reputation to the lower edge of each bracket selects that bracket, so every
        // one is exercised with its own chance.
        reputation->reputation = static_cast<std::int32_t>(bracket.minRep);
        // The cast drops the fraction of 1 / chance, and the gap to the next rush may then run
        // from n / 2 to n, both included. A chance of 0.25 gives n = 4 and a gap of 2 to 4 days;
        // with an odd n such as 5 the integer division makes the lower end 2.
        const auto n = static_cast<std::int32_t>(1.0f / bracket.rushHourChance);
        // The day is drawn anew each time, and one draw could fall inside the window by luck, so
        // forty are taken per bracket.
        for (int i = 0; i < 40; ++i) {
            rush->DetermineNextRushHourDay();
            const std::int32_t gap = rush->nextDayForRushHour - Turns()->currentTurn;
            EXPECT_GE(gap, n / 2) << bracket.bracketName;
            EXPECT_LE(gap, n) << bracket.bracketName;
        }
    }
    // A chance of 0 would put a zero under the division above, and 1.5 would give n = 0, so both
    // are refused with an exception. A chance within range is handed back unchanged.
    EXPECT_THROW(RushHourManager::CheckedBracketChance(0.0f, "Empty"), std::invalid_argument);
    EXPECT_THROW(RushHourManager::CheckedBracketChance(1.5f, "Too much"), std::invalid_argument);
    EXPECT_FLOAT_EQ(RushHourManager::CheckedBracketChance(0.2f, "Fine"), 0.2f);
}

TEST_F(SeasonFixture, TipsRunInOrderThenAtRandomAndSkipMouseTipsForAController) {
    auto* tips = Get<GameTipsManager>();
    const auto all = tips->tips.size();
    // There must be more tips than mouse-only ones, otherwise the controller part further down
    // would have an empty list to look at.
    ASSERT_GT(all, tips->mouseAndKeyboardOnlyIndices.size());
    std::vector<std::string> seen;
    // The first full round has to follow the list exactly. Only when it is used up do the draws
    // turn random, so the next round is collected separately.
    for (std::size_t i = 0; i < all; ++i) seen.push_back(tips->GetNextLocalisedTip());
    EXPECT_EQ(seen, tips->localisedTips);
    std::vector<std::string> drawn;
    for (std::size_t i = 0; i < all; ++i) drawn.push_back(tips->GetNextLocalisedTip());
    // Sorting both rounds removes the order and keeps the repeats. A round that showed one tip
    // twice and left another out would still differ from the first.
    std::sort(drawn.begin(), drawn.end());
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(drawn, seen) << "a random round shows every tip once";

    // The flag is set directly, so Initialize has to run again to rebuild the localised list; the
    // list from before still contains the mouse tips.
    Get<ControllerManager>()->controllerActive = true;
    tips->Initialize();
    EXPECT_EQ(tips->localisedTips.size(), all - tips->mouseAndKeyboardOnlyIndices.size());
    // The indices point into the full list of tips, not into the shortened localised one, so each
    // tip is localised here and searched for by its text.
    for (const std::int32_t i : tips->mouseAndKeyboardOnlyIndices)
        EXPECT_EQ(std::count(tips->localisedTips.begin(), tips->localisedTips.end(),
                             LocalisationUtility::GetLocalisation(tips->tips[static_cast<std::size_t>(i)])),
                  0);
    // No tip that applies: the evening shows none.
    tips->tips.clear();
    tips->Initialize();
    EXPECT_EQ(tips->GetNextLocalisedTip(), "");
}

TEST_F(SeasonFixture, AShopSpentToZeroGetsTheRescueCallAndItsCarePackage) {
    auto* inventory = Get<InventoryManager>();
    for (const auto& copy : inventory->GetPlayerCards()) inventory->RemoveCardFromInventory(copy, false);
    // Taking off the whole balance leaves exactly zero. Together with the removed cards and the
    // emptied mail, this brings about the fail state asserted below.
    inventory->SubtractBalance(inventory->balance, true, false, false);
    Get<MailManager>()->recievedMail.clear();
    auto* failState = Get<FailStateManager>();
    ASSERT_TRUE(failState->IsInFailState());
    EXPECT_EQ(failState->GetFailStateEvent(), failState->failStateScripts[0]);
    // The rescue call is part of a day's plan, so the next day has to be started before the
    // schedule can contain it.
    SkipTo(Turns()->currentTurn + 1);
    EXPECT_GE(Planned(ET::PhoneCall), 1u) << "the rescue call rings today";
    // The call's care-package end event, as the phone hands it on when the call ends.
    EXPECT_EQ(failState->GetFailStateEvent()->dialogueEvent->dialogueEndSpecialEvent,
              CastRecords::DialogueEndSpecialEvent::RecieveFailStateCarePackage);
    // The end event is run by hand instead of playing the call. It lifts the balance from 0 to 10,
    // and that ends the fail state.
    failState->RecieveFailStateCarePackage();
    EXPECT_EQ(inventory->balance, engine::Decimal(10));
    EXPECT_FALSE(failState->IsInFailState());
    // Which script applies depends on the turn: the first one answered at the start of the game,
    // the second one answers on day 10. The turn is set directly because only the lookup is of
    // interest.
    Turns()->currentTurn = 10;
    EXPECT_EQ(failState->GetFailStateEvent(), failState->failStateScripts[1]);
}

TEST_F(SeasonFixture, ScriptedEventsStartInTimeOrderAndPastTheListIsAnError) {
    auto* events = Get<ScriptedEventManager>();
    int fired = 0;
    // Builds an event for day 3 with a single step that fires after the given delay and counts
    // into fired. The time places the event within the day, while the step's delay runs from the
    // moment the event is started.
    auto at = [&](float time, float step) {
        auto e = std::make_shared<ScriptedEventManager::ScriptedEvent>();
        e->day = 3;
        e->time = time;
        ScriptedEventManager::ScriptedEventStep s;
        s.timeToTrigger = step;
        s.eventsToTrigger.push_back({{[&fired] { ++fired; }}});
        e->eventSteps.push_back(s);
        return e;
    };
    // The later event is listed first on purpose, so that the order seen below can only come from
    // sorting by time.
    events->scriptedEvents = {at(14.0f, 0.0f), at(11.0f, 2.0f)};
    const auto today = events->PopulateEventsForDay(3);
    ASSERT_EQ(today.size(), 2u);
    EXPECT_FLOAT_EQ(today[0]->time, 11.0f);
    // Starts the 11.0 event, whose step waits 2 seconds. After 1 second nothing has fired; after
    // 2.2 seconds in all it has fired once, and the finished event has left currentEvents.
    events->StartNextEvent();
    game.StepSeconds(1.0f);
    EXPECT_EQ(fired, 0);
    game.StepSeconds(1.2f);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(events->currentEvents.empty());
    // This call uses up the second and last event of the day, so the one after it has nothing left
    // to start and must throw.
    events->StartNextEvent();
    EXPECT_THROW(events->StartNextEvent(), std::out_of_range);
}

TEST_F(SeasonFixture, ACrowdedDayWrapsItsIconsRoundTheSpotsAndTilts) {
    auto* calendar = OpenCalendar();
    auto day = std::make_shared<Types::CalendarDay>();
    day->dayNumber = 5;
    // Nine events take the type values 0 to 8, one of each, which is more than the tile has spots.
    // Since the numbers are cast to the enum, the check on the release icon below depends on the
    // order of its values.
    for (int i = 0; i < 9; ++i) {
        auto e = std::make_shared<Types::CalendarDayEvent>();
        e->type = static_cast<Icon>(i % 10);
        day->dayEvents.push_back(e);
    }
    // Tiles count from zero, so index 4 is the tile of day 5.
    CalendarDayHandler* tile = calendar->Tiles().at(4);
    tile->SetCalendarDay(day, false, false, calendar->eventMapping, calendar->zRotations[5], calendar, 5, false, nullptr);
    int shown = 0;
    // Nine icons on four spots have to share them: the count of active spots stays at four and no
    // icon is lost to an index past the end.
    for (const auto& spot : tile->iconSpotsParent->children()) shown += spot->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 4);
    EXPECT_TRUE(tile->IsSetReleaseNight()) << "the third icon is the release";
}

TEST_F(SeasonFixture, TheMonthShowsTodayPastDaysMailAndTheRelease) {
    Unlock();
    auto parcel = std::make_shared<Types::MailItem>();
    // Counted from day 1, two turns make game turn 3, which is calendar turn 5 and therefore tile
    // index 4, where the mail icon is looked for below.
    parcel->turnsToArrive = 2;
    Get<MailManager>()->incomingMail.push_back(parcel);
    auto* calendar = OpenCalendar();
    ASSERT_EQ(calendar->Tiles().size(), 28u);
    const auto tiles = calendar->Tiles();
    EXPECT_TRUE(tiles[2]->circle->activeSelf()) << "day 1 is calendar turn 3";
    // Calendar turns 1 and 2 lie before the first game day, so they are crossed out like past
    // days. Today has the circle and no cross yet.
    EXPECT_TRUE(tiles[0]->cross->activeSelf());
    EXPECT_TRUE(tiles[1]->cross->activeSelf());
    EXPECT_FALSE(tiles[2]->cross->activeSelf());
    const auto mailIcons = IconsOf(*tiles[4]);
    EXPECT_NE(std::find(mailIcons.begin(), mailIcons.end(), Icon::Mail), mailIcons.end());
    EXPECT_TRUE(TileOf(10)->IsSetReleaseNight());
    EXPECT_EQ(Get<MailManager>()->incomingMail.size(), 1u) << "the calendar only reads the post";
}

TEST_F(SeasonFixture, BookingRulesPerEventKind) {
    Unlock();
    auto* calendar = OpenCalendar();
    // Tournament: the first three turns with weekday index 1, 2 or 3, from today on.
    EXPECT_EQ(calendar->GetListOfDaysForEventType(CalendarManager::DayEventType::Tournament),
              (std::vector<std::int32_t>{1, 2, 7}));
    // Clearance: two to six days ahead, less a booked draft's day.
    Get<BoosterDraftManager>()->upcomingBoosterDraftTurn = 5;
    // Today is day 1, so the window runs from 3 to 7, and the draft on 5 drops out of the middle.
    EXPECT_EQ(calendar->GetListOfDaysForEventType(CalendarManager::DayEventType::ClearanceSale),
              (std::vector<std::int32_t>{3, 4, 6, 7}));
    // The lowest possible integer stands for no draft booked. Putting it back returns day 5 to the
    // clearance window, which is why five tiles are lit further down and not four.
    Get<BoosterDraftManager>()->upcomingBoosterDraftTurn = std::numeric_limits<std::int32_t>::min();
    // Draft: the two days after the previous release (no discount before day 3 after it).
    EXPECT_EQ(calendar->GetListOfDaysForEventType(CalendarManager::DayEventType::BoosterDraft),
              (std::vector<std::int32_t>{11, 12}));
    // A clearance click books the game turn.
    calendar->StartClearanceDaySelection();
    ASSERT_EQ(calendar->currentlyHighlightedDays.size(), 5u);
    // The first lit tile is calendar turn 5, but what gets stored is game turn 3, so the click has
    // to take the offset off again.
    calendar->currentlyHighlightedDays.front()->dayCollider->Select();
    EXPECT_EQ(Get<ClearanceSaleManager>()->upcomingClearanceSaleTurn, 3);
}

TEST_F(SeasonFixture, ADayWithTurnModTwentyEightOfTwentySevenIsBookable) {
    Unlock();
    SkipTo(23);
    auto* calendar = OpenCalendar();
    // The type must be chosen first, because turning the month works out the selectable days again
    // from the current type.
    calendar->SetCurrentlySelectedDayEventType(CalendarManager::DayEventType::ClearanceSale);
    // Today is turn 23, so month 1 is open, and turn 27 is calendar turn 29. No tile of this month
    // stands for it, and nothing may be lit.
    calendar->ToggleEventCreation(true, {27}, true);
    EXPECT_TRUE(calendar->currentlyHighlightedDays.empty()) << "turn 27 is drawn in the next month";
    calendar->NextMonth();
    // The month change redoes the selection with the clearance window (turns 25 to 29).
    const auto& lit = calendar->currentlyHighlightedDays;
    // The lit tile is compared by identity with the first tile. The window lights other days as
    // well, so it is enough that one of them is the tile sought.
    EXPECT_TRUE(std::any_of(lit.begin(), lit.end(), [&](const auto& t) { return t.Get() == calendar->Tiles().front(); }))
        << "turn 27 on the first tile of the month";
}

TEST_F(SeasonFixture, TheFeesAreCheckedBeforeTheyAreTaken) {
    Unlock();
    auto* inventory = Get<InventoryManager>();
    auto* calendar = OpenCalendar();
    // A tournament one cent short books nothing.
    calendar->StartTournamentDaySelection();
    ASSERT_FALSE(calendar->currentlyHighlightedDays.empty());
    calendar->currentlyHighlightedDays.front()->dayCollider->Select();
    std::vector<MwButtons::SetNameSelector*> buttons;
    for (auto& [set, button] : calendar->setButtonsForTournament) buttons.push_back(button.Get());
    ASSERT_GE(buttons.size(), 1u);
    for (auto* b : buttons) b->Select();
    // 999 with two decimal places is 9.99, just under the fee of 10. The refused booking must
    // leave both the tournament and the balance as they were.
    inventory->SetBalance(engine::Decimal::FromScaled(999, 2));
    calendar->TryCreateNewEvent();
    EXPECT_FALSE(Get<TournamentManager>()->upcomingTournament);
    EXPECT_EQ(inventory->balance, engine::Decimal::FromScaled(999, 2));

    // The draft's balance is checked again at the confirm.
    auto* drafts = Get<BoosterDraftManager>();
    SkipTo(14);
    inventory->SetBalance(engine::Decimal(100));
    // The turns were skipped while the calendar was open, so the month is drawn again before a day
    // is picked.
    calendar->ToggleFullCalendar(true);
    calendar->StartBoosterDraftDaySelection();
    ASSERT_FALSE(calendar->currentlyHighlightedDays.empty());
    calendar->currentlyHighlightedDays.front()->dayCollider->Select();
    // The money drops between the choice of the day and the confirmation. With 20 left the draft
    // cannot be paid, so nothing is booked and nothing is taken.
    inventory->SetBalance(engine::Decimal(20));
    calendar->TryCreateNewEvent();
    EXPECT_EQ(drafts->upcomingBoosterDraftTurn, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(inventory->balance, engine::Decimal(20));
    inventory->SetBalance(engine::Decimal(100));
    // The day chosen before the refusal is still selected, so confirming again with 100 goes
    // through without a new pick. The price is 40 with the discount and 50 without, which leaves
    // 60 or 50.
    calendar->TryCreateNewEvent();
    EXPECT_EQ(inventory->balance, drafts->CanGetBoosterDraftDiscount() ? engine::Decimal(60) : engine::Decimal(50));
}

TEST_F(SeasonFixture, ATournamentBookedInTheCalendarAppearsOnItsDay) {
    Unlock();
    auto* inventory = Get<InventoryManager>();
    inventory->SetBalance(engine::Decimal(40));
    SkipTo(11);  // two sets are out after the first release night
    CardLibraryManager::ReleaseSet(Get<SetReleaseManagers>()->GetNextSetToRelease()->id);
    auto* calendar = OpenCalendar();
    calendar->StartTournamentDaySelection();
    ASSERT_FALSE(calendar->currentlyHighlightedDays.empty());
    CalendarDayHandler* picked = calendar->currentlyHighlightedDays.front().Get();
    // A tile carries its calendar turn, while the tournament stores the game turn. With an offset
    // of 2, a tile numbered 16 is game turn 14.
    const std::int32_t turn = picked->dayCollider->dayNumber - calendar->calendarTurnOffset;
    picked->dayCollider->Select();
    std::vector<MwButtons::SetNameSelector*> buttons;
    for (auto& [set, button] : calendar->setButtonsForTournament) buttons.push_back(button.Get());
    ASSERT_GE(buttons.size(), 2u);
    buttons[0]->Select();
    buttons[1]->Select();
    // The refusal of a third set can be tried only when more than two sets are out. The two chosen
    // first stay selected either way, and the booking goes on with them.
    if (buttons.size() > 2) {
        buttons[2]->Select();
        EXPECT_FALSE(buttons[2]->selected) << "a third set is refused";
    }
    calendar->TryCreateNewEvent();
    ASSERT_TRUE(Get<TournamentManager>()->upcomingTournament);
    EXPECT_EQ(Get<TournamentManager>()->upcomingTournament->turnNumber, turn);
    EXPECT_EQ(inventory->balance, engine::Decimal(30));
    const auto icons = IconsOf(*TileOf(turn));
    EXPECT_NE(std::find(icons.begin(), icons.end(), Icon::Tournament), icons.end());
    EXPECT_TRUE(Get<TournamentManager>()->UpcomingTournamentBooked());
}

namespace {

using SeasonScreensFixture = DrawnShopScene<SeasonFixture>;

}  // namespace

TEST_F(SeasonScreensFixture, TheCalendarMonthTheBookingDialogAndTheSetPreview) {
    Unlock();
    Get<InventoryManager>()->SetBalance(engine::Decimal(60));
    auto parcel = std::make_shared<Types::MailItem>();
    parcel->turnsToArrive = 3;
    Get<MailManager>()->incomingMail.push_back(parcel);
    // The tournament is placed on turn 7 directly, so the month picture has a booking to draw
    // without going through the dialog.
    Get<TournamentManager>()->upcomingTournament = std::make_shared<Types::Tournament>();
    Get<TournamentManager>()->upcomingTournament->turnNumber = 7;
    SkipTo(4);
    Shoot("room_wall_calendar.png");
    auto* calendar = OpenCalendar();
    game.StepSeconds(1.0f);
    Shoot("calendar_month.png");

    // A booked tournament would block a new one, so it is taken away and the month drawn again
    // before the day selection is pictured.
    Get<TournamentManager>()->upcomingTournament.reset();
    calendar->ToggleFullCalendar(true);
    calendar->StartTournamentDaySelection();
    game.StepSeconds(0.5f);
    Shoot("calendar_day_selection.png");
    ASSERT_FALSE(calendar->currentlyHighlightedDays.empty());
    calendar->currentlyHighlightedDays.front()->dayCollider->Select();
    // Leaving after the first pass selects a single set, so the picture shows the dialog with its
    // choice half made. An empty map is simply passed over.
    for (auto& [set, button] : calendar->setButtonsForTournament) {
        button->Select();
        break;
    }
    game.StepSeconds(0.5f);
    Shoot("calendar_booking.png");

    Get<UIStateManager>()->SwitchState(State::SetPreviewState);
    // Ending the title by hand skips the wait for it, so the three seconds that follow belong to
    // the cards.
    Get<SetReleaseManagers>()->setPreviewManager.Get()->TitleAnimationFinished();
    game.StepSeconds(3.0f);
    Shoot("set_preview.png");
}

namespace {

// The calendar played through the real loop: the pointer clicks where the player sees each
// element, and the controller steers the cursor there with the stick.
struct CalendarJourney : SeasonFixture, ::testing::WithParamInterface<ShopPlayer::Device> {
    // The player is built from the fixture's game, which exists by then because base classes are
    // constructed before members. The device comes from the test parameter, so each journey runs
    // once per pointer kind.
    ShopPlayer player{game, GetParam()};

    void TapOn(const engine::GameObject& element) { player.TapOnUi(element); }
    // A missing label counts as not shown, and so does one whose parent is hidden, because the
    // state of the whole hierarchy is asked.
    static bool Shown(const engine::Ref<engine::Text>& label) {
        return label && label->gameObject()->activeInHierarchy();
    }
    // An empty answer means that no notice is visible, even if the label still holds the text of
    // an earlier one.
    static std::string Notice(const CalendarManager& calendar) {
        return Shown(calendar.notificationText) ? calendar.notificationText->text() : std::string();
    }
    // The game turns whose tiles the player may pick now.
    std::vector<std::int32_t> Selectable(const CalendarManager& calendar) {
        std::vector<std::int32_t> turns;
        // A day can be picked when its collider is active, so this reads what the player is
        // offered instead of the manager's list. The turns come out in tile order and cover only
        // the month shown.
        for (const CalendarDayHandler* tile : calendar.Tiles())
            if (tile->dayCollider->gameObject()->activeInHierarchy())
                turns.push_back(tile->dayCollider->dayNumber - calendar.calendarTurnOffset);
        return turns;
    }
    // The stick pushed towards the element's centre, harder the further the cursor is, until
    // the cursor stands on the element's middle; then let go.
    bool SteerTo(MwButtons::GenericUIButton& target) {
        const engine::GameObject* cursor = Get<CursorManager>()->cursorObject.Get();
        const engine::Rect r = target.GetComponent<engine::RectTransform>()->worldRect();
        auto& in = game.input();
        // The limit of 900 frames ends the attempt if the cursor never gets there; the caller then
        // learns of it from the focus returned at the end.
        for (int frame = 0; frame < 900; ++frame) {
            const engine::Vector3 at = cursor->transform()->position();
            const engine::Vector2 aim = ShopPlayer::CentreOfUi(*target.gameObject());
            const engine::Vector2 d(aim.x - at.x, aim.y - at.y);
            // Near enough means within a quarter of the width and height on either side of the
            // centre, so the cursor rests in the middle half of the element and the glide
            // afterwards does not carry it over the edge.
            if (std::fabs(d.x) < r.width * 0.25f && std::fabs(d.y) < r.height * 0.25f) break;
            const float length = d.Magnitude();
            // Dividing by the length turns d into a direction, so the stick's deflection is the
            // clamped value alone. At 300 units it is full, at 75 it is 0.5, and at 15 the
            // computed 0.1 is raised to 0.2 to keep the cursor moving. Below one unit the push is
            // zero, which also avoids dividing by zero.
            const float push = length < 1.0f ? 0.0f : std::clamp(length / 150.0f, 0.2f, 1.0f) / length;
            in.SetAxis(engine::ActionAxis::LeftStickHorizontal, d.x * push);
            in.SetAxis(engine::ActionAxis::LeftStickVertical, d.y * push);
            game.Step();
        }
        in.SetAxis(engine::ActionAxis::LeftStickHorizontal, 0.0f);
        in.SetAxis(engine::ActionAxis::LeftStickVertical, 0.0f);
        game.Step(12);  // the glide after the stick is let go
        // Success is judged by the element's own focus, not by the distance, because focus is what
        // the Select button will act on.
        return target.focussed;
    }
};

}  // namespace

// From the room to three booked store events: the wall calendar tapped in the room, a tournament
// with its two sets and a booster draft booked by pointer at the buttons the player sees, then a
// clearance night booked with the controller; each booking paid as priced and drawn on its day.
TEST_P(CalendarJourney, TheWallCalendarBooksATournamentADraftAndAClearanceNight) {
    using MwButtons::GenericUIButton;
    Unlock();
    auto* inventory = Get<InventoryManager>();
    auto* tournaments = Get<TournamentManager>();
    auto* drafts = Get<BoosterDraftManager>();
    auto* clearance = Get<ClearanceSaleManager>();
    auto* states = Get<UIStateManager>();
    SkipTo(11);  // the first release is past: its set and the next one are out
    CardLibraryManager::ReleaseSet(Get<SetReleaseManagers>()->GetNextSetToRelease()->id);
    inventory->SetBalance(engine::Decimal(100));
    game.StepSeconds(1.0f);

    // The calendar on the room's wall, in view, opens the month with today circled.
    auto* calendar = Get<CalendarManager>();
    // The wall calendar's place in the scene is projected to the screen and must lie strictly
    // inside it, or the tap would reach nothing a player could see.
    const engine::Vector2 onWall = player.ScreenOf(*calendar->calendarColliderObject);
    EXPECT_TRUE(onWall.x > 0 && onWall.x < static_cast<float>(engine::Screen::width()) && onWall.y > 0 &&
                onWall.y < static_cast<float>(engine::Screen::height()))
        << "the room camera shows the wall calendar at " << onWall.x << ", " << onWall.y;
    player.Tap(onWall);
    ASSERT_EQ(states->GetCurrentState(), State::CalendarState);
    game.StepSeconds(0.5f);
    ASSERT_EQ(calendar->Tiles().size(), 28u);
    EXPECT_TRUE(TileOf(11)->circle->activeSelf());
    EXPECT_EQ(calendar->tournamentPlanText->text(), "plan a \nTournament");
    EXPECT_EQ(Notice(*calendar), "");

    // Tournament: the button offers the next three tournament weekdays; a tile opens the dialog.
    TapOn(*calendar->createTournamentButton);
    EXPECT_EQ(Notice(*calendar), "Select day for Tournament");
    // From day 11 the tournament weekdays are 14, 15 and 16, one week after 7, 8 and 9.
    ASSERT_EQ(Selectable(*calendar), (std::vector<std::int32_t>{14, 15, 16}));
    TapOn(*TileOf(15)->dayCollider->gameObject());
    ASSERT_TRUE(calendar->tournamentDialogueParent->activeSelf());
    EXPECT_EQ(calendar->setSelectionDialogTitle->text(), "Select sets for tournament");
    EXPECT_EQ(calendar->tournamentFeeText->text(), "@10.00");
    EXPECT_EQ(calendar->nSetsSelectedText->text(), "0/2 Sets selected");
    std::vector<MwButtons::SetNameSelector*> sets;
    for (auto& [set, button] : calendar->setButtonsForTournament) sets.push_back(button.Get());
    ASSERT_EQ(sets.size(), CardLibraryManager::GetReleasedSets().size()) << "one button per released set";
    // Three sets are needed so that the refusal of a third can be tried after two are chosen.
    ASSERT_GE(sets.size(), 3u);
    // The player taps the sets' names. One set is not enough: the count lights up, nothing is paid.
    const auto tapSet = [&](std::size_t i) { TapOn(*sets[i]->setNameText->gameObject()); };
    tapSet(0);
    EXPECT_EQ(calendar->nSetsSelectedText->text(), "1/2 Sets selected");
    // The same button is pressed twice: first with one set, when it must only light up the count,
    // and later with two, when it books.
    GenericUIButton* confirm =
        calendar->tournamentDialogueParent->FindChild("Confirm")->GetComponent<GenericUIButton>();
    TapOn(*confirm->gameObject());
    EXPECT_TRUE(calendar->nSetsSelectedHighlight->activeSelf());
    EXPECT_FALSE(tournaments->upcomingTournament);
    tapSet(1);
    EXPECT_EQ(calendar->nSetsSelectedText->text(), "2/2 Sets selected");
    tapSet(2);
    EXPECT_EQ(calendar->nSetsSelectedText->text(), "2/2 Sets selected") << "a third set is refused";
    EXPECT_TRUE(sets[0]->highlightRing->activeSelf() && sets[1]->highlightRing->activeSelf());
    EXPECT_FALSE(sets[2]->highlightRing->activeSelf());
    TapOn(*confirm->gameObject());
    ASSERT_TRUE(tournaments->upcomingTournament);
    EXPECT_EQ(tournaments->upcomingTournament->turnNumber, 15);
    // The legal sets are compared in the order in which they were tapped, and the refused third
    // one must not appear among them.
    EXPECT_EQ(tournaments->upcomingTournament->legalSets, (std::vector{sets[0]->set, sets[1]->set}));
    EXPECT_EQ(inventory->balance, engine::Decimal(90));
    EXPECT_FALSE(calendar->tournamentDialogueParent->activeSelf());
    EXPECT_EQ(Notice(*calendar), "");
    EXPECT_EQ(IconsOf(*TileOf(15)), std::vector<Icon>{Icon::Tournament});
    EXPECT_TRUE(Shown(calendar->lockedTournamentMessage));

    // Booster draft: the two days after the last release; the dialog names the set and the price.
    TapOn(*calendar->boosterDraftButton);
    EXPECT_EQ(Notice(*calendar), "Select day for Booster Draft");
    // The last release was on day 10, so days 11 and 12 are offered, today included.
    ASSERT_EQ(Selectable(*calendar), (std::vector<std::int32_t>{11, 12}));
    TapOn(*TileOf(12)->dayCollider->gameObject());
    ASSERT_TRUE(calendar->boosterDraftDialogueParent->activeSelf());
    EXPECT_EQ(calendar->boosterDraftNonDiscountPrice->text(), "@50.00");
    EXPECT_FALSE(calendar->boosterDraftDialogueDiscount->activeSelf()) << "no discount the day after a release";
    const auto draftSet = drafts->GetBoosterDraftSet();
    EXPECT_EQ(calendar->boosterDraftSetName->text(), "Set: " + draftSet->LocalisedName());
    TapOn(*calendar->boosterDraftDialogueParent->FindChild("Confirm"));
    EXPECT_EQ(drafts->upcomingBoosterDraftTurn, 12);
    // The tournament left 90, and the draft at its full price of 50 brings that down to 40.
    EXPECT_EQ(inventory->balance, engine::Decimal(40));
    EXPECT_FALSE(calendar->boosterDraftDialogueParent->activeSelf());
    EXPECT_EQ(IconsOf(*TileOf(12)), std::vector<Icon>{Icon::BoosterDraft});
    EXPECT_EQ(calendar->lockedBoosterDraftMessage->text(), "Booster draft already booked in");
    EXPECT_TRUE(Shown(calendar->lockedBoosterDraftMessage));

    // The controller takes over: the stick steers the cursor to the clearance button and to a day
    // (the tournament's is not offered); Select books it, free of charge.
    game.input().ConnectController();
    ASSERT_TRUE(SteerTo(*calendar->clearanceSaleButton->GetComponent<GenericUIButton>()));
    player.ControllerPress(engine::ActionButton::SelectButton);
    EXPECT_EQ(Notice(*calendar), "Select day for Clearance Night");
    // Two to six days from day 11 make 13 to 17, less the tournament on 15. The draft on 12 lies
    // outside the window and takes nothing away.
    ASSERT_EQ(Selectable(*calendar), (std::vector<std::int32_t>{13, 14, 16, 17}));
    // The expected label is worked out from the manager for the same turn, so the test holds
    // whatever number of cards turn 16 sells.
    const std::string sold = "x" + std::to_string(clearance->GetNCardsSoldForTurn(16));
    EXPECT_EQ(TileOf(16)->dayCollider->claranceSaleCardCount->text(), sold);
    ASSERT_TRUE(SteerTo(*TileOf(16)->dayCollider));
    player.ControllerPress(engine::ActionButton::SelectButton);
    EXPECT_EQ(clearance->upcomingClearanceSaleTurn, 16);
    EXPECT_EQ(inventory->balance, engine::Decimal(40));
    EXPECT_EQ(IconsOf(*TileOf(16)), std::vector<Icon>{Icon::ClearanceSale});
    EXPECT_TRUE(Selectable(*calendar).empty());
    EXPECT_EQ(calendar->lockedClearanceSaleMessage->text(), "Clearance night already booked in");
    EXPECT_EQ(states->GetCurrentState(), State::CalendarState);
}

// Every way out of the calendar a player may try: with the mouse a click or a right click beside
// it, its close button and Escape; with a finger the close button (a tap beside it is no way out
// on a touch screen); with the controller its back button. Each brings the room back and its clock
// running again.
TEST_P(CalendarJourney, TheCalendarIsLeftByEachWayAPlayerTries) {
    Get<CalendarManager>()->SetCalendarUnlocked(true);
    game.StepSeconds(0.5f);
    auto* states = Get<UIStateManager>();
    auto* calendar = Get<CalendarManager>();
    auto* turns = Get<GameTurnManager>();
    // Each way out closes the calendar, so the next attempt has to open it again from the wall. A
    // failed assertion in here ends only this lambda, not the test.
    const auto open = [&] {
        player.Tap(player.ScreenOf(*calendar->calendarColliderObject));
        game.StepSeconds(0.5f);
        ASSERT_EQ(states->GetCurrentState(), State::CalendarState);
        EXPECT_TRUE(turns->GetPausedTime()) << "the clock stands still over the calendar";
    };
    // Leaving must do more than show the room: the turn clock and the game's own pause are both
    // asked, since a screen that closed but left either one paused would look right at first.
    const auto left = [&](const char* how) {
        game.StepSeconds(0.3f);
        EXPECT_EQ(states->GetCurrentState(), State::RoomState) << how;
        EXPECT_FALSE(turns->GetPausedTime()) << how;
        EXPECT_FALSE(GameStateManager::IsPaused()) << how;
    };
    // A point 20 pixels in from the right edge and 20 from the end of the vertical axis, clear of
    // the calendar itself.
    const engine::Vector2 beside{static_cast<float>(engine::Screen::width()) - 20.0f, 20.0f};
    const engine::GameObject* close = calendar->fullCalendar->FindChild("CloseScreen");
    ASSERT_NE(close, nullptr);

    open();
    player.Tap(beside);
    // The tap beside the calendar has a different outcome on each device. Under a finger the
    // screen stays open, so the close button can follow without opening it again.
    if (GetParam() == ShopPlayer::Device::Touch) {
        game.StepSeconds(0.3f);
        EXPECT_EQ(states->GetCurrentState(), State::CalendarState) << "a finger beside the screen stays";
        TapOn(*close);
        left("the close button under a finger");
    } else {
        left("a click beside the calendar");
        open();
        game.input().MoveMouseTo(beside);
        game.Step(2);
        // The right button is held for three frames and then released, so that the press and the
        // release are seen in separate frames.
        game.input().SetMouseButton(1, true);
        game.Step(3);
        game.input().SetMouseButton(1, false);
        game.Step(2);
        left("a right click beside it");
        open();
        TapOn(*close);
        left("its close button");
        open();
        game.input().SetKey(engine::KeyCode::Escape, true);
        game.Step(3);
        game.input().SetKey(engine::KeyCode::Escape, false);
        game.Step(2);
        left("Escape");
    }
    open();
    // The controller is connected only after the calendar has been opened with the pointer, so
    // this also covers changing devices while the screen is up.
    game.input().ConnectController();
    player.ControllerPress(engine::ActionButton::BackButton);
    left("the controller's back button");
}

// Runs both journeys once with the mouse and once by touch, and the name function makes the device
// readable in the test's name.
INSTANTIATE_TEST_SUITE_P(Pointers, CalendarJourney,
                         ::testing::Values(ShopPlayer::Device::Mouse, ShopPlayer::Device::Touch),
                         [](const auto& info) { return info.param == ShopPlayer::Device::Mouse ? "Mouse" : "Touch"; });
