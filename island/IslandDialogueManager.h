#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"

class YarnProgram;

namespace CardGameIsland {

// Runs every island conversation (a battle's introduction and outro, the map tutorial, the
// victory talk) and decides what follows each. Built with the island's tutorial and dialogues.
class IslandDialogueManager : public engine::Component {
public:
    enum class IslandDialogueType : std::int32_t {
        BattleIntroDialogue = 0,
        BattleOutroDialogue = 1,
        MapTutorial = 2,
        Victory = 3,
    };

    void PlayDialogue(const std::shared_ptr<YarnProgram>& program, const std::string& startingNode,
                      const std::string& characterName, IslandDialogueType type);
};

}  // namespace CardGameIsland
