/*
 * Declares the calendar component that holds the month view, the markers for each day and the
 * choices made while booking a store event. The shown month, the selection mode, the chosen event
 * type and the highlighted tiles all live as fields of this one object, so the viewing and booking
 * methods work on shared state. Most of that state is public and can be written directly, in which
 * case no method runs to bring the scene objects into line. Rendering a single month, destroying
 * tiles and working out the current turn stay private.
 */
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/ObjectTemplate.h"
#include "game/core/OrderedMap.h"
#include "game/core/types/CardTypes.h"
#include "game/core/types/RoomTypes.h"

// Forward declarations are enough here because these classes appear only inside Ref handles or as
// raw pointers. A source file that calls their members has to include their own headers.
class CalendarDayHandler;
class ShopDay;
class MailManager;
class SetReleaseManagers;
class TournamentManager;
class UIElementAnimate;
class WeekManager;
namespace MwButtons {
class SetNameSelector;
}
namespace engine {
class BoxCollider2D;
class GameObject;
class Text;
}  // namespace engine

// The wall calendar: a month of paper tiles with crosses over past days, a circle around today,
// the daily rank letters and tilted icons for what each day brings; and the booking of the shop's
// store events (tournament, booster draft, clearance night) from the month view.
class CalendarManager : public engine::Component {
public:
    // The store events a player can book. This is a separate type from
    // Types::CalendarDayEventType, which AddEventToDay and seenDayEvents use for what a day shows,
    // so values of the two must not be mixed.
    enum class DayEventType : std::int32_t { Tournament = 0, BoosterDraft = 1, ClearanceSale = 2 };

    static constexpr std::int32_t nFutureDaysForEventSelection = 7;
    // Fixes the row length of zRotations: every day entry holds exactly this many angles, so an
    // index into a row runs from 0 to 5.
    static constexpr std::size_t nTiltsPerDay = 6;

    // Change this through SetCalendarUnlocked. A direct write alters the flag alone and leaves the
    // highlight dot and the clickable box as they were.
    bool calendarUnlocked = false;
    std::int32_t calendarTurnOffset = 2;
    // One length serves all months; no table of lengths per month is kept here.
    std::int32_t daysInMonth = 28;
    std::int32_t currentlyRenderedMonthNumber = 1;
    bool selectingEventDay = false;
    std::vector<Types::CalendaryDayEventMapping> eventMapping;
    // Random tilts in degrees by printed day number; drawn once per scene start.
    std::vector<std::array<float, nTiltsPerDay>> zRotations;
    // One key can hold several event types, and iterating the map visits the keys in ascending
    // order.
    std::map<std::int32_t, std::vector<Types::CalendarDayEventType>> seenDayEvents;

    // Booking.
    DayEventType currentlySelectedDayEventType = DayEventType::Tournament;
    std::int32_t nRequiredSetsForTournament = 0;
    std::int32_t nRequiredSetsForBoosterDraft = 1;
    std::int32_t currentRequiredSetsForEvent = 0;
    std::int32_t nSelectedSetsForTournament = 0;
    float tournamentFee = 0.0f;
    std::int32_t turnSelectedForEvent = 0;
    std::vector<engine::Ref<CalendarDayHandler>> currentlyHighlightedDays;
    // The keys are shared pointers, so a set stays alive for as long as it has an entry here.
    OrderedMap<std::shared_ptr<Types::Set>, bool> setsSelectedForTournament;
    // Uses the same key type as setsSelectedForTournament, so one set pointer can look up both the
    // selection flag and the button that shows it.
    OrderedMap<std::shared_ptr<Types::Set>, engine::Ref<MwButtons::SetNameSelector>> setButtonsForTournament;

