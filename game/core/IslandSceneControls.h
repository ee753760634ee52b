#pragma once

// What the shop game's UI framework needs of the island scene's manager. The island is built on
// the game, so its manager implements this and the framework finds it through the registry
// (`ManagerUtility::FindImplementation`).
class IslandSceneControls {
public:
    virtual ~IslandSceneControls() = default;
    // The island's own pause, read by the controller navigation.
    virtual bool IslandPaused() const = 0;
    // Applies the controller's scheme to the island screens when the controller takes over.
    virtual void UpdateControllerState() = 0;
    // The island's conversation now is the one after a battle the character lost (its portrait
    // shows the slimed face then).
    virtual bool PlayingBattleOutroDialogue() const = 0;
    // The pause menu closed: the island's own pause ends, and on the map the controller moves the
    // cursor again.
    virtual void PauseMenuClosed() = 0;
    // The pause menu's island quit: back to the shop (the run counts as lost).
    virtual void ReturnToShop() = 0;
};
