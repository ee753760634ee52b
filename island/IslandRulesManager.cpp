/*
 * Pages through the rules and returns to the state the book was opened from. ToggleState opens at
 * the first page and arms checkForInputs, which QuitRulesState clears to start its delayed return
 * once.
 */
#include "island/IslandRulesManager.h"

#include <algorithm>

#include "game/core/ManagerUtility.h"
#include "game/core/TimerUtility.h"
#include "island/CardGameUiManager.h"

namespace CardGameIsland {

void IslandRulesManager::ToggleState(bool on) {
    uiShown = on;
    if (!on) return;
    checkForInputs = true;
    SetCurrentPage(0);
    pageButtonsShown = true;
    speechBubbleShown = false;
}

void IslandRulesManager::SetCurrentPage(std::int32_t page) {
    const std::int32_t last = std::max(pageCount - 1, 0);
    // Paging past either end stays there. With five pages, index 4 reads "5 / 5" and hides the
    // next button.
    currentIndex = std::clamp(page, 0, last);
    previousButtonShown = currentIndex > 0;
    nextButtonShown = currentIndex < last;
    pageCountText = std::to_string(currentIndex + 1) + " / " + std::to_string(std::max(pageCount, 1));
}

void IslandRulesManager::TogglePage(bool next) { SetCurrentPage(currentIndex + (next ? 1 : -1)); }

void IslandRulesManager::QuitRulesState() {
    if (!checkForInputs) return;  // closing already
    speechBubbleShown = true;
    pageButtonsShown = false;
    checkForInputs = false;
    const auto back = lastIslandState;
    // The state is captured by value, so later changes to lastIslandState do not matter. For a
    // battle, the table resumes on a second timer, started after the switch.
    TimerUtility::AddTimer(0.6f, [back] {
        ManagerUtility::GetManager<IslandManager>()->SwitchState(back, false);
        if (back == IslandManager::CardGameIslandState::Battle)
            TimerUtility::AddTimer(1.0f, [] {
                if (auto* table = ManagerUtility::FindManager<CardGameUiManager>()) table->ReturnToGameFromRules();
            });
    });
}

}  // namespace CardGameIsland
