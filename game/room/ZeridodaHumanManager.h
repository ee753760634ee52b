#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// The shop helper who serves on weekends; built with the cast.
class ZeridodaHumanManager : public engine::Component {
public:
    // The bird's human form is active.
    bool humanZeridodaActive = false;
    // The human form serves at the counter today.
    bool humanZeridodaServing = false;

    void CheckIfZeridodaServing();
};
