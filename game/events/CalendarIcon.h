#pragma once
#include <string>

#include "game/core/types/RoomTypes.h"
#include "game/ui/GenericUIButton.h"

namespace MwButtons {

// An icon on a calendar tile; its tooltip tells what the day brings.
class CalendarIcon : public GenericUIButton {
public:
    Types::CalendaryDayEventMapping eventType;

    void SetEventType(const Types::CalendaryDayEventMapping& mapping, const std::string& overrideTooltip);
};

}  // namespace MwButtons
