#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace CardGameIsland {

// The card table's surroundings for each kind of arena. The arena only changes the scenery; a
// node's power modifier is set apart from it.
class CardGameArenaManagers : public engine::Component {
public:
    enum class ArenaType : std::int32_t {
        Jungle = 0,
        Castle = 1,
        RugHouse = 2,
        Beach = 3,
        PicnicArea = 4,
        Graveyard = 5,
        JapaneseHouse = 6,
        Lake = 7,
    };

    struct ArenaTypeMapping {
        ArenaType type = ArenaType::Jungle;
        std::vector<engine::Ref<engine::GameObject>> toEnableForArena;
    };

    std::vector<ArenaTypeMapping> mappings;

    // Walks the mappings in order, showing each one's objects exactly when it is the arena's: an
    // object listed under several mappings ends as the last of them decides.
    void EnableArena(ArenaType type);
};

}  // namespace CardGameIsland
