#pragma once

namespace engine {
class GameObject;
}
class PauseManager;

// The pause and options menu as scene data: its pages (the main page, the options and their four
// pages, the quit confirmation), their titles and back actions, each option's row with its range
// and whether it waits for Apply. The shop, the cutscene scene and the island open it over play;
// the main menu opens it on its options page as the settings screen.
class PauseMenuScreen {
public:
    enum class Host { Shop, MainMenu, Cutscene, Island };

    // Builds the menu on the canvas, its manager and the scene's side of it under the root.
    static PauseManager& Build(engine::GameObject& canvas, engine::GameObject& root, Host host);

    // The account page, for the module that owns the player's account: once it is set, every menu
    // built after it offers "Account" on its options page, a page with log out, delete the
    // account, terms and privacy policy, and calls the factory with an object under the scene's
    // managers, where it adds its component implementing `PauseManager::AccountMenu` (the menu
    // finds it there). Unset (the default), the menu shows no account entries.
    using AccountMenuFactory = void (*)(engine::GameObject& managers);
    static void SetAccountMenu(AccountMenuFactory factory);
    // The rate prompt, for the same module: once set, the account page also offers "Rate the
    // game", which opens the prompt through the menu's template.
    using RatePromptFactory = engine::GameObject* (*)(engine::GameObject* parent);
    static void SetRatePrompt(RatePromptFactory factory);
};
