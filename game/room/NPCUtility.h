#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/NotBuiltYet.h"
#include "game/core/types/CastTypes.h"

class SaveUtility;

// The cast: named characters and generated customers. The roster and its records are built with
// the room's characters; the shared records name these types already.
class NPCUtility {
public:
    using CustomerType = CastRecords::CustomerType;
    using NPC = CastRecords::NPC;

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
    // The talking character with the most hearts.
    static std::shared_ptr<NPC> GetNpcForBeachScene() {
        NOT_BUILT_YET("NPCUtility::GetNpcForBeachScene");
        return nullptr;
    }
};
