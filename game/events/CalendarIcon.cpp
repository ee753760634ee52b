/*
 * Stores an event's mapping on its icon and picks the tooltip: a given override as it stands,
 * otherwise the mapping's text, localised.
 */
#include "game/events/CalendarIcon.h"

#include "game/core/LocalisationUtility.h"

namespace MwButtons {

void CalendarIcon::SetEventType(const Types::CalendaryDayEventMapping& mapping, const std::string& overrideTooltip) {
    eventType = mapping;
    tooltipText = overrideTooltip.empty() ? LocalisationUtility::GetLocalisation(mapping.tooltipText) : overrideTooltip;
}

}  // namespace MwButtons
