/*
 * Passes a selection on to the spot's own removal, finding an unset spot through the parents and
 * keeping it for later.
 */
#include "game/room/DecorationRemoveFromSpotCollider.h"

#include "engine/core/GameObject.h"
#include "game/room/DecorationSpotCollider.h"

void DecorationRemoveFromSpotCollider::HandleSelection() {
    WorldCollider::HandleSelection();
    if (!spotCollider) spotCollider = gameObject()->GetComponentInParent<DecorationSpotCollider>();
    if (DecorationSpotCollider* spot = spotCollider.Get()) spot->RemoveDecorationFromSpot();
}
