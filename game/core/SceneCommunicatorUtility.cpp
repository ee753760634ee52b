#include "game/core/SceneCommunicatorUtility.h"

void SceneCommunicatorUtility::ResetForTests() {
    currentSaveIndex = 0;
    continueGame = false;
    cutsceneToLoad = SavedRecords::Cutscene::ClearanceNight;
    beachSceneType = SavedRecords::BeachSceneType::SoldCards;
    beachSceneCount = 1;
    npcForBeachScene.reset();
    birdForBeachScene = false;
    cardsForClearanceSale.reset();
    vuriVaZuzezUnlocked = false;
    vuriVaZuzezEnabled = false;
    legendaryCardForCgi = Types::LegendaryCardUnlock::GivenByPhantomMask;
    triggerIslandLossCutscene = false;
}
