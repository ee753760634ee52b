#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/types/CardTypes.h"

// The choice of the legendary card taken to the island. Its slot state lives here already; the
// selection screen is built with the island entry.
class CgiLegendaryCardManager : public engine::Component {
public:
    bool showLegendarySelectorScreen = false;
    std::vector<Types::LegendaryCardUnlock> legendariesBroughtToCgi;

    // Fills the screen on which the player picks the legendary card to take to the island.
    void SetupCardsForSelection();
    // Takes the card along: the next day is started and saved and the island scene opens.
    void SelectLegendaryCardForCgi(const std::shared_ptr<Types::LegendaryCard>& card);
};
