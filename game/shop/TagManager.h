#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/types/CardTypes.h"

// Price tags and their menu. The UI state machine shows the menu's anchor; the tags are built
// with the shop floor.
class TagManager : public engine::Component {
public:
    bool tagsUnlocked = false;
    std::vector<std::shared_ptr<Types::Tag>> ownedTags;

    void StartOpenCooldownTimer();
    // Stores the flag; the tag controls follow it.
    void ToggleTagsUnlocked(bool unlocked);
    // One copy of every starting tag.
    void AddStartingTags();
    // The tags' first unlock, after the bird's tag tutorial.
    void UnlockTagsForFirstTime();
    // Adds or removes one owned tag (the same record).
    void ModifyOwnedTags(const std::shared_ptr<Types::Tag>& tag, bool add);
};
