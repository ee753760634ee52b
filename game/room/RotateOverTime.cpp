/*
 * Turns its object by a per-second rate scaled to the frame time, and holds it still outside
 * gameplay.
 */
#include "game/room/RotateOverTime.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/GameStateUtility.h"

void RotateOverTime::Update() {
    if (GameStateUtility::gameState != GameStateUtility::GameState::Gameplay) return;
    transform()->Rotate(rotationAmount * engine::Time::deltaTime());
}
