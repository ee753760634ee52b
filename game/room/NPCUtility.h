#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/NotBuiltYet.h"
#include "game/core/EnumHelper.h"

class SaveUtility;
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

    // The characters' saved state out to the save slot, and back. The save record's header needs
    // this class first, so its record type comes in as a template argument.
    template <class Save = SaveUtility>
    static std::vector<std::shared_ptr<typename Save::SavedNpc>> GetSavedNpcs();
    template <class Save = SaveUtility>
    static void LoadSavedNpcs(const std::vector<std::shared_ptr<typename Save::SavedNpc>>& saved);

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
