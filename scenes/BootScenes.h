#pragma once

// The scenes before the main menu: the studio logos ("logos") and the first run's language choice
// ("languageSelect").
class BootScenes {
public:
    static void BuildLogos();
    static void BuildLanguageSelect();
    // Development builds: the language choice leads to the dialogue test in the chosen language
    // instead of the main menu (`cardshop --dialogue-test choose`).
    static inline bool reviewTranslations = false;
};
