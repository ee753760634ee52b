/*
 * Builds the localised tip list once, on Start or on the first request, whichever comes first,
 * then hands out one tip per call. nTipsSeen is the position in that list; once it is past the
 * end, tips come from a pool copied from the list and refilled when empty.
 */
#include "game/flow/GameTipsManager.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/ui/ControllerManager.h"

void GameTipsManager::Start() {
    if (!initialized) Initialize();
}

void GameTipsManager::Initialize() {
    localisedTips.clear();
    const ControllerManager* controller = ManagerUtility::FindManager<ControllerManager>();
    const bool controllerInUse = controller && controller->controllerActive;
    for (std::size_t i = 0; i < tips.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        const bool mouseOnly = std::find(mouseAndKeyboardOnlyIndices.begin(), mouseAndKeyboardOnlyIndices.end(), index) !=
                               mouseAndKeyboardOnlyIndices.end();
        // Leaving a tip out moves the later ones up, so nTipsSeen counts positions in
        // localisedTips, not in tips.
        if (controllerInUse && mouseOnly) continue;
        localisedTips.push_back(LocalisationUtility::GetLocalisation(tips[i]));
    }
    initialized = true;
}

std::string GameTipsManager::GetNextLocalisedTip() {
    if (!initialized) Initialize();
    // No tip applies: the evening shows none rather than drawing from an empty pool.
    if (localisedTips.empty()) return {};
    if (nTipsSeen >= 0 && nTipsSeen < static_cast<std::int32_t>(localisedTips.size()))
        return localisedTips[static_cast<std::size_t>(nTipsSeen++)];
    // With three tips, calls one to three go in order and the fourth fills the pool.
    if (!tipsToChooseFrom || tipsToChooseFrom->empty()) tipsToChooseFrom = localisedTips;
    return RandomUtility::PopRandomElementFromList(*tipsToChooseFrom);
}

void GameTipsManager::RenderEndOfDayTip() {
    const std::string tip = GetNextLocalisedTip();
    if (engine::Text* label = endOfDayTip.Get()) label->SetText(tip);
}
