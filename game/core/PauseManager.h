#pragma once
#include "engine/core/Component.h"

// The scene's pause menu. Timers read whether it has paused the game; the menu's pages and
// resume handling are built with the options screens.
class PauseManager : public engine::Component {
public:
    bool paused = false;
    // Opens and closes the menu (its pages are built with the options screens).
    void StartPauseMenu();
    void ClosePauseMenu();
};
