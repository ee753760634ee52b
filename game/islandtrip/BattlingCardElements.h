#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// The power and ability stickers of a card in the island card game; built with that game.
class BattlingCardElements : public engine::Component {
public:
    // Hides the power and ability stickers.
    void ResetElements();
    // Shows the power sticker with that number.
    void SetPower(std::int32_t power);
};
