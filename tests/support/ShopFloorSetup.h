#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/core/types/CastTypes.h"

namespace engine {
class GameObject;
}
class CardsForSaleManager;
class CreateCardForSale;
class CustomerManager;

namespace testsupport {

// A customer look of single-pixel frames in the colour, with every animation the figures need.
CastRecords::AnimationStateParent TestLook(float shade);

// Card stands for a test shop, in a row under the parent: each a CreateCardForSale with its box,
// holders for its cards (without pictures: test catalogues have few), a price label and a drag
// text; listed as the manager's stands.
std::vector<CreateCardForSale*> AddCardStands(CardsForSaleManager& stands, engine::GameObject& parent, int count);

// The shop floor's scene data, for each shop floor manager under the root that has none yet:
// reputation brackets (0-50 "Unheard Of", 50-100 "Town Talk"); the daily rank's four measures and
// the letters A (above 20), C (above 0) and F; a roster with a figure template
// and three looks of each kind; and a walking graph laid out on whole units:
//
//   Entrance (0, 0, 10)  Bell (0, 0, 9)  Hub (0, 0, 8)  viewing spot of stand i (-2 - i, 0, 8)
//   Table (2, 0, 8)      Checkout (0, 0, 6)   queue place n (n, 0, 6), n = 1 .. 3
//
// with the entrance, bell, hub, checkout and queue in a line of neighbours, the stands' spots in a
// row off the hub and the table beside it. Call it once the stands are in place.
void AddShopFloorData(engine::GameObject& root);

// What the player does for a talking visitor waiting at the counter (one who came to talk, not to
// buy): sees to them, as a tap on them would, and hears their conversation out a step at a time,
// taking the last option of each set (the visitor's least eventful way out) and declining the
// follow-up chat. A ringing phone in the room is picked up and its call heard out the same way.
// Called each frame by tests that run whole days.
void SeeToTalkers();

// The graph above, for a customer manager of its own (the stand objects in stand order).
void AddTestWaypoints(engine::GameObject& root, CustomerManager& customers,
                      const std::vector<engine::GameObject*>& stands);

}  // namespace testsupport
