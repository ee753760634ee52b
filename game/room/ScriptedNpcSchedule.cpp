/*
 * Answers lookups over a list of scripts by day or by starting node, passing over null entries.
 */
#include "game/room/ScriptedNpcSchedule.h"

#include <algorithm>

std::vector<std::shared_ptr<Types::NpcScript>> ScriptedNpcSchedule::GetScriptsForDay(std::int32_t turnNumber) const {
    std::vector<std::shared_ptr<Types::NpcScript>> today;
    for (const auto& s : scripts)
        if (s && s->day == turnNumber) today.push_back(s);
    // Sorting the new list leaves the order of scripts alone, though its entries are shared with
    // the schedule.
    std::stable_sort(today.begin(), today.end(),
                     [](const auto& a, const auto& b) { return a->timeToVisit < b->timeToVisit; });
    return today;
}

std::shared_ptr<Types::NpcScript> ScriptedNpcSchedule::GetSpecificScript(const std::string& startingNode) const {
    // List order decides between entries with the same node.
    for (const auto& s : scripts)
        if (s && s->dialogueEvent && s->dialogueEvent->startingNode == startingNode) return s;
    return nullptr;
}
