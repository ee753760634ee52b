#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Decimal.h"

class UIElementAnimate;
namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The harder way to play a slot: its flag for the running game, the factors other parts ask for,
// the crown on screen and the morning's reputation drain.
class VuriVaZuzezManager : public engine::Component {
public:
    static constexpr std::int32_t dailyRepDrain = 2;
    static inline const engine::Decimal adjustedTrendFactor = engine::Decimal::FromScaled(15, 1);
    static constexpr float weeklyGoalDifficultyFactor = 1.3f;
    static constexpr float banlistFactor = 0.75f;
    static constexpr std::int32_t firstTurnForKoG = 33;

    engine::Ref<engine::GameObject> crownImage;
    engine::Ref<engine::GameObject> kogTooltip;
    engine::Ref<UIElementAnimate> kogCrownNudge;
    engine::Ref<engine::Text> kogRepDrainAmount;
    bool vuriVaZuzezEnabled = false;
    bool VuriVaZuzezEnabled() const { return vuriVaZuzezEnabled; }

    engine::Decimal GetAdjustedTrendFactor(const engine::Decimal& baseline) const {
        return vuriVaZuzezEnabled ? baseline * adjustedTrendFactor : baseline;
    }
    float GetBanlistFactor() const { return vuriVaZuzezEnabled ? banlistFactor : 1.0f; }
    float GetWeeklyGoalDifficultyFactor() const { return vuriVaZuzezEnabled ? weeklyGoalDifficultyFactor : 1.0f; }
    // Once at shop start: the flag from the scene hand-over, the crown and the tax follow it.
    void CheckForVuriVaZuzezEnabled();
    // Each morning in the room, with the mode on: the crown nudges and shows "-2" after 4 s, the
    // reputation drops by 2 after 4.5 s, the text goes after 6 s.
    void AdjustDailyRepForVuriVaZuzez();

    // The mode's first start in a slot: a tax period opens now, the mode's popup follows 5 s later.
    void StartVuriVaZuzezForTheFirstTime();
    void ShowVuriVaZuzezTooltip();
    void NudgeKogCrown();
};
