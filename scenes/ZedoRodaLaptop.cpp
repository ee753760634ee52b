/*
 * Builds the laptop's shopping site and the view for inspecting a card on offer, and wires both to
 * their managers and UI states. Build dresses the shops with drawn pictures, makes the inspection
 * view first, and passes a callback that opens it to the site, whose offer tiles keep it. The
 * pages are made once, while tiles and cart lines come from templates that the laptop manager gets
 * and that make a hidden object per call. Buttons hold engine::Ref handles and test them when
 * pressed. SetUpStates must follow Build, as it needs the screens, the rig and the managers that
 * Build returns.
 */
#include "scenes/ZedoRodaLaptop.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/LegendaryCardUiComponent.h"
#include "game/core/LocalisedText.h"
#include "game/core/ManagerUtility.h"
#include "game/market/CardDisplayManager.h"
#include "game/market/CardNameUIElement.h"
#include "game/market/CardPriceChartManager.h"
#include "game/market/CardPriceUiElement.h"
#include "game/market/CheckoutShopHandler.h"
#include "game/market/LaptopUIManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/market/PricePointHandler.h"
#include "game/market/ShopButtonHandler.h"
#include "game/market/ShopCardCollider.h"
#include "game/room/CardImageHandler.h"
#include "game/room/CardViews.h"
#include "game/room/WorldCardHandler.h"
#include "game/room/CardHoverCloneHandler.h"
#include "game/room/CardIconsHandler.h"
#include "game/ui/CursorManager.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/ScrollContainerLogic.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/UIStateManager.h"
#include "scenes/PriceChartPanel.h"
#include "scenes/SceneParts.h"
#include "scenes/SceneParts3D.h"
#include "scenes/ZedoRodaEveningAndPost.h"

namespace ZedoRodaLaptop {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using MwButtons::GenericUIButton;
using UIStateType = UIStateManager::UIStateType;

// The backdrop's alpha of 0.7 dims the scene behind the window without hiding it.
const Color kBackdrop(0.02f, 0.03f, 0.05f, 0.7f);
const Color kWindow(0.93f, 0.94f, 0.96f);
const Color kBar(0.09f, 0.3f, 0.36f);
const Color kInk(0.12f, 0.13f, 0.16f);
const Color kTile(1.0f, 1.0f, 1.0f);
const Color kButton(0.0f, 0.55f, 0.5f);
const Color kMuted(0.45f, 0.47f, 0.52f);
const Color kGold(1.0f, 0.8f, 0.3f);
// One size serves a tile's rectangle, its collider and the cell of the offer grid, so tiles and
// cells can't drift apart. The positions inside the tile are fixed numbers, though, and need
// checking when this changes.
const Vector2 kTileSize{236, 330};
// Six tiles of 236 with five gaps of 14 take 1486 of the list's 1640, so a seventh column would
// not fit.
constexpr int kTileColumns = 6;
// The plot is smaller than the 1000 by 640 chart panel of the inspection view, which leaves 160
// across and 200 down for what surrounds it.
const Vector2 kPlotSize{840, 440};

// Throws with the type's name when the root has no such component, so a missing manager stops the
// build at the point where it's needed.
template <class T>
T& Find(GameObject* root) {
    T* found = root->GetComponentInChildren<T>(true);
    if (!found) throw std::logic_error("The shop's manager list has no " + engine::DottedName(typeid(T)));
    return *found;
}

// Here the pivot comes last, while SceneParts::Rect takes it before the position. All four are
// Vector2, so the compiler would not notice a mix-up; keep the swap in mind when calling either
// one.
engine::RectTransform& Box(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                           Vector2 pivot) {
    return SceneParts::Rect(parent, name, anchor, pivot, position, size);
}

// With the default pivot the position gives the middle of the image, also when the anchor is an
// edge. A picture 210 high at -130 from the top edge thus begins 25 below that edge.
engine::Image& Fill(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                    const Color& colour, Vector2 pivot = {0.5f, 0.5f}) {
    auto& image = Box(parent, name, anchor, position, size, pivot).gameObject()->AddComponent<engine::Image>();
    image.color = colour;
    return image;
}

// The pivot is moved to the centre after the text is made, so positions here mean the middle of
// the text's box. A box 500 wide placed 260 from the left edge starts at 10. Alignment then works
// inside that box.
engine::Text& Words(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size, int fontSize,
                    const Color& colour, engine::HorizontalAlignment align = engine::HorizontalAlignment::Center) {
    auto& text = SceneParts::Plain(parent, name, anchor, position, size, fontSize, colour, align);
    text.gameObject()->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    return text;
}

// A label whose English text translates itself when its screen first shows.
engine::Text& Caption(GameObject& parent, const std::string& name, const std::string& english, Vector2 anchor, Vector2 position,
                      Vector2 size, int fontSize, const Color& colour,
                      engine::HorizontalAlignment align = engine::HorizontalAlignment::Center) {
    auto& text = Words(parent, name, anchor, position, size, fontSize, colour, align);
    text.SetText(english);
    text.gameObject()->AddComponent<LocalisedText>().englishText = english;
    return text;
}

// A button with a caption, centred on its position, that runs the action when selected.
GenericUIButton& LabelledButton(GameObject& parent, const std::string& name, const std::string& english, Vector2 anchor,
                                Vector2 position, Vector2 size, const Color& colour, std::function<void()> action) {
    auto& image = Fill(parent, name, anchor, position, size, colour);
    // The collider is as large as the picture, so the whole face of the button takes the pointer.
    image.gameObject()->AddComponent<engine::BoxCollider2D>().size = size;
    auto& button = image.gameObject()->AddComponent<GenericUIButton>();
    button.canBeSelected = true;
    button.isDirectionalSelectable = true;
    button.selectEvent.AddListener(std::move(action));
    // The caption is half as high as the button and at most 30: a button 36 high gets 18, one 60
    // high gets 30, and one 90 high would get 45 but is held at 30.
    Caption(*image.gameObject(), "Label", english, {0.5f, 0.5f}, {0, 0}, size, static_cast<int>(std::min(size.y * 0.5f, 30.0f)),
            Color::white());
    return button;
}

// Adds a short swell: the scale goes from 1 to 1.15 at 0.12 on the curve and back by 0.3. Clamping
// keeps the curve at its last value, 0, after the end, so the object rests at its normal size.
UIElementAnimate& Pop(GameObject& object) {
    auto& pop = object.AddComponent<UIElementAnimate>();
    pop.animateScale = true;
    pop.startSize = {1, 1, 1};
    pop.finalSize = {1.15f, 1.15f, 1};
    pop.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.12f, 1.0f}, {0.3f, 0.0f}});
    pop.curve.SetPostWrapMode(engine::WrapMode::ClampForever);
    return pop;
}

