/*
 * Draws the month view of the shop's calendar and books store events on it. RenderToCalendar
 * gathers what falls on each day from the other managers and builds a tile per day;
 * EnableDaySelectionForEvent then finds tiles by their position. A booking runs from a day
 * selection method through ToggleEventCreation to HandleDayClicked, which books a clearance sale
 * at once and opens a dialog for the other two kinds, finished by TryCreateNewEvent. Two day
 * counts are in use: game turns, which the bookings are stored in, and calendar turns, which count
 * tiles from 1 and run calendarTurnOffset ahead.
 */
#include "game/events/CalendarManager.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/MailManager.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/core/BalanceUtility.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/ShopDay.h"
#include "game/core/TimerUtility.h"
#include "game/core/ToTextUtilities.h"
#include "game/events/BoosterDraftManager.h"
#include "game/events/GoalManager.h"
#include "game/events/SetNameSelector.h"
#include "game/events/TournamentManager.h"
#include "game/events/CalendarDayCollider.h"
#include "game/events/CalendarDayHandler.h"
#include "game/core/WeekManager.h"
#include "game/islandtrip/CgiAirlineManager.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/room/AudioManager.h"
#include "game/room/CutsceneScheduler.h"
#include "game/shop/ClearanceSaleManager.h"
#include "game/shop/RankingManager.h"
#include "game/shop/ReputationManager.h"
#include "game/shop/TaxManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/UIStateManager.h"

using EventType = Types::CalendarDayEventType;

