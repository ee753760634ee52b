#include "game/shop/TagManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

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

void TagManager::ToggleTagMenu(bool, bool, bool) { NOT_BUILT_YET("TagManager::ToggleTagMenu"); }
void TagManager::ToggleTagOnStand(const std::shared_ptr<Types::Tag>& tag, bool toggle) {
    if (!toggle) {
        ownedTags.push_back(tag);
        return;
    }
    tagDraggedOntoCard = true;
    // One copy: the record itself, else the first owned tag of the same kind.
    auto it = std::find(ownedTags.begin(), ownedTags.end(), tag);
    if (it == ownedTags.end() && tag)
        it = std::find_if(ownedTags.begin(), ownedTags.end(), [&tag](const auto& t) { return t && t->Id() == tag->Id(); });
    if (it != ownedTags.end()) ownedTags.erase(it);
}

std::shared_ptr<Types::Tag> TagManager::GetTagDefinition(std::int32_t id) const {
    for (const auto& t : tags)
        if (t && t->Id() == id) return t;
    return nullptr;
}

std::shared_ptr<engine::Sprite> TagManager::GetSpriteForTag(const Types::Tag& tag) const {
    for (std::size_t i = 0; i < tags.size(); ++i)
        if (tags[i] && tags[i]->Id() == tag.Id()) {
            if (i >= tagSprites.size()) throw std::out_of_range("The tag '" + tag.name + "' has no picture");
            return tagSprites[i];
        }
    throw std::out_of_range("No tag definition has the id " + std::to_string(tag.Id()));
}