using SceneParts::Drawn;

// A shopping basket: its outline, and filled with parcels when something is in it.
std::shared_ptr<engine::Sprite> CartPicture(bool full) {
    // u and v run from 0 to 1, with v counted upwards, so the wheels at 0.12 are at the bottom.
    // The outline is tested before the filling and stays white on a full basket; what matches
    // neither is transparent.
    return Drawn(48, 48, [full](float u, float v) {
        const bool wheel = (std::hypot(u - 0.3f, v - 0.12f) < 0.08f) || (std::hypot(u - 0.72f, v - 0.12f) < 0.08f);
        // The sides lean inwards going down: at v = 0.75 the basket spans 0.12 to 0.88, and at v =
        // 0.25 it spans 0.18 to 0.82.
        const float left = 0.12f + (0.75f - v) * 0.12f, right = 0.88f - (0.75f - v) * 0.12f;
        const bool inside = v > 0.25f && v < 0.75f && u > left && u < right;
        const bool edge = inside && (v < 0.31f || v > 0.69f || u < left + 0.06f || u > right - 0.06f);
        const bool handle = v >= 0.75f && v < 0.82f && u > 0.02f && u < 0.2f;
        if (wheel || edge || handle) return Color::white();
        if (full && inside && v < 0.6f) return Color(1.0f, 0.8f, 0.3f);
        return Color(0, 0, 0, 0);
    });
}

// A shop's banner and button picture: its colour in bands with an awning of stripes.
std::shared_ptr<engine::Sprite> ShopPicture(const Color& colour, bool banner) {
    // The banner is one colour that rises from three quarters of its strength at the bottom to
    // full at the top. The button picture is tested from the top down: an awning of six stripes
    // above 0.72, a pale window in the middle, and a darker wall for the rest.
    return Drawn(banner ? 256 : 96, banner ? 32 : 72, [colour, banner](float u, float v) {
        if (banner) return colour * (0.75f + 0.25f * v);
        // Multiplying by 6 and cutting to a whole number gives the stripe's index; even stripes
        // take the shop's colour and odd ones are white. At u = 0.4 the index is 2, so the colour
        // shows.
        if (v > 0.72f) return (static_cast<int>(u * 6.0f) % 2 == 0) ? colour : Color::white();
        if (v > 0.2f && v < 0.55f && u > 0.3f && u < 0.7f) return Color(0.95f, 0.9f, 0.7f);
        return colour * 0.8f;
    });
}

// The colours are dealt out by a shop's place in the market's list, so reordering that list
// changes which shop has which colour.
const Color kShopColours[] = {Color(0.55f, 0.38f, 0.25f), Color(0.2f, 0.5f, 0.75f), Color(0.15f, 0.6f, 0.4f),
                              Color(0.7f, 0.3f, 0.55f),  Color(0.35f, 0.35f, 0.65f), Color(0.8f, 0.55f, 0.2f),
                              Color(0.25f, 0.55f, 0.7f)};

// Gives each shop in the list its pictures and the colour of its name. It works on the shops
// present at the time, so the list must be filled before Build is called; a shop added later would
// miss its pictures.
void DressShops(MarketplaceManager& market) {
    for (std::size_t i = 0; i < market.shops.size(); ++i) {
        auto& shop = market.shops[i];
        // Empty places are skipped but still count in i, so they don't shift the colours of the
        // shops after them.
        if (!shop) continue;
        // The remainder starts the colours again after the seventh: the eighth shop, with i = 7,
        // gets the first colour.
        const Color colour = kShopColours[i % std::size(kShopColours)];
        shop->shopSprite = ShopPicture(colour, false);
        shop->shopHeaderSprite = ShopPicture(colour, true);
        shop->shopNameColour = Color::white();
    }
}

// ---- the site's pieces ----

GameObject* ShopButton(GameObject& slot, LaptopUIManager& laptop) {
    // The face of 320 by 380 leaves a margin of 10 on every side of the 340 by 400 slot that
    // BuildSite makes for it.
    auto& face = Fill(slot, "ShopButton", {0.5f, 0.5f}, {0, 0}, {320, 380}, kTile);
    GameObject* button = face.gameObject();
    button->AddComponent<engine::BoxCollider2D>().size = {320, 380};
    auto& handler = button->AddComponent<MwButtons::ShopButtonHandler>();
    handler.canBeSelected = true;
    handler.isDirectionalSelectable = true;
    handler.laptopUIManager = &laptop;
    handler.shopImage = &Fill(*button, "Picture", {0.5f, 1}, {0, -130}, {280, 210}, Color::white());
    handler.shopName = &Words(*button, "Name", {0.5f, 0}, {0, 100}, {300, 80}, 30, kInk);
    handler.shopName->fontStyle = engine::Text::FontStyle::Bold;
    const auto badge = Drawn(32, 32, [](float u, float v) {
        return std::hypot(u - 0.5f, v - 0.5f) < 0.5f ? Color::white() : Color(0, 0, 0, 0);
    });
    // Both badge fields get the same white disc, and its red comes from the image's own colour.
    // The count is a child of the badge, so switching the badge's object off hides the number too.
    handler.notificationHex = badge;
    handler.noNotificationHex = badge;
    handler.notificationImage = &Fill(*button, "Badge", {1, 1}, {-36, -36}, {60, 60}, Color(1.0f, 0.0f, 0.33f));
    handler.notificationCount = &Words(*handler.notificationImage->gameObject(), "Count", {0.5f, 0.5f}, {0, 0}, {60, 60}, 28,
                                       Color::white());
    Caption(*button, "Offers", "Offers", {0.5f, 0}, {0, 40}, {300, 40}, 22, kMuted);
    Pop(*button);
    return button;
}

