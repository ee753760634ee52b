/*
 * Plays a list of textures per state by swapping the base map of the figure's material.
 * SetAnimation picks the state by type and shows a frame at once; Update then counts time and
 * calls NextFrame, which steps and wraps. currentState stays -1 until SetAnimation has first found
 * a state, and the timed methods do nothing before that.
 */
#include "game/room/RodedoveAnimator.h"

#include <array>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ManagerUtility.h"
#include "game/core/GameStateUtility.h"
#include "game/core/ShopDay.h"

std::string RodedoveAnimator::TypeName(RodedoveAnimationType type) {
    static constexpr std::array<const char*, 4> names = {"Idle", "IdleCrestUp", "Flap", "FlapCrestUp"};
    const auto i = static_cast<std::size_t>(type);
    return i < names.size() ? names[i] : std::to_string(static_cast<std::int32_t>(type));
}

void RodedoveAnimator::Start() {
    gameTurnManager = ShopDay::FindCurrent();
    mesh = GetComponent<engine::MeshRenderer>();
    SetAnimation(RodedoveAnimationType::Idle, true);
}

void RodedoveAnimator::SetAnimation(RodedoveAnimationType type, bool resetAnimation) {
    std::int32_t found = -1;
    for (std::size_t i = 0; i < animationStates.size(); ++i)
        if (animationStates[i].type == type) {
            found = static_cast<std::int32_t>(i);
            break;
        }
    // Thrown before currentState changes, so the old animation carries on.
    if (found < 0) throw std::runtime_error("The bird's figure has no frames for " + TypeName(type));
    currentState = found;
    const auto& frames = animationStates[static_cast<std::size_t>(found)].frames;
    // Without a reset the frame number carries over, so going from Idle to IdleCrestUp keeps the
    // place; frame 5 in a state of four frames goes back to 0.
    if (resetAnimation || currentFrame > static_cast<std::int32_t>(frames.size()) - 1) currentFrame = 0;
    ShowCurrentFrame();
}

void RodedoveAnimator::Update() {
    if (GameStateUtility::gameState == GameStateUtility::GameState::Paused || currentState < 0) return;
    frameTimer += engine::Time::deltaTime();
    if (frameTimer > animationStates[static_cast<std::size_t>(currentState)].timeToChangeFrame) NextFrame();
}

void RodedoveAnimator::NextFrame() {
    // Zeroed even while the day's clock is held, so the first step after the hold can take up to a
    // full interval.
    frameTimer = 0.0f;
    if (const ShopDay* turns = gameTurnManager.Get(); turns && turns->pauseTimeForStates) return;
    if (currentState < 0) return;
    const auto& frames = animationStates[static_cast<std::size_t>(currentState)].frames;
    if (frames.empty()) return;
    currentFrame = currentFrame + 1 >= static_cast<std::int32_t>(frames.size()) ? 0 : currentFrame + 1;
    ShowCurrentFrame();
}

float RodedoveAnimator::GetRemainingAnimationLength() const {
    if (currentState < 0) return 0.0f;
    const auto& state = animationStates[static_cast<std::size_t>(currentState)];
    // Counts the whole cycle whatever frame is showing: 8 frames at 0.1 s give 0.8 s.
    return state.timeToChangeFrame * static_cast<float>(state.frames.size());
}

void RodedoveAnimator::ShowCurrentFrame() {
    engine::MeshRenderer* renderer = mesh.Get();
    if (!renderer || currentState < 0) return;
    const auto& frames = animationStates[static_cast<std::size_t>(currentState)].frames;
    // A state with no frames leaves the last texture in place.
    if (currentFrame < 0 || currentFrame >= static_cast<std::int32_t>(frames.size())) return;
    renderer->material()->SetTexture(engine::Material::kBaseMap, frames[static_cast<std::size_t>(currentFrame)]);
}
