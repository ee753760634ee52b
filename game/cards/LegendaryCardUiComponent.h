#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/CardTypes.h"

namespace engine {
class Image;
}

// A legendary's picture in flat UI (laptop listings, hover panels, the island's screens).
class LegendaryCardUiComponent : public engine::Component {
public:
    engine::Ref<engine::Image> cardImage;

    void SetLegendary(Types::LegendaryCardUnlock unlockCondition);
};
