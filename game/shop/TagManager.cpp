#include "game/shop/TagManager.h"

#include <algorithm>

#include "engine/core/NotBuiltYet.h"

void TagManager::StartOpenCooldownTimer() {
    NOT_BUILT_YET("TagManager::StartOpenCooldownTimer");
}

void TagManager::ToggleTagsUnlocked(bool unlocked) {
    tagsUnlocked = unlocked;
    NOT_BUILT_YET("TagManager::ToggleTagsUnlocked");
}

void TagManager::AddStartingTags() { NOT_BUILT_YET("TagManager::AddStartingTags"); }

void TagManager::UnlockTagsForFirstTime() {
    ToggleTagsUnlocked(true);
    NOT_BUILT_YET("TagManager::UnlockTagsForFirstTime");
}

void TagManager::ModifyOwnedTags(const std::shared_ptr<Types::Tag>& tag, bool add) {
    if (add) {
        ownedTags.push_back(tag);
    } else if (auto it = std::find(ownedTags.begin(), ownedTags.end(), tag); it != ownedTags.end()) {
        ownedTags.erase(it);
    }
    NOT_BUILT_YET("TagManager::ModifyOwnedTags");
}
