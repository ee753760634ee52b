#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class MeshRenderer;
class Texture;
}  // namespace engine
class ShopDay;

// The bird's frame animation on his figure's material: idle and flapping, with the crest down or
// up. The frame holds while a screen holds the day's clock, and everything holds while paused.
class RodedoveAnimator : public engine::Component {
public:
    enum class RodedoveAnimationType : std::int32_t { Idle = 0, IdleCrestUp = 1, Flap = 2, FlapCrestUp = 3 };

    struct RodedoveAnimationState {
        RodedoveAnimationType type = RodedoveAnimationType::Idle;
        std::vector<std::shared_ptr<engine::Texture>> frames;
        float timeToChangeFrame = 0.1f;
    };

    std::vector<RodedoveAnimationState> animationStates;
    std::int32_t currentState = -1;  // index into animationStates
    engine::Ref<engine::MeshRenderer> mesh;
    std::int32_t currentFrame = 0;
    float frameTimer = 0.0f;
    engine::Ref<ShopDay> gameTurnManager;

    void Start() override;
    void Update() override;

    void SetAnimation(RodedoveAnimationType type, bool resetAnimation);
    void NextFrame();
    // How long the current state's frames take once through.
    float GetRemainingAnimationLength() const;

    static std::string TypeName(RodedoveAnimationType type);

private:
    void ShowCurrentFrame();
};
