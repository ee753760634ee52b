#pragma once
#include "engine/core/Component.h"

// Shows its object only on its own kind of pointer, once the input snapshot is known: with
// EnableOnMobile while the player uses a touch screen, without it while the player uses a mouse
// or a controller. Follows the player from one to the other.
class ToggleOnMobile : public engine::Component {
public:
    bool EnableOnMobile = false;

    void Start() override;
};
