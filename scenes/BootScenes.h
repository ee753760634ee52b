#pragma once

// The scenes before the main menu: the studio logos ("logos") and the first run's language choice
// ("languageSelect").
class BootScenes {
public:
    static void BuildLogos();
    static void BuildLanguageSelect();
};
