#pragma once
#include "engine/core/Component.h"

// Room decorations and the decoration-mode button; built with the room.
class DecorationManager : public engine::Component {
public:
    void ToggleDecorationButton(bool toggle);
    // The daily restock of the decoration offers on the laptop.
    void RestockMarketplaceDecorations();
};
