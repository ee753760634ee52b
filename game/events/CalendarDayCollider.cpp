/*
 * Runs the clickable face of a calendar tile: it shows focus through the highlight's colour and
 * passes a click to the calendar manager as a calendar turn. SetUp comes first and strips the
 * clearance sale look; SetUpForClearanceSale then adds it when a sale's day is being picked.
 */
#include "game/events/CalendarDayCollider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/events/CalendarManager.h"

namespace MwButtons {

namespace {
void Paint(const engine::Ref<engine::Image>& image, const engine::Color& colour) {
    if (engine::Image* i = image.Get()) i->color = colour;
}
}  // namespace

void CalendarDayCollider::SetUp(CalendarManager* manager, std::int32_t calendarTurn) {
    tooltipText.clear();
    calendarManager = manager;
    dayNumber = calendarTurn;
    Paint(highlight, highlightUnfocusColour);
    if (engine::GameObject* elements = clearanceSaleElements.Get()) elements->SetActive(false);
}

void CalendarDayCollider::SetUpForClearanceSale(std::int32_t nCards) {
    if (engine::GameObject* elements = clearanceSaleElements.Get()) elements->SetActive(true);
    std::string count = "x{0}";
    count.replace(count.find("{0}"), 3, std::to_string(nCards));
    if (engine::Text* label = claranceSaleCardCount.Get()) label->SetText(count);
    std::string tooltip = LocalisationUtility::GetLocalisation("{nCards} of your cards will be sold");
    // A translation may lack the placeholder, so it is looked for first; the fixed x{0} text above
    // needs no such check.
    if (const auto at = tooltip.find("{nCards}"); at != std::string::npos) tooltip.replace(at, 8, std::to_string(nCards));
    tooltipText = tooltip;
}

void CalendarDayCollider::HandleFocusStart() {
    GenericUIButton::HandleFocusStart();
    Paint(highlight, highlightFocusColour);
}

void CalendarDayCollider::HandleFocusEnd() {
    GenericUIButton::HandleFocusEnd();
    Paint(highlight, highlightUnfocusColour);
}

void CalendarDayCollider::HandleSelection() {
    GenericUIButton::HandleSelection();
    // This call comes last because the manager may destroy the tiles in answer, this one included.
    if (CalendarManager* manager = calendarManager.Get()) manager->HandleDayClicked(dayNumber);
}

}  // namespace MwButtons
