#pragma once
#include "engine/core/Component.h"

// The bargain bin. Its unlock flag lives here already; the bin is built with the shop floor.
class BargainBinManager : public engine::Component {
public:
    bool bargainBinUnlocked = false;

    bool BargainBinUnlocked() const { return bargainBinUnlocked; }
    // Stores the flag; the bin and what it replaces in the room follow it.
    void SetBargainBinUnlocked(bool value);
};
