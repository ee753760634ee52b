/*
 * Passes a press on a weekly goal offer to the WeeklyGoalCreator on the referenced holder object,
 * and throws if the holder or its creator component is missing.
 */
#include "game/events/SeasonGoalButton.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "game/events/WeeklyGoalCreator.h"

namespace MwButtons {

void SeasonGoalButton::HandleSelection() {
    engine::GameObject* holder = seasonGoalCreatorManager.Get();
    WeeklyGoalCreator* creator = holder ? holder->GetComponent<WeeklyGoalCreator>() : nullptr;
    if (!creator) throw std::logic_error("The weekly goal button has no goal creator");
    creator->SelectGoal(static_cast<std::size_t>(seasonGoalIndex));
}

}  // namespace MwButtons
