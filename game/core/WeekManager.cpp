#include "game/core/WeekManager.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ShopDay.h"
#include "game/core/ToTextUtilities.h"

namespace {
std::string Replace(const std::string& text, const std::string& placeholder, const std::string& value) {
    return ToTextUtilities::ReplaceAll(text, placeholder, value);
}
std::int32_t Mod(std::int32_t a, std::int32_t b) {
    if (b <= 0) throw std::out_of_range("the week and the month must have at least one entry");
    return a % b;
}
}  // namespace

std::string WeekManager::Day::LocalisedName() const { return LocalisationUtility::GetLocalisation(name); }
std::string WeekManager::Month::LongNameLocalised() const { return LocalisationUtility::GetLocalisation(longName); }

void WeekManager::Awake() { gameTurnManager = engine::Ref<ShopDay>(GetComponent<ShopDay>()); }

std::int32_t WeekManager::CurrentTurn() const {
    const ShopDay* turns = gameTurnManager.Get();
    if (!turns) throw std::logic_error("WeekManager needs the day loop's manager on its object");
    return turns->currentTurn;
}

std::int32_t WeekManager::AdjustNegativeTurnNumbers(std::int32_t turn) const {
    return turn > 0 ? turn : turn + daysInMonth * static_cast<std::int32_t>(months.size());
}

std::int32_t WeekManager::GetDayIndex(std::int32_t turn) const {
    return Mod(AdjustNegativeTurnNumbers(turn + startingDay), GetWeekLength());
}

WeekManager::Day& WeekManager::GetDay(std::int32_t turn) { return days.at(static_cast<std::size_t>(GetDayIndex(turn))); }
WeekManager::Day& WeekManager::GetToday() { return GetDay(CurrentTurn()); }
WeekManager::Day& WeekManager::GetTomorrow() { return GetDay(CurrentTurn() + 1); }
bool WeekManager::CheckIfNewWeekStarted(std::int32_t turn) { return GetDay(turn).weekStartDay; }
bool WeekManager::CheckIfDevevoVisiting(std::int32_t turn) { return GetDay(turn).devevoVisitDay; }

std::int32_t WeekManager::SetDevevoVisitTurn(std::int32_t turn) {
    const std::int32_t index = GetDayIndex(turn);
    for (std::size_t i = 0; i < days.size(); ++i) days[i].devevoVisitDay = static_cast<std::int32_t>(i) == index;
    return index;
}

void WeekManager::ForceDevevoToday() {
    const std::string today = GetToday().name;
    for (auto& d : days) d.devevoVisitDay = d.name == today;
}

std::int32_t WeekManager::GetDayNumberInMonth(std::int32_t turn) const {
    const std::int32_t n = Mod(AdjustNegativeTurnNumbers(turn), daysInMonth);
    return n == 0 ? daysInMonth : n;
}

std::int32_t WeekManager::GetMonthIndex(std::int32_t turn) const {
    if (daysInMonth <= 0) throw std::out_of_range("a month must have at least one day");
    return AdjustNegativeTurnNumbers(turn) / daysInMonth;
}

WeekManager::Month& WeekManager::GetMonth(std::int32_t turn) {
    return months.at(static_cast<std::size_t>(Mod(GetMonthIndex(turn), static_cast<std::int32_t>(months.size()))));
}

std::int32_t WeekManager::GetCurrentWeekNumber() const {
    if (days.empty()) throw std::out_of_range("the week must have at least one day");
    return (startingDay + CurrentTurn()) / GetWeekLength() + 1;
}

std::int32_t WeekManager::GetWeekNumber(std::int32_t turn) const {
    if (days.empty()) throw std::out_of_range("the week must have at least one day");
    return turn / GetWeekLength() + 1;
}

std::string WeekManager::GetTurnString(std::int32_t turn) {
    std::int32_t dayNumber = Mod(AdjustNegativeTurnNumbers(turn + startingDay), daysInMonth);
    if (dayNumber == 0) dayNumber = daysInMonth;
    std::string text = LocalisationUtility::GetLocalisation("{dayNumber} of {monthName}");
    text = Replace(text, "{dayNumber}", ToTextUtilities::GetOrdinal(dayNumber));
    return Replace(text, "{monthName}", GetMonth(turn).LongNameLocalised());
}

std::string WeekManager::GetTurnsAgoString(std::int32_t turn) const {
    const std::int32_t current = CurrentTurn();
    if (turn == current) return LocalisationUtility::GetLocalisation("Today");
    const std::int32_t n = current - turn;
    return std::to_string(n) + " " + ToTextUtilities::GetTurnUnit(n != 1) + " ago";
}
