#pragma once
#include <string>

#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Camera;
}  // namespace engine
class ScreenBlackoutManager;
class PauseManager;

// The parts every scene outside the shop shares: its manager root with the registry and the
// timers, the player's options, the sound, the input with its software cursor, the scene fade
// and the translated labels' registry.
class MenuScene {
public:
    struct Parts {
        engine::GameObject* root = nullptr;
        engine::GameObject* canvas = nullptr;
        engine::GameObject* cursor = nullptr;
        ScreenBlackoutManager* blackout = nullptr;
    };

    // The root (registry, timers, options, sound, labels) and a screen canvas. Without a pointer
    // the scene reads no input (the logos).
    static Parts Build(const std::string& canvasName, bool withPointer);
    // A camera showing nothing but its background.
    static engine::Camera& BackgroundCamera(const engine::Color& colour);
    // The full-screen fade with its two lines of text, over the canvas's other children.
    static ScreenBlackoutManager& AddBlackout(Parts& parts);
    // Puts the pointer above everything on the canvas (called last).
    static void RaisePointer(Parts& parts);
};
