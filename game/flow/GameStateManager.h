#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/GameStateUtility.h"

class TextAccessor;
class PauseManager;
class InputManager;
namespace engine {
class GameObject;
}

// The shop scene's boot object and keeper of the process-wide game state. At scene start it
// brings up the translation table, input and the catalogue, releases the first sets with their
// starting prices, wires the managers in a fixed order and hands over to the day loop. While the
// game runs it turns the pause button into the pause menu.
// The game state itself (`GameState`, `gameState`, `IsPaused`) is its base's, in game/core.
class GameStateManager : public engine::Component, public GameStateUtility {
public:

    // The curtains' animation switch on their material.
    static constexpr const char* curtainAnimationProperty = "Vector1_d888152f380a48dfb4d9ae665641cce5";

    std::shared_ptr<TextAccessor> textAccessor;
    engine::Ref<engine::GameObject> loadingBlackout;
    engine::Ref<engine::GameObject> startScreen;
    std::vector<engine::Ref<engine::GameObject>> curtains;
    engine::Ref<PauseManager> pauseManager;
    engine::Ref<InputManager> inputManager;

    // First pass: the scene, the translation table, input and the catalogue.
    void Awake() override;
    // Second pass: in the shop scene, the start sequence.
    void Start() override;
    // The pause button's first press toggles the pause menu (not while loading).
    void Update() override;

    void BoilerPlate();
    void StartGame();
    void TogglePause(bool toggle);
    void ToggleLoading(bool toggle);
    void ToggleCurtainAnimation(bool toggle);
    void ReleaseInitialCards();
    static void SetInitialCardPrices(const std::vector<std::int32_t>& cardIds);
    void FixOwnedCards();
};
