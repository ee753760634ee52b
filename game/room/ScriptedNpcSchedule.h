#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/types/RoomTypes.h"

// A dated list of scripted visits: a scheduled character's visits, the bird's daily dialogues or
// the phone's calls.
class ScriptedNpcSchedule : public engine::Component {
public:
    std::vector<std::shared_ptr<Types::NpcScript>> scripts;

    // A new list of the day's entries, earliest first (equal times keep their order).
    std::vector<std::shared_ptr<Types::NpcScript>> GetScriptsForDay(std::int32_t turnNumber) const;
    // The first entry whose event starts at exactly that node, or none.
    std::shared_ptr<Types::NpcScript> GetSpecificScript(const std::string& startingNode) const;
};
