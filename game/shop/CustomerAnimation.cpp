#include "game/shop/CustomerAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/NotBuiltYet.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void CustomerAnimation::SetAnimationStates(const CastRecords::AnimationStateParent& look, float speedFactor) {
    (void)speedFactor;
    animationStates = look.animationStates;
    NOT_BUILT_YET("CustomerAnimation::SetAnimationStates (footsteps and frame speed)");
}

void CustomerAnimation::StartAnimation(AnimationType type) {
    currentState = type;
    // What stands without the frame stepping: the state's first frame on the figure.
    const auto state = std::find_if(animationStates.begin(), animationStates.end(), [&](const AnimationState& s) { return s.type == type; });
    if (state != animationStates.end() && !state->frames.empty())
        if (auto* mesh = GetComponentInChildren<engine::MeshRenderer>(true))
            mesh->material()->SetTexture(engine::Material::kBaseMap, state->frames.front());
    NOT_BUILT_YET("CustomerAnimation::StartAnimation (the frame animation)");
}
