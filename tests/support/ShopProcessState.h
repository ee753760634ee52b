#pragma once
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/TimerUtility.h"
#include "game/events/BanlistUtility.h"
#include "game/flow/GameStateManager.h"
#include "game/market/CardPriceManager.h"
#include "game/room/AudioCatalogue.h"
#include "game/room/AudioManager.h"
#include "game/ui/ControlUtility.h"

namespace testsupport {

// The process-wide state the shop scene reads and writes, back to a fresh process: the shipped
// data, the save folder, the registry, timers, input, game state, hand-over, catalogue, prices and
// the sound catalogue with its mixer.
inline void ResetShopProcessState(const std::string& saveFolder) {
    engine::Application::SetPersistentDataPath(saveFolder);
    engine::PlayerPrefs::ResetForTests();
    engine::Assets::SetRoot(CARDSHOP_DATA_DIR);
    ManagerUtility::staticManagers.clear();
    TimerUtility::ResetForTests();
    ControlUtility::ResetForTests();
    GameStateManager::ResetForTests();
    SceneUtility::currentScene.reset();
    SceneCommunicatorUtility::ResetForTests();
    MwUtilities::EnvironmentUtility::ResetForTests();
    CardLibraryManager::ResetForTests();
    CardPriceManager::ResetForTests();
    AudioManager::ResetForTests();
    AudioCatalogue::ResetForTests();
    BanlistUtility::ResetForTests();
}

}  // namespace testsupport
