#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/NotBuiltYet.h"
#include "game/core/IslandSceneControls.h"

// The island scene's manager. Its pause flag is read by the scene's pause test, and the card game
// reads who has been met and whether this is the first visit; the island game itself is built
// with its own scene.
class IslandManager : public engine::Component, public IslandSceneControls {
public:
    enum class CardGameIslandState : std::int32_t {
        Map = 0,
        Campfire = 1,
        VendingMachine = 2,
        Battle = 3,
        ViewDeck = 4,
        RewardsScreen = 5,
        IntroCutscene = 6,
        ViewRules = 7,
        RemoveCardFromDeck = 8,
    };

    bool paused = false;
    bool firstIslandVisit = true;
    // Names of the opponents met on the island.
    std::vector<std::string> charactersEncountered;

    bool IslandPaused() const override { return paused; }
    void UpdateControllerState() override { NOT_BUILT_YET("IslandManager::UpdateControllerState"); }
    bool PlayingBattleOutroDialogue() const override {
        NOT_BUILT_YET("IslandDialogueManager battle outro");
        return false;
    }

    // The card table's ways out: the run's rewards after the final battle, the rules book, and the
    // shop after a lost battle.
    void SwitchState(CardGameIslandState, bool) { NOT_BUILT_YET("IslandManager::SwitchState"); }
    void ViewRulesState(bool) { NOT_BUILT_YET("IslandManager::ViewRulesState"); }
    void PauseMenuClosed() override {
        paused = false;
        NOT_BUILT_YET("IslandManager::currentState (the map's controller scheme on closing the pause menu)");
    }
    void ReturnToShop() override { NOT_BUILT_YET("IslandManager::ReturnToShop"); }

    const std::vector<std::string>& CharactersEncountered() const { return charactersEncountered; }
    void EncounteredOpponent(const std::string& name) {
        NOT_BUILT_YET("IslandManager::EncounteredOpponent");
        for (const auto& met : charactersEncountered)
            if (met == name) return;
        charactersEncountered.push_back(name);
    }
};
