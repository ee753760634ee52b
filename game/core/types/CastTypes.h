#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/EnumHelper.h"

namespace engine {
class GameObject;
}

// The records of the cast that the shared records, the save slot and the scene hand-over hold.
// The cast's own classes (`NPCUtility`, `CustomerDialogue`) live with the room and name these
// under their own names (`NPCUtility::NPC`, `CustomerDialogue::DialogueEventTemplate`).
namespace CastRecords {

enum class CustomerType : std::int32_t {
    Other = 0,
    DynamicCustomer = 1,
    GeneratedCustomer = 2,
    ScheduledNpc = 3,
    TaskBasedNpc = 4,
};

// A conversation template: where its dialogue starts.
class DialogueEventTemplate {
public:
    std::string startingNode;
};

// A named character or generated customer. The roster gives it the rest of its fields.
class NPC {
public:
    std::string name;
    // The character's figure; carries its dialogue component.
    engine::GameObject* figureTemplate = nullptr;
};

}  // namespace CastRecords

GAME_ENUM_COUNT(CastRecords::CustomerType, 5);
