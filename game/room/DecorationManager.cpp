#include "game/room/DecorationManager.h"

#include "engine/core/NotBuiltYet.h"

void DecorationManager::ToggleDecorationButton(bool toggle) {
    (void)toggle;
    NOT_BUILT_YET("DecorationManager::ToggleDecorationButton");
}

void DecorationManager::RestockMarketplaceDecorations() {
    NOT_BUILT_YET("DecorationManager::RestockMarketplaceDecorations");
}
