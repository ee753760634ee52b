#include "island/IslandDialogueManager.h"

#include "engine/core/NotBuiltYet.h"
#include "game/core/ManagerUtility.h"
#include "island/CardGameManager.h"
#include "island/CardGameUiManager.h"

namespace CardGameIsland {

void IslandDialogueManager::PlayDialogue(const std::shared_ptr<YarnProgram>&, const std::string&, const std::string&,
                                         IslandDialogueType type) {
    currentDialogueType = type;
    if (skipDialogues) {
        IslandDialogueComplete();
        return;
    }
    NOT_BUILT_YET("IslandDialogueManager::PlayDialogue");
}

void IslandDialogueManager::IslandDialogueComplete() {
    switch (currentDialogueType) {
        case IslandDialogueType::BattleIntroDialogue: {
            auto* game = ManagerUtility::GetManager<CardGameManager>();
            game->ToggleUi(true);
            game->SetupCardGame();
            return;
        }
        case IslandDialogueType::BattleOutroDialogue:
            ManagerUtility::GetManager<CardGameUiManager>()->ShowWinningRewardsScreen();
            return;
        case IslandDialogueType::MapTutorial:
        case IslandDialogueType::Victory:
            NOT_BUILT_YET("IslandDialogueManager::IslandDialogueComplete");
            return;
    }
}

}  // namespace CardGameIsland
