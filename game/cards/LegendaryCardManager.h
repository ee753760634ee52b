#pragma once
#include "engine/core/Component.h"

// The legendary cards and their unlocks; built with the collection.
class LegendaryCardManager : public engine::Component {
public:
    // The daily check of unlock conditions, run when the day's events are made.
    void CheckForNewlyUnlockedLegendaries();
};
