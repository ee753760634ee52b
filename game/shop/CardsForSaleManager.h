#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/SaveUtility.h"
#include "game/core/types/CardTypes.h"

namespace engine {
class GameObject;
}

// The card stands and their listings. While a controller chooses a stand no side menu may open;
// the stands are built with the shop floor.
class CardsForSaleManager : public engine::Component {
public:
    bool controllerFocussingStands = false;
    // One entry per stand, in stand order (a stand's position is its index in the save); an empty
    // stand holds no listing.
    std::vector<std::pair<engine::Ref<engine::GameObject>, std::shared_ptr<Types::CardStoreListing>>> listings;

    void CardRemovedFromInventory(const std::shared_ptr<Types::PhysicalCard>& card);
    // Whether the copy stands on one of the stands (no stand exists before the stands are built).
    bool CardInListings(const std::shared_ptr<Types::PhysicalCard>& card) const;
    // Makes the stands drop targets for a dragged card (true), or refreshes them for a tag or the
    // end of a drag (false).
    void UpdateCardStandSelectables(bool draggingCard);
    // The index of the stand holding the copy; throws "Display not found" when none does.
    std::int32_t GetCardDisplayIndex(const std::shared_ptr<Types::PhysicalCard>& card) const;
    // Lists the copy on that stand at its market price; throws std::out_of_range for a stand
    // that does not exist.
    void AddCardToDisplay(const std::shared_ptr<Types::PhysicalCard>& card, std::int32_t displayIndex);
    // The occupied stands as the save slot keeps them, and back.
    std::vector<std::shared_ptr<SaveUtility::SavedCardStand>> GetSavedCardStands() const;
    void LoadSavedCardStands(const std::vector<std::shared_ptr<SaveUtility::SavedCardStand>>& saved);
    void StartNewTurn();
    void ToggleDragTextOnStands(bool toggle);
    // A side panel opened or closed.
    void SideAnchorStatesChanged();
};
