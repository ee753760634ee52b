#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/core/types/CardTypes.h"

// The card binder in the room; built with the binder.
class CardBinderManager : public engine::Component {
public:
    bool binderUnlocked = false;
    bool allCardsCollected = false;

    bool BinderUnlocked() const { return binderUnlocked; }
    // Stores the flag; the binder in the room follows it.
    void SetBinderUnlocked(bool value);
    void EnableStoreCard(const std::shared_ptr<Types::PhysicalCard>& card, bool animate);
    // Pairs catalogue card ids with the room's binder card views.
    void MapStoreCardsToLibrary();
    // The daily completion test of the binder (the queen's letter).
    void CheckForQueenLetter();
};
