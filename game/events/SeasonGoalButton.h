#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "game/ui/GenericUIButton.h"

namespace engine {
class GameObject;
}

namespace MwButtons {

// One of the two offers on the weekly goal screen: selecting it picks that goal.
class SeasonGoalButton : public GenericUIButton {
public:
    std::int32_t seasonGoalIndex = 0;
    // The object holding the WeeklyGoalCreator.
    engine::Ref<engine::GameObject> seasonGoalCreatorManager;

    void HandleFocusStart() override {}
    void HandleFocusEnd() override {}
    void HandleSelection() override;
};

}  // namespace MwButtons
