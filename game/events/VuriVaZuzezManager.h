#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Decimal.h"

// The harder way to play a slot: its flag for the running game and the factors other parts ask
// for. The crown, popup and morning drain are built with the store events.
class VuriVaZuzezManager : public engine::Component {
public:
    static constexpr std::int32_t dailyRepDrain = 2;
    static inline const engine::Decimal adjustedTrendFactor = engine::Decimal::FromScaled(15, 1);
    static constexpr float weeklyGoalDifficultyFactor = 1.3f;
    static constexpr float banlistFactor = 0.75f;
    static constexpr std::int32_t firstTurnForKoG = 33;

    bool vuriVaZuzezEnabled = false;
    bool VuriVaZuzezEnabled() const { return vuriVaZuzezEnabled; }

    engine::Decimal GetAdjustedTrendFactor(const engine::Decimal& baseline) const {
        return vuriVaZuzezEnabled ? baseline * adjustedTrendFactor : baseline;
    }
    float GetBanlistFactor() const { return vuriVaZuzezEnabled ? banlistFactor : 1.0f; }
    float GetWeeklyGoalDifficultyFactor() const { return vuriVaZuzezEnabled ? weeklyGoalDifficultyFactor : 1.0f; }
    // Takes the mode's flag from the scene hand-over (the crown and the tax switch are not built).
    void CheckForVuriVaZuzezEnabled();
    void AdjustDailyRepForVuriVaZuzez();

    // The mode's first start in a slot: a tax period opens now, the mode's popup follows 5 s later.
    void StartVuriVaZuzezForTheFirstTime();
    void ShowVuriVaZuzezTooltip();
};
