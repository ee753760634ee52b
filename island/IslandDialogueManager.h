#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/types/CastTypes.h"
#include "game/dialogue/IslandDialogueEnd.h"

class YarnProgram;

namespace engine {
class GameObject;
}

namespace CardGameIsland {

// Runs every island conversation (a battle's introduction and outro, the map tutorial of the
// first visit, the victory talk) through the dialogue runner and decides what follows each.
class IslandDialogueManager : public engine::Component, public IslandDialogueEnd {
public:
    enum class IslandDialogueType : std::int32_t {
        BattleIntroDialogue = 0,
        BattleOutroDialogue = 1,
        MapTutorial = 2,
        Victory = 3,
    };

    // The speakers of the map tutorial (the first talk, then every later one) and of the victory.
    static constexpr const char* kFirstTutorialSpeaker = "Holodrone1";
    static constexpr const char* kLaterTutorialSpeaker = "R2Deez Nuts";
    static constexpr const char* kVictorySpeaker = "Zeridoda";
    static constexpr float kVictoryDelaySeconds = 4.0f;
    static constexpr float kNextTutorialDelaySeconds = 0.1f;

    engine::Ref<engine::GameObject> cardGameUiParent;
    engine::Ref<engine::GameObject> dialogueUiParent;
    IslandDialogueType currentDialogueType = IslandDialogueType::BattleIntroDialogue;
    // Played in order, one after the other, on the first visit's map.
    std::vector<std::shared_ptr<CastRecords::DialogueEventTemplate>> mapTutorialTemplates;
    std::shared_ptr<CastRecords::DialogueEventTemplate> victoryDialogueTemplate;
    // The next map tutorial to play.
    std::int32_t lastMapTutorialIndex = 0;
    // A debug build treats every island conversation as over as soon as it starts.
    bool skipDialogues = MwUtilities::EnvironmentUtility::IsDebug();

    // A conversation template without a program to play is the scene's data error, named here.
    void Start() override;

    void PlayDialogue(const std::shared_ptr<YarnProgram>& program, const std::string& startingNode,
                      const std::string& characterName, IslandDialogueType type);
    // Plays the next talk of the map tutorial; false when dialogues are skipped or none is left.
    bool StartMapTutorial();
    // The victory talk, a few seconds after the rewards screen opens.
    void StartVictoryDialogue();
    // The conversation of the current type ended.
    void IslandDialogueComplete() override;

    // Checks one template: it must hold a program to play.
    static void CheckTemplate(const CastRecords::DialogueEventTemplate* eventTemplate, const std::string& what);
};

}  // namespace CardGameIsland
