#pragma once
#include "engine/core/Component.h"

// The scene's colour-blind flag: while it is set, the card views show each card's colour as a
// translated word beside the card. The player's option sets it at every scene start.
class ColourblindManager : public engine::Component {
public:
    bool ColourblindMode() const { return colourblindMode; }
    void SetColourblindMode(bool value) { colourblindMode = value; }

private:
    bool colourblindMode = false;
};
