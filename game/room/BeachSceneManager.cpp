#include "game/room/BeachSceneManager.h"

void BeachSceneManager::ResetForDay() {
    repGainedThisTurn = 0;
    cardsSoldThisTurn = 0;
    legendaryGainedThisTurn = false;
    ++daysSinceBeachScene;
}

std::optional<BeachSceneManager::BeachSceneType> BeachSceneManager::BeachSceneTriggeredToday() const {
    if (legendaryGainedThisTurn) return BeachSceneType::GainLegendary;
    if (daysSinceBeachScene < minDaysBetweenBeachScenes) return std::nullopt;
    if (repGainedThisTurn >= repToTriggerScene) return BeachSceneType::GainRep;
    if (cardsSoldThisTurn >= cardsSoldToTriggerScene) return BeachSceneType::SoldCards;
    return std::nullopt;
}
