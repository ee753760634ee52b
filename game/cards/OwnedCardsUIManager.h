#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/types/CardTypes.h"

// The owned-cards side panel. Screens close it through its one toggle and other managers read
// whether it is open; the panel is built with the collection.
class OwnedCardsUIManager : public engine::Component {
public:
    bool collectionUnlocked = false;
    bool ownedCardsOpen = false;
    // Kept true by the panel's hover area while the pointer is over the opened panel.
    bool cursorInCollider = false;
    // Favourite copies; filled only from the save slot.
    std::vector<std::shared_ptr<Types::PhysicalCard>> favouritedCards;
    // Copies the player has looked at since the scene started.
    std::vector<std::shared_ptr<Types::PhysicalCard>> seenCards;

    bool CollectionUnlocked() const { return collectionUnlocked; }
    // Stores the flag; the panel's anchor follows it.
    void SetCollectionUnlocked(bool value);
    // Marks the copy as seen; outside loading it also becomes the panel's focussed position.
    void FocussedCard(const std::shared_ptr<Types::PhysicalCard>& card, bool isLoadingGame);

    void ToggleOwnedCards(bool toggle, bool fromCollider, bool fromDraggingCard, bool focusCard, bool forceToggle,
                          bool ignoreCollectionUnlocked);
    void RenderCards(const std::vector<std::shared_ptr<Types::PhysicalCard>>& cards, bool focusFirst);
};
