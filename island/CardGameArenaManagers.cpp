/*
 * Shows the scenery objects mapped to the chosen arena, hides those mapped to others and skips
 * null references.
 */
#include "island/CardGameArenaManagers.h"

#include "engine/core/GameObject.h"

namespace CardGameIsland {

void CardGameArenaManagers::EnableArena(ArenaType type) {
    for (const auto& mapping : mappings)
        for (const auto& object : mapping.toEnableForArena)
            if (auto* o = object.Get()) o->SetActive(mapping.type == type);
}

}  // namespace CardGameIsland
