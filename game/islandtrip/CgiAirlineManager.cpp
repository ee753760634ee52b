#include "game/islandtrip/CgiAirlineManager.h"

#include "engine/core/NotBuiltYet.h"

void CgiAirlineManager::RefreshShopListings() { NOT_BUILT_YET("CgiAirlineManager::RefreshShopListings"); }
