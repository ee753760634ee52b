#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// The bargain bin. The day's schedule reads whether it is still locked; the bin is built with the
// shop floor.
class BargainBinManager : public engine::Component {
public:
    // Scene data: the day after which the weekly visitor comes to unlock the bin.
    std::int32_t minTurnForBargainBin = 35;
    bool bargainBinUnlocked = false;

    bool BargainBinUnlocked() const { return bargainBinUnlocked; }
    // Stores the flag; the bin and what it replaces in the room follow it.
    void SetBargainBinUnlocked(bool value);
    // The bin as a drop target while a card is dragged, and as the stands' controller neighbour.
    void ToggleCanBeFocussed(bool toggle);
    void ToggleDownSelectableForStands(bool toggle);
};
