#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/core/types/CastTypes.h"

// A character figure's frame animation: one frame list per animation type. The cast hands it
// looks and costumes; the frames' stepping is built with the customers' presentation.
class CustomerAnimation : public engine::Component {
public:
    using AnimationType = CastRecords::CustomerAnimationType;
    using AnimationState = CastRecords::CustomerAnimationState;

    std::vector<AnimationState> animationStates;
    AnimationType startingState = AnimationType::IdleForward;

    // Takes a look's frames, its footsteps when it has some, and the frame-speed factor.
    void SetAnimationStates(const CastRecords::AnimationStateParent& look, float speedFactor);
    // Switches the figure to the frames of that type.
    void StartAnimation(AnimationType type);
    // The state now shown (the starting state until an animation starts).
    AnimationType CurrentState() const { return currentState; }

private:
    AnimationType currentState = AnimationType::IdleForward;
};
