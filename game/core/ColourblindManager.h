#pragma once
#include "engine/core/Component.h"

// The colour-blind option of a scene: when it is on, every card view shows the card's colour as
// a translated word beside the card. The options set it; the card views read it through the
// scene's registry.
class ColourblindManager : public engine::Component {
public:
    bool ColourblindMode() const { return colourblindMode; }
    void SetColourblindMode(bool value) { colourblindMode = value; }
    // The scene's flag: off when the scene has no manager.
    static bool ModeOn();

private:
    bool colourblindMode = false;
};
