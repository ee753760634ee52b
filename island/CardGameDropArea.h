#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "game/ui/WorldCollider.h"

namespace engine {
class GameObject;
}

namespace CardGameIsland {

class CardGameUiManager;

// One of the two areas of the player's side of the card table (creatures or supports) onto which
// a card from the hand is dropped to play it.
class CardGameDropArea : public WorldCollider {
public:
    bool creatures = true;
    engine::Ref<engine::GameObject> noSpaceIndicator;
    engine::Ref<engine::GameObject> areaHoverIndicator;
    engine::Ref<CardGameUiManager> uiManager;

    void HandleFocusStart() override;
    void HandleFocusEnd() override;
    void HandleFocusUpdate() override;

private:
    void PlayDroppedCard();
    std::int64_t focusFrame_ = -1;
};

}  // namespace CardGameIsland
