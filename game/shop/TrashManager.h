#pragma once
#include "engine/core/Component.h"

// The trash can; built with the shop floor.
class TrashManager : public engine::Component {
public:
    // A new game needs nothing of the trash.
    void StartGame() {}
};
