#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// The shop's trash; built with the shop floor.
class TrashManager : public engine::Component {
public:
    // A new game needs nothing of the trash.
    void StartGame() {}
    void StartNewTurn();
};