// One offer's tile on a shop page.
ObjectTemplate TileTemplate(const std::function<void(const std::shared_ptr<Types::MarketplaceListing>&)>& inspect) {
    // The callback is captured by copy, because the template is kept and called long after this
    // function has returned; a captured reference would be left dangling. Each call builds one new
    // tile under the given parent.
    return [inspect](GameObject* parent) {
        GameObject* tile = GameObject::CreateChild(parent, "Offer");
        auto& rect = tile->AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(kTileSize);
        tile->AddComponent<engine::Image>().color = kTile;
        // The collider covers the whole tile, including the part where the cart button lies, which
        // gets no collider of its own here.
        tile->AddComponent<engine::BoxCollider2D>().size = kTileSize;
        auto& t = tile->AddComponent<MwButtons::ShopCardCollider>();
        t.canBeSelected = true;
        t.isDirectionalSelectable = true;
        t.selectNoise.clear();  // the tile plays its own cart sounds

        const Vector2 top{0.5f, 1}, bottom{0.5f, 0};
        // The highlights come before the faces, so they lie behind them and show as a border. The
        // card's is 176 by 226 behind a face of 164 by 214, which leaves 6 on each side.
        t.cardHighlight = Fill(*tile, "CardHighlight", top, {0, -116}, {176, 226}, Color(0.2f, 0.22f, 0.28f)).gameObject();
        t.boosterHighlight = Fill(*tile, "BoosterHighlight", top, {0, -116}, {170, 226}, kGold).gameObject();
        t.decorationHighlight = Fill(*tile, "DecorationHighlight", top, {0, -116}, {200, 200}, Color(0.9f, 0.9f, 0.85f)).gameObject();
        auto& face = Fill(*tile, "Card", top, {0, -116}, {164, 214}, Color(0.32f, 0.36f, 0.46f));
        CardViews::CardFace(*face.gameObject());
        // Card, booster, legendary, decoration and ticket all have their centre at the same spot,
        // and the tile's component gets each of them by its own field. A tile reads properly with
        // just one of them showing.
        t.cardImage = face.gameObject();
        // The icons are children of the card's face, so they vanish with it when the tile shows
        // another kind of offer.
        auto& icons = face.gameObject()->AddComponent<CardIconsHandler>();
        icons.newspaperIcon = Caption(*face.gameObject(), "NewsIcon", "News", {0, 0.5f}, {34, 0}, {64, 26}, 18, kGold).gameObject();
        icons.banlistIcon = Caption(*face.gameObject(), "BanIcon", "Banned", {1, 0.5f}, {-38, 0}, {74, 26}, 18,
                                    Color(1.0f, 0.3f, 0.4f)).gameObject();
        icons.taxFreeIcon = Caption(*face.gameObject(), "TaxFreeIcon", "Tax free", {0.5f, 1}, {0, -16}, {120, 26}, 18,
                                    Color(0.6f, 1.0f, 0.8f)).gameObject();
        t.cardIconsHandler = &icons;
        auto& booster = Fill(*tile, "Booster", top, {0, -116}, {150, 210}, Color(0.8f, 0.3f, 0.3f));
        CardViews::BoosterFace(*booster.gameObject());
        t.boosterImage = booster.gameObject();
        auto& legendary = Fill(*tile, "Legendary", top, {0, -116}, {164, 214}, Color::white());
        // The component sits on the same object as the image it draws to, so the single object
        // kept in legendaryImage switches both.
        legendary.gameObject()->AddComponent<LegendaryCardUiComponent>().cardImage = &legendary;
        t.legendaryImage = legendary.gameObject();
        t.decorationImage = Fill(*tile, "Decoration", top, {0, -116}, {180, 180}, Color::white()).gameObject();
        auto& ticket = Fill(*tile, "Ticket", top, {0, -116}, {190, 110}, Color(0.25f, 0.55f, 0.7f));
        Caption(*ticket.gameObject(), "Label", "Card Game Island Ticket", {0.5f, 0.5f}, {0, 0}, {180, 100}, 22, Color::white());
        t.airlineParent = ticket.gameObject();
        t.fireParticles = Fill(*tile, "Fire", top, {0, -12}, {176, 10}, Color(1.0f, 0.45f, 0.1f, 0.9f)).gameObject();

        // The price sits left of the middle, because the cart button takes the right end of the
        // same row, at the same height of 58.
        auto& priceBox = Box(*tile, "Price", bottom, {-30, 58}, {150, 44}, {0.5f, 0.5f});
        auto& price = priceBox.gameObject()->AddComponent<CardPriceUiElement>();
        price.price = &Words(*priceBox.gameObject(), "Amount", {0.5f, 0.5f}, {0, 0}, {150, 44}, 32, kInk,
                             engine::HorizontalAlignment::Left);
        price.price->fontStyle = engine::Text::FontStyle::Bold;
        t.price = &price;
        t.newIndicator = Caption(*tile, "New", "NEW", {0, 1}, {36, -18}, {64, 30}, 22, Color(1.0f, 0.0f, 0.33f)).gameObject();
        t.dealOfTheDay = Caption(*tile, "DealOfTheDay", "Deal of the day", {0.5f, 0}, {0, 100}, {220, 28}, 20, kGold).gameObject();
        t.discount = &Words(*tile, "Discount", {1, 1}, {-40, -18}, {76, 30}, 22, Color(1.0f, 0.0f, 0.33f));
        t.daysLeft = &Words(*tile, "DaysLeft", {0.5f, 0}, {0, 18}, {220, 26}, 20, kMuted);
        // The binder notes use the same strip at the bottom as the days left, and the two notes
        // also cover each other. They have a parent of their own, so the strip can be cleared of
        // both in one step.
        auto& binder = Box(*tile, "Binder", bottom, {0, 18}, {220, 26}, {0.5f, 0.5f});
        t.binderIndicatorParent = binder.gameObject();
        t.cardInBinder = Caption(*binder.gameObject(), "InBinder", "In your binder", {0.5f, 0.5f}, {0, 0}, {220, 26}, 18,
                                 kMuted).gameObject();
        t.shinyInBinder = Caption(*binder.gameObject(), "ShinyInBinder", "Shiny in your binder", {0.5f, 0.5f}, {0, 0},
                                  {220, 26}, 18, kGold).gameObject();

        // The button carries both of its faces, \"Add\" and \"In cart\", at the same place on a
        // shared background; one is meant to stand in for the other.
        auto& cartRect = Box(*tile, "CartButton", {1, 0}, {-42, 58}, {64, 48}, {0.5f, 0.5f});
        auto& cart = cartRect.gameObject()->AddComponent<CartButton>();
        auto& back = Fill(*cartRect.gameObject(), "Back", {0.5f, 0.5f}, {0, 0}, {64, 48}, Color(0.85f, 0.87f, 0.9f));
        auto& mark = Fill(*cartRect.gameObject(), "Mark", {0.5f, 0.5f}, {0, 0}, {60, 44}, kButton);
        cart.backgroundImages = {&back, &mark};
        cart.cartImage = Caption(*cartRect.gameObject(), "Add", "Add", {0.5f, 0.5f}, {0, 0}, {60, 44}, 22, Color::white()).gameObject();
        cart.tickImage = Caption(*cartRect.gameObject(), "InCart", "In cart", {0.5f, 0.5f}, {0, 0}, {60, 44}, 16,
                                 Color::white()).gameObject();
        t.cartButton = &cart;

        // The inspection view of a card offer: its own control, and the controller's left face
        // button while the tile is focused.
        engine::Ref<MwButtons::ShopCardCollider> self(&t);
        // The listing is read when the control is used, not when the tile is built, since a new
        // tile has no offer yet. Offers other than cards are ignored, because the inspection view
        // works with the listing's card.
        const auto open = [self, inspect] {
            if (self && self->listing && self->listing->IsCardAd()) inspect(self->listing);
        };
        // On the card's face: only card offers have it.
        auto& look = LabelledButton(*face.gameObject(), "Inspect", "Inspect", {0.5f, 0}, {0, 24}, {130, 36},
                                    Color(0.1f, 0.12f, 0.18f, 0.9f), open);
        // Directional moves then go from tile to tile without stopping at this small button.
        // Controller users reach the same action through the shortcut below.
        look.isDirectionalSelectable = false;
        MwButtons::GenericUIButton::ControllerInputEvent shortcut;
        shortcut.inputType = MwButtons::GenericUIButton::InputType::LeftFaceButton;
        shortcut.inputEvent.AddListener(open);
        t.focussedInputEvents.push_back(std::move(shortcut));
        // Pointing at an offer shows its card or booster in the hover preview.
        t.hoverStartEvent.AddListener([self] {
            // The preview is looked up at each hover and may be absent, as may the cursor manager;
            // the tile then simply shows no preview. Offers that are neither cards nor boosters
            // show none either.
            auto* cursor = ManagerUtility::FindManager<CursorManager>();
            CardHoverCloneHandler* preview = cursor ? cursor->cardHoverClone.Get() : nullptr;
            if (!self || !self->listing || !preview) return;
            if (self->listing->IsCardAd())
                preview->StartFocus(self->listing->card, true, false, false, false, -1.0f, std::nullopt);
            else if (self->listing->IsBoosterAd())
                preview->StartFocus(self->listing->booster);
        });
        t.hoverEndEvent.AddListener([self] {
            auto* cursor = ManagerUtility::FindManager<CursorManager>();
            CardHoverCloneHandler* preview = cursor ? cursor->cardHoverClone.Get() : nullptr;
            if (!self || !self->listing || !preview) return;
            // The focus is ended with the card or booster of the listing held now. That matches
            // the one the hover began with as long as the tile isn't given another offer in
            // between.
            if (self->listing->IsCardAd())
                preview->EndFocus(self->listing->card);
            else if (self->listing->IsBoosterAd())
                preview->EndFocus(self->listing->booster);
        });
        // A new tile is still empty, so it stays hidden until whoever asked for it has filled it
        // in and switches it on.
        tile->SetActive(false);
        return tile;
    };
}

