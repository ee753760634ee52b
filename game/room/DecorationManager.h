#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/SaveUtility.h"
#include "game/core/types/CardTypes.h"
#include "game/core/types/MarketTypes.h"
#include "game/core/types/RoomTypes.h"

namespace engine {
class Image;
}

// Room decorations and the decoration-mode button; built with the room.
class DecorationManager : public engine::Component {
public:
    // The laptop's decoration offers.
    std::vector<std::shared_ptr<Types::MarketplaceListing>> marketplaceDecorations;
    // The catalogue (scene data), extended by the set posters.
    std::vector<std::shared_ptr<Types::Decoration>> decorations;
    bool decorationsUnlocked = false;

    void ToggleDecorationButton(bool toggle);
    // Stores the flag; the decoration button follows it.
    void SetDecorationsUnlocked(bool toSet);
    // The owned decorations as the save slot keeps them, and back (placed again).
    std::vector<std::shared_ptr<SaveUtility::SavedDecoration>> GetOwnedDecorations() const;
    void LoadOwnedDecorations(const std::vector<std::shared_ptr<SaveUtility::SavedDecoration>>& saved);
    // The daily restock of the decoration offers on the laptop.
    void RestockMarketplaceDecorations();
    // The decoration a saved decoration stands for, or none.
    std::shared_ptr<Types::Decoration> GetDecorationFromSaved(const std::shared_ptr<SaveUtility::SavedDecoration>& saved) const;
    // Makes the decoration owned.
    void ClaimDecoration(const std::shared_ptr<Types::Decoration>& decoration, bool forceButtonNow);
    // Every decoration spot holds a decoration that is neither a starting one nor its category's default.
    bool AllSlotsFilled() const;
    // The decorations that can still be given (with or without the visitor's own), and whether
    // more than one is left; up to n of them at random.
    std::vector<std::shared_ptr<Types::Decoration>> GetDecorationsToUnlock(bool includeDevevoOnlyDecorations) const;
    bool DecorationsLeftToUnlock(bool includeDevevoOnlyDecorations) const;
    std::vector<std::shared_ptr<Types::Decoration>> RandomlyGetDecorationsToUnlock(std::size_t n,
                                                                                 bool includeDevevoOnlyDecorations);
    // Shows the decoration's picture on the image.
    void SetImageForDecoration(engine::Image* image, const std::shared_ptr<Types::Decoration>& decoration) const;
    // The first set poster whose name contains the set's name; none when there is no such poster.
    std::shared_ptr<Types::Decoration> GetSetPoster(const Types::Set& set) const;
};
