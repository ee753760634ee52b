#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"

namespace testsupport {

// A screen over the shop's room on its canvas: a translucent panel with a title and four rows
// of six card tiles (art, name and price), as the screens that list cards show them. Returns the
// panel (destroy it to close the screen).
inline engine::GameObject* OpenCardTileScreen() {
    using engine::Color;
    using engine::RectTransform;
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    auto& panel = RectTransform::Create(*canvas, "CardTileScreen");
    panel.SetSizeDelta({1500, 860});
    panel.gameObject()->AddComponent<engine::Image>().color = Color(0.1f, 0.1f, 0.14f, 0.92f);
    auto& title = RectTransform::Create(*panel.gameObject(), "Title");
    title.SetAnchors({0.5f, 1}, {0.5f, 1});
    title.SetPivot({0.5f, 1});
    title.SetSizeDelta({1400, 80});
    auto& titleText = title.gameObject()->AddComponent<engine::Text>();
    titleText.fontSize = 48;
    titleText.horizontalAlignment = engine::HorizontalAlignment::Center;
    titleText.SetText("<b>Cards for sale</b>");
    const auto& cards = CardLibraryManager::cardList;
    for (int i = 0; i < 24 && i < static_cast<int>(cards.size()); ++i) {
        const auto& card = *cards[static_cast<std::size_t>(i)];
        auto& tile = RectTransform::Create(*panel.gameObject(), "Tile");
        tile.SetAnchors({0, 1}, {0, 1});
        tile.SetPivot({0, 1});
        tile.SetSizeDelta({220, 170});
        tile.SetAnchoredPosition({40.0f + 240.0f * (i % 6), -110.0f - 185.0f * (i / 6)});
        tile.gameObject()->AddComponent<engine::Image>().color = Color(0.25f, 0.25f, 0.3f);
        auto& art = RectTransform::Create(*tile.gameObject(), "Art");
        art.SetAnchors({0.5f, 1}, {0.5f, 1});
        art.SetPivot({0.5f, 1});
        art.SetAnchoredPosition({0, -8});
        art.SetSizeDelta({160, 120});
        art.gameObject()->AddComponent<engine::Image>().sprite = CardLibraryManager::GetCardArtSprite(card);
        auto& label = RectTransform::Create(*tile.gameObject(), "Name");
        label.SetAnchors({0, 0}, {1, 0});
        label.SetPivot({0.5f, 0});
        label.SetSizeDelta({-10, 36});
        auto& text = label.gameObject()->AddComponent<engine::Text>();
        text.fontSize = 20;
        text.horizontalAlignment = engine::HorizontalAlignment::Center;
        text.SetText(card.name + " <color=#FFD54A>@" + std::to_string(5 + i) + ".00</color>");
    }
    return panel.gameObject();
}

}  // namespace testsupport
