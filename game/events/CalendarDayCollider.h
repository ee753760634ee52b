#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/ui/GenericUIButton.h"

class CalendarManager;
namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace MwButtons {

// The clickable face of a calendar tile while a store event's day is being picked.
class CalendarDayCollider : public GenericUIButton {
public:
    engine::Ref<engine::Image> highlight;
    engine::Color highlightUnfocusColour = engine::Color(1, 1, 1, 0.35f);
    engine::Color highlightFocusColour = engine::Color(1, 1, 1, 0.8f);
    engine::Ref<engine::GameObject> clearanceSaleElements;
    engine::Ref<engine::Text> claranceSaleCardCount;
    // The calendar turn the tile stands for.
    std::int32_t dayNumber = 0;
    engine::Ref<CalendarManager> calendarManager;

    void SetUp(CalendarManager* manager, std::int32_t calendarTurn);
    void SetUpForClearanceSale(std::int32_t nCards);
    void HandleFocusStart() override;
    void HandleFocusEnd() override;
    void HandleSelection() override;
};

}  // namespace MwButtons
