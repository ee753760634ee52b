#include "scenes/HoverPreviewPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LocalisedText.h"
#include "game/market/CardDisplayManager.h"
#include "game/market/CardPriceChartManager.h"
#include "game/market/CardPriceUiElement.h"
#include "game/room/BoosterUIElementHandler.h"
#include "game/room/CardImageHandler.h"
#include "game/room/CardHoverCloneHandler.h"
#include "game/ui/KVPTextHandler.h"
#include "scenes/PriceChartPanel.h"
#include "scenes/SceneParts.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::HorizontalAlignment;
using engine::Vector2;
using SceneParts::Panel;
using SceneParts::Plain;

const Color kBackdrop(0.05f, 0.06f, 0.09f, 0.95f);
const Color kFace(0.86f, 0.74f, 0.36f);
const Color kInk(0.1f, 0.1f, 0.12f);
const Color kPale(0.85f, 0.87f, 0.93f);
const Vector2 kSize{400, 270};

engine::Text& Fixed(GameObject& parent, const std::string& name, const std::string& english, Vector2 anchor,
                    Vector2 position, Vector2 size, int fontSize, const Color& colour,
                    HorizontalAlignment align = HorizontalAlignment::Left) {
    engine::Text& text = Plain(parent, name, anchor, position, size, fontSize, colour, align);
    text.SetText(english);
    text.gameObject()->AddComponent<LocalisedText>().englishText = english;
    return text;
}

}  // namespace

CardHoverCloneHandler& HoverPreviewPanel::Build(GameObject& canvas) {
    auto& holder = engine::RectTransform::Create(canvas, "CardHoverPreview");
    holder.SetAnchors({0, 0}, {0, 0});
    holder.SetSizeDelta({0, 0});
    auto& handler = holder.gameObject()->AddComponent<CardHoverCloneHandler>();
    handler.hoverXOffset = 0.16f;
    handler.hoverYOffset = 0.15f;

    auto& panel = Panel(*holder.gameObject(), "Panel", {0, 0}, {0, 0}, kSize, kBackdrop);
    panel.SetPivot({0.5f, 0.5f});
    GameObject& box = *panel.gameObject();
    handler.parentContainer = &box;

    // The card face: its label carries the card's name and power until the card art is drawn.
    auto& flat = engine::RectTransform::Create(box, "Flat");
    flat.StretchToParent();
    auto& face = Panel(*flat.gameObject(), "Face", {0, 1}, {16, -16}, {160, 210}, kFace);
    handler.twoDcardElement = &face.gameObject()->AddComponent<CardImageHandler>();
    Plain(*face.gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, {150, 200}, 28, kInk);
    auto& booster = Panel(box, "Booster", {0, 1}, {16, -16}, {160, 210}, Color(0.55f, 0.25f, 0.6f));
    booster.gameObject()->AddComponent<BoosterUIElementHandler>();
    handler.boosterElement = booster.gameObject();

    // The price block: the market price, and the purchase row under it.
    auto& prices = engine::RectTransform::Create(box, "Prices");
    prices.SetAnchors({1, 1}, {1, 1});
    prices.SetPivot({1, 1});
    prices.SetAnchoredPosition({-14, -18});
    prices.SetSizeDelta({200, 130});
    auto& price = prices.gameObject()->AddComponent<CardPriceUiElement>();
    price.price = &Plain(*prices.gameObject(), "Market", {0, 1}, {0, 0}, {200, 48}, 40, Color(0.45f, 0.95f, 0.65f),
                         HorizontalAlignment::Left);
    auto& row = engine::RectTransform::Create(*prices.gameObject(), "Purchase");
    row.SetAnchors({0, 1}, {0, 1});
    row.SetPivot({0, 1});
    row.SetAnchoredPosition({0, -56});
    row.SetSizeDelta({200, 34});
    price.purchasedPrice = &Plain(*row.gameObject(), "Paid", {0, 1}, {0, 0}, {200, 34}, 24, kPale, HorizontalAlignment::Left);
    handler.priceInfos = prices.gameObject();
    handler.cardPrice = &price;
    handler.purchasedPriceSection = row.gameObject();
    handler.clickForPriceHistory =
        Fixed(box, "History", "Click for the price history", {1, 0}, {-14, 10}, {200, 44}, 20, kPale).gameObject();
    // With a controller, while the requests panel is open: the card under the cursor can be taken to a request.
    handler.controllerHoldToFillRequest =
        Fixed(box, "FillRequest", "Select a card to fill a request", {0, 0}, {14, 8}, {180, 36}, 16, kPale).gameObject();
    handler.controllerHoldToFillRequest.Get()->SetActive(false);

    // The tag block under the panel: name, description, or a price and a reputation row.
    auto& tag = Panel(box, "Tag", {0, 0}, {0, -84}, {kSize.x, 80}, kBackdrop);
    handler.tagParent = tag.gameObject();
    handler.tagName = &Plain(*tag.gameObject(), "Name", {0, 1}, {12, -4}, {300, 26}, 20, Color(0.95f, 0.85f, 0.5f),
                             HorizontalAlignment::Left);
    handler.tagDescription =
        &Plain(*tag.gameObject(), "Description", {0, 1}, {12, -32}, {300, 40}, 16, kPale, HorizontalAlignment::Left);
    for (int i = 0; i < 2; ++i) {
        auto& kvpRow = engine::RectTransform::Create(*tag.gameObject(), "Row" + std::to_string(i));
        kvpRow.SetAnchors({0, 1}, {0, 1});
        kvpRow.SetPivot({0, 1});
        kvpRow.SetAnchoredPosition({12, -30.0f - 22.0f * static_cast<float>(i)});
        kvpRow.SetSizeDelta({300, 22});
        auto& kvp = kvpRow.gameObject()->AddComponent<KVPTextHandler>();
        kvp.key = Plain(*kvpRow.gameObject(), "Key", {0, 0}, {0, 0}, {150, 22}, 16, kPale, HorizontalAlignment::Left).gameObject();
        kvp.value = Plain(*kvpRow.gameObject(), "Value", {1, 0}, {0, 0}, {150, 22}, 16, kPale, HorizontalAlignment::Right).gameObject();
        handler.tagKVPs.emplace_back(&kvp);
    }
    tag.gameObject()->SetActive(false);

    // The price history of an owned card, beside the panel. Its data come from a chart-only card
    // view, switched off: the turning card is the laptop's.
    // Set a little below the panel's middle, it stays on the screen for every tile of the list.
    auto& chartArea = SceneParts::Rect(box, "Chart", {1, 0.5f}, {0, 0.5f}, {12, -50}, {560, 280});
    PriceChartPanel::Build(*chartArea.gameObject(), {{0.5f, 0.5f}, {0, 0}, {560, 280}, {440, 160}, {90, 56}, 24, 16});
    auto& chartData = chartArea.gameObject()->AddComponent<CardDisplayManager>();
    chartData.chart = chartArea.gameObject()->GetComponentInChildren<CardPriceChartManager>(true);
    chartData.SetEnabled(false);
    handler.chartParent = chartArea.gameObject();
    chartArea.gameObject()->SetActive(false);
    box.SetActive(false);
    return handler;
}
