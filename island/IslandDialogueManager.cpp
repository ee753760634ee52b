#include "island/IslandDialogueManager.h"

#include "engine/core/NotBuiltYet.h"

namespace CardGameIsland {

void IslandDialogueManager::PlayDialogue(const std::shared_ptr<YarnProgram>&, const std::string&, const std::string&,
                                         IslandDialogueType) {
    NOT_BUILT_YET("IslandDialogueManager::PlayDialogue");
}

}  // namespace CardGameIsland
