#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/types/CardTypes.h"
#include "game/core/types/CastTypes.h"
#include "game/core/types/SavedStateTypes.h"

// The values that cross a scene switch. Nothing resets them but their setters.
class SceneCommunicatorUtility {
public:
    static inline std::int32_t currentSaveIndex = 0;
    static inline bool continueGame = false;
    static inline SavedRecords::Cutscene cutsceneToLoad = SavedRecords::Cutscene::ClearanceNight;
    static inline SavedRecords::BeachSceneType beachSceneType = SavedRecords::BeachSceneType::SoldCards;
    static inline std::int32_t beachSceneCount = 1;
    static inline std::shared_ptr<CastRecords::NPC> npcForBeachScene;
    static inline bool birdForBeachScene = false;
    static inline std::shared_ptr<std::vector<std::shared_ptr<Types::PhysicalCard>>> cardsForClearanceSale;
    static inline bool vuriVaZuzezUnlocked = false;
    static inline bool vuriVaZuzezEnabled = false;
    static inline Types::LegendaryCardUnlock legendaryCardForCgi = Types::LegendaryCardUnlock::GivenByPhantomMask;
    static inline bool triggerIslandLossCutscene = false;

    // Program-start values (tests).
    static void ResetForTests();
};
