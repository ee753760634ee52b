// Writes the save a player has after a game's first day: a new game in the slot, played into its
// second day by the game's own day loop, which saves it. The boot journeys start from it. With
// "island" the slot also holds an island run just begun, on the map's starting node, as a player
// who left the game on the island has it.
//   sample_save HOME SLOT [island]   (HOME: the data home the game reads, SLOT: 1 to 3)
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
    const bool onIsland = argc == 4 && std::string(argv[3]) == "island";
    if (argc != 3 && !onIsland) {
        std::cerr << "usage: sample_save HOME SLOT [island]\n";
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
    auto stored = SaveUtility::GetStoredSlot(slot - 1);
    if (!saved || !stored) {
        std::cerr << "sample_save: the slot was not saved\n";
        return 1;
    }
    if (onIsland) {
        // The run's map is drawn again from its scene data: the record holds only where it stands.
        auto run = std::make_shared<SaveUtility::CardGameIslandSavedState>();
        run->onCardGameIsland = true;
        run->playerAtNodeId = 0;
        run->coins = 3;
        run->warlockTokens = 1;
        run->legendary = Types::LegendaryCardUnlock::GivenByPhantomMask;
        stored->cardGameIslandSavedState = run;
        if (const auto result = SaveUtility::SaveGame(stored); !result) {
            std::cerr << "sample_save: the island run was not saved: " << result.error << '\n';
            return 1;
        }
    }
    std::cout << SaveUtility::GetFilePath() << '\n';
    return 0;
}
