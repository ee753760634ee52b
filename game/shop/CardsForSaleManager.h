#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/core/types/CardTypes.h"

// The card stands and their listings. While a controller chooses a stand no side menu may open;
// the stands are built with the shop floor.
class CardsForSaleManager : public engine::Component {
public:
    bool controllerFocussingStands = false;

    void CardRemovedFromInventory(const std::shared_ptr<Types::PhysicalCard>& card);
    // Whether the copy stands on one of the stands (no stand exists before the stands are built).
    bool CardInListings(const std::shared_ptr<Types::PhysicalCard>& card) const;
    // Makes the stands drop targets for a dragged card (true), or refreshes them for a tag or the
    // end of a drag (false).
    void UpdateCardStandSelectables(bool draggingCard);
    void StartNewTurn();
    void ToggleDragTextOnStands(bool toggle);
};
