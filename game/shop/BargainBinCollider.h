#pragma once

#include "engine/core/Object.h"
#include "game/ui/WorldCollider.h"

namespace engine {
class GameObject;
}
class UIStateManager;
class WorldObjectAnimate;

// The bargain bin in the room: a dragged card let go over it (or, with a controller, selected on
// it) is sold to the bin.
class BargainBinCollider : public WorldCollider {
public:
    engine::Ref<engine::GameObject> highlightRing;
    engine::Ref<WorldObjectAnimate> highlightRingScaleUp;
    engine::Ref<UIStateManager> uIStateManager;
    float saleTimer = 10.0f;  // seconds since the last sale
    static constexpr float minTimeBetweenSales = 0.2f;

    void HandleDirectionalFocus() override;
    void HandleSelection() override;
    void HandleAwake() override;
    void HandleFocusUpdate() override;
    void HandleFocusStart() override;
    void HandleFocusEnd() override;
    void HandleUpdate() override;

    // Sells the dragged card and ends the drag.
    void AddCardToBargainBin();

private:
    bool ControllerActive() const;
};
