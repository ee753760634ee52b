#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/NotBuiltYet.h"
#include "game/core/IslandSceneControls.h"
#include "game/core/SaveUtility.h"
#include "game/core/SceneUtility.h"

namespace CardGameIsland {
class IslandInventoryManager;
class IslandMapManager;
class IslandNodeCollider;
}  // namespace CardGameIsland
namespace CastRecords {
class NPC;
}
namespace Types {
class CardAbility;
}

// The island scene's manager: the run's start or resume, the island's screens and the blackout
// between them, the run's save, pause and the way back to the shop.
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
    // No screen yet: the scene starts behind the blackout.
    static constexpr std::int32_t kNoState = -1;

    std::int32_t currentState = kNoState;
    CardGameIslandState stateToReturnTo = CardGameIslandState::Map;
    CardGameIslandState previousState = CardGameIslandState::Map;
    // The blackout's length: the time of its curve's last key.
    float blackoutLength = 1.0f;
    bool blackoutShown = false;
    bool paused = false;
    bool firstIslandVisit = true;
    // Names of the opponents met on the island.
    std::vector<std::string> charactersEncountered;
    bool transitioningBackToShop = false;
    bool transitioningStates = false;
    bool keepCardGameManagersActive = false;
    // A change asked for while one runs waits here for its turn.
    std::deque<std::pair<CardGameIslandState, bool>> queuedStates;

    // The characters a battle node can name as its opponent (scene data).
    std::vector<std::shared_ptr<CastRecords::NPC>> opponents;
    // The catalogue abilities the Brain, Brawn and Beauty battle nodes boost, by lower-cased name.
    std::vector<std::string> modifierAbilityNames{"brain", "braun", "beauty"};
    static constexpr std::int32_t kModifierAmount = 3;

    // Development builds skip the intro's wait.
    bool skipIntro = false;
    // What the last save of the run did, and why a saved run could not be resumed.
    SaveUtility::SaveResult lastSave;
    std::string damagedRunMessage;
    // The scene switch (tests observe it).
    std::function<void(SceneUtility::Scene)> switchScene = [](SceneUtility::Scene scene) {
        SceneUtility::SwitchScene(scene, true);
    };

    // Scene start: the slot's island fields, then a resumed or a new run.
    void StartIsland();
    void StartNewIslandGame(bool playTutorial);

    void SwitchState(CardGameIslandState toSwitch, bool blackoutAnimationFromMidpoint);
    CardGameIslandState State() const { return static_cast<CardGameIslandState>(currentState); }
    void StoreCurrentState() { stateToReturnTo = State(); }
    // Back from a side trip; a map previewed from another screen waits for a choice again after.
    void ReturnToStoredState();
    void ViewDeckState();
    void ViewRulesState(bool fromCardGame);
    void ReturnToMap() { SwitchState(CardGameIslandState::Map, false); }
    float GetBlackoutAnimationLength() const { return blackoutLength; }
    // What the chosen node does once the player stands on it.
    void ResolveCurrentNode();
    // After a node: the map, waiting for the next choice, and the run saved.
    void ReturnToMapAfterNode();

    // Writes the run into the current slot. A failed write says so and is kept in lastSave.
    SaveUtility::SaveResult SaveCgiState();
    static bool IsLoadingCgiState(const std::shared_ptr<SaveUtility::SaveData>& slot);
    // Empty when the record can be resumed on this map and catalogue, else what is wrong with it.
    std::string CheckSavedRun(const SaveUtility::CardGameIslandSavedState& saved) const;
    // False, with damagedRunMessage set and nothing changed, for a record that cannot be resumed.
    bool LoadCgiState(const SaveUtility::CardGameIslandSavedState& saved);

    bool IslandPaused() const override { return paused; }
    // The pause input opens and closes the pause menu.
    void Update() override;
    void TogglePause(bool on);
    void UpdateControllerState() override;
    bool PlayingBattleOutroDialogue() const override;
    void PauseMenuClosed() override;
    void ReturnToShop() override;

    // The named opponent, or nullptr.
    std::shared_ptr<CastRecords::NPC> OpponentNamed(const std::string& name) const;
    // The ability a modifier battle node boosts; nullptr for a node type that boosts none. Throws
    // IslandDataError when the catalogue has no ability of the name the node asks for.
    std::shared_ptr<Types::CardAbility> ModifierAbilityFor(SavedRecords::IslandNodeType type) const;
    // Empty when every battle node of the map names a known opponent and every modifier node's
    // ability is in the catalogue, else what is missing.
    std::string CheckBattleNodes() const;

    const std::vector<std::string>& CharactersEncountered() const { return charactersEncountered; }
    void EncounteredOpponent(const std::string& name);

    // The controller scheme the island asks for: the cursor on the map, actions elsewhere.
    bool cursorScheme = false;

private:
    // The current node's battle: its opponent and score, the Battle screen, the match after the
    // blackout. A plain battle clears the arena's modifier; a modifier node keeps the one it set.
    void StartBattleAtCurrentNode(bool clearModifier);
    void ApplyState(CardGameIslandState toSwitch);
    void FinishTransition();
    CardGameIsland::IslandMapManager* Map() const;
    CardGameIsland::IslandInventoryManager* Inventory() const;
};
