#pragma once
#include <cstdint>

// The process-wide game state every subsystem reads. Only the shop's boot object
// (`GameStateManager`, which derives from this) writes it; it survives scene switches.
class GameStateUtility {
public:
    enum class GameState : std::int32_t { Loading = 0, Gameplay = 1, Paused = 2 };
    static inline GameState gameState = GameState::Loading;

    static bool IsPaused() { return gameState == GameState::Paused; }
    // Back to process start (tests).
    static void ResetForTests() { gameState = GameState::Loading; }
};
