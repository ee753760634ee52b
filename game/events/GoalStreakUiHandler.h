#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The streak badge of a weekly goal: pips for a short streak, a count for a long one.
class GoalStreakUiHandler : public engine::Component {
public:
    // A streak up to this many goals shows pips.
    static constexpr std::int32_t maxPipStreak = 5;

    std::vector<engine::Ref<engine::GameObject>> individualStreakObjects;
    engine::Ref<engine::GameObject> lessThanParent;
    engine::Ref<engine::GameObject> moreThanParent;
    engine::Ref<engine::Text> countText;

    // 1: no badge; 2 to 5: one pip for each goal met before; more: "x" and that count.
    void RenderStreak(std::int32_t streak);
};
