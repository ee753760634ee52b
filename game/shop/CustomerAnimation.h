#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/core/types/CastTypes.h"

namespace engine {
class AudioSource;
class GameObject;
class MeshRenderer;
}  // namespace engine
namespace Types {
class CustomerInStore;
}
class AudioManager;
class Billboard;
class CustomerElements;
class ShopDay;
class RushHourManager;
class WorldObjectAnimate;

// A visitor's figure: a flat sprite that flips through the frames of its current animation,
// faces the way it walks, and steps with footsteps and a small bounce.
class CustomerAnimation : public engine::Component {
public:
    using AnimationType = CastRecords::CustomerAnimationType;
    using AnimationState = CastRecords::CustomerAnimationState;

    engine::Ref<engine::GameObject> sprite;
    engine::Ref<engine::GameObject> spritePivot;
    engine::Ref<engine::GameObject> shadowSprite;
    engine::Ref<Billboard> billboard;
    engine::Vector3 defaultRotation;
    engine::Vector3 defaultShadowRotation;
    engine::Ref<engine::MeshRenderer> mesh;
    std::vector<AnimationState> animationStates;
    std::vector<AnimationState> beachAnimationStates;
    std::int32_t currentFrame = 0;
    float timeToChangeFrame = 0.15f;  // seconds a frame shows at speed 1 (scene data)
    float frameTimer = 0.0f;
    float frameSpeedModifier = 1.0f;
    static constexpr float rushHourFrameSpeedModifier = 1.5f;
    float defaultSizeX = 128.0f, defaultSizeY = 128.0f;  // a frame of this size keeps the scene scale
    engine::Ref<AudioManager> audioManager;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<CustomerElements> customerElements;
    engine::Ref<RushHourManager> rushHourManager;
    std::vector<std::int32_t> footstepFrames = {1, 3};
    engine::Ref<WorldObjectAnimate> increaseSizeCurve, decreaseSizeCurve;
    AnimationType startingState = AnimationType::IdleForward;
    std::string footstepSound = "Footstep";
    bool rushed = false;

    // Prepares the figure: its managers, its footstep source, its parts, its own material, the
    // starting animation and the sprite's size from the first frame.
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    const AnimationState& CurrentState() const { return currentState; }
    void StartAnimation(AnimationType type);
    void SetAnimation(AnimationType type);
    void NextFrame();
    void SetAnimationStates(const CastRecords::AnimationStateParent& look, float speedModifier);
    // Faces the figure toward its next spot, or into its idle pose at its goal.
    void SetSpriteDirectionAndAnimation(const Types::CustomerInStore& visitor, bool atGoal);

    // Every animation a Part names has frames, the walks at least two (a walk restarts at its
    // second frame); a list that lacks one is a scene data error naming it.
    static void CheckAnimationStates(const std::vector<AnimationState>& states, const std::string& owner);

private:
    const std::vector<AnimationState>& StateList() const;
    const AnimationState& FindState(AnimationType type) const;
    void ShowCurrentFrame();
    void LeaveRushedList();

    AnimationState currentState;
    engine::Ref<ShopDay> gameTurnManager;
};
