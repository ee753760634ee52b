#pragma once
#include "engine/core/Component.h"

// The bird in human form serving at the counter at weekends; built with the room's characters.
class ZeridodaHumanManager : public engine::Component {
public:
    bool humanZeridodaActive = false;
};
