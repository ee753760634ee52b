#include "game/room/BoosterUIElementHandler.h"

#include "engine/core/NotBuiltYet.h"

void BoosterUIElementHandler::SetBooster(const std::shared_ptr<Types::Booster>& booster) {
    (void)booster;
    NOT_BUILT_YET("BoosterUIElementHandler::SetBooster");
}
