#pragma once

// The main menu ("mainMenu"): the title card on its table with the five menu buttons on its back,
// the save-slot screen with the overwrite warning, the set-order screen, the comic, the credits
// and the settings (the pause and options menu).
class MainMenuScene {
public:
    static void Build();
};
