#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/RoomTypes.h"

class CalendarManager;
namespace MwButtons {
class CalendarDayCollider;
}
namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

// One paper tile of the month view: its number, a cross over a past day, a circle around today,
// the day's rank letter and up to four tilted icons.
class CalendarDayHandler : public engine::Component {
public:
    static constexpr std::size_t nIconSpots = 4;

    engine::Ref<engine::GameObject> cross;
    engine::Ref<engine::GameObject> circle;
    engine::Ref<MwButtons::CalendarDayCollider> dayCollider;
    engine::Ref<engine::Text> dayNumber;
    // Four spots, each with an icon, an image and a pop-in animation.
    engine::Ref<engine::GameObject> iconSpotsParent;
    engine::Ref<engine::GameObject> kogRankParent;
    engine::Ref<engine::Image> kogRankLetter;
    bool setReleaseNight = false;
    engine::Ref<CalendarManager> calendarManager;
    std::shared_ptr<Types::CalendarDay> calendarDay;

    void SetCalendarDay(const std::shared_ptr<Types::CalendarDay>& day, bool past, bool today,
                        const std::vector<Types::CalendaryDayEventMapping>& mapping, const std::array<float, 6>& tilts,
                        CalendarManager* manager, std::int32_t calendarTurn, bool showRank,
                        const std::shared_ptr<engine::Sprite>& rankLetter);
    bool IsSetReleaseNight() const { return setReleaseNight; }
};