// Headers and cart lines go into the same one-column grid, so both use its cell size of 980 by 56.
// A change to either row's height needs the same change in the list's cell in BuildSite.
ObjectTemplate CheckoutHeaderTemplate() {
    return [](GameObject* parent) {
        GameObject* row = GameObject::CreateChild(parent, "ShopHeader");
        row->AddComponent<engine::RectTransform>().SetSizeDelta({980, 56});
        row->AddComponent<engine::Image>().color = Color(0.85f, 0.88f, 0.92f);
        auto& h = row->AddComponent<CheckoutShopHandler>();
        h.shopName = &Words(*row, "Name", {0, 0.5f}, {260, 0}, {500, 56}, 28, kInk, engine::HorizontalAlignment::Left);
        h.shopName->fontStyle = engine::Text::FontStyle::Bold;
        h.shopDiscount = &Words(*row, "Discount", {1, 0.5f}, {-80, 0}, {140, 56}, 28, Color(0.0f, 0.6f, 0.55f));
        row->SetActive(false);
        return row;
    };
}

// Makes one row for an item in the cart. The row itself can be selected and focused, so it has a
// collider of its full size, and its parts are handed to the row's component to be filled in
// later.
ObjectTemplate CheckoutLineTemplate() {
    return [](GameObject* parent) {
        GameObject* row = GameObject::CreateChild(parent, "Line");
        row->AddComponent<engine::RectTransform>().SetSizeDelta({980, 56});
        row->AddComponent<engine::Image>().color = Color(0.16f, 0.18f, 0.23f);
        row->AddComponent<engine::BoxCollider2D>().size = {980, 56};
        auto& line = row->AddComponent<MwButtons::CardNameUIElement>();
        line.canBeSelected = true;
        line.isDirectionalSelectable = true;
        line.text = &Words(*row, "Name", {0, 0.5f}, {300, 0}, {560, 56}, 26, Color::white(), engine::HorizontalAlignment::Left);
        line.price = &Words(*row, "Price", {1, 0.5f}, {-250, 0}, {160, 56}, 26, Color::white(), engine::HorizontalAlignment::Right);
        line.shinyIcon = Caption(*row, "Shiny", "Shiny", {1, 0.5f}, {-380, 0}, {90, 40}, 20, kGold).gameObject();
        auto& box = Fill(*row, "CheckBox", {0, 0.5f}, {-20, 0}, {28, 28}, Color::white());
        line.checkBox = box.gameObject();
        line.tick = Fill(*box.gameObject(), "Tick", {0.5f, 0.5f}, {0, 0}, {18, 18}, kButton).gameObject();
        auto& remove = LabelledButton(*row, "Remove", "Remove", {1, 0.5f}, {-80, 0}, {130, 40}, Color(0.75f, 0.15f, 0.3f), [] {});
        // Directional moves pass from row to row and don't stop at the small button inside each
        // one.
        remove.isDirectionalSelectable = false;
        line.cartRemovalButton = &remove;
        row->SetActive(false);
        return row;
    };
}

