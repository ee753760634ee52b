#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/types/CardTypes.h"

namespace engine {
class Sprite;
}

// Price tags and their menu. The UI state machine shows the menu's anchor; the tags are built
// with the shop floor.
class TagManager : public engine::Component {
public:
    bool tagsUnlocked = false;
    // Scene data: the tag definitions, each with its picture at the same position.
    std::vector<std::shared_ptr<Types::Tag>> tags;
    std::vector<std::shared_ptr<engine::Sprite>> tagSprites;
    std::vector<std::shared_ptr<Types::Tag>> ownedTags;
    bool tagDraggedOntoCard = false;

    void StartOpenCooldownTimer();
    // Stores the flag; the tag controls follow it.
    void ToggleTagsUnlocked(bool unlocked);
    // One copy of every starting tag.
    void AddStartingTags();
    // The tags' first unlock, after the bird's tag tutorial.
    void UnlockTagsForFirstTime();
    // Adds or removes one owned tag (the same record).
    void ModifyOwnedTags(const std::shared_ptr<Types::Tag>& tag, bool add);
    // Opens or closes the sale-tag side menu.
    void ToggleTagMenu(bool toggle, bool fromCollider, bool fromDraggingTag);
    // A tag goes onto a stand (one copy leaves the owned tags) or comes back from one.
    void ToggleTagOnStand(const std::shared_ptr<Types::Tag>& tag, bool toggle);
    // The picture of the definition with the tag's id; fails for an id without a definition.
    std::shared_ptr<engine::Sprite> GetSpriteForTag(const Types::Tag& tag) const;
    // The definition with that id, or none.
    std::shared_ptr<Types::Tag> GetTagDefinition(std::int32_t id) const;
};
