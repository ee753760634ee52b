#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Decimal.h"
#include "engine/render/Sprite.h"
#include "game/events/GoalManager.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class BoosterUIElementHandler;
class CustomerDialogue;
class DecorationManager;

// The weekly visitor's two goal offers: their kinds, amounts scaled by the streak, rewards and
// texts on the offer screen.
class WeeklyGoalCreator : public engine::Component {
public:
    using WeeklyGoal = GoalManager::WeeklyGoal;
    using GoalType = GoalManager::GoalType;

    static constexpr std::size_t offerCount = 2;
    static inline const std::string goalChosenEvent = "DevevoTags";

    std::vector<engine::Ref<engine::Text>> goalDescriptions;
    std::vector<engine::Ref<engine::GameObject>> devevoIcons;
    std::vector<engine::Ref<engine::Image>> seasonRewardImages;
    std::vector<engine::Ref<BoosterUIElementHandler>> seasonBoosterRewards;
    std::vector<engine::Ref<engine::Text>> seasonRewardTitles;
    std::shared_ptr<engine::Sprite> wallDecorSprite;
    // From the streak to the factor of the goal amounts (scene data).
    engine::AnimationCurve weeklyGoalStreakModifierCurve;
    std::vector<std::shared_ptr<WeeklyGoal>> potentialSeasonGoals;
    engine::Ref<DecorationManager> decorationManager;
    engine::Ref<CustomerDialogue> customerToReturnTo;
    // Days a goal lasts.
    std::int32_t seasonLength = 7;

    void Start() override;

    // Two new offers, shown on the offer screen.
    std::vector<std::shared_ptr<WeeklyGoal>> CreateSeasonGoals();
    // Offer `index` becomes the weekly goal and the visitor's conversation goes on.
    void SelectGoal(std::size_t index);
    void SetCustomer(CustomerDialogue* customer);
    // The goal's text without its time part, in the current language.
    static std::string GetGoalDescription(GoalType type, const engine::Decimal& amount);
    // The amount of a new goal of that kind for the streak factor a and the median card price m.
    static engine::Decimal DrawGoalAmount(GoalType type, float a, float m);

private:
    void ShowDecorationReward(std::size_t i, const Types::Decoration& decoration);
    void ShowBoosterReward(std::size_t i, const std::shared_ptr<Types::Booster>& booster);
};