// A list that scrolls inside its window: the container with its mask, the grid section in it.
ScrollContainerLogic& ScrollingList(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                                    Vector2 cell, int columns, GameObject*& section) {
    // The window's anchor is also its pivot, so it is placed by that edge or corner: the offers
    // list with anchor {0.5, 0} and position {0, 10} has its lower edge 10 above the page's. The
    // section with the grid comes back through the last parameter, because the laptop manager
    // needs it as the parent of new rows.
    auto& window = Box(parent, name, anchor, position, size, anchor);
    // The image is there to give the mask its shape. It is transparent and the mask's own graphic
    // is off, so the window cuts its content without being seen.
    window.gameObject()->AddComponent<engine::Image>().color = Color(0, 0, 0, 0);
    window.gameObject()->AddComponent<engine::Mask>().showMaskGraphic = false;
    auto& list = window.gameObject()->AddComponent<ScrollContainerLogic>();
    // The section hangs from the middle of the window's top edge with its pivot there too, so the
    // first row starts at the top and a taller list extends downwards.
    auto& content = Box(*window.gameObject(), "Section", {0.5f, 1}, {0, 0}, size, {0.5f, 1});
    auto& grid = content.gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = cell;
    grid.spacing = {14, 14};
    grid.constraintCount = columns;
    grid.padding.top = 8;
    grid.padding.bottom = 8;
    // Half of the width left over goes to the left, which centres the columns. For the offers that
    // is (1640 - 1416 - 70) / 2 = 77, for the cart lines (1000 - 980) / 2 = 10. The 14 repeats the
    // spacing set above and must change with it. Cells too wide for the window give 0 instead of a
    // negative padding.
    grid.padding.left = std::max(0.0f, (size.x - columns * cell.x - (columns - 1) * 14.0f) * 0.5f);
    list.scrollingSectionObject = content.gameObject();
    list.gridLayoutObject = content.gameObject();
    list.minYScreenProportionForMask = 0.15f;
    list.maxYScreenProportionForMask = 0.7f;
    list.containerScrollCorrectionFactor = 250.0f;
    // New items grow from 0.6 of their size, overshoot to 1.05 at 0.15 and settle at 1 by 0.25.
    list.animationForAppearingItems = engine::AnimationCurve({{0.0f, 0.6f}, {0.15f, 1.05f}, {0.25f, 1.0f}});
    section = content.gameObject();
    return list;
}

