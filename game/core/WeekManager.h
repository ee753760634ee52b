#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
}
class ShopDay;

// Maps turns onto the authored week of weekdays and year of months.
class WeekManager : public engine::Component {
public:
    enum class DayTraffic : std::int32_t { Low = 0, Medium = 1, High = 2 };

    struct Day {
        std::string name;
        std::string shortName;
        DayTraffic traffic = DayTraffic::Low;
        bool weekStartDay = false;
        bool devevoVisitDay = false;
        std::string LocalisedName() const;
    };

    struct Month {
        std::string longName;
        std::string shortName;
        float chanceOfRain = 0.0f;
        std::string LongNameLocalised() const;
    };

    engine::Ref<ShopDay> gameTurnManager;  // the day loop's manager
    std::vector<Day> days;
    std::vector<Month> months;
    std::shared_ptr<engine::Sprite> lowTrafficSprite;
    std::shared_ptr<engine::Sprite> highTrafficSprite;
    std::int32_t daysInMonth = 28;
    std::int32_t startingDay = 1;

    // The day loop's manager sits on the same scene object.
    void Awake() override;

    std::int32_t GetWeekLength() const { return static_cast<std::int32_t>(days.size()); }
    std::int32_t GetStartingDay() const { return startingDay; }
    // Non-positive turns move one year forward, once.
    std::int32_t AdjustNegativeTurnNumbers(std::int32_t turn) const;
    std::int32_t GetDayIndex(std::int32_t turn) const;
    Day& GetDay(std::int32_t turn);
    Day& GetToday();
    Day& GetTomorrow();
    bool CheckIfNewWeekStarted(std::int32_t turn);
    bool CheckIfDevevoVisiting(std::int32_t turn);
    std::int32_t SetDevevoVisitTurn(std::int32_t turn);
    void ForceDevevoToday();
    std::int32_t GetDayNumberInMonth(std::int32_t turn) const;
    std::int32_t GetMonthIndex(std::int32_t turn) const;
    Month& GetMonth(std::int32_t turn);
    std::int32_t GetCurrentWeekNumber() const;
    std::int32_t GetWeekNumber(std::int32_t turn) const;
    std::string GetTurnString(std::int32_t turn);
    std::string GetTurnsAgoString(std::int32_t turn) const;

private:
    std::int32_t CurrentTurn() const;
};
