#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/SaveUtility.h"
#include "game/core/types/MarketTypes.h"

// Room decorations and the decoration-mode button; built with the room.
class DecorationManager : public engine::Component {
public:
    // The laptop's decoration offers.
    std::vector<std::shared_ptr<Types::MarketplaceListing>> marketplaceDecorations;
    bool decorationsUnlocked = false;

    void ToggleDecorationButton(bool toggle);
    // Stores the flag; the decoration button follows it.
    void SetDecorationsUnlocked(bool toSet);
    // The owned decorations as the save slot keeps them, and back (placed again).
    std::vector<std::shared_ptr<SaveUtility::SavedDecoration>> GetOwnedDecorations() const;
    void LoadOwnedDecorations(const std::vector<std::shared_ptr<SaveUtility::SavedDecoration>>& saved);
    // The daily restock of the decoration offers on the laptop.
    void RestockMarketplaceDecorations();
};
