#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/core/types/CardTypes.h"

// The choice of the legendary card taken to the island. Its slot state lives here already; the
// selection screen is built with the island entry.
class CgiLegendaryCardManager : public engine::Component {
public:
    bool showLegendarySelectorScreen = false;
    std::vector<Types::LegendaryCardUnlock> legendariesBroughtToCgi;
};
