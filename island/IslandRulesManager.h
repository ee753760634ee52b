#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "island/IslandManager.h"

namespace CardGameIsland {

// The paged rules book, opened from the map or a running battle; it goes back to where it was
// opened.
class IslandRulesManager : public engine::Component {
public:
    std::int32_t pageCount = 1;  // the pages under the page parent
    std::int32_t currentIndex = 0;
    IslandManager::CardGameIslandState lastIslandState = IslandManager::CardGameIslandState::Map;
    bool uiShown = false;
    bool pageButtonsShown = false;
    bool speechBubbleShown = false;
    bool previousButtonShown = false;
    bool nextButtonShown = false;
    bool checkForInputs = false;
    std::string pageCountText;

    void ToggleState(bool on);
    void SetCurrentPage(std::int32_t page);
    void TogglePage(bool next);
    void QuitRulesState();
};

}  // namespace CardGameIsland
