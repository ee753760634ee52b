#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "game/core/types/SavedStateTypes.h"

// Today's counters that decide whether the night is a beach night, and of what kind: a legendary
// card gained, reputation gained or cards sold, once enough days have passed since the last one.
class BeachSceneManager : public engine::Component {
public:
    using BeachSceneType = SavedRecords::BeachSceneType;

    std::int32_t repGainedThisTurn = 0;
    static constexpr std::int32_t repToTriggerScene = 10;
    std::int32_t cardsSoldThisTurn = 0;
    static constexpr std::int32_t cardsSoldToTriggerScene = 7;
    bool legendaryGainedThisTurn = false;
    // Saved in the slot.
    std::int32_t beachSceneCount = 0;
    static constexpr std::int32_t minDaysBetweenBeachScenes = 4;
    // Saved in the slot.
    std::int32_t daysSinceBeachScene = 0;

    // Today's counters back to nothing, one more day since the last beach night.
    void ResetForDay();
    void GainedLegendary() { legendaryGainedThisTurn = true; }
    void CardsSold(std::int32_t amount) { cardsSoldThisTurn += amount; }
    void RepGained(std::int32_t amount) { repGainedThisTurn += amount; }
    // Tonight's beach night, or none.
    std::optional<BeachSceneType> BeachSceneTriggeredToday() const;
};
