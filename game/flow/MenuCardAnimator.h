#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "game/ui/WorldCollider.h"

class MainMenuManagers;
namespace engine {
class GameObject;
}

// The main menu's title card: hovered it lifts a little; clicked (or at once with a controller)
// it rises, flips over and lowers again, showing the menu's text buttons on its back, which then
// become clickable. It moves and turns its parent.
class MenuCardAnimator : public WorldCollider {
public:
    enum class MenuCardState : std::int32_t { Rising = 0, Flipping = 1, Lowering = 2, Stationary = 3 };

    float riseAmount = 1.0f;
    std::vector<engine::Ref<engine::GameObject>> textButtons;
    engine::AnimationCurve riseCurve;
    engine::AnimationCurve flipCurve;

    void HandleAwake() override;
    void Start() override;
    // After the base's per-frame work.
    void Update() override;
    void HandleFocusStart() override { focussed = true; }
    void HandleFocusEnd() override { focussed = false; }
    void HandleSelection() override;

    MenuCardState CurrentState() const { return currentState; }
    float RiseTimer() const { return riseTimer; }
    float FlipTimer() const { return flipTimer; }
    bool Clicked() const { return clicked; }

private:
    void ApplyRise();
    void ApplyRotation();
    void SetClickAreaEnabled(bool enabled);

    MenuCardState currentState = MenuCardState::Rising;
    engine::Vector3 startingPosition;
    float riseTimer = 0.0f, riseTimerMax = 0.0f;
    float flipTimer = 0.0f, flipTimerMax = 0.0f;
    engine::Vector3 startingRotation;
    engine::Vector3 deltaRotation{0.0f, 0.0f, 180.0f};
    float hoverTimerMax = 0.3f;
    bool clicked = false;
    bool focussed = false;
    engine::Ref<MainMenuManagers> mainMenuManagers;
    engine::Vector3 currentRotation_;
};
