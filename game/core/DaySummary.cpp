#include "game/core/DaySummary.h"

#include "game/core/ManagerUtility.h"

DaySummary& DaySummary::Current() { return ManagerUtility::GetImplementation<DaySummary>(); }
