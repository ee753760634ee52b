#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/EnumHelper.h"

class SaveUtility;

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
};

GAME_ENUM_COUNT(NPCUtility::CustomerType, 5);
