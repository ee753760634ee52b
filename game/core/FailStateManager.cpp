#include "game/core/FailStateManager.h"

#include "engine/core/NotBuiltYet.h"

bool FailStateManager::IsInFailState() {
    NOT_BUILT_YET("FailStateManager::IsInFailState");
    return false;
}

std::shared_ptr<Types::NpcScript> FailStateManager::GetFailStateEvent() {
    NOT_BUILT_YET("FailStateManager::GetFailStateEvent");
    return nullptr;
}
