#pragma once
#include "engine/core/Component.h"
#include "engine/core/NotBuiltYet.h"
#include "game/core/IslandSceneControls.h"

// The island scene's manager. Its pause flag is read by the scene's pause test; the island
// game itself is built with its own scene.
class IslandManager : public engine::Component, public IslandSceneControls {
public:
    bool paused = false;

    bool IslandPaused() const override { return paused; }
    void UpdateControllerState() override { NOT_BUILT_YET("IslandManager::UpdateControllerState"); }
    bool PlayingBattleOutroDialogue() const override {
        NOT_BUILT_YET("IslandDialogueManager battle outro");
        return false;
    }
};
