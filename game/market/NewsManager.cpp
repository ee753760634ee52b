#include "game/market/NewsManager.h"

#include "engine/core/NotBuiltYet.h"

void NewsManager::ToggleTwitterButton(bool toggle) {
    (void)toggle;
    NOT_BUILT_YET("NewsManager::ToggleTwitterButton");
}

void NewsManager::CloseTwitter(bool fromCollider, bool forceClose) {
    (void)fromCollider;
    (void)forceClose;
    NOT_BUILT_YET("NewsManager::CloseTwitter");
}

void NewsManager::SetTwitterUnlocked(bool value) {
    twitterUnlocked = value;
    NOT_BUILT_YET("NewsManager::SetTwitterUnlocked");
}
