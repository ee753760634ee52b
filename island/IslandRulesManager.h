#pragma once
#include "engine/core/Component.h"

namespace CardGameIsland {

// The island's rules book, a paged screen opened from the map or from a battle. Built with the
// island's deck view and rules book; the card table only asks whether it is open (its object
// active), since the table's controller buttons rest while it is.
class IslandRulesManager : public engine::Component {};

}  // namespace CardGameIsland
