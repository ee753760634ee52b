#pragma once
#include "engine/core/Object.h"
#include "game/ui/WorldCollider.h"

class DecorationSpotCollider;

// The remove handle of a decoration spot: selecting it empties the spot.
class DecorationRemoveFromSpotCollider : public WorldCollider {
public:
    // Its spot; the spot of its parent objects when the scene names none.
    engine::Ref<DecorationSpotCollider> spotCollider;

    void HandleSelection() override;
};
