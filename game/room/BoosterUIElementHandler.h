#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/CardTypes.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A booster pack on a screen; built with the card views. Until then it shows the pack's name and
// the set's colours.
class BoosterUIElementHandler : public engine::Component {
public:
    engine::Ref<engine::Text> boosterName;
    std::vector<engine::Ref<engine::Image>> elementsToRecolourBase;
    std::vector<engine::Ref<engine::Image>> elementsToRecolourBrighter;
    bool initialized = false;

    void SetBooster(const std::shared_ptr<Types::Booster>& booster);
};