// Builds the window with its bar, the three pages and the result notices, and stores each piece
// the manager has to change in a field of the LaptopUIManager. Nothing here picks a page or fills
// in amounts. The screen comes back switched off.
GameObject* BuildSite(const Parts& parts, LaptopUIManager& laptop,
                      const std::function<void(const std::shared_ptr<Types::MarketplaceListing>&)>& inspect) {
    engine::Ref<LaptopUIManager> site(&laptop);
    auto& screenRect = engine::RectTransform::Create(*parts.canvas, "LaptopScreen");
    screenRect.StretchToParent();
    screenRect.gameObject()->AddComponent<engine::Image>().color = kBackdrop;
    GameObject* screen = screenRect.gameObject();
    auto& window = Fill(*screen, "Window", {0.5f, 0.5f}, {0, -10}, {1680, 960}, kWindow);
    GameObject* w = window.gameObject();

    // The bar: the site's name, the way home, the cart and the close control.
    auto& bar = Fill(*w, "Bar", {0.5f, 1}, {0, -45}, {1680, 90}, kBar);
    auto& name = Words(*bar.gameObject(), "SiteName", {0, 0.5f}, {110, 0}, {200, 80}, 44, Color::white());
    name.SetText("Daze");
    name.fontStyle = engine::Text::FontStyle::Bold;
    // The button's action goes through the handle, so a press does nothing if the manager is gone.
    // The manager keeps the button's object as well, which lets it hide the way home where it
    // isn't needed.
    laptop.backToMenuButton =
        LabelledButton(*bar.gameObject(), "BackToShops", "All shops", {0, 0.5f}, {330, 0}, {200, 60}, kButton, [site] {
            if (site) site->BackToHome();
        }).gameObject();
    laptop.closeDazeButtonIndicator =
        LabelledButton(*bar.gameObject(), "Close", "Close", {1, 0.5f}, {-90, 0}, {150, 60}, Color(0.75f, 0.15f, 0.3f), [site] {
            if (site) site->BackButtonPressed();
        }).gameObject();
    // The cart is put together by hand because LabelledButton makes a single caption, while this
    // control holds an icon, a badge, a count and a total. It needs its own collider and selection
    // flags for the same reason.
    auto& cartGroup = Fill(*bar.gameObject(), "Cart", {1, 0.5f}, {-380, 0}, {360, 72}, Color(0.05f, 0.2f, 0.24f));
    cartGroup.gameObject()->AddComponent<engine::BoxCollider2D>().size = {360, 72};
    auto& cartButton = cartGroup.gameObject()->AddComponent<GenericUIButton>();
    cartButton.canBeSelected = true;
    cartButton.isDirectionalSelectable = true;
    cartButton.selectEvent.AddListener([site] {
        if (site) site->GoToCheckout();
    });
    laptop.cartImageParent = cartGroup.gameObject();
    Pop(*cartGroup.gameObject());
    laptop.emptyCart = CartPicture(false);
    laptop.fullCart = CartPicture(true);
    laptop.cartImage = &Fill(*cartGroup.gameObject(), "Icon", {0, 0.5f}, {50, 0}, {56, 56}, Color::white());
    // The icon starts on the empty basket; the manager has both pictures and can change between
    // them.
    laptop.cartImage->sprite = laptop.emptyCart;
    auto& badge = Fill(*cartGroup.gameObject(), "Badge", {0, 1}, {82, -14}, {34, 34}, Color(1.0f, 0.0f, 0.33f));
    laptop.notificationHex = badge.gameObject();
    // The count is a child of the cart group and merely lies over the badge, so switching the
    // badge off does not hide the number, unlike on the shop buttons.
    laptop.cartCount = &Words(*cartGroup.gameObject(), "Count", {0, 1}, {82, -14}, {34, 34}, 22, Color::white());
    laptop.cartCost = &Words(*cartGroup.gameObject(), "Total", {1, 0.5f}, {-120, 0}, {220, 60}, 34, Color::white(),
                             engine::HorizontalAlignment::Right);

    // The home page: the site's logo and the day's shops.
    auto& home = Box(*w, "Home", {0.5f, 0.5f}, {0, -45}, {1680, 870}, {0.5f, 0.5f});
    // Home, shop and checkout are boxes of the same size in the same place, so one should show at
    // a time. Their height of 870 is the window's 960 less the bar's 90, and their centre lies 45
    // lower, half the bar, to keep clear of it.
    laptop.homePageParent = home.gameObject();
    auto& logo = Words(*home.gameObject(), "Logo", {0.5f, 1}, {0, -90}, {900, 110}, 84, kBar);
    logo.SetText("Daze");
    logo.fontStyle = engine::Text::FontStyle::Bold;
    laptop.marrowscapeLogo = logo.gameObject();
    Caption(*home.gameObject(), "Tagline", "Cards, packs and more, delivered to your door", {0.5f, 1}, {0, -170}, {1200, 50}, 30,
            kMuted);
    // The four slots stand evenly about the middle, at -555, -185, 185 and 555. At 340 wide they
    // leave gaps of 30. A different number of slots also needs another value than 1.5 to stay
    // centred.
    for (int i = 0; i < 4; ++i) {
        auto& slot = Box(*home.gameObject(), "Slot " + std::to_string(i), {0.5f, 0.5f}, {(i - 1.5f) * 370.0f, -70},
                         {340, 400}, {0.5f, 0.5f});
        // The button is made now and stays in its slot; the manager gets the slots as spawn
        // points, not the buttons themselves.
        ShopButton(*slot.gameObject(), laptop);
        laptop.shopButtonSpawnPoints.emplace_back(slot.gameObject());
    }

    // A shop's page: its banner, name, delivery time and bulk discount over its offers.
    auto& shop = Box(*w, "Shop", {0.5f, 0.5f}, {0, -45}, {1680, 870}, {0.5f, 0.5f});
    laptop.shopPageParent = shop.gameObject();
    laptop.shopHeader = &Fill(*shop.gameObject(), "Banner", {0.5f, 1}, {0, -60}, {1640, 110}, Color::white());
    laptop.currentShopName = &Words(*shop.gameObject(), "ShopName", {0, 1}, {400, -60}, {740, 100}, 50, Color::white(),
                                    engine::HorizontalAlignment::Left);
    laptop.currentShopName->fontStyle = engine::Text::FontStyle::Bold;
    Caption(*shop.gameObject(), "DeliveryLabel", "Delivery", {1, 1}, {-640, -40}, {220, 40}, 24, Color::white());
    laptop.currentShopDeliveryTime = &Words(*shop.gameObject(), "Delivery", {1, 1}, {-640, -80}, {220, 40}, 30, Color::white());
    laptop.discountStaticText = &Words(*shop.gameObject(), "DiscountLabel", {1, 1}, {-260, -40}, {300, 40}, 24, Color::white());
    laptop.currentShopDiscount = &Words(*shop.gameObject(), "Discount", {1, 1}, {-260, -82}, {160, 44}, 36, kGold);
    Pop(*laptop.currentShopDiscount->gameObject());
    GameObject* section = nullptr;
    // ScrollingList sets section to the object that holds the grid. Tiles must go under that one,
    // since children of the window itself would be neither arranged nor scrolled.
    auto& offers = ScrollingList(*shop.gameObject(), "Offers", {0.5f, 0}, {0, 10}, {1640, 730}, kTileSize, kTileColumns, section);
    laptop.shopPageScrollContainer = &offers;
    laptop.shopPageScrollParent = section;
    // The tiles carry the inspect callback from Build, which is the link between an offer on this
    // page and the inspection view.
    laptop.shopCardTemplate = TileTemplate(inspect);

    // The checkout page: the cart's lines by shop, the fee and the total, and the pay control.
    auto& checkout = Box(*w, "Checkout", {0.5f, 0.5f}, {0, -45}, {1680, 870}, {0.5f, 0.5f});
    laptop.checkoutPageParent = checkout.gameObject();
    Caption(*checkout.gameObject(), "Title", "Your cart", {0, 1}, {260, -50}, {500, 70}, 48, kInk);
    // The lines and the sums share this parent, and the notice for an empty cart is a separate one
    // on the same page. That lets the manager swap a filled cart for an empty one by switching two
    // objects.
    auto& items = Box(*checkout.gameObject(), "Items", {0.5f, 0.5f}, {0, -40}, {1680, 790}, {0.5f, 0.5f});
    laptop.checkoutPageItemsInCartParent = items.gameObject();
    GameObject* lines = nullptr;
    auto& lineList = ScrollingList(*items.gameObject(), "Lines", {0, 1}, {30, -10}, {1000, 760}, {980, 56}, 1, lines);
    // Cart rows appear at full size at once, without the growing animation that ScrollingList sets
    // up for lists.
    lineList.animateItems = false;
    laptop.checkoutPageScrollContainer = &lineList;
    laptop.checkoutScrollParent = lines;
    laptop.checkoutShopTemplate = CheckoutHeaderTemplate();
    laptop.checkoutLineTemplate = CheckoutLineTemplate();
    // Every part of the total on a line of its own, then the total.
    auto& sums = Fill(*items.gameObject(), "Sums", {1, 1}, {-330, -230}, {560, 420}, Color::white());
    // Makes one row of the sums: a translated label on the left and, as the result, the amount on
    // the right for the manager to fill. The rows are 45 apart, at -40, -85 and -130, and the
    // total follows at -190.
    const auto sumLine = [&](const char* name, const char* label, float y) {
        Caption(*sums.gameObject(), std::string(name) + "Label", label, {0, 1}, {160, y}, {300, 50}, 28, kMuted,
                engine::HorizontalAlignment::Left);
        return &Words(*sums.gameObject(), name, {1, 1}, {-110, y}, {200, 50}, 30, kInk, engine::HorizontalAlignment::Right);
    };
    laptop.itemsCostText = sumLine("Items", "Items", -40);
    laptop.shippingCostText = sumLine("Shipping", "Shipping", -85);
    laptop.processingFeeText = sumLine("Fee", "Processing fee", -130);
    Caption(*sums.gameObject(), "TotalLabel", "Total", {0, 1}, {160, -190}, {300, 60}, 36, kInk, engine::HorizontalAlignment::Left);
    laptop.totalCostText = &Words(*sums.gameObject(), "Total", {1, 1}, {-110, -190}, {200, 60}, 40, kInk,
                                  engine::HorizontalAlignment::Right);
    laptop.totalCostText->fontStyle = engine::Text::FontStyle::Bold;
    // The market is reached through the laptop manager when the button is pressed, so nothing is
    // ordered if either of them is missing.
    LabelledButton(*sums.gameObject(), "Pay", "Pay now", {0.5f, 0}, {0, 70}, {400, 90}, kButton, [site] {
        if (MarketplaceManager* market = site ? site->marketplaceManager.Get() : nullptr) market->CheckoutCurrentCart();
    });
    // The notice for an empty cart is itself a button that leads to the home page, so the page
    // still has something to select when there is nothing to pay.
    auto& empty = Fill(*checkout.gameObject(), "Empty", {0.5f, 0.5f}, {0, 0}, {1100, 120}, Color(0.85f, 0.88f, 0.92f));
    empty.gameObject()->AddComponent<engine::BoxCollider2D>().size = {1100, 120};
    auto& emptyButton = empty.gameObject()->AddComponent<GenericUIButton>();
    emptyButton.canBeSelected = true;
    emptyButton.isDirectionalSelectable = true;
    emptyButton.selectEvent.AddListener([site] {
        if (site) site->BackToHome();
    });
    laptop.checkoutPageNoItemsInCartParent = empty.gameObject();
    laptop.checkoutPageNoItemsInCartText = &Words(*empty.gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {1080, 110}, 36, kInk);

    // The result notices.
    auto& success = Fill(*w, "Ordered", {0.5f, 0}, {0, 110}, {900, 130}, Color(0.0f, 0.5f, 0.45f, 0.96f));
    laptop.successfulCheckoutParent = success.gameObject();
    // The first part shows a fixed label with a separate text beside it for the moving dots, so
    // the label can be translated without touching them. The second part takes the same place once
    // the order is through.
    auto& placing = Box(*success.gameObject(), "Placing", {0.5f, 0.5f}, {0, 0}, {880, 120}, {0.5f, 0.5f});
    laptop.successfulCheckoutPart1 = placing.gameObject();
    Caption(*placing.gameObject(), "Label", "Placing your order", {0.5f, 0.5f}, {-40, 0}, {600, 100}, 40, Color::white());
    laptop.successfulCheckoutText = &Words(*placing.gameObject(), "Dots", {0.5f, 0.5f}, {300, 0}, {100, 100}, 40, Color::white(),
                                           engine::HorizontalAlignment::Left);
    laptop.successfulCheckoutPart2 = Caption(*success.gameObject(), "Done", "Order placed! Your parcels are on their way.",
                                             {0.5f, 0.5f}, {0, 0}, {880, 120}, 36, Color::white()).gameObject();
    auto& failure = Fill(*w, "Failed", {0.5f, 0}, {0, 110}, {900, 130}, Color(0.75f, 0.1f, 0.25f, 0.96f));
    laptop.failedCheckoutParent = failure.gameObject();
    laptop.failedCheckoutMessage = &Words(*failure.gameObject(), "Message", {0.5f, 0.5f}, {0, 0}, {880, 120}, 36, Color::white());
    // Both notices lie at the same place over the lower edge of the window and start hidden. They
    // belong to the window and not to a page, so a change of page doesn't remove them.
    success.gameObject()->SetActive(false);
    failure.gameObject()->SetActive(false);
    screen->SetActive(false);
    return screen;
}

