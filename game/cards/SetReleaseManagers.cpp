#include "game/cards/SetReleaseManagers.h"

#include "engine/core/NotBuiltYet.h"

std::int32_t SetReleaseManagers::GetNextSetReleaseDay() const {
    NOT_BUILT_YET("SetReleaseManagers::GetNextSetReleaseDay");
    return std::numeric_limits<std::int32_t>::min();
}

std::shared_ptr<Types::Set> SetReleaseManagers::GetNextSetToRelease() const {
    NOT_BUILT_YET("SetReleaseManagers::GetNextSetToRelease");
    return nullptr;
}

std::shared_ptr<SetReleaseManagers::SetRelease> SetReleaseManagers::GetNextSetRelease() const {
    NOT_BUILT_YET("SetReleaseManagers::GetNextSetRelease");
    return nullptr;
}

void SetReleaseManagers::StartSetReleaseInRoom() { NOT_BUILT_YET("SetReleaseManagers::StartSetReleaseInRoom"); }
