#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "game/core/types/SavedStateTypes.h"

// The beach scene of the cutscene scene. Its kinds cross scene switches already; the scene is
// built with the cutscenes.
class BeachSceneManager : public engine::Component {
public:
    using BeachSceneType = SavedRecords::BeachSceneType;

    std::int32_t beachSceneCount = 0;
    std::int32_t daysSinceBeachScene = 0;

    void CardsSold(std::int32_t count);
    // Today's reputation gained counts towards a beach night.
    void RepGained(std::int32_t amount);
    void ResetForDay();
    // A legendary card was gained today.
    void GainedLegendary();
    // Tonight's beach-scene kind, or none.
    std::optional<BeachSceneType> BeachSceneTriggeredToday() const;
};
