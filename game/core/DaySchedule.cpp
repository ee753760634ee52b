#include "game/core/DaySchedule.h"

#include "game/core/ManagerUtility.h"

DaySchedule& DaySchedule::Current() { return ManagerUtility::GetImplementation<DaySchedule>(); }
