/*
 * Starts the island's conversations and decides where control goes when one ends. PlayDialogue
 * notes the type, swaps the card game's screen for the dialogue screen and hands the program to
 * the runner; IslandDialogueComplete later picks the next step from the noted type. That type is
 * the one link between start and end, so conversations must not overlap. With skipDialogues set,
 * PlayDialogue goes straight to the completion, and the same follow-up happens without any talk.
 */
#include "island/IslandDialogueManager.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "game/core/ManagerUtility.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueTextVariables.h"
#include "game/dialogue/DialogueUI.h"
#include "game/dialogue/YarnProgram.h"
#include "game/ui/UIStateManager.h"
#include "island/CardGameManager.h"
#include "island/CardGameTimers.h"
#include "island/CardGameUiManager.h"
#include "island/IslandMapManager.h"
#include "island/IslandRewardsManagers.h"

namespace CardGameIsland {

namespace {
// An empty reference is passed over, so a scene without one of the two screens still runs.
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* shown = object.Get()) shown->SetActive(on);
}
}  // namespace

void IslandDialogueManager::CheckTemplate(const CastRecords::DialogueEventTemplate* eventTemplate,
                                          const std::string& what) {
    if (!eventTemplate) throw std::runtime_error("The island's " + what + " has no conversation template");
    // Just the first program is tested because that is the one the players of these templates use.
    if (eventTemplate->potentialYarnScripts.empty() || !eventTemplate->potentialYarnScripts.front())
        throw std::runtime_error("The island's " + what + " (starting node \"" + eventTemplate->startingNode +
                                 "\") has no dialogue program");
}

void IslandDialogueManager::Start() {
    // Messages count from one: index 0 is reported as "map tutorial 1".
    for (std::size_t i = 0; i < mapTutorialTemplates.size(); ++i)
        CheckTemplate(mapTutorialTemplates[i].get(), "map tutorial " + std::to_string(i + 1));
    if (victoryDialogueTemplate) CheckTemplate(victoryDialogueTemplate.get(), "victory talk");
    // The runner is demanded only when there is a talk to play and talks are not skipped, so a
    // bare table starts without one.
    const bool talks = !mapTutorialTemplates.empty() || victoryDialogueTemplate;
    if (talks && !skipDialogues && !ManagerUtility::FindManager<DialogueRunner>())
        throw std::runtime_error("The island has conversations to play but no dialogue runner to play them");
}

void IslandDialogueManager::PlayDialogue(const std::shared_ptr<YarnProgram>& program, const std::string& startingNode,
                                         const std::string& characterName, IslandDialogueType type) {
    // Set before the skip test, because the completion called there chooses its branch by this
    // value.
    currentDialogueType = type;
    if (skipDialogues) {
        IslandDialogueComplete();
        return;
    }
    if (!program) throw std::invalid_argument("The island conversation at \"" + startingNode + "\" has no program");
    auto& runner = *ManagerUtility::GetManager<DialogueRunner>();
    Show(cardGameUiParent, false);
    Show(dialogueUiParent, true);
    // The analysis belongs to DialogueUI; with another kind of screen, or none, the cast gives
    // null and the step is left out.
    if (auto* screen = dynamic_cast<DialogueUI*>(runner.dialogueUI.Get())) screen->AnalyseNodes(*program);
    const DialogueTextVariables noVariables;
    // The script goes in before the start, which passes nothing but the node's name.
    runner.AddScript(program, startingNode, &noVariables);
    runner.StartDialogue(startingNode, characterName, UIStateManager::UIStateType::RoomState);
}

bool IslandDialogueManager::StartMapTutorial() {
    // With three templates, indexes 0 to 2 play and index 3 returns false, which tells the caller
    // that the tutorial is over.
    if (skipDialogues || lastMapTutorialIndex < 0 ||
        lastMapTutorialIndex >= static_cast<std::int32_t>(mapTutorialTemplates.size()))
        return false;
    const auto& talk = mapTutorialTemplates[static_cast<std::size_t>(lastMapTutorialIndex)];
    CheckTemplate(talk.get(), "map tutorial " + std::to_string(lastMapTutorialIndex + 1));
    const char* speaker = lastMapTutorialIndex == 0 ? kFirstTutorialSpeaker : kLaterTutorialSpeaker;
    // Moved on before the talk starts, so the next call, made after this talk ends, finds the
    // following one. The speaker is chosen above, while the index still names this talk.
    ++lastMapTutorialIndex;
    PlayDialogue(talk->potentialYarnScripts.front(), talk->startingNode, speaker, IslandDialogueType::MapTutorial);
    return true;
}

void IslandDialogueManager::StartVictoryDialogue() {
    AfterSeconds(this, kVictoryDelaySeconds, [this] {
        // Without a victory talk (a table opened on its own) the rewards simply follow.
        if (!victoryDialogueTemplate) {
            // PlayDialogue is not called on this path, so the type is set by hand; otherwise the
            // completion would repeat the follow-up of the previous conversation.
            currentDialogueType = IslandDialogueType::Victory;
            IslandDialogueComplete();
            return;
        }
        CheckTemplate(victoryDialogueTemplate.get(), "victory talk");
        PlayDialogue(victoryDialogueTemplate->potentialYarnScripts.front(), victoryDialogueTemplate->startingNode,
                     kVictorySpeaker, IslandDialogueType::Victory);
    });
}

void IslandDialogueManager::IslandDialogueComplete() {
    Show(dialogueUiParent, false);
    // The runner is cleared only once it has stopped; a conversation still running keeps its
    // scripts.
    if (!skipDialogues)
        if (auto* runner = ManagerUtility::FindManager<DialogueRunner>(); runner && !runner->isDialogueRunning())
            runner->Clear();
    switch (currentDialogueType) {
        case IslandDialogueType::BattleIntroDialogue: {
            Show(cardGameUiParent, true);
            auto* game = ManagerUtility::GetManager<CardGameManager>();
            game->ToggleUi(true);
            game->SetupCardGame();
            return;
        }
        case IslandDialogueType::BattleOutroDialogue:
            ManagerUtility::GetManager<CardGameUiManager>()->ShowWinningRewardsScreen();
            return;
        case IslandDialogueType::MapTutorial:
            // Talks chain through here: with two of them, the end of the first starts the second,
            // and the end of the second finds none left and opens the map for choosing a node.
            AfterSeconds(this, kNextTutorialDelaySeconds, [this] {
                if (StartMapTutorial()) return;
                if (auto* map = ManagerUtility::FindManager<IslandMapManager>())
                    map->SwitchMapState(IslandMapManager::MapState::WaitingForNodeSelection);
            });
            return;
        case IslandDialogueType::Victory:
            if (auto* rewards = ManagerUtility::FindManager<IslandRewardsManagers>()) rewards->ShowRewards();
            return;
    }
}

}  // namespace CardGameIsland
