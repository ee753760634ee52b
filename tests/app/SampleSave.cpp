// Writes the save a player has after a game's first day: a new game in the slot, played into its
// second day by the game's own day loop, which saves it. The boot journeys start from it.
//   sample_save HOME SLOT        (HOME: the data home the game reads, SLOT: 1 to 3)
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/HeadlessGame.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SaveUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/flow/GameTurnManager.h"
#include "scenes/GameScenes.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sample_save HOME SLOT\n";
        return 2;
    }
    const int slot = std::atoi(argv[2]);
    if (slot < 1 || slot > SaveUtility::kSlotCount) {
        std::cerr << "sample_save: SLOT is 1 to " << SaveUtility::kSlotCount << '\n';
        return 2;
    }
    setenv("XDG_DATA_HOME", argv[1], 1);
    engine::test::HeadlessGame game;
    engine::Assets::SetRoot(CARDSHOP_DATA_DIR);
    GameScenes::RegisterAll();
    game.Start();
    SceneCommunicatorUtility::currentSaveIndex = slot - 1;
    SceneCommunicatorUtility::continueGame = false;
    engine::SceneManager::LoadScene("zedoRoda");
    game.StepSeconds(1.0f);
    const bool saved = ManagerUtility::GetManager<GameTurnManager>()->StartNewTurn(true);
    engine::SceneManager::Reset();
    if (!saved || !SaveUtility::GetStoredSlot(slot - 1)) {
        std::cerr << "sample_save: the slot was not saved\n";
        return 1;
    }
    std::cout << SaveUtility::GetFilePath() << '\n';
    return 0;
}