    // Authored references.
    engine::Ref<engine::GameObject> fullCalendar;
    engine::Ref<UIElementAnimate> fullCalendarSlide;
    engine::Ref<engine::GameObject> fullCalendarDaysParent;
    ObjectTemplate calendarDayTemplate;
    engine::Ref<engine::Text> monthName;
    engine::Ref<engine::GameObject> previousMonthButton, nextMonthButton;
    engine::Ref<engine::GameObject> calendarHighlightDot;
    engine::Ref<engine::BoxCollider2D> calendarCollider;
    engine::Ref<engine::GameObject> calendarColliderObject;
    engine::Ref<engine::Text> notificationText;
    engine::Ref<engine::Text> clearanceNightPlanText, tournamentPlanText, boosterDraftPlanText;
    engine::Ref<engine::GameObject> eventButtonsParent, createTournamentButton, boosterDraftButton, clearanceSaleButton;
    engine::Ref<engine::Text> lockedTournamentMessage, lockedBoosterDraftMessage, lockedClearanceSaleMessage;
    engine::Ref<engine::GameObject> tournamentDialogueParent;
    engine::Ref<engine::Text> setSelectionDialogTitle, setSelectionDialogSubTitle, tournamentFeeText, nSetsSelectedText;
    engine::Ref<engine::GameObject> nSetsSelectedHighlight;
    engine::Ref<UIElementAnimate> tournamentFeeShake;
    ObjectTemplate setNameSelectionTemplate;
    engine::Ref<engine::GameObject> setNameScrollingSection;
    engine::Ref<engine::GameObject> boosterDraftDialogueParent, boosterDraftDialogueDiscount;
    engine::Ref<engine::Text> boosterDraftNonDiscountPrice, boosterDraftDiscountPrice, boosterDraftSetName;
    engine::Ref<UIElementAnimate> boosterDraftPriceShake;

    engine::Ref<SetReleaseManagers> setReleaseManagers;
    engine::Ref<WeekManager> weekManager;
    engine::Ref<ShopDay> gameTurnManager;
    engine::Ref<MailManager> mailManager;
    engine::Ref<TournamentManager> tournamentManager;

    // The first enable starts the calendar up; every enable opens the month view.
    void OnEnable() override;

    bool CalendarUnlocked() const { return calendarUnlocked; }
    // Stores the flag; the highlight dot and the room calendar's clickable box follow it.
    void SetCalendarUnlocked(bool value);
    DayEventType CurrentlySelectedDayEventType() const { return currentlySelectedDayEventType; }
    // Stores the type and nothing else: no dialog, price or highlight is refreshed, unlike
    // SetCalendarUnlocked, whose effects reach the scene.
    void SetCurrentlySelectedDayEventType(DayEventType type) { currentlySelectedDayEventType = type; }

    // The month view.
    void ToggleFullCalendar(bool toggle);
    void RenderToCalendar(std::int32_t first, std::int32_t last, engine::GameObject* grid);
    void NextMonth();
    void PreviousMonth();
    void ToggleNotification(bool toggle, const std::string& message, bool temporary);
    void StartCalendarNotiBurst();
    // The day is taken by non-const reference, so the caller's own object can be changed. When no
    // tooltip is given, the reference binds to a temporary empty string that lives only until the
    // call ends, so it must be copied if it is needed later.
    void AddEventToDay(std::int32_t calendarTurn, Types::CalendarDay& day, Types::CalendarDayEventType type,
                       const std::string& tooltip = {});

    // Booking.
    void StartTournamentDaySelection();
    void StartBoosterDraftDaySelection();
    void StartClearanceDaySelection();
    // The three lock messages and the day list below are const and returned by value, so asking
    // for them leaves the manager's own fields unchanged.
    std::string GetTournamentLockedMessage() const;
    std::string GetBoosterDraftLockedMessage() const;
    std::string GetClearanceSaleLockedMesage() const;
    // The result has the type that ToggleEventCreation and EnableDaySelectionForEvent take as
    // their days.
    std::vector<std::int32_t> GetListOfDaysForEventType(DayEventType type) const;
    void ToggleEventCreation(bool toggle, const std::vector<std::int32_t>& days, bool forceCurrentMonth);
    void EnableDaySelectionForEvent(const std::vector<std::int32_t>& days);
    void RemoveHighlightForCalendarDays();
    void HandleDayClicked(std::int32_t calendarTurn);
    void OpenSetSelectionDialogue();
    void OpenBoosterDraftDialog();
    void UpdateSetsSelectedUi();
    bool ToggleSetForTournament(const std::shared_ptr<Types::Set>& set);
    void TryCreateNewEvent();
    void CreateBoosterDraft();
    // Button and label arrive separately, so the caller must pass a matching pair, such as
    // boosterDraftButton with lockedBoosterDraftMessage.
    void ToggleLockStateForButton(bool locked, engine::GameObject* button, engine::Text* lockLabel, const std::string& text);

    // The tiles now under the grid, in grid order.
    std::vector<CalendarDayHandler*> Tiles() const;

private:
    // False in a new instance. OnEnable can run many times, while the startup work belongs to the
    // first run alone.
    bool started = false;
    std::int32_t CurrentTurn() const;
    std::int32_t ShownMonthOfToday() const;
    void RenderMonth(std::int32_t monthNumber);
    void ShowEventButtons();
    void DestroyTiles();
    std::string EventName(DayEventType type) const;
};
