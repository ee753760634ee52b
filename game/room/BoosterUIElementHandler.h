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
class TwoDCardArtRenderer;

// A booster pack on a screen: the art of its set's first Rare card, the set's name, and the
// pack's colours from the set's booster colour.
class BoosterUIElementHandler : public engine::Component {
public:
    engine::Ref<TwoDCardArtRenderer> artRenderer;
    engine::Ref<engine::Text> boosterName;
    std::vector<engine::Ref<engine::Image>> elementsToRecolourBase;
    std::vector<engine::Ref<engine::Image>> elementsToRecolourBrighter;
    bool initialized = false;

    void SetBooster(const std::shared_ptr<Types::Booster>& booster);
    void SetInitialArtValues() { initialized = true; }
};
