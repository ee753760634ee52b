#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/NotBuiltYet.h"
#include "game/core/EnumHelper.h"

namespace engine {
class GameObject;
}

// The cast: named characters and generated customers. The roster and its records are built with
// the room's characters; the shared records name these types already.
class NPCUtility {
public:
    enum class CustomerType : std::int32_t {
        Other = 0,
        DynamicCustomer = 1,
        GeneratedCustomer = 2,
        ScheduledNpc = 3,
        TaskBasedNpc = 4,
    };
    class NPC;

    // The first character whose name contains the text (case-insensitive), or none.
    static std::shared_ptr<NPC> GetNpcFromName(const std::string& name) {
        (void)name;
        NOT_BUILT_YET("NPCUtility::GetNpcFromName");
        return nullptr;
    }
};

// A named character or generated customer. The roster gives it the rest of its fields.
class NPCUtility::NPC {
public:
    std::string name;
    // The character's figure; carries its dialogue component.
    engine::GameObject* figureTemplate = nullptr;
};

GAME_ENUM_COUNT(NPCUtility::CustomerType, 5);
