#include "game/core/ColourblindManager.h"

#include "game/core/ManagerUtility.h"

bool ColourblindManager::ModeOn() {
    const auto* manager = ManagerUtility::FindManager<ColourblindManager>();
    return manager && manager->ColourblindMode();
}