namespace {

// News and the day selection place a game turn t on calendar turn t + 2: the offset a game
// started on weekday 1 has. The scene data start every game there, so the two agree with
// `calendarTurnOffset`; a different starting day would shift them apart.
constexpr std::int32_t kFixedCalendarOffset = 2;
constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::min();

template <class T>
T* Get() {
    return ManagerUtility::GetManager<T>();
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

std::string Loc(const std::string& text) { return LocalisationUtility::GetLocalisation(text); }

// Replaces the first occurrence of the placeholder and leaves the text alone when there is none,
// so a translation without it still shows. Two placeholders need two nested calls.
std::string Filled(std::string text, const std::string& placeholder, const std::string& value) {
    if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

void ClearChildren(engine::GameObject* parent) {
    if (!parent) return;
    // The loop ends because the child is taken off its parent here; it does not wait for Destroy
    // to do so. Going from the back leaves the indices of the remaining children as they were.
    while (parent->childCount() > 0) {
        engine::GameObject* child = parent->GetChild(parent->childCount() - 1);
        engine::Destroy(child);
        child->SetParent(nullptr);
    }
}

std::string Money(const engine::Decimal& amount) { return ToTextUtilities::GetMoneyToString(amount); }

void Play(const char* sound) {
    if (AudioManager* audio = ManagerUtility::FindManager<AudioManager>()) audio->PlayGlobalSound(sound);
}

}  // namespace

// ---- start-up and the room calendar ----

void CalendarManager::OnEnable() {
    // OnEnable may run again whenever the calendar is switched on, so the lookups and the tilts
    // are done once. References already set are kept. The week manager has to be found before the
    // offset is worked out from it.
    if (!started) {
        started = true;
        if (!weekManager) weekManager = Get<WeekManager>();
        if (!gameTurnManager) gameTurnManager = &ShopDay::Current();
        if (!setReleaseManagers) setReleaseManagers = Get<SetReleaseManagers>();
        if (!mailManager) mailManager = Get<MailManager>();
        if (!tournamentManager) tournamentManager = Get<TournamentManager>();
        // The distance from a game turn to its calendar turn. With starting day 1 the offset is 2,
        // so turn 0 is drawn on the second tile and turn 27 on calendar turn 29, the first day of
        // the second 28-day month.
        calendarTurnOffset = weekManager->startingDay + 1;
        zRotations.assign(40, {});
        // Forty rows of six tilts, rolled once and picked by the day's number in the month, so a
        // tile keeps its crooked look when the month is drawn again.
        for (auto& tilts : zRotations)
            for (float& tilt : tilts) tilt = RandomUtility::Range(-8.0f, 8.0f);
        nRequiredSetsForTournament = BalanceUtility::GetIntegerValue("nSetsForTournament");
        tournamentFee = BalanceUtility::GetFloatValue("tournamentFee");
    }
    ToggleFullCalendar(true);
}

void CalendarManager::SetCalendarUnlocked(bool value) {
    calendarUnlocked = value;
    SetActive(calendarHighlightDot, value);
    if (engine::BoxCollider2D* box = calendarCollider.Get()) box->SetEnabled(value);
    SetActive(calendarColliderObject, value);
}

void CalendarManager::StartCalendarNotiBurst() { Get<UIStateManager>()->ToggleNotificationForState(UIStateManager::UIStateType::CalendarState, true); }

void CalendarManager::ToggleNotification(bool toggle, const std::string& message, bool temporary) {
    SetText(notificationText, message);
    if (engine::Text* label = notificationText.Get())
        if (engine::GameObject* frame = label->gameObject()->parent()) frame->SetActive(toggle);
    if (toggle && temporary) {
        // The timer holds a reference, not a bare pointer: if the calendar is gone after the two
        // seconds, Get returns null and nothing is touched. The closing call is not temporary
        // itself, so it starts no further timer.
        const engine::Ref<CalendarManager> self(this);
        TimerUtility::AddTimer(2.0f, [self] {
            if (CalendarManager* calendar = self.Get()) calendar->ToggleNotification(false, "", false);
        });
    }
}

std::int32_t CalendarManager::CurrentTurn() const { return gameTurnManager.Get() ? gameTurnManager->currentTurn : ShopDay::Current().currentTurn; }

std::int32_t CalendarManager::ShownMonthOfToday() const {
    // This is today's calendar turn less 1, so the count passed on starts at 0. The final 1 turns
    // the month's index into the month number RenderMonth takes.
    return weekManager->GetMonthIndex(CurrentTurn() + weekManager->startingDay) + 1;
}

// ---- the month view ----

void CalendarManager::ToggleFullCalendar(bool toggle) {
    // Opening also serves as a reset: both dialogs close and a day selection under way is dropped
    // before the month is drawn, so the fresh tiles come up without highlights. HandleDayClicked
    // and CreateBoosterDraft call this again after a booking, so that the new event can appear on
    // its tile.
    Play("CalendarAppear");
    SetActive(tournamentDialogueParent, false);
    SetActive(boosterDraftDialogueParent, false);
    if (UIElementAnimate* slide = fullCalendarSlide.Get()) {
        slide->ResetState();
        slide->StartAnimation();
    }
    selectingEventDay = false;
    ToggleNotification(false, "", false);
    if (toggle) {
        currentlyRenderedMonthNumber = ShownMonthOfToday();
        RenderMonth(currentlyRenderedMonthNumber);
        ShowEventButtons();
        const auto plan = [](const engine::Ref<engine::Text>& label, const std::string& event) {
            SetText(label, Filled(Loc("plan a {storeEvent}"), "{storeEvent}", "\n" + Loc(event)));
        };
        plan(clearanceNightPlanText, "Clearance Night");
        plan(boosterDraftPlanText, "Booster Draft");
        plan(tournamentPlanText, "Tournament");
    }
    if (CursorManager* cursor = ManagerUtility::FindManager<CursorManager>()) cursor->TogglePreciseControllerCollider(toggle);
}

void CalendarManager::RenderMonth(std::int32_t monthNumber) {
    const std::int32_t m = monthNumber - 1;
    // Month numbers start at 1 and so do calendar turns. With 28 days a month, month 1 covers 1 to
    // 28 and month 2 covers 29 to 56.
    RenderToCalendar(m * daysInMonth + 1, (m + 1) * daysInMonth, fullCalendarDaysParent.Get());
}

void CalendarManager::NextMonth() {
    ++currentlyRenderedMonthNumber;
    RenderMonth(currentlyRenderedMonthNumber);
    // The tiles have just been replaced, so the allowed days must be highlighted afresh. The last
    // argument is false because true would send the view straight back to the current month.
    if (selectingEventDay) ToggleEventCreation(true, GetListOfDaysForEventType(currentlySelectedDayEventType), false);
}

void CalendarManager::PreviousMonth() {
    --currentlyRenderedMonthNumber;
    RenderMonth(currentlyRenderedMonthNumber);
    if (selectingEventDay) ToggleEventCreation(true, GetListOfDaysForEventType(currentlySelectedDayEventType), false);
}

void CalendarManager::DestroyTiles() { ClearChildren(fullCalendarDaysParent.Get()); }

// Lists the live tiles in child order, which RenderToCalendar keeps equal to the order of the
// days. EnableDaySelectionForEvent depends on that when it turns a day into an index.
std::vector<CalendarDayHandler*> CalendarManager::Tiles() const {
    std::vector<CalendarDayHandler*> tiles;
    if (engine::GameObject* grid = fullCalendarDaysParent.Get())
        for (const auto& child : grid->children())
            if (child->IsAlive())
                if (auto* tile = child->GetComponent<CalendarDayHandler>()) tiles.push_back(tile);
    return tiles;
}

// Adds an event to the day and notes its type as seen for that calendar turn. The lookup runs
// before the note is made, so the first render yields an unseen event, which pops in, and later
// renders a seen one. A second event of the same type on one day, such as two good news items,
// counts as seen at once and does not pop.
void CalendarManager::AddEventToDay(std::int32_t calendarTurn, Types::CalendarDay& day, EventType type,
                                    const std::string& tooltip) {
    auto event = std::make_shared<Types::CalendarDayEvent>();
    event->type = type;
    event->overrideTooltipText = tooltip;
    auto& seen = seenDayEvents[calendarTurn];
    event->seen = std::find(seen.begin(), seen.end(), type) != seen.end();
    seen.push_back(type);
    day.dayEvents.push_back(std::move(event));
}

void CalendarManager::RenderToCalendar(std::int32_t first, std::int32_t last, engine::GameObject* grid) {
    const std::int32_t today = CurrentTurn() + calendarTurnOffset;
    WeekManager& week = *weekManager;
    SetText(monthName, week.GetMonth(first).LongNameLocalised());
    // Paging is limited to two months: a month that starts after today offers the way back, the
    // other one the way forward.
    const bool laterMonth = today < first;
    SetActive(nextMonthButton, !laterMonth);
    SetActive(previousMonthButton, laterMonth);
    ClearChildren(grid);

    std::map<std::int32_t, std::vector<std::shared_ptr<Types::GlobalEvent>>> newsByDay;
    auto* news = Get<ChangeCardPriceManager>();
    for (const auto& e : news->GetSeenPhoneEventsEvents()) newsByDay[e->turnNumber + kFixedCalendarOffset].push_back(e);
    for (const auto& e : news->GetPastPhoneEventsEvents()) newsByDay[e->turnNumber + kFixedCalendarOffset].push_back(e);

    std::map<std::int32_t, int> mailByDay;
    if (const MailManager* mail = mailManager.Get()) {
        // Mail stores the days left rather than a turn, so it is counted from today: 3 days left
        // on calendar turn 12 gives 15. The count itself is not used; a day with several items
        // gets one mail icon.
        for (const auto& item : mail->incomingMail)
            if (item) ++mailByDay[item->turnsToArrive + today];
        for (const auto& item : mail->recievedMail)
            if (item) ++mailByDay[item->turnsToArrive + today];
    }

    SetReleaseManagers& releases = *setReleaseManagers;
    const bool showRelease = releases.setReleasesUnlocked && releases.GetNextSetToRelease() != nullptr;
    const std::int32_t releaseDay = calendarTurnOffset + releases.GetNextSetReleaseDay();
    const auto& tournament = tournamentManager->upcomingTournament;
    const std::int32_t tournamentDay = tournament ? calendarTurnOffset + tournament->turnNumber : kNone;
    // Shifts a booked turn to a calendar turn but passes kNone through, so an event without a date
    // matches no tile in the loop below.
    const auto shifted = [this](std::int32_t turn) { return turn == kNone ? kNone : turn + calendarTurnOffset; };
    const std::int32_t draftDay = shifted(Get<BoosterDraftManager>()->upcomingBoosterDraftTurn);
    const std::int32_t clearanceDay = shifted(Get<ClearanceSaleManager>()->upcomingClearanceSaleTurn);
    const TaxManager* tax = Get<TaxManager>();
    // Later code reads the tax period's amount and due turn through this flag, which is what
    // guards against a null period.
    const bool taxShown = tax->taxActive && tax->currentTaxPeriod;
    const std::int32_t taxDay = taxShown ? calendarTurnOffset + tax->currentTaxPeriod->turnDue : kNone;
    const auto* goals = Get<GoalManager>();
    const auto* airline = Get<CgiAirlineManager>();
    const auto* ranking = Get<RankingManager>();
    bool devevoShown = false, airlineShown = false;

    for (std::int32_t c = first; c <= last; ++c) {
        auto day = std::make_shared<Types::CalendarDay>();
        day->dayNumber = week.GetDayNumberInMonth(c);
        const std::int32_t gameTurn = c - calendarTurnOffset;
        // Bookings, mail, tax, visits and releases are drawn from today on; the news and rank
        // lookups after this block also run for past days.
        if (c >= today) {
            if (c == tournamentDay) AddEventToDay(c, *day, EventType::Tournament);
            if (c == clearanceDay) AddEventToDay(c, *day, EventType::ClearanceSale);
            if (c == draftDay) AddEventToDay(c, *day, EventType::BoosterDraft);
            if (mailByDay.count(c)) AddEventToDay(c, *day, EventType::Mail);
            if (taxShown && c == taxDay)
                AddEventToDay(c, *day, EventType::TaxDue,
                              Filled(Loc("{amount} Tax due"), "{amount}", Money(tax->currentTaxPeriod->amount)));
            // More than one day may match, so the flag keeps the icon to the first match from
            // today on. It starts afresh with each render, so the next month gets its own icon.
            if (!devevoShown && week.CheckIfDevevoVisiting(gameTurn)) {
                devevoShown = true;
                const std::string tooltip =
                    goals->currentWeeklyGoal ? Loc("Weekly goal due") + " : " + goals->currentWeeklyGoal->description : "";
                AddEventToDay(c, *day, EventType::Devevo, tooltip);
            }
            if (!airlineShown && airline->AirlineShopOpeningOnTurn(gameTurn)) {
                airlineShown = true;
                AddEventToDay(c, *day, EventType::CgiAirlines);
            }
            if (showRelease && c == releaseDay) AddEventToDay(c, *day, EventType::SetRelease);
        }
        if (const auto listed = newsByDay.find(c); listed != newsByDay.end())
            for (const auto& e : listed->second) {
                // The sign of an event counts for price changes and ban lists alone; news of other
                // categories gets the positive icon whatever IsNegativeEvent would say.
                const bool negative = (e->category == Types::GlobalEventCategory::PriceChanges ||
                                       e->category == Types::GlobalEventCategory::BanList) &&
                                      e->IsNegativeEvent();
                AddEventToDay(c, *day, negative ? EventType::NewspaperEventNegative : EventType::NewspaperEventPositive,
                              e->calendarText);
            }
        std::shared_ptr<engine::Sprite> letter;
        bool ranked = false;
        // The first rank recorded for the turn decides. A score without a bracket still counts as
        // ranked, with a null letter image.
        for (const auto& rank : ranking->turnRanks)
            if (rank && rank->turnNumber == gameTurn) {
                ranked = true;
                if (const auto* bracket = ranking->GetBracket(rank->score)) letter = bracket->rankLetterImage;
                break;
            }
        if (!calendarDayTemplate || !grid) continue;
        engine::GameObject* tileObject = calendarDayTemplate(grid);
        auto* tile = tileObject->GetComponent<CalendarDayHandler>();
        if (!tile) throw std::logic_error("The calendar's day template has no CalendarDayHandler");
        const auto& tilts = zRotations.at(static_cast<std::size_t>(day->dayNumber) % zRotations.size());
        tile->SetCalendarDay(day, c < today, c == today, eventMapping, tilts, this, c, ranked, letter);
        // Moves the tile behind the ones built before it, so the child order follows the days. Day
        // selection finds tiles by that position.
        tileObject->transform()->SetAsLastSibling();
    }
}

// ---- booking ----

void CalendarManager::ShowEventButtons() {
    // Two separate questions are asked per button: an unlocked feature makes it visible, and
    // whether it can be booked now decides the lock. The lock messages are built in both cases, as
    // arguments, so those methods must also cope with nothing being booked.
    auto* tournaments = tournamentManager.Get();
    auto* drafts = Get<BoosterDraftManager>();
    auto* clearance = Get<ClearanceSaleManager>();
    SetActive(createTournamentButton, tournaments->tournamentsUnlocked);
    SetActive(boosterDraftButton, drafts->boosterDraftUnlocked);
    SetActive(clearanceSaleButton, clearance->clearanceSaleUnlocked);
    SetActive(eventButtonsParent, true);
    ToggleLockStateForButton(!tournaments->CanCreateTournament(), createTournamentButton.Get(), lockedTournamentMessage.Get(),
                             GetTournamentLockedMessage());
    ToggleLockStateForButton(!drafts->CanCreateBoosterDraft(), boosterDraftButton.Get(), lockedBoosterDraftMessage.Get(),
                             GetBoosterDraftLockedMessage());
    ToggleLockStateForButton(clearance->UpcomingClearanceBooked(), clearanceSaleButton.Get(), lockedClearanceSaleMessage.Get(),
                             GetClearanceSaleLockedMesage());
}

void CalendarManager::ToggleLockStateForButton(bool locked, engine::GameObject* button, engine::Text* lockLabel,
                                               const std::string& text) {
    if (lockLabel) {
        if (engine::GameObject* frame = lockLabel->gameObject()->parent()) frame->SetActive(locked);
        if (locked) lockLabel->SetText(text);
    }
    // A usable button draws attention to itself; the check on animating keeps a second call from
    // restarting an animation already running.
    if (button)
        if (auto* attention = button->GetComponent<UIElementAnimate>()) {
            if (locked) attention->StopAnimation();
            else if (!attention->animating) attention->StartAnimation();
        }
}

std::string CalendarManager::GetTournamentLockedMessage() const {
    TournamentManager* tournaments = tournamentManager.Get();
    if (tournaments->UpcomingTournamentBooked()) return Loc("Tournament already booked in");
    return Filled(Loc("{reputationAmount} Reputation required to host Tournament"), "{reputationAmount}",
                  tournaments->minBracketForTournament.LocalisedBracketName());
}

std::string CalendarManager::GetBoosterDraftLockedMessage() const {
    auto* drafts = Get<BoosterDraftManager>();
    // The reasons are tried in order: no set to come, then the price. The price is named when no
    // draft is booked and the set differs from the last one noted; the remaining cases, including
    // a repeat of that set, read as booked.
    if (!setReleaseManagers->GetNextSetToRelease()) return Loc("No upcoming set releases");
    const auto set = drafts->GetBoosterDraftSet();
    if (!drafts->UpcomingBoosterDraftBooked() && set && set->id != drafts->lastBoosterDraftSetId)
        return Filled(Loc("Need {boosterDraftPrice} for Booster Draft"), "{boosterDraftPrice}",
                      ToTextUtilities::GetMoneyToString(drafts->BoosterDraftPrice(), true));
    return Loc("Booster draft already booked in");
}

std::string CalendarManager::GetClearanceSaleLockedMesage() const { return Loc("Clearance night already booked in"); }

std::string CalendarManager::EventName(DayEventType type) const {
    switch (type) {
        case DayEventType::ClearanceSale: return Loc("Clearance Night");
        case DayEventType::BoosterDraft: return Loc("Booster Draft");
        case DayEventType::Tournament: return Loc("Tournament");
    }
    return {};
}

void CalendarManager::StartTournamentDaySelection() {
    if (!tournamentManager->CanCreateTournament()) {
        ToggleNotification(true, GetTournamentLockedMessage(), true);
        return;
    }
    // The type has to be stored before ToggleEventCreation runs, because the prompt's text and the
    // clearance card counts are read from it rather than passed in.
    currentlySelectedDayEventType = DayEventType::Tournament;
    ToggleEventCreation(true, GetListOfDaysForEventType(DayEventType::Tournament), true);
}

void CalendarManager::StartBoosterDraftDaySelection() {
    if (!Get<BoosterDraftManager>()->CanCreateBoosterDraft()) {
        ToggleNotification(true, GetBoosterDraftLockedMessage(), true);
        return;
    }
    currentlySelectedDayEventType = DayEventType::BoosterDraft;
    ToggleEventCreation(true, GetListOfDaysForEventType(DayEventType::BoosterDraft), true);
}

void CalendarManager::StartClearanceDaySelection() {
    if (Get<ClearanceSaleManager>()->UpcomingClearanceBooked()) {
        ToggleNotification(true, GetClearanceSaleLockedMesage(), true);
        return;
    }
    currentlySelectedDayEventType = DayEventType::ClearanceSale;
    ToggleEventCreation(true, GetListOfDaysForEventType(DayEventType::ClearanceSale), true);
}

std::vector<std::int32_t> CalendarManager::GetListOfDaysForEventType(DayEventType type) const {
    const std::int32_t t0 = CurrentTurn();
    std::vector<std::int32_t> days;
    switch (type) {
        case DayEventType::Tournament:
            // Collects three turns from today on whose day index is 1 to 3. Starting on index 2 it
            // takes today and tomorrow, then the next turn with index 1. Days struck out further
            // down are not replaced, so fewer than three may be offered.
            for (std::int32_t t = t0; days.size() < 3; ++t) {
                const std::int32_t index = weekManager->GetDayIndex(t);
                if (index >= 1 && index <= 3) days.push_back(t);
            }
            break;
        case DayEventType::BoosterDraft: {
            // With the discount the draft goes with the next release, otherwise with the previous
            // one, on the two days after it. A release on turn 20 gives 21 and 22. Days already
            // gone are still in the list here; EnableDaySelectionForEvent skips them.
            const std::int32_t base = Get<BoosterDraftManager>()->CanGetBoosterDraftDiscount()
                                          ? setReleaseManagers->GetNextSetReleaseDay()
                                          : setReleaseManagers->GetPreviousSetReleaseDay();
            days = {base + 1, base + 2};
            break;
        }
        case DayEventType::ClearanceSale:
            // The upper bound is exclusive: on turn 10 the first offer is turn 12, and the last
            // lies one day short of nFutureDaysForEventSelection days ahead.
            for (std::int32_t i = 2; i < nFutureDaysForEventSelection; ++i) days.push_back(t0 + i);
            break;
    }
    const auto* cutscenes = Get<CutsceneScheduler>();
    const std::int32_t draftTurn = Get<BoosterDraftManager>()->upcomingBoosterDraftTurn;
    const std::int32_t clearanceTurn = Get<ClearanceSaleManager>()->upcomingClearanceSaleTurn;
    TournamentManager* tournaments = tournamentManager.Get();
    const bool tournamentBooked = tournaments->UpcomingTournamentBooked();
    std::erase_if(days, [&](std::int32_t t) {
        return cutscenes->IsScheduledCutsceneAfterTurn(t) || t == draftTurn || t == clearanceTurn ||
               (tournamentBooked && t == tournaments->upcomingTournament->turnNumber);
    });
    return days;
}

void CalendarManager::ToggleEventCreation(bool toggle, const std::vector<std::int32_t>& days, bool forceCurrentMonth) {
    selectingEventDay = toggle;
    if (toggle)
        ToggleNotification(true, Filled(Loc("Select day for {storeEvent}"), "{storeEvent}", EventName(currentlySelectedDayEventType)),
                           false);
    else
        ToggleNotification(false, "", false);
    // Runs after the selection flag is set and before the highlights are renewed, because
    // PreviousMonth replaces the tiles. One step is enough, as the buttons let the view go at most
    // one month ahead.
    if (forceCurrentMonth && currentlyRenderedMonthNumber != ShownMonthOfToday()) PreviousMonth();
    RemoveHighlightForCalendarDays();
    if (toggle) EnableDaySelectionForEvent(days);
}

void CalendarManager::RemoveHighlightForCalendarDays() {
    // Turning the month leaves references here to destroyed tiles; those come back null and are
    // skipped.
    for (const auto& tile : currentlyHighlightedDays)
        if (CalendarDayHandler* t = tile.Get())
            if (MwButtons::CalendarDayCollider* collider = t->dayCollider.Get()) collider->gameObject()->SetActive(false);
    currentlyHighlightedDays.clear();
}

void CalendarManager::EnableDaySelectionForEvent(const std::vector<std::int32_t>& days) {
    const std::vector<CalendarDayHandler*> tiles = Tiles();
    const std::int32_t firstShown = (currentlyRenderedMonthNumber - 1) * daysInMonth + 1;
    for (const std::int32_t t : days) {
        // The tile of calendar turn t + 2 in the month shown. Counting the tile from the calendar
        // turn, not from t mod the month length, keeps a day with t mod 28 = 27 (drawn on the
        // first tile of the next month) selectable like every other allowed day.
        const std::int32_t k = t + kFixedCalendarOffset - firstShown;
        // Skips days outside the shown month and days gone by. With 28-day months and month 1
        // shown, turn 27 gives 28, one past the last index, so it can be picked after turning to
        // month 2, where it gives 0.
        if (k < 0 || k >= static_cast<std::int32_t>(tiles.size()) || t < CurrentTurn()) continue;
        CalendarDayHandler* tile = tiles[static_cast<std::size_t>(k)];
        // The tile learnt this while it was drawn, so the month has to be rendered before days are
        // offered.
        if (tile->IsSetReleaseNight()) continue;
        currentlyHighlightedDays.emplace_back(tile);
        if (MwButtons::CalendarDayCollider* collider = tile->dayCollider.Get()) {
            collider->gameObject()->SetActive(true);
            if (currentlySelectedDayEventType == DayEventType::ClearanceSale)
                collider->SetUpForClearanceSale(Get<ClearanceSaleManager>()->GetNCardsSoldForTurn(t));
        }
    }
}

// Takes a calendar turn from the tile. A clearance sale needs no further choice and is booked
// here; the other two kinds keep the turn in turnSelectedForEvent and open a dialog. That field
// stays a calendar turn until the booking takes the offset off again: 12 with offset 2 books game
// turn 10.
void CalendarManager::HandleDayClicked(std::int32_t calendarTurn) {
    RemoveHighlightForCalendarDays();
    turnSelectedForEvent = calendarTurn;
    switch (currentlySelectedDayEventType) {
        case DayEventType::ClearanceSale:
            Get<ClearanceSaleManager>()->CreateClearanceSaleForTurn(calendarTurn - calendarTurnOffset);
            ToggleEventCreation(false, {}, false);
            ToggleFullCalendar(true);
            break;
        case DayEventType::BoosterDraft:
            currentRequiredSetsForEvent = nRequiredSetsForBoosterDraft;
            OpenBoosterDraftDialog();
            SetText(tournamentFeeText, Money(Get<BoosterDraftManager>()->BoosterDraftPrice()));
            SetText(setSelectionDialogTitle, Loc("Select set for booster draft"));
            if (engine::Text* sub = setSelectionDialogSubTitle.Get()) sub->gameObject()->SetActive(false);
            if (engine::Text* count = nSetsSelectedText.Get()) count->gameObject()->SetActive(false);
            break;
        case DayEventType::Tournament:
            currentRequiredSetsForEvent = nRequiredSetsForTournament;
            OpenSetSelectionDialogue();
            SetText(tournamentFeeText, Money(engine::Decimal::FromFloat(tournamentFee)));
            SetText(setSelectionDialogTitle, Loc("Select sets for tournament"));
            if (engine::Text* sub = setSelectionDialogSubTitle.Get()) sub->gameObject()->SetActive(true);
            UpdateSetsSelectedUi();
            if (engine::Text* count = nSetsSelectedText.Get()) count->gameObject()->SetActive(true);
            break;
    }
}

void CalendarManager::OpenSetSelectionDialogue() {
    DestroyTiles();
    SetActive(tournamentDialogueParent, true);
    SetActive(nSetsSelectedHighlight, false);
    // The count, the two maps and the old buttons are cleared together, so a choice from an
    // earlier opening cannot leak into this one. Released sets then get an entry in both maps,
    // starting unselected.
    nSelectedSetsForTournament = 0;
    ClearChildren(setNameScrollingSection.Get());
    setsSelectedForTournament.clear();
    setButtonsForTournament.clear();
    for (const auto& set : CardLibraryManager::GetReleasedSets()) {
        if (!setNameSelectionTemplate || !setNameScrollingSection) break;
        engine::GameObject* entry = setNameSelectionTemplate(setNameScrollingSection.Get());
        auto* button = entry->GetComponent<MwButtons::SetNameSelector>();
        if (!button) throw std::logic_error("The calendar's set button template has no SetNameSelector");
        button->SetSet(set, this);
        setsSelectedForTournament[set] = false;
        setButtonsForTournament[set] = engine::Ref<MwButtons::SetNameSelector>(button);
    }
}

void CalendarManager::OpenBoosterDraftDialog() {
    DestroyTiles();
    SetText(boosterDraftNonDiscountPrice, Money(BoosterDraftManager::DefaultBoosterDraftPrice()));
    SetText(boosterDraftDiscountPrice, Money(BoosterDraftManager::DiscountBoosterDraftPrice()));
    SetActive(boosterDraftDialogueParent, true);
    auto* drafts = Get<BoosterDraftManager>();
    SetActive(boosterDraftDialogueDiscount, drafts->CanGetBoosterDraftDiscount());
    const auto set = drafts->GetBoosterDraftSet();
    SetText(boosterDraftSetName, Loc("Set") + ": " + (set ? set->LocalisedName() : std::string()));
}

void CalendarManager::UpdateSetsSelectedUi() {
    // Recounted from the map rather than stepped up and down, so the number cannot drift from the
    // choice. ToggleSetForTournament and TryCreateNewEvent compare against it, so a change to the
    // map must be followed by this call.
    nSelectedSetsForTournament = static_cast<std::int32_t>(
        std::count_if(setsSelectedForTournament.begin(), setsSelectedForTournament.end(), [](const auto& e) { return e.second; }));
    SetText(nSetsSelectedText,
            Filled(Filled(Loc("{nSetsSelected}/{nSetsRequired} Sets selected"), "{nSetsSelected}",
                          std::to_string(nSelectedSetsForTournament)),
                   "{nSetsRequired}", std::to_string(currentRequiredSetsForEvent)));
}

// Flips a set's choice and returns whether it is chosen afterwards. Dropping a set is allowed at
// any count. When one set is required, a new pick replaces the old; with more, a pick past the
// limit is refused, so with 3 of 3 chosen a fourth returns false and leaves the choice as it was.
bool CalendarManager::ToggleSetForTournament(const std::shared_ptr<Types::Set>& set) {
    const bool was = setsSelectedForTournament[set];
    if (!was) {
        if (currentRequiredSetsForEvent < 2) {
            for (auto& entry : setsSelectedForTournament) entry.second = false;
            for (auto& entry : setButtonsForTournament)
                if (MwButtons::SetNameSelector* button = entry.second.Get()) button->ShowHighlight(false);
        } else if (nSelectedSetsForTournament == currentRequiredSetsForEvent) {
            return false;
        }
    }
    setsSelectedForTournament[set] = !was;
    UpdateSetsSelectedUi();
    return !was;
}

void CalendarManager::TryCreateNewEvent() {
    switch (currentlySelectedDayEventType) {
        case DayEventType::BoosterDraft:
            CreateBoosterDraft();
            return;
        // The sale was already booked by the click on the day.
        case DayEventType::ClearanceSale:
            return;
        case DayEventType::Tournament:
            break;
    }
    auto* inventory = Get<InventoryManager>();
    const engine::Decimal fee = engine::Decimal::FromFloat(tournamentFee);
    // Both conditions are worked out before either is acted on, so a player with the wrong number
    // of sets and too little money gets both hints at once.
    const bool setsRight = nSelectedSetsForTournament == currentRequiredSetsForEvent;
    const bool canPay = inventory->CheckIfHaveEnoughBalance(fee);
    if (setsRight && canPay) {
        std::vector<std::shared_ptr<Types::Set>> legalSets;
        for (const auto& [set, selected] : setsSelectedForTournament)
            if (selected) legalSets.push_back(set);
        inventory->SubtractBalance(fee, false, true, true);
        tournamentManager->CreateNewTournament(turnSelectedForEvent - calendarTurnOffset, legalSets);
        ToggleEventCreation(false, {}, false);
        return;
    }
    if (!setsRight) SetActive(nSetsSelectedHighlight, true);
    if (!canPay) {
        if (UIElementAnimate* shake = tournamentFeeShake.Get()) shake->StartAnimation();
        Play("emotion_surprised");
    }
}

void CalendarManager::CreateBoosterDraft() {
    auto* drafts = Get<BoosterDraftManager>();
    // The balance may have changed since the draft button was unlocked (a purchase with the
    // dialog open): the fee is taken only when it is still there.
    if (!Get<InventoryManager>()->CheckIfHaveEnoughBalance(drafts->BoosterDraftPrice())) {
        if (UIElementAnimate* shake = boosterDraftPriceShake.Get()) shake->StartAnimation();
        Play("emotion_surprised");
        return;
    }
    drafts->CreateBoosterDraftForTurn(turnSelectedForEvent - calendarTurnOffset);
    drafts->SetUpcomingBoosterDraftSet(drafts->GetBoosterDraftSet());
    ToggleEventCreation(false, {}, false);
    // The dialog removed the tiles, so the calendar is drawn again. This comes last, once the
    // draft is booked and the selection is off; drawn before the booking, it could not show the
    // draft.
    ToggleFullCalendar(true);
}
