#pragma once
#include <cstddef>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Decimal.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/core/ManagerUtility.h"
#include "game/room/CardImageHandler.h"
#include "game/room/CardViews.h"
#include "game/shop/CardsForSaleManager.h"

namespace testsupport {

// A card of the released sets on every stand of the loaded shop, each a different one, every
// third shiny.
inline void CardOnEveryStand() {
    auto* stands = ManagerUtility::GetManager<CardsForSaleManager>();
    auto* inventory = ManagerUtility::GetManager<InventoryManager>();
    const auto cards = CardLibraryManager::GetReleasedCards();
    for (std::size_t i = 0; i < stands->cardDisplays.size() && !cards.empty(); ++i) {
        auto copy = CardLibraryManager::GeneratePhysicalCard(cards[i % cards.size()], Types::CardCondition::Mint,
                                                             engine::Decimal(1), false, i % 3 == 0, 0);
        inventory->AddCardToInventory(copy, false, true);
        stands->AddCardToDisplay(copy, static_cast<std::int32_t>(i));
    }
}

// A screen over the room showing four rows of six full card faces, as the collection shows them.
// Returns the panel (destroy it to close the screen).
inline engine::GameObject* OpenCardFaceScreen() {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    auto& panel = engine::RectTransform::Create(*canvas, "CardFaceScreen");
    panel.SetSizeDelta({1500, 960});
    panel.gameObject()->AddComponent<engine::Image>().color = engine::Color(0.1f, 0.1f, 0.14f, 0.92f);
    const auto cards = CardLibraryManager::GetReleasedCards();
    for (int i = 0; i < 24 && i < static_cast<int>(cards.size()); ++i) {
        auto& tile = engine::RectTransform::Create(*panel.gameObject(), "Face");
        tile.SetAnchors({0, 1}, {0, 1});
        tile.SetPivot({0, 1});
        tile.SetSizeDelta({160, 224});
        tile.SetAnchoredPosition({60.0f + 240.0f * static_cast<float>(i % 6), -20.0f - 235.0f * static_cast<float>(i / 6)});
        auto& face = CardViews::CardFace(*tile.gameObject());
        face.SetPhysicalCard(CardLibraryManager::GeneratePhysicalCard(cards[static_cast<std::size_t>(i)],
                                                                       Types::CardCondition::Mint, engine::Decimal(1),
                                                                       false, i % 4 == 0, 0));
    }
    return panel.gameObject();
}

}  // namespace testsupport
