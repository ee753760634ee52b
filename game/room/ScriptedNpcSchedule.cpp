#include "game/room/ScriptedNpcSchedule.h"

#include <algorithm>

#include "engine/core/NotBuiltYet.h"

std::vector<std::shared_ptr<Types::NpcScript>> ScriptedNpcSchedule::GetScriptsForDay(std::int32_t turnNumber) const {
    NOT_BUILT_YET("ScriptedNpcSchedule::GetScriptsForDay");
    std::vector<std::shared_ptr<Types::NpcScript>> today;
    for (const auto& s : scripts)
        if (s && s->day == turnNumber) today.push_back(s);
    std::stable_sort(today.begin(), today.end(),
                     [](const auto& a, const auto& b) { return a->timeToVisit < b->timeToVisit; });
    return today;
}