// ---- the inspection view ----

void BuildInspection(const Parts& parts, Screens& screens, CardDisplayManager*& displayOut) {
    // The card turns in front of a camera of its own, away from the room.
    GameObject* rig = GameObject::Create("InspectionCamera");
    rig->transform()->SetPosition({80.0f, 30.0f, 0.0f});
    auto& camera = GameObject::CreateChild(rig, "Camera")->AddComponent<engine::Camera>();
    camera.backgroundColor = Color(0.05f, 0.06f, 0.09f);
    camera.fieldOfView = 55.0f;
    // The rig is switched off before the display is added below it, so the display isn't active
    // while its fields are still being filled.
    rig->SetActive(false);
    screens.inspectionRig = rig;

    GameObject* manager = GameObject::CreateChild(rig, "Inspection");
    auto& display = manager->AddComponent<CardDisplayManager>();
    GameObject* pivot = GameObject::CreateChild(manager, "CardPivot");
    // The card stands 2.3 in front of the rig and 1.2 to the left, which leaves the right half of
    // the picture for the price chart.
    pivot->transform()->SetLocalPosition({-1.2f, 0.18f, 2.3f});
    display.card3D = &SceneParts::CardFace(pivot, {0.66f, 0.92f});
    auto& light = GameObject::CreateChild(manager, "Spotlight")->AddComponent<engine::Light>();
    light.type = engine::LightType::Point;
    light.range = 3.0f;
    display.spotlight = &light;
    display.spotlightIntensity = 1.5f;
    display.dragSpeed = 0.6f;
    display.rotationSpeedAccel = 25.0f;
    display.rotationSpeedDecel = 1.1f;
    display.polarityFlipInterval = 2.5f;
    display.maxPolarity = 14.0f;
    display.wot = 320.0f;
    // The manager has a switch of its own besides the rig's. As it is a child of the rig, both
    // must be on before the card can be seen; SetUpStates hands the two to the state separately.
    manager->SetActive(false);
    screens.inspectionManager = manager;

    auto& screenRect = engine::RectTransform::Create(*parts.canvas, "InspectionScreen");
    screenRect.StretchToParent();
    GameObject* screen = screenRect.gameObject();
    // The info panel sits at the lower left, under the card, with labels in its left column and
    // values in its right one.
    auto& info = Fill(*screen, "Info", {0, 0}, {360, 150}, {640, 240}, Color(0.08f, 0.09f, 0.13f, 0.9f));
    display.titleText = &Words(*info.gameObject(), "Title", {0.5f, 1}, {0, -34}, {620, 56}, 40, Color::white());
    display.titleText->fontStyle = engine::Text::FontStyle::Bold;
    display.conditionText = &Words(*info.gameObject(), "Condition", {0, 1}, {160, -84}, {280, 36}, 26, Color(0.8f, 0.82f, 0.88f));
    display.rarityText = &Words(*info.gameObject(), "Rarity", {1, 1}, {-160, -84}, {280, 36}, 26, Color::white());
    Caption(*info.gameObject(), "MarketLabel", "Market value", {0, 1}, {160, -134}, {280, 36}, 24, Color(0.8f, 0.82f, 0.88f));
    display.marketValueText = &Words(*info.gameObject(), "Market", {1, 1}, {-160, -134}, {280, 36}, 30, Color::white());
    // The market value's label is fixed, but this one is handed to the display along with its
    // amount and the change in value, so that all three can be treated together for a card that
    // was never bought.
    display.purchasedAtLabel =
        &Caption(*info.gameObject(), "PurchasedLabel", "Purchased at", {0, 1}, {160, -178}, {280, 36}, 24, Color(0.8f, 0.82f, 0.88f));
    display.purchasedAtText = &Words(*info.gameObject(), "Purchased", {1, 1}, {-160, -178}, {280, 36}, 30, Color::white());
    display.valueDeltaText = &Words(*info.gameObject(), "Delta", {1, 1}, {-160, -214}, {280, 30}, 24, Color::white());
    display.chart = &PriceChartPanel::Build(*screen, {{1, 0.5f}, {-540, -40}, {1000, 640}, kPlotSize, {130, 80}});
    // Leads back to the laptop state, as does the back input set in SetUpStates; a change of
    // target has to be made in both. The state manager is looked up at the press and used without
    // a test, so it must exist by then.
    LabelledButton(*screen, "Back", "Back to the shop", {0, 1}, {180, -60}, {300, 70}, kButton, [] {
        ManagerUtility::GetManager<UIStateManager>()->SwitchState(UIStateType::LaptopState);
    });
    screen->SetActive(false);
    screens.inspectionScreen = screen;
    displayOut = &display;
}

}  // namespace

