#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/core/EnvironmentUtility.h"

class YarnProgram;

namespace CardGameIsland {

// Runs every island conversation (a battle's introduction and outro, the map tutorial, the
// victory talk) and decides what follows each. The conversations themselves are built with the
// island's tutorial and dialogues; what follows a battle's two is the card table's.
class IslandDialogueManager : public engine::Component {
public:
    enum class IslandDialogueType : std::int32_t {
        BattleIntroDialogue = 0,
        BattleOutroDialogue = 1,
        MapTutorial = 2,
        Victory = 3,
    };

    IslandDialogueType currentDialogueType = IslandDialogueType::BattleIntroDialogue;
    // A debug build treats every island conversation as over as soon as it starts.
    bool skipDialogues = MwUtilities::EnvironmentUtility::IsDebug();

    void PlayDialogue(const std::shared_ptr<YarnProgram>& program, const std::string& startingNode,
                      const std::string& characterName, IslandDialogueType type);
    // The conversation of the current type ended.
    void IslandDialogueComplete();
};

}  // namespace CardGameIsland
