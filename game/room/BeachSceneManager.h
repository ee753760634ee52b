#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// The beach scene of the cutscene scene. Its kinds cross scene switches already; the scene is
// built with the cutscenes.
class BeachSceneManager : public engine::Component {
public:
    enum class BeachSceneType : std::int32_t { SoldCards = 0, GainLegendary = 1, GainRep = 2 };

    std::int32_t beachSceneCount = 0;
    std::int32_t daysSinceBeachScene = 0;

    void CardsSold(std::int32_t count);
    void ResetForDay();
};