// Throws if the root, the canvas or a needed manager is missing. The managers must already stand
// under the root, with the market's shops loaded, because DressShops runs at once.
Screens Build(const Parts& parts) {
    if (!parts.root || !parts.canvas) throw std::logic_error("The laptop needs the managers and the canvas");
    auto& laptop = Find<LaptopUIManager>(parts.root);
    DressShops(Find<MarketplaceManager>(parts.root));
    Screens screens;
    CardDisplayManager* display = nullptr;
    // The inspection view comes first, because the callback given to the site holds a handle to
    // its display.
    BuildInspection(parts, screens, display);
    engine::Ref<CardDisplayManager> view(display);
    // The offer is set before the state changes, so the view already has its card and price when
    // it opens. The handle and the listing are tested first, and the state stays as it is if
    // either is missing.
    const auto inspect = [view](const std::shared_ptr<Types::MarketplaceListing>& listing) {
        if (!view || !listing) return;
        view->SetOffer(listing->card, listing->price);
        ManagerUtility::GetManager<UIStateManager>()->SwitchState(UIStateType::CardPreviewState);
    };
    // The site's screen joins the canvas after the inspection screen and so lies above it until
    // the order is put right below.
    screens.laptopScreen = BuildSite(parts, laptop, inspect);
    screens.laptopManager = laptop.gameObject();
    // The inspection view lies over the laptop, and the card hover preview over both; the pointer
    // and the fades lie over all of them.
    screens.inspectionScreen->transform()->SetAsLastSibling();
    // The cursor manager is required and Find throws without it, but its preview may be absent;
    // the site then works without one.
    if (CardHoverCloneHandler* preview = Find<CursorManager>(parts.root).cardHoverClone.Get()) {
        laptop.hoverCloneParent = preview->gameObject();
        preview->transform()->SetAsLastSibling();
    }
    return screens;
}

// Call this once, after Build: the back events gain a listener on each call, so a second call
// would make one press of the back input act twice.
void SetUpStates(UIStateManager& ui, const Screens& screens) {
    UIStateManager::UIState& laptop = ui.GetUIStateObjectFromState(UIStateType::LaptopState);
    laptop.UIObject = screens.laptopScreen;
    laptop.ManagerObject = screens.laptopManager;
    laptop.hideCardCollection = true;
    laptop.hideRequests = true;
    laptop.hideTwitterTab = true;
    laptop.disableStatusUi = true;
    // The back input leaves a shop page for the home page, and the home page for the room.
    laptop.customBackButtonEvent = true;
    // The listener goes through the same BackButtonPressed as the close control on the bar, so
    // both ways out of a page behave alike. The manager's object is tested, and its component
    // looked up, at each press.
    laptop.backButtonEvent.AddListener([manager = engine::Ref<engine::GameObject>(screens.laptopManager)] {
        if (manager)
            if (auto* site = manager->GetComponent<LaptopUIManager>()) site->BackButtonPressed();
    });
    UIStateManager::UIState& inspection = ui.GetUIStateObjectFromState(UIStateType::CardPreviewState);
    // The camera rig, the screen and the manager are separate objects, and the view needs all
    // three. A missing one would leave out the card, the texts or the card's handling.
    inspection.cameraPosition = screens.inspectionRig;
    inspection.UIObject = screens.inspectionScreen;
    inspection.ManagerObject = screens.inspectionManager;
    inspection.hideCardCollection = true;
    inspection.hideRequests = true;
    inspection.hideTwitterTab = true;
    inspection.hideWeeklyGoal = true;
    inspection.disableStatusUi = true;
    inspection.customBackButtonEvent = true;
    // The listener keeps a reference to ui, which holds as long as the UI manager lives; the event
    // belongs to one of that manager's own states.
    inspection.backButtonEvent.AddListener([&ui] { ui.SwitchState(UIStateType::LaptopState); });
}

}  // namespace ZedoRodaLaptop
