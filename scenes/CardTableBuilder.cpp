/*
 * Makes the card table in code, both the pieces in the world and the screen over it, and stores
 * them in the fields of CardGameUiManager and the legendary manager, which work them during play.
 * Build goes from the table and camera to the two sides, the drop areas and then the screen
 * layers. The order matters twice: some steps read fields that earlier ones filled, such as the
 * deck's parent, and later siblings on the canvas are drawn over earlier ones. Many pieces are
 * created switched off and wait for a manager to show them. Hand cards and pile cards are not
 * built here; the managers get functions that make them on demand.
 */
#include "scenes/CardTableBuilder.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisedText.h"
#include "game/core/ManagerUtility.h"
#include "game/islandtrip/BattlingCardElements.h"
#include "game/room/CardImageHandler.h"
#include "game/room/WorldCardHandler.h"
#include "game/room/WorldObjectAnimate.h"
#include "game/shop/ShopFloorObjects.h"
#include "game/shop/WorldAnchoredLabel.h"
#include "game/room/CardHoverCloneHandler.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/LerpedCursorFollower.h"
#include "game/ui/UIElementAnimate.h"
#include "island/CardGameDropArea.h"
#include "island/CardGameLegendaryAbilityiesManager.h"
#include "island/CardGameManager.h"
#include "island/CardGameUiManager.h"
#include "island/CardInHandCollider.h"
#include "island/IslandManager.h"
#include "island/PlayingCardHandler.h"
#include "scenes/SceneParts.h"

namespace {

using CardGameIsland::CardGameUiManager;
using CardGameIsland::PlayingCardHandler;
using engine::Color;
using engine::GameObject;
using engine::HorizontalAlignment;
using engine::Vector2;
using engine::Vector3;
using SceneParts::Panel;
using SceneParts::Plain;
using Side = CardGameUiManager::CardGamePlayerUiElements;

// ---- The table's measures (world units) ----

constexpr float kCardWidth = 0.78f;
// With the width of 0.78 this gives a ratio of about 0.716, close to the 40 by 56 pixels of the
// painted card pictures, so these are hardly stretched. Change the measures and the picture size
// together.
constexpr float kCardHeight = 1.09f;
// Cards 0.78 wide stand 1.08 apart, which leaves a gap of 0.3. Five of them reach from -2.55 to
// 2.55, clear of the piles, whose inner edge is at 3.85 - 0.39 = 3.46.
constexpr float kSlotSpacing = 1.08f;
// Two places count on five: the row is centred by subtracting 2 from the index, and the drop areas
// are 5.2 spacings wide. Another count needs both changed.
constexpr int kSlots = 5;
// Rows from the player's edge to the opponent's.
constexpr float kPlayerSupportsZ = -2.25f;
// Rows of one side are 1.3 apart, so cards 1.09 high leave 0.21 between them. The two creature
// rows are 1.55 apart.
constexpr float kPlayerCreaturesZ = -0.95f;
constexpr float kOpponentCreaturesZ = 0.6f;
constexpr float kOpponentSupportsZ = 1.9f;
constexpr float kPileX = 3.85f;

const Color kInk(0.1f, 0.1f, 0.12f);
const Color kPale(0.93f, 0.94f, 0.97f);
const Color kGold(1.0f, 0.82f, 0.3f);
const Color kPanel(0.07f, 0.08f, 0.12f, 0.9f);
const Color kFace(0.86f, 0.74f, 0.36f);
const Color kFriendly(0.3f, 0.75f, 1.0f);
const Color kEnemy(1.0f, 0.35f, 0.3f);

// ---- Pictures made by code ----

std::shared_ptr<engine::Texture2D> Paint(int width, int height, const std::function<Color(float u, float v)>& pixel) {
    // The colour is taken at the middle of each pixel. With a width of 40, u runs from 0.0125 to
    // 0.9875 and does not reach 0 or 1, so the pictures come out symmetrical. Apply follows once,
    // after the last pixel.
    auto texture = engine::Texture2D::Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture->SetPixel(x, y, pixel((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                                          (static_cast<float>(y) + 0.5f) / static_cast<float>(height)));
    texture->Apply();
    return texture;
}

// A frame of the given thickness (a share of the shorter side) around a clear middle.
std::shared_ptr<engine::Texture2D> FramePicture(const Color& colour, float thickness) {
    return Paint(40, 56, [colour, thickness](float u, float v) {
        // The sideways distance is scaled by 40/56, so both distances are shares of the picture's
        // height and the frame is equally thick all round. A thickness of 0.07 is 0.07 * 56 =
        // 3.92, which colours 4 pixels at each edge; 0.04 colours 2.
        const float edge = std::min(std::min(u, 1.0f - u) * 40.0f / 56.0f, std::min(v, 1.0f - v));
        Color c = colour;
        c.a = edge < thickness ? colour.a : 0.0f;
        return c;
    });
}

std::shared_ptr<engine::Texture2D> CardBack() {
    return Paint(40, 56, [](float u, float v) {
        // The distances are not scaled here, so the rim is 2 pixels wide at the sides and 3 at the
        // top and bottom.
        const float edge = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
        if (edge < 0.06f) return Color(0.93f, 0.86f, 0.62f);
        // The sum u + v is constant along a diagonal, which makes slanting stripes. For u = 0.3
        // and v = 0.25 it gives 5.5, cut to 5, an odd number and so the lighter blue.
        const bool stripe = static_cast<int>((u + v) * 10.0f) % 2 == 0;
        return stripe ? Color(0.16f, 0.22f, 0.45f) : Color(0.2f, 0.28f, 0.55f);
    });
}

// The area printed on the table: a rounded band with a soft rim, in the arena's colour.
std::shared_ptr<engine::Sprite> AreaPrint(const Color& colour) {
    auto texture = Paint(128, 32, [colour](float u, float v) {
        // dx is 0 across the middle and rises to 1 in the last tenth towards either end; dy does
        // the same over the outer two fifths of the height. On 128 by 32 pixels both stretches are
        // 6.4 pixels, so the corners come out round. Their distance d passes 1 in the corners
        // alone, which are clear; from 0.8 to 1 lies the rim, and the rest is a faint fill.
        const float dx = std::max(std::fabs(u - 0.5f) * 2.0f - 0.9f, 0.0f) * 10.0f;
        const float dy = std::max(std::fabs(v - 0.5f) * 2.0f - 0.6f, 0.0f) * 2.5f;
        const float d = std::sqrt(dx * dx + dy * dy);
        Color c = colour;
        c.a = d > 1.0f ? 0.0f : (d > 0.8f ? 0.7f : 0.14f);
        return c;
    });
    // 128 pixels at 128/6 pixels a unit make the print 6 units wide and 1.5 high, a little more
    // than a row of slots at 5.1 by 1.09.
    return engine::Sprite::Create(texture, {0, 0, 128, 32}, {0.5f, 0.5f}, 128.0f / 6.0f);
}

// Each call makes a new material, so a piece can be recoloured or given a picture without changing
// the others. Without a texture the piece is a plain colour.
std::shared_ptr<engine::Material> Unlit(const Color& colour, std::shared_ptr<engine::Texture> texture = nullptr) {
    auto material = engine::Material::Create();
    material->unlit = true;
    material->SetColorValue(colour);
    if (texture) material->SetMainTexture(std::move(texture));
    return material;
}

// A flat piece in the world facing -z (seen from that side only unless twoSided).
GameObject* Sheet(GameObject* parent, const std::string& name, Vector3 position, Vector2 size,
                  std::shared_ptr<engine::Material> material, bool twoSided = false, int order = 0) {
    GameObject* go = GameObject::CreateChild(parent, name);
    go->transform()->SetLocalPosition(position);
    // The size is put into the scale of the quad, so a child of a sheet would be stretched with
    // it. Pieces that belong together are therefore children of one holder.
    go->transform()->SetLocalScale({size.x, size.y, 1.0f});
    auto& renderer = go->AddComponent<engine::MeshRenderer>();
    renderer.mesh = engine::PrimitiveMesh::Quad;
    renderer.twoSided = twoSided;
    renderer.sortingOrder = order;
    renderer.SetMaterial(std::move(material));
    return go;
}

// The pictures are painted once and shared by the cards and slots of both sides, while their
// materials are separate. The two rings are white, so the colour given to a marker's material is
// the colour seen.
struct Pictures {
    std::shared_ptr<engine::Texture2D> back = CardBack();
    std::shared_ptr<engine::Texture2D> ring = FramePicture(Color(1, 1, 1, 0.95f), 0.07f);
    std::shared_ptr<engine::Texture2D> thinRing = FramePicture(Color(1, 1, 1, 0.9f), 0.04f);
};

// A card lying on the table: its face up (seen from above) and its back under it, in a holder
// whose local y turn of 180 degrees lays it face down. The holder lies in the table's plane.
GameObject* TableCard(GameObject* parent, const std::string& name, Vector3 position, const Pictures& pictures) {
    // In the holder, smaller z is nearer to the viewer of the face. The frame is at 0, the art and
    // the badge at -0.004, the power and ability at -0.008, so the layers do not fight for the
    // same depth.
    GameObject* holder = GameObject::CreateChild(parent, name);
    holder->transform()->SetLocalPosition(position);
    auto& view = holder->AddComponent<WorldCardHandler>();
    const float w = kCardWidth, h = kCardHeight;
    // The pieces the view fills later start plain white with a material of their own. The dark
    // badge behind the power is left out of the view, because it stays as it is.
    const auto part = [&](const std::string& part, Vector3 at, Vector2 size) {
        return Sheet(holder, part, at, size, Unlit(Color::white()))->GetComponent<engine::MeshRenderer>();
    };
    view.cardFrame = part("Frame", {0, 0, 0}, {w, h});
    view.cardArt = part("Art", {0, h * 0.143f, -0.004f}, {w * 0.84f, h * 0.5f});
    Sheet(holder, "PowerBadge", {-w * 0.34f, h * 0.446f, -0.004f}, {w * 0.2f, w * 0.15f},
          Unlit(Color(0.1f, 0.1f, 0.12f, 0.85f)));
    view.cardPower = part("Power", {-w * 0.34f, h * 0.446f, -0.008f}, {w * 0.17f, w * 0.113f});
    view.cardAbility = part("Ability", {w * 0.36f, h * 0.446f, -0.008f}, {w * 0.12f, w * 0.12f});
    // The back lies just behind the frame and is turned around. As a sheet is seen from one side,
    // the front hides from below and the back from above, and turning the holder is enough to flip
    // the card.
    GameObject* back = Sheet(holder, "Back", {0, 0, 0.004f}, {w, h}, Unlit(Color::white(), pictures.back));
    back->transform()->SetLocalEulerAngles({0, 180, 0});
    return holder;
}

// The table's plane for objects that lie on it: x along the table, y away from the player.
GameObject* Flat(GameObject* parent, const std::string& name, Vector3 position) {
    GameObject* go = GameObject::CreateChild(parent, name);
    go->transform()->SetLocalPosition(position);
    // A quarter turn about x sends local y to the world's z and local -z upwards. This is why
    // heights inside a flat holder are written as negative z.
    go->transform()->SetLocalEulerAngles({90, 0, 0});
    return go;
}

GameObject* Marker(GameObject* flat, const std::string& name, const std::shared_ptr<engine::Texture2D>& picture,
                   const Color& colour, float grow, float lift) {
    // The lift is a height above the table, so it goes in as negative z. The size follows the
    // card: a grow of 1.2 makes a ring of 0.936 by 1.308 around a card of 0.78 by 1.09. The
    // markers differ slightly in lift where they can overlap, which settles which is in front.
    GameObject* marker = Sheet(flat, name, {0, 0, -lift}, {kCardWidth * grow, kCardHeight * grow},
                               Unlit(colour, picture), false, 1);
    marker->SetActive(false);
    return marker;
}

// ---- The screen's pieces ----

engine::Text& Words(GameObject& parent, const std::string& name, const std::string& english, Vector2 anchor,
                    Vector2 position, Vector2 size, int fontSize, const Color& colour = kPale,
                    HorizontalAlignment align = HorizontalAlignment::Center) {
    // Adds this screen's default colour and alignment for captions in English. Numbers and texts
    // that are filled in during play are made with Plain.
    return SceneParts::Words(parent, name, english, anchor, position, size, fontSize, colour, align);
}

// A screen button: a panel with its label, a click box and the select event's action.
MwButtons::GenericUIButton& Button(GameObject& parent, const std::string& name, const std::string& english,
                                   Vector2 anchor, Vector2 position, Vector2 size, const Color& colour,
                                   std::function<void()> action, engine::Text** label = nullptr) {
    auto& panel = Panel(parent, name, anchor, position, size, colour);
    // The pivot is the middle, so the click box, which is centred on the object, covers the same
    // area as the panel.
    panel.SetPivot({0.5f, 0.5f});
    engine::Text& text = Words(*panel.gameObject(), "Label", english, {0.5f, 0.5f}, {0, 0}, size, 30, kInk);
    // The caller asks for the label when it has to change the caption or its size later.
    if (label) *label = &text;
    panel.gameObject()->AddComponent<engine::BoxCollider2D>().size = size;
    auto& button = panel.gameObject()->AddComponent<MwButtons::GenericUIButton>();
    button.canBeSelected = true;
    button.blockWorldObjectFocus = true;
    button.recolourOnFocus = true;
    button.isDirectionalSelectable = true;
    // A null action leaves the event empty, as with the button that finishes the game, whose
    // action is not set here.
    if (action) button.selectEvent.AddListener(std::move(action));
    return button;
}

// A card face on the screen; its label carries the card's name and power until the card art is drawn.
CardImageHandler& ScreenCard(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                             Vector2 size, GameObject** faceOut = nullptr) {
    auto& face = Panel(parent, name, anchor, position, size, kFace);
    face.SetPivot({0.5f, 0.5f});
    auto& handler = face.gameObject()->AddComponent<CardImageHandler>();
    // The label follows the card's width: 18 points on a hand card 150 wide and 31 on a preview
    // 250 wide, with 6 units free at each edge.
    engine::Text& label = Plain(*face.gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, {size.x - 12, size.y - 12},
                                static_cast<int>(size.x / 8.0f), kInk);
    label.enableWordWrapping = true;
    // The face's object is handed back for callers that hide the card, animate it or put stickers
    // on it.
    if (faceOut) *faceOut = face.gameObject();
    return handler;
}

// A sticker on a card face: a small panel with a number or a picture.
BattlingCardElements& Stickers(GameObject& card, Vector2 size) {
    auto& stickers = card.AddComponent<BattlingCardElements>();
    // The handler is looked up on the card itself, so the object must come from ScreenCard first.
    stickers.cardImageHandler = card.GetComponent<CardImageHandler>();
    // A sticker is about a third of the card's width, 54.4 units on a card 160 wide. Both stickers
    // stick out past the top corners by a fifth of their size, here 10.88 units.
    const float s = size.x * 0.34f;
    auto& power = Panel(card, "PowerSticker", {0, 1}, {-s * 0.2f, s * 0.2f}, {s, s}, Color(0.95f, 0.3f, 0.25f));
    power.SetPivot({0.0f, 1.0f});
    stickers.powerStickerParent = power.gameObject();
    stickers.powerStickerAmount =
        &Plain(*power.gameObject(), "Amount", {0.5f, 0.5f}, {0, 0}, {s, s}, static_cast<int>(s * 0.6f), kPale);
    auto& ability = Panel(card, "AbilitySticker", {1, 1}, {s * 0.2f, s * 0.2f}, {s, s}, Color(0.35f, 0.5f, 0.95f));
    ability.SetPivot({1.0f, 1.0f});
    stickers.abilityStickerParent = ability.gameObject();
    auto& icon = Panel(*ability.gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {s * 0.8f, s * 0.8f}, Color::white());
    stickers.abilityStickerIcon = icon.gameObject()->GetComponent<engine::Image>();
    // Neither sticker is shown until there is a value for it.
    power.gameObject()->SetActive(false);
    ability.gameObject()->SetActive(false);
    return stickers;
}

// ---- One side of the table ----

struct SideLayout {
    // Build fills these fields by position, so their order is part of those calls. Swapping two of
    // them would still compile and would move the piles.
    bool player = true;
    float creaturesZ = 0.0f, supportsZ = 0.0f;
    // The sides mirror each other: the player's deck is on the right at 3.85 with the discards and
    // trophies on the left, and the opponent's are the other way round.
    float deckX = 0.0f, discardX = 0.0f, trophyX = 0.0f;
    float pilesZ = 0.0f, trophyZ = 0.0f;
};

// Builds one place for a card with everything it can show, and fills the handler's fields. The
// root keeps the world's axes and carries the collider, while the printed place, the shadow, the
// card and its markers lie in a flat holder under it. All slots are built with the same pieces,
// whichever side or row they belong to.
PlayingCardHandler& Slot(GameObject* table, GameObject& canvas, CardGameUiManager& ui, const Pictures& pictures,
                         bool player, bool support, int index, Vector3 at) {
    // Gives names such as "PlayerCreature 3"; the slot's label and preview point on the canvas
    // carry the same name in front of their own.
    const std::string name = std::string(player ? "Player" : "Opponent") + (support ? "Support " : "Creature ") +
                             std::to_string(index);
    GameObject* root = GameObject::CreateChild(table, name);
    root->transform()->SetLocalPosition(at);
    root->SetTag("RoomObject");
    auto& box = root->AddComponent<engine::BoxCollider>();
    // The root is not turned, so the card's height is the box's z. The box keeps its size whether
    // a card lies there or not, which lets an empty slot be pointed at.
    box.size = {kCardWidth, 0.06f, kCardHeight};
    GameObject* flat = Flat(root, "Lay", {0, 0.005f, 0});
    auto& slot = root->AddComponent<PlayingCardHandler>();
    slot.playerCard = player;
    slot.support = support;
    slot.isDirectionalSelectable = true;
    slot.isDiagonalSelectable = true;
    slot.uiManager = &ui;

    // The slot's empty place, printed on the table.
    Sheet(flat, "Place", {0, 0, 0.002f}, {kCardWidth * 1.04f, kCardHeight * 1.04f},
          Unlit(Color(1, 1, 1, 0.18f), pictures.thinRing), false, -1);
    // The shadow is shifted to the right and towards the player, and lies between the printed
    // place and the card.
    GameObject* shadow = Sheet(flat, "Shadow", {0.04f, -0.04f, -0.001f}, {kCardWidth, kCardHeight},
                               Unlit(Color(0, 0, 0, 0.35f)), false, 0);
    auto& shadowPop = shadow->AddComponent<WorldObjectAnimate>();
    shadowPop.animateScale = true;
    shadowPop.scaleDelta = {0.3f, 0.3f, 0};
    // The curve goes from 1 to 0, so the shadow starts 0.3 larger and shrinks to its real size.
    shadowPop.curve = engine::AnimationCurve({{0.0f, 1.0f}, {0.22f, 0.0f}});
    slot.shadow = shadow;
    GameObject* lying = TableCard(flat, "CardOnTable", {0, 0, -0.01f}, pictures);
    auto& drop = lying->AddComponent<WorldObjectAnimate>();
    drop.animatePosition = true;
    // In the flat holder this is 0.45 upwards. With the curve from 1 to 0 the card starts in the
    // air and lands in its place. Both curves last 0.22, so the card and its shadow settle
    // together; change them as a pair.
    drop.positionDelta = {0, 0, -0.45f};
    drop.curve = engine::AnimationCurve({{0.0f, 1.0f}, {0.22f, 0.0f}});
    slot.cardOnTable = lying;

    // Six rings share the place around the card and differ in colour, size and height. The attack
    // rings are the largest at 1.2, so they still show around the hover rings of 1.08 and 1.14.
    slot.hoverIndicatorWithoutSelection = Marker(flat, "Hover", pictures.ring, Color(1, 1, 1, 0.9f), 1.08f, 0.02f);
    slot.hoverIndicatorWithSelection = Marker(flat, "HoverSelectable", pictures.ring, kGold, 1.14f, 0.022f);
    slot.canBeSelectedIndicator = Marker(flat, "Selectable", pictures.thinRing, Color(0.55f, 1.0f, 0.5f, 0.9f), 1.1f, 0.018f);
    slot.friendlyAttackingIndicator = Marker(flat, "Attacking", pictures.ring, kFriendly, 1.2f, 0.016f);
    slot.enemyAttackingIndicator = Marker(flat, "Attacked", pictures.ring, kEnemy, 1.2f, 0.016f);
    slot.mangoIndicator = Marker(flat, "Mango", pictures.thinRing, Color(1.0f, 0.6f, 0.1f), 1.05f, 0.017f);
    // A dark sheet of the card's own size, not a ring. At 0.024 it is higher than the card and the
    // markers, so it dims the whole card.
    slot.exhaustedIndicator = Sheet(flat, "Exhausted", {0, 0, -0.024f}, {kCardWidth, kCardHeight},
                                    Unlit(Color(0.05f, 0.05f, 0.1f, 0.55f)), false, 1);
    slot.exhaustedIndicator.Get()->SetActive(false);
    // This second card hangs on the root, 0.6 above the table and a little towards the player. Its
    // tilt of 60 degrees lies between flat and upright, so it faces the camera better than the
    // card below it.
    GameObject* hover = TableCard(root, "HoverCard", {0, 0.6f, -0.2f}, pictures);
    hover->transform()->SetLocalEulerAngles({60, 0, 0});
    hover->SetActive(false);
    slot.hoverCard = hover;
    // Seen from both sides, unlike the other sheets of the slot. The curve goes from 0 to 1, so
    // the sword drops by 0.7, from 0.9 to 0.2, and ends there.
    GameObject* sword = Sheet(root, "Sword", {0, 0.9f, 0}, {0.18f, 0.9f}, Unlit(Color(0.85f, 0.88f, 0.95f)), true, 2);
    auto& strike = sword->AddComponent<WorldObjectAnimate>();
    strike.animatePosition = true;
    strike.positionDelta = {0, -0.7f, 0};
    strike.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.2f, 1.0f}});
    sword->SetActive(false);
    slot.sword = sword;
    auto& death = ShopFloorObjects::Particles(root, "DeathParticles", {0, 0.1f, 0}, Color(0.9f, 0.3f, 0.25f));
    slot.deathParticles = &death;
    auto& upgrade = ShopFloorObjects::Particles(root, "UpgradeParticles", {0, 0.1f, 0}, kGold);
    slot.upgradeParticles = &upgrade;

    // The power the arena gives the card, and the preview's anchor on the screen.
    engine::Text& power = ShopFloorObjects::AnchoredLabel(canvas, name + " Power", root->transform(), {52, 40}, 30,
                                                          Color(0.95f, 0.3f, 0.25f, 0.95f));
    // The label's text sits inside a plate that follows the slot, so the offset and the switching
    // off go to the text's parent. Hiding the text alone would leave the plate on the screen. The
    // offset puts it at the card's upper left corner.
    power.transform()->parent()->gameObject()->GetComponent<WorldAnchoredLabel>()->worldOffset = {
        -kCardWidth * 0.45f, 0.05f, kCardHeight * 0.42f};
    power.transform()->parent()->gameObject()->SetActive(false);
    slot.powerStickerText = &power;
    // An almost empty rectangle of 1 by 1 that follows the slot, so the handler has the slot's
    // position on the canvas without working it out.
    auto& point = engine::RectTransform::Create(canvas, name + " PreviewPoint");
    point.SetSizeDelta({1, 1});
    point.gameObject()->AddComponent<WorldAnchoredLabel>().anchor = root->transform();
    slot.canvasPoint = &point;
    return slot;
}

// The pictures come as a shared pointer because the function for new pile cards keeps them. It is
// called during play, long after Build has returned.
void Piles(GameObject* table, Side& side, const SideLayout& layout, const std::shared_ptr<const Pictures>& pictures) {
    const auto pile = [&](const std::string& name, Vector3 at, bool faceDown) {
        GameObject* parent = GameObject::CreateChild(table, name);
        parent->transform()->SetLocalPosition(at);
        // The first child is the pile's model card: its place, size and turn for every card of the pile.
        GameObject* model = Flat(parent, "Template", {0, 0.01f, 0});
        // Turned the other way about x, the card lies with its back up. Decks use this; discards
        // and trophies keep the face up.
        if (faceDown) model->transform()->SetLocalEulerAngles({-90, 0, 0});
        model->SetActive(false);
        return parent;
    };
    const std::string who = layout.player ? "Player" : "Opponent";
    side.deckParent = pile(who + "Deck", {layout.deckX, 0, layout.pilesZ}, true);
    side.discardParent = pile(who + "Discard", {layout.discardX, 0, layout.pilesZ}, false);
    side.trophyParent = pile(who + "Trophies", {layout.trophyX, 0, layout.trophyZ}, false);
    // A card of a pile lies face down; drawn, it flies up off the table towards its side's hand.
    const Vector3 towardsHand = layout.player ? Vector3(0, 1.5f, -2.0f) : Vector3(0, 0.6f, 1.4f);
    // The card is made switched off, inside an outer object that carries the flight. The curve
    // runs from 0 to 1 in 0.5, so the card leaves the pile and ends at the full distance: 1.5 up
    // and 2 towards the player, or 0.6 up and 1.4 away for the opponent.
    side.pileCardTemplate = [pictures, towardsHand](GameObject* parent) {
        GameObject* card = GameObject::CreateChild(parent, "PileCard");
        card->SetActive(false);
        TableCard(card, "Card", {0, 0, 0}, *pictures);
        auto& flight = card->AddComponent<WorldObjectAnimate>();
        flight.animatePosition = true;
        flight.positionDelta = towardsHand;
        flight.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.5f, 1.0f);
        return card;
    };
    // Beside the pile, not in it: the pile's children are its cards.
    GameObject* shadow = Sheet(Flat(table, who + "DeckShadow", {layout.deckX + 0.05f, 0.002f, layout.pilesZ - 0.05f}),
                               "Shadow", {0, 0, 0}, {kCardWidth * 1.05f, kCardHeight * 1.05f},
                               Unlit(Color(0, 0, 0, 0.4f)), false, -1);
    // The flat holder is switched and stored, not the sheet inside it. The sheet stays active and
    // shows as soon as the holder does.
    shadow->transform()->parent()->gameObject()->SetActive(false);
    side.deckShadow = shadow->transform()->parent()->gameObject();
}

}  // namespace


namespace {

// The object swells to the given size at two fifths of the time and is back at its own size at the
// end. With the defaults the peak of 1.2 comes at 0.12 and the end at 0.3. The reference is
// returned so that a caller can store it or replace the curve.
UIElementAnimate& Bump(GameObject& object, float grow = 1.2f, float length = 0.3f) {
    auto& bump = object.AddComponent<UIElementAnimate>();
    bump.animateScale = true;
    bump.finalSize = {grow, grow, 1.0f};
    bump.curve = engine::AnimationCurve({{0.0f, 0.0f}, {length * 0.4f, 1.0f}, {length, 0.0f}});
    return bump;
}

// Shows for a moment and puts itself away when its animation ends.
UIElementAnimate& Flash(GameObject& object, float seconds) {
    auto& flash = Bump(object, 1.15f, seconds);
    // Replaces the curve from Bump: up by 0.15, back by 0.35, then level until the end. The level
    // part keeps the object on the screen, so a flash of 1.4 stands still for 1.05. The length
    // must be more than 0.35 to keep the keys in order.
    flash.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.15f, 1.0f}, {0.35f, 0.0f}, {seconds, 0.0f}});
    // The object is held by a reference that can turn empty, so an animation ending after the
    // object is gone does nothing.
    flash.onAnimationFinished.AddListener([shown = engine::Ref<GameObject>(&object)] {
        if (GameObject* o = shown.Get()) o->SetActive(false);
    });
    return flash;
}

engine::Image& Picture(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                       const Color& colour = Color::white()) {
    auto& rect = Panel(parent, name, anchor, position, size, colour);
    rect.SetPivot({0.5f, 0.5f});
    // Panel puts an Image on the object it makes, so the component is expected to be there.
    return *rect.gameObject()->GetComponent<engine::Image>();
}

// A trophy bar: the plate with the side's name over the bar's first 440 units, the fill growing
// out from under it, the count riding at the fill's end.
void TrophyBar(GameObject& parent, Side& side, const std::string& english, Vector2 anchor, Vector2 position,
               const Color& colour) {
    // The full width of the fill. The plate covers the first 440 units of it, so 120 units are
    // left in which the fill can be seen to grow.
    constexpr float kMax = 560.0f;
    auto& holder = SceneParts::Rect(parent, english + "TrophyBar", anchor, {0, 0.5f}, position, {kMax, 54});
    Panel(*holder.gameObject(), "Back", {0, 0.5f}, {0, 0}, {kMax, 40}, Color(0, 0, 0, 0.55f)).SetPivot({0, 0.5f});
    auto& fill = Panel(*holder.gameObject(), "Fill", {0, 0.5f}, {0, 0}, {kMax, 40}, colour);
    // With the pivot at the left end a change of width moves the right end alone.
    fill.SetPivot({0, 0.5f});
    side.trophyBar = &fill;
    // Made after the fill and therefore drawn over it.
    auto& plate = Panel(*holder.gameObject(), "Plate", {0, 0.5f}, {0, 0}, {440, 54}, kPanel);
    plate.SetPivot({0, 0.5f});
    Words(*plate.gameObject(), "Name", english, {0, 0.5f}, {16, 0}, {400, 50}, 30, kPale, HorizontalAlignment::Left)
        .rectTransform()->SetPivot({0, 0.5f});
    // An invisible mark at the plate's end, the lowest place for the count. The count itself is
    // created at the full bar's end, 560, so these two give the ends of its way.
    auto& min = SceneParts::Rect(*holder.gameObject(), "CountMin", {0, 0.5f}, {440, 0}, {10, 10});
    side.trophyTextMinPosition = &min;
    auto& count = SceneParts::Label(*holder.gameObject(), "Count", {0, 0.5f}, {kMax, 0}, {90, 50}, 34,
                                    HorizontalAlignment::Center);
    count.gameObject()->GetComponent<engine::Text>()->color = kGold;
    side.trophyTextPosition = &count;
    // The change of the score stands 90 units to the right of the count, which is the count's own
    // width, and is hidden until there is one.
    auto& delta = SceneParts::Label(*holder.gameObject(), "Delta", {0, 0.5f}, {kMax + 90, 0}, {120, 50}, 36,
                                    HorizontalAlignment::Left);
    delta.gameObject()->GetComponent<engine::Text>()->color = Color(0.5f, 1.0f, 0.5f);
    delta.gameObject()->SetActive(false);
    side.trophyDelta = delta.gameObject();
}

// One side's piece of the battle banner: the card, its winning markers, its ability and power.
void BannerSide(GameObject& banner, Side& side, bool player) {
    // The halves are 360 wide and centred 190 from the middle, so they run from 10 to 370 on
    // either side and fit the banner's 380. The signs below are mirrored: the card is at the outer
    // edge, and the ability and power face the middle.
    const float x = player ? -190.0f : 190.0f;
    GameObject& half = *SceneParts::Rect(banner, player ? "PlayerHalf" : "OpponentHalf", {0.5f, 0.5f}, {x, 0},
                                         {360, 290})
                            .gameObject();
    // Created before the card, so the glow lies behind it and fills the half.
    auto& winning = Panel(half, "Winning", {0.5f, 0.5f}, {0, 0}, {360, 290}, Color(1.0f, 0.85f, 0.3f, 0.35f));
    winning.SetPivot({0.5f, 0.5f});
    Bump(*winning.gameObject(), 1.05f);
    winning.gameObject()->SetActive(false);
    side.battleWinningIndicator = winning.gameObject();
    GameObject* face = nullptr;
    side.battleCard = &ScreenCard(half, "Card", {0.5f, 0.5f}, {player ? -70.0f : 70.0f, 0}, {160, 224}, &face);
    side.battlingCardElements = &Stickers(*face, {160, 224});
    GameObject* finalFace = nullptr;
    // A second card at exactly the same place, for the final animation. It has stickers and a
    // slower bump of its own, so the ordinary card is left alone while it plays.
    ScreenCard(half, "FinalCard", {0.5f, 0.5f}, {player ? -70.0f : 70.0f, 0}, {160, 224}, &finalFace);
    side.battlingCardElementsFinalAnimation = &Stickers(*finalFace, {160, 224});
    Bump(*finalFace, 1.12f, 1.0f);
    finalFace->SetActive(false);
    const float infoX = player ? 100.0f : -100.0f;
    auto& abilityGlow = Panel(half, "AbilityWinning", {0.5f, 0.5f}, {infoX, 60}, {110, 110}, Color(0.5f, 1.0f, 0.5f, 0.5f));
    abilityGlow.SetPivot({0.5f, 0.5f});
    Bump(*abilityGlow.gameObject());
    abilityGlow.gameObject()->SetActive(false);
    side.battleBannerAbilityWinningIndicator = abilityGlow.gameObject();
    // The icon comes after its glow and is smaller, 84 against 110, which leaves a border of light
    // around it. The power below is built in the same order.
    side.battleBannerAbilityIcon = &Picture(half, "Ability", {0.5f, 0.5f}, {infoX, 60}, {84, 84});
    auto& powerGlow = Panel(half, "PowerWinning", {0.5f, 0.5f}, {infoX, -60}, {110, 90}, Color(0.5f, 1.0f, 0.5f, 0.5f));
    powerGlow.SetPivot({0.5f, 0.5f});
    Bump(*powerGlow.gameObject());
    powerGlow.gameObject()->SetActive(false);
    side.battleBannerPowerWinningIndicator = powerGlow.gameObject();
    side.battleBannerPowerAmount = &Plain(half, "Power", {0.5f, 0.5f}, {infoX, -60}, {110, 80}, 56, kPale);
    GameObject& win = *Words(half, "WinBattle", "Winner!", {0.5f, 0.0f}, {0, 20}, {300, 60}, 40, kGold).gameObject();
    win.SetActive(false);
    side.winBattleIndicator = &win;
}

}  // namespace


namespace {

// ---- The table in the world ----

void WorldSide(GameObject* table, GameObject& canvas, CardGameUiManager& ui, const std::shared_ptr<const Pictures>& pictures,
               const SideLayout& layout) {
    // Fills one side's record with its slots, areas, piles and labels. The same code serves both
    // players, and the layout is what tells them apart.
    Side& side = ui.Side(layout.player);
    for (bool support : {false, true}) {
        auto& row = support ? side.supportCards : side.creatureCards;
        const float z = support ? layout.supportsZ : layout.creaturesZ;
        for (int i = 0; i < kSlots; ++i) {
            // Index 2 is the middle of the row: the five places are -2.16, -1.08, 0, 1.08 and
            // 2.16. They run from left to right on the screen for both players.
            const float x = (static_cast<float>(i) - 2.0f) * kSlotSpacing;
            row.emplace_back(&Slot(table, canvas, ui, *pictures, layout.player, support, i, {x, 0.0f, z}));
        }
        // Along a row the stick moves from slot to slot.
        for (std::size_t i = 0; i < row.size(); ++i) {
            // The links need the whole row, so they are made in a second loop. The first slot gets
            // no left neighbour here and the last no right one.
            if (i > 0) row[i]->leftSelectionObject = row[i - 1].Get();
            if (i + 1 < row.size()) row[i]->rightSelectionObject = row[i + 1].Get();
        }
        // The area printed under the row.
        GameObject* print = Flat(table, std::string(layout.player ? "Player" : "Opponent") +
                                            (support ? "SupportArea" : "CreatureArea"),
                                 {0, 0.001f, z});
        auto& sprite = print->AddComponent<engine::SpriteRenderer>();
        // The print must lie in the table's plane, and a sprite turned to the camera would stand
        // up from it.
        sprite.faceCamera = false;
        sprite.sprite = AreaPrint(support ? Color(0.55f, 0.75f, 0.95f) : Color(0.95f, 0.95f, 0.8f));
        print->SetActive(false);
        (support ? side.supportDropArea : side.creatureDropArea) = &sprite;
    }
    // The piles come before the deck count, because the count is anchored to the deck's parent
    // made there.
    Piles(table, side, layout, pictures);
    engine::Text& count = ShopFloorObjects::AnchoredLabel(canvas, std::string(layout.player ? "Player" : "Opponent") + "DeckCount",
                                                          side.deckParent.Get()->transform(), {90, 44}, 32, kPanel);
    // The count stands 0.78 nearer to the player than the deck's middle. Half a card is 0.545, so
    // it is clear of the cards, and it is below the deck on the screen for both sides.
    count.transform()->parent()->gameObject()->GetComponent<WorldAnchoredLabel>()->worldOffset = {0, 0.1f, -0.78f};
    count.color = kPale;
    side.deckCount = &count;
    GameObject* from = GameObject::CreateChild(table, std::string(layout.player ? "Player" : "Opponent") + "HandEdge");
    // The points are beyond the rows and piles of their side and 0.8 above the table, so a card
    // moving to or from them crosses the table's edge.
    from->transform()->SetLocalPosition({0, 0.8f, layout.player ? -4.2f : 3.6f});
    side.offscreenHandPosition = from;
    auto& slime = ShopFloorObjects::Particles(table, std::string(layout.player ? "Player" : "Opponent") + "Slime",
                                              {0, 0.4f, layout.player ? -3.2f : 3.4f}, Color(0.45f, 0.95f, 0.35f));
    slime.startSize = 0.3f;
    slime.emissionRate = 120.0f;
    side.slime = &slime;
}

void OpponentPlace(GameObject* table, Side& side, const std::shared_ptr<const Pictures>& pictures) {
    // The opponent's hand: cards standing face down at the far edge, sliding up as they come.
    for (int i = 0; i < 10; ++i) {
        // Ten cards are made once and then shown or hidden. They stand from -1.89 to 1.89 in steps
        // of 0.42; at a scale of 0.62 a card is about 0.48 wide, so neighbours overlap a little.
        GameObject* card = GameObject::CreateChild(table, "OpponentHandCard " + std::to_string(i));
        card->transform()->SetLocalPosition({(static_cast<float>(i) - 4.5f) * 0.42f, 0.35f, 3.05f});
        card->transform()->SetLocalEulerAngles({-35, 180, 0});
        card->transform()->SetLocalScale({0.62f, 0.62f, 0.62f});
        TableCard(card, "Card", {0, 0, 0}, *pictures);
        auto& slide = card->AddComponent<WorldObjectAnimate>();
        slide.animatePosition = true;
        // Starts 0.4 lower and rises to its place in 0.3, since the curve runs from 1 to 0.
        slide.positionDelta = {0, -0.4f, 0};
        slide.curve = engine::AnimationCurve({{0.0f, 1.0f}, {0.3f, 0.0f}});
        card->SetActive(false);
        side.opponentHandCards.emplace_back(card);
    }
    GameObject* spawn = GameObject::CreateChild(table, "OpponentSpawn");
    // The spot for the opponent's figure, at 4.7 behind the hand cards at 3.05.
    spawn->transform()->SetLocalPosition({0, 0, 4.7f});
    side.npcSpawnPosition = spawn;
}

// Builds the place where the player can drop a card for a whole row, with its three lights. Build
// calls it for the player's two rows; the opponent has none.
CardGameIsland::CardGameDropArea& DropArea(GameObject* table, CardGameUiManager& ui, bool creatures, float z) {
    GameObject* go = GameObject::CreateChild(table, creatures ? "CreatureDropArea" : "SupportDropArea");
    // Above the slots, so that a dragged card's pointer finds the area first.
    go->transform()->SetLocalPosition({0, 0.3f, z});
    go->SetTag("RoomObject");
    auto& box = go->AddComponent<engine::BoxCollider>();
    // At 5.616 wide the area covers the five slots. Its depth of about 1.25 is less than the 1.3
    // between the rows, so the two areas do not overlap and a pointer is over one of them at most.
    box.size = {kSlotSpacing * 5.2f, 0.05f, kCardHeight * 1.15f};
    // The area lies above the slots and would keep the pointer from them, so its collider is off
    // until the manager needs it.
    box.SetEnabled(false);
    auto& area = go->AddComponent<CardGameIsland::CardGameDropArea>();
    area.creatures = creatures;
    area.uiManager = &ui;
    area.isDirectionalSelectable = true;
    area.isDiagonalSelectable = true;
    const Vector2 size{kSlotSpacing * 5.2f, kCardHeight * 1.15f};
    // The three lights have the same size and lie at slightly different heights: the general
    // highlight lowest, then the green of the hovered area, then the red for no space. The last
    // one wins when several are on.
    GameObject* flat = Flat(table, std::string(creatures ? "Creature" : "Support") + "DropLight", {0, 0.03f, z});
    GameObject* highlight = Sheet(flat, "Highlight", {0, 0, 0}, size, Unlit(Color(1.0f, 1.0f, 0.8f, 0.16f)), false, 1);
    highlight->SetActive(false);
    (creatures ? ui.creatureDropAreaHighlight : ui.supportDropAreaHighlight) = highlight;
    GameObject* hover = Sheet(flat, "Hover", {0, 0, -0.002f}, size, Unlit(Color(0.5f, 1.0f, 0.55f, 0.3f)), false, 1);
    hover->SetActive(false);
    area.areaHoverIndicator = hover;
    GameObject* full = Sheet(flat, "NoSpace", {0, 0, -0.003f}, size, Unlit(Color(1.0f, 0.3f, 0.25f, 0.35f)), false, 1);
    full->SetActive(false);
    area.noSpaceIndicator = full;
    (creatures ? ui.creatureDropAreaCollider : ui.supportDropAreaCollider) = &box;
    return area;
}

void ModifierSign(GameObject* table, GameObject& canvas, CardGameUiManager& ui) {
    GameObject* sign = GameObject::CreateChild(table, "ArenaModifier");
    sign->transform()->SetLocalPosition({-4.05f, 0.55f, -0.2f});
    GameObject* icon = GameObject::CreateChild(sign, "Icon");
    // The icon has a scale of its own, so the animation on the sign can change the sign's scale
    // without losing the 0.8.
    icon->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
    ui.modifierAbilityIcon = &icon->AddComponent<engine::SpriteRenderer>();
    auto& pop = sign->AddComponent<WorldObjectAnimate>();
    pop.animateScale = true;
    pop.scaleDelta = {0.5f, 0.5f, 0.5f};
    // The sign grows by half at 0.15 and is back at 0.45. The animation is stored in the manager,
    // which can play it when the amount changes.
    pop.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.15f, 1.0f}, {0.45f, 0.0f}});
    engine::Text& amount = ShopFloorObjects::AnchoredLabel(canvas, "ArenaModifierAmount", sign->transform(), {90, 50}, 40, kPanel);
    amount.color = kGold;
    auto* follow = amount.transform()->parent()->gameObject()->GetComponent<WorldAnchoredLabel>();
    follow->worldOffset = {0, -0.75f, 0};
    // The amount lives on the canvas and not under the sign, so switching the sign off would not
    // reach it. This makes the label follow the sign's visibility as well as its position.
    follow->hideWithAnchor = true;
    sign->SetActive(false);
    ui.modifierParent = sign;
    ui.modifierText = &amount;
    ui.modifierUpdateAnimation = &pop;
}

}  // namespace

namespace {

// ---- The screen over the table ----

template <class F>
std::function<void()> On(CardGameUiManager& ui, F action) {
    // Turns an action on the table into a plain function for a button. It holds a reference that
    // can turn empty, so a press after the table is gone does nothing. The action is copied,
    // because the button keeps it after the builder has returned.
    return [table = engine::Ref<CardGameUiManager>(&ui), action] {
        if (CardGameUiManager* t = table.Get()) action(*t);
    };
}

// An empty rectangle as large as its parent. It draws nothing itself and lets a whole group be
// switched with one object.
GameObject& Layer(GameObject& parent, const std::string& name) {
    auto& rect = engine::RectTransform::Create(parent, name);
    rect.StretchToParent();
    return *rect.gameObject();
}

void HandAndPointer(GameObject& screen, GameObject& canvas, CardGameUiManager& ui, GameObject* cursor) {

    // The hand is a point near the middle of the bottom edge, and its small size does not limit
    // the cards placed under it.
    auto& hand = SceneParts::Rect(screen, "Hand", {0.5f, 0.0f}, {0, 150}, {10, 10});
    ui.playerUiElements.handUiParent = hand.gameObject();
    const Vector2 cardSize{150, 210};
    const engine::Ref<CardGameUiManager> table(&ui);
    // Called for new hand cards during play. The size and the table are captured by value, because
    // the locals of this function are gone by then.
    ui.cardInHandTemplate = [cardSize, table](GameObject* parent) -> GameObject* {
        auto& root = engine::RectTransform::Create(*parent, "HandCard");
        root.SetSizeDelta(cardSize);
        root.SetPivot({0.5f, 0.5f});
        // The click box is on the root and the picture under a separate face. Moving or scaling
        // the face leaves the box in place, so the card under the pointer does not change because
        // of its own animation.
        auto& box = root.gameObject()->AddComponent<engine::BoxCollider2D>();
        box.isTrigger = true;
        box.size = cardSize;
        auto& face = SceneParts::Rect(*root.gameObject(), "Face", {0.5f, 0.5f}, {0, 0}, cardSize);
        CardImageHandler& image = ScreenCard(*face.gameObject(), "Image", {0.5f, 0.5f}, {0, 0}, cardSize);
        // The mark is anchored to the card's upper edge and grows upwards from 10 units above it,
        // so it does not cover the face.
        auto& mango = Panel(*root.gameObject(), "MangoMark", {0.5f, 1.0f}, {0, 10}, {60, 24}, Color(1.0f, 0.6f, 0.1f));
        mango.SetPivot({0.5f, 0.0f});
        mango.gameObject()->SetActive(false);
        auto& card = root.gameObject()->AddComponent<CardGameIsland::CardInHandCollider>();
        card.imageHandler = &image;
        card.mangoIndicator = mango.gameObject();
        card.uiManager = table;
        card.canBeSelected = true;
        card.isDirectionalSelectable = true;
        card.blockWorldObjectFocus = true;
        card.makeCursorPop = false;
        // Empties the sound list a selectable comes with, so picking up a card plays none of those
        // sounds.
        card.selectNoise.clear();
        return root.gameObject();
    };

    // The hand card looked at, enlarged above the fan.
    GameObject* enlarged = nullptr;
    // The place is only the starting point; the manager gets the offset below to put the card in
    // relation to the one hovered. It has no collider, so it does not take the pointer from the
    // hand.
    ScreenCard(screen, "HoverCard", {0.5f, 0.0f}, {0, 420}, {250, 350}, &enlarged);
    Stickers(*enlarged, {250, 350});
    Bump(*enlarged, 1.06f, 0.2f);
    enlarged->SetActive(false);
    ui.hoverCard = enlarged;
    ui.hoverCardOffsetProportion = {0.0f, 0.16f, 0.0f};

    // The card being dragged trails the pointer.
    GameObject* dragged = nullptr;
    // A child of the canvas and not of the table's layer, so that Build can move it above the
    // other screens at the end. The manager keeps the image handler and reaches the object through
    // it.
    CardImageHandler& draggedFace = ScreenCard(canvas, "DraggingCard", {0, 0}, {0, 0}, cardSize, &dragged);
    dragged->AddComponent<LerpedCursorFollower>().cursor = cursor;
    dragged->SetActive(false);
    ui.draggingCardObject = &draggedFace;
}

void SidePanels(GameObject& screen, CardGameUiManager& ui) {
    // The opponent at the top left: portrait, trophies and the glow while it acts.
    auto& opponentGlow = Panel(screen, "OpponentActing", {0, 1}, {10, -10}, {210, 210}, Color(1.0f, 0.45f, 0.3f, 0.45f));
    // The glow is 210 wide and the portrait over it 180, set 15 further in, so an even border of
    // 15 units shows around the portrait.
    opponentGlow.SetPivot({0, 1});
    opponentGlow.gameObject()->SetActive(false);
    ui.opponentUiElements.turnIndicatorParticlesParent = opponentGlow.gameObject();
    auto& portrait = Panel(screen, "OpponentPortrait", {0, 1}, {25, -25}, {180, 180}, Color(0.2f, 0.2f, 0.28f));
    portrait.SetPivot({0, 1});
    auto& portraitImage = Picture(*portrait.gameObject(), "Image", {0.5f, 0.5f}, {0, 0}, {170, 170});
    portraitImage.preserveAspect = true;
    // The manager keeps a list of portrait images and fills them when the opponent is known.
    ui.opponentUiElements.portraitImages.emplace_back(&portraitImage);
    TrophyBar(screen, ui.opponentUiElements, "Opponent", {0, 1}, {230, -70}, Color(0.95f, 0.42f, 0.32f));
    // The player at the bottom left.
    auto& playerGlow = Panel(screen, "PlayerActing", {0, 0}, {10, 10}, {1920, 8}, Color(0.4f, 0.85f, 1.0f, 0.8f));
    playerGlow.SetPivot({0, 0});
    playerGlow.gameObject()->SetActive(false);
    ui.playerUiElements.turnIndicatorParticlesParent = playerGlow.gameObject();
    // This bar is at the top left as well, 64 units below the opponent's. Both are 54 high, so 10
    // units stay free between them and the two scores can be compared.
    TrophyBar(screen, ui.playerUiElements, "You", {0, 1}, {230, -134}, Color(0.35f, 0.75f, 1.0f));
    auto& toWin = SceneParts::Rect(screen, "ToWin", {0, 1}, {0, 1}, {230, -176}, {440, 40});
    Words(*toWin.gameObject(), "Label", "Trophies to win:", {0, 0.5f}, {0, 0}, {330, 40}, 26, kPale,
          HorizontalAlignment::Left)
        .rectTransform()
        ->SetPivot({0, 0.5f});
    // The number is a separate text, so the caption before it can be translated without touching
    // the score.
    ui.trophiesToWinUi = &Plain(*toWin.gameObject(), "Score", {0, 0.5f}, {350, 0}, {80, 40}, 30, kGold);

    // The phase and whose turn it is, at the top.
    auto& phase = SceneParts::Rect(screen, "Phase", {1, 1}, {1, 1}, {-30, -112}, {520, 56});
    // The text is placed on the animated object itself, so the object the manager reaches through
    // the text is also the one that bumps. The line for whose turn it is below is made the same
    // way.
    phase.gameObject()->AddComponent<engine::Text>();
    {
        auto* text = phase.gameObject()->GetComponent<engine::Text>();
        text->fontSize = 44;
        text->horizontalAlignment = HorizontalAlignment::Right;
        text->verticalAlignment = engine::VerticalAlignment::Middle;
    }
    Bump(*phase.gameObject(), 1.12f);
    ui.phaseIndicatorText = phase.gameObject()->GetComponent<engine::Text>();
    ui.phaseIndicatorText.Get()->color = kGold;
    auto& whose = SceneParts::Rect(screen, "Whose", {1, 1}, {1, 1}, {-30, -166}, {520, 44});
    whose.gameObject()->AddComponent<engine::Text>();
    {
        auto* text = whose.gameObject()->GetComponent<engine::Text>();
        text->fontSize = 30;
        text->horizontalAlignment = HorizontalAlignment::Right;
        text->verticalAlignment = engine::VerticalAlignment::Middle;
    }
    Bump(*whose.gameObject(), 1.1f);
    ui.playerIndicatorText = whose.gameObject()->GetComponent<engine::Text>();
    ui.playerIndicatorText.Get()->color = kPale;

    // The turn's big announcement.
    auto& turn = Panel(screen, "TurnIndicator", {0.5f, 0.5f}, {0, 80}, {760, 150}, kPanel);
    turn.SetPivot({0.5f, 0.5f});
    // The text is empty here; it sits under the panel that is stored, so the two appear and vanish
    // together.
    Plain(*turn.gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {740, 140}, 72, kGold);
    Flash(*turn.gameObject(), 1.4f);
    turn.gameObject()->SetActive(false);
    ui.turnIndicatorParent = turn.gameObject();

    auto& tip = Panel(screen, "FirstTurnTip", {0.5f, 0.5f}, {0, -120}, {1000, 80}, kPanel);
    tip.SetPivot({0.5f, 0.5f});
    Words(*tip.gameObject(), "Text", "Win battles to take trophies: the first to the score wins the match!", {0.5f, 0.5f},
          {0, 0}, {980, 76}, 28);
    tip.gameObject()->SetActive(false);
    ui.firstTurnWinningTip = tip.gameObject();

    auto& hint = Panel(screen, "BoardHint", {0.5f, 0.0f}, {-620, 330}, {360, 56}, kPanel);
    hint.SetPivot({0.5f, 0.5f});
    Words(*hint.gameObject(), "Text", "[RB] Look at the board", {0.5f, 0.5f}, {0, 0}, {350, 50}, 26);
    // The bump is slow, 1.2 with its peak at 0.48, and is stored apart from the object, so the
    // hint can be shown without playing it.
    ui.triggerFocusAnimation = &Bump(*hint.gameObject(), 1.08f, 1.2f);
    hint.gameObject()->SetActive(false);
    ui.triggerFocusUi = hint.gameObject();
}

// Makes the action buttons at the right edge and the group for the legendary card. The action
// buttons stand 100 units apart and are 80 high. They are hidden at first, because which of them
// applies depends on the phase.
void Buttons(GameObject& screen, CardGameUiManager& ui, CardGameIsland::CardGameLegendaryAbilityiesManager& legendary) {
    const Color buttonColour(0.93f, 0.8f, 0.4f);
    const Vector2 size{260, 80};
    engine::Text* nextLabel = nullptr;
    // This button's caption is stored too, since it names the next phase and changes as the match
    // goes on.
    auto& next = Button(screen, "NextPhaseButton", "Combat Phase", {1, 0}, {-150, 110}, size, buttonColour,
                        On(ui, [](CardGameUiManager& t) { t.cardGameManager->NextGameState(); }), &nextLabel);
    ui.nextPhaseButton = next.gameObject();
    ui.nextPhaseButtonText = nextLabel;
    next.gameObject()->SetActive(false);
    auto& pass = Button(screen, "PassButton", "Pass", {1, 0}, {-150, 210}, size, Color(0.75f, 0.85f, 0.95f),
                        On(ui, [](CardGameUiManager& t) { t.PlayerPassBattleTurn(); }));
    ui.passBattleButton = pass.gameObject();
    pass.gameObject()->SetActive(false);
    auto& cancel = Button(screen, "CancelButton", "Cancel", {1, 0}, {-150, 310}, size, Color(0.95f, 0.6f, 0.55f),
                          On(ui, [](CardGameUiManager& t) { t.CancelCurrentAction(); }));
    ui.cancelButton = cancel.gameObject();
    cancel.gameObject()->SetActive(false);
    auto& mango = Button(screen, "MangoButton", "Mango", {1, 0}, {-150, 410}, size, Color(1.0f, 0.68f, 0.25f),
                         On(ui, [](CardGameUiManager& t) { t.PerformMango(); }));
    ui.mangoButtonParent = mango.gameObject();
    mango.gameObject()->SetActive(false);
    // Rules belong to the island and not to the table, so the manager is looked up at the moment
    // of the press.
    auto& rules = Button(screen, "RulesButton", "Rules", {1, 1}, {-130, -60}, {200, 70}, Color(0.8f, 0.85f, 0.95f),
                         [] { ManagerUtility::GetManager<IslandManager>()->ViewRulesState(true); });
    ui.viewRulesButton = &rules;
    ui.rulesButtonAnimate = &Bump(*rules.gameObject(), 1.15f, 0.6f);
    rules.gameObject()->SetActive(false);

    // The legendary card brought along: its name and ability, the use button and its confirmation.
    auto& group = SceneParts::Rect(screen, "LegendaryButtons", {1, 0.5f}, {-20, 110}, {340, 300});
    // The group is what the table manager switches; the legendary manager gets the texts and
    // buttons inside it. Both therefore take part in what is seen here.
    ui.legendaryButtonParent = group.gameObject();
    auto& card = Panel(*group.gameObject(), "Legendary", {0.5f, 1.0f}, {0, 0}, {340, 190}, kPanel);
    card.SetPivot({0.5f, 1.0f});
    legendary.legendaryName =
        &Plain(*card.gameObject(), "Name", {0.5f, 1.0f}, {0, -24}, {320, 40}, 26, kGold);
    legendary.legendaryDescription = &Plain(*card.gameObject(), "Ability", {0.5f, 0.5f}, {0, -20}, {320, 120}, 20, kPale);
    legendary.legendaryDescription.Get()->enableWordWrapping = true;
    const engine::Ref<CardGameIsland::CardGameLegendaryAbilityiesManager> legendaryRef(&legendary);
    engine::Text* useLabel = nullptr;
    // The ability is checked at the moment of the press, and a press then opens the confirmation
    // and spends nothing yet. The action itself runs from the confirm button.
    auto& use = Button(*group.gameObject(), "Use", "Use (1 Rozadir Token)", {0.5f, 0.0f}, {0, 50}, {330, 70},
                       buttonColour, [legendaryRef] {
                           if (auto* l = legendaryRef.Get(); l && l->CanUseAbility()) l->ToggleConfirmUseLegendary(true);
                       }, &useLabel);
    // The caption is longer than the others, so it is set in 24 instead of the usual 30.
    useLabel->fontSize = 24;
    legendary.useAbilityButton = &use;
    // A dark sheet over the button, made as its child so that it is hidden with it. It is put on a
    // list of such sheets.
    auto& greyOut = Panel(*use.gameObject(), "NoToken", {0.5f, 0.5f}, {0, 0}, {330, 70}, Color(0.1f, 0.1f, 0.12f, 0.7f));
    greyOut.SetPivot({0.5f, 0.5f});
    legendary.useAbilityButtonGreyOut.emplace_back(greyOut.gameObject());
    // The confirmation has the same anchor and position as the use button, so it is meant to take
    // that button's place.
    auto& confirmGroup = SceneParts::Rect(*group.gameObject(), "Confirm", {0.5f, 0.0f}, {0, 50}, {340, 70});
    auto& confirm = Button(*confirmGroup.gameObject(), "ConfirmButton", "Use it", {0.5f, 0.5f}, {-85, 0}, {160, 70},
                           Color(0.55f, 0.95f, 0.55f), [legendaryRef] {
                               if (auto* l = legendaryRef.Get()) l->UseCurrentLegendaryAbility();
                           });
    auto& back = Button(*confirmGroup.gameObject(), "BackButton", "Back", {0.5f, 0.5f}, {85, 0}, {160, 70},
                        Color(0.95f, 0.6f, 0.55f), [legendaryRef] {
                            if (auto* l = legendaryRef.Get()) l->ToggleConfirmUseLegendary(false);
                        });
    legendary.confirmUseAbilityButton = confirmGroup.gameObject();
    legendary.backButton = back.gameObject();
    // The two buttons stay active inside the group, and the group alone is switched. Both managers
    // hold the same group under different fields, so a change in one is seen by the other.
    confirm.gameObject()->SetActive(true);
    confirmGroup.gameObject()->SetActive(false);
    ui.confirmLegendaryButtonParent = confirmGroup.gameObject();
    auto& activation = Panel(screen, "LegendaryActivation", {0.5f, 0.5f}, {0, 60}, {700, 160}, kPanel);
    activation.SetPivot({0.5f, 0.5f});
    Words(*activation.gameObject(), "Text", "The legendary card awakens!", {0.5f, 0.5f}, {0, 0}, {680, 150}, 48, kGold);
    activation.gameObject()->SetActive(false);
    legendary.legendaryAnimationParent = activation.gameObject();
    // Switched off last; the card's panel and the use button stay active inside and appear with
    // the group.
    group.gameObject()->SetActive(false);
}

void MangoScreen(GameObject& screen, CardGameUiManager& ui) {
    auto& panel = Panel(screen, "Mango", {0.5f, 0.5f}, {-560, 60}, {620, 460}, Color(0.07f, 0.08f, 0.12f, 0.97f));
    panel.SetPivot({0.5f, 0.5f});
    Words(*panel.gameObject(), "Title", "Mango: give up two cards of your hand to draw one", {0.5f, 1.0f}, {0, -50},
          {580, 80}, 30, kGold)
        .enableWordWrapping = true;
    // The two places are stored from left to right, at -90 and 90, and their cards stay hidden
    // until they are chosen.
    for (int i = 0; i < 2; ++i) {
        GameObject* place = nullptr;
        ScreenCard(*panel.gameObject(), "Chosen " + std::to_string(i), {0.5f, 0.5f}, {i == 0 ? -90.0f : 90.0f, -10},
                   {150, 210}, &place);
        place->SetActive(false);
        ui.mangoCards.emplace_back(place);
    }
    auto& confirm = Button(*panel.gameObject(), "Confirm", "Swap", {0.5f, 0.0f}, {-130, 50}, {220, 70},
                           Color(0.55f, 0.95f, 0.55f), On(ui, [](CardGameUiManager& t) { t.ConfirmMangoAction(); }));
    // The swap button is off at first while the cancel button is on, so opening the panel always
    // leaves a way out.
    confirm.gameObject()->SetActive(false);
    ui.mangoConfirmButton = confirm.gameObject();
    auto& cancel = Button(*panel.gameObject(), "Cancel", "Cancel", {0.5f, 0.0f}, {130, 50}, {220, 70},
                          Color(0.95f, 0.6f, 0.55f), On(ui, [](CardGameUiManager& t) { t.CancelMangoMode(); }));
    ui.mangoCancelButton = &cancel;
    panel.gameObject()->SetActive(false);
    ui.mangoUiParent = panel.gameObject();
}

// Builds the battle banner with its possible outcomes and the panels that come up during a battle
// or at the end of a turn. The outcomes are children of the banner and hidden with it.
void BattleScreens(GameObject& screen, CardGameUiManager& ui) {
    // The banner of the battle under way.
    // Between the opponent's trophy bar and the phase texts, over the opponent's side.
    auto& banner = Panel(screen, "BattleBanner", {0.5f, 1.0f}, {225, -12}, {760, 300}, Color(0.05f, 0.06f, 0.1f, 0.97f));
    banner.SetPivot({0.5f, 1.0f});
    GameObject& b = *banner.gameObject();
    BannerSide(b, ui.playerUiElements, true);
    BannerSide(b, ui.opponentUiElements, false);
    Words(b, "Versus", "VS", {0.5f, 0.5f}, {0, 0}, {120, 80}, 56, kGold);
    // The outcome: the winner's card, the loser's (three levels under its holder), or both on a draw.
    auto& winner = Panel(b, "Winner", {0.5f, 0.5f}, {0, 0}, {760, 300}, Color(0.05f, 0.2f, 0.08f, 0.97f));
    winner.SetPivot({0.5f, 0.5f});
    GameObject* winnerFace = nullptr;
    ScreenCard(*winner.gameObject(), "Card", {0.5f, 0.5f}, {-150, 0}, {160, 224}, &winnerFace);
    ui.battleWinnerElements = &Stickers(*winnerFace, {160, 224});
    winner.gameObject()->SetActive(false);
    // Both losers have the same place, because just one side can lose. The holder, the slant and
    // the dim panel are separate levels: switching acts on the holder, the turn on the slant, and
    // the sizes stay with the card.
    for (bool player : {true, false}) {
        GameObject& holder = *SceneParts::Rect(*winner.gameObject(), player ? "LoserPlayer" : "LoserOpponent",
                                               {0.5f, 0.5f}, {150, 0}, {200, 260})
                                  .gameObject();
        GameObject& slant = *SceneParts::Rect(holder, "Slant", {0.5f, 0.5f}, {0, 0}, {200, 260}).gameObject();
        slant.transform()->SetLocalEulerAngles({0, 0, -12});
        auto& dim = Panel(slant, "Dim", {0.5f, 0.5f}, {0, 0}, {180, 248}, Color(0.3f, 0.05f, 0.05f, 0.9f));
        dim.SetPivot({0.5f, 0.5f});
        GameObject* loserFace = nullptr;
        ScreenCard(*dim.gameObject(), "Card", {0.5f, 0.5f}, {0, 0}, {170, 238}, &loserFace);
        (player ? ui.battleLoserElementsPlayer : ui.battleLoserElementsOpponent) = &Stickers(*loserFace, {170, 238});
        holder.SetActive(false);
    }
    auto& draw = Panel(b, "Draw", {0.5f, 0.5f}, {0, 0}, {760, 300}, Color(0.12f, 0.12f, 0.16f, 0.97f));
    draw.SetPivot({0.5f, 0.5f});
    ui.battleDrawElements = draw.gameObject();
    // The cards have a parent of their own inside the draw panel, so they can be switched or moved
    // without the word between them.
    auto& drawCards = SceneParts::Rect(*draw.gameObject(), "Cards", {0.5f, 0.5f}, {0, 0}, {760, 300});
    ui.battleDrawCardsParent = drawCards.gameObject();
    for (bool player : {true, false}) {
        auto& parent = SceneParts::Rect(*drawCards.gameObject(), player ? "Player" : "Opponent", {0.5f, 0.5f},
                                        {player ? -170.0f : 170.0f, 0}, {200, 260});
        GameObject* face = nullptr;
        ScreenCard(*parent.gameObject(), "Card", {0.5f, 0.5f}, {0, 0}, {170, 238}, &face);
        (player ? ui.battleDrawElementsPlayer : ui.battleDrawElementsOpponent) = &Stickers(*face, {170, 238});
        parent.gameObject()->SetActive(false);
    }
    Words(*draw.gameObject(), "Text", "Draw", {0.5f, 0.5f}, {0, 0}, {200, 80}, 52, kPale);
    draw.gameObject()->SetActive(false);
    // The banner is switched off after its contents are complete; its halves stay active and
    // return with it.
    b.SetActive(false);
    ui.battleInfoDisplayParent = &b;

    auto& status = Panel(screen, "BattleStatus", {0.5f, 0.5f}, {0, 70}, {700, 110}, kPanel);
    status.SetPivot({0.5f, 0.5f});
    Plain(*status.gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {680, 100}, 60, kGold);
    Bump(*status.gameObject(), 1.1f);
    status.gameObject()->SetActive(false);
    // The panel is stored, not the text: the animation and the background belong to it, and the
    // text is its child.
    ui.battleStatusText = status.gameObject();

    auto& prompt = Panel(screen, "BattlePrompt", {0.5f, 0.0f}, {0, 340}, {1000, 70}, Color(0.35f, 0.08f, 0.08f, 0.9f));
    prompt.SetPivot({0.5f, 0.5f});
    Plain(*prompt.gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {980, 64}, 28, kPale);
    prompt.gameObject()->SetActive(false);
    ui.battleTiedPromptBox = prompt.gameObject();

    // The support-type popup: add the support's power, or take its ability.
    auto& popup = Panel(screen, "SupportType", {0.5f, 0.5f}, {0, 30}, {820, 420}, kPanel);
    popup.SetPivot({0.5f, 0.5f});
    GameObject& p = *popup.gameObject();
    Words(p, "Title", "How will this support help?", {0.5f, 1.0f}, {0, -34}, {800, 50}, 32, kGold);
    GameObject* face = nullptr;
    ScreenCard(p, "Card", {0.5f, 0.5f}, {-250, -20}, {170, 238}, &face);
    ui.supportPopupElements = &Stickers(*face, {170, 238});
    engine::Text* powerLabel = nullptr;
    // The caption is empty, as it depends on the power of the support; the label is kept so that
    // it can be written later.
    auto& asPower = Button(p, "AsPower", "", {0.5f, 0.5f}, {80, 50}, {380, 90}, Color(0.95f, 0.55f, 0.4f),
                           On(ui, [](CardGameUiManager& t) { t.SelectSupportAsPower(); }), &powerLabel);
    ui.selectSupportPowerText = powerLabel;
    auto& asAbility = Button(p, "AsAbility", "", {0.5f, 0.5f}, {80, -80}, {380, 110}, Color(0.55f, 0.7f, 1.0f),
                             On(ui, [](CardGameUiManager& t) { t.SelectSupportAsAbility(); }));
    Words(*asAbility.gameObject(), "Take", "Take ability", {0, 0.5f}, {20, 0}, {200, 60}, 28, kInk,
          HorizontalAlignment::Left)
        .rectTransform()
        ->SetPivot({0, 0.5f});
    // The plain icon at -70 and the icon with its note at -120 and -40 overlap, so they are two
    // ways to show the same ability, without and with the arena's change.
    ui.selectSupportAbilityIcon = &Picture(*asAbility.gameObject(), "Icon", {1, 0.5f}, {-70, 0}, {80, 80});
    ui.supportAbilityWithModIcon = &Picture(*asAbility.gameObject(), "IconWithArena", {1, 0.5f}, {-120, 0}, {70, 70});
    ui.supportAbilityWithModText = &Plain(*asAbility.gameObject(), "ArenaNote", {1, 0.5f}, {-40, 0}, {90, 60}, 22, kInk);
    // The two choices lie one above the other, so up and down lead between them. The slanting
    // links do the same for a stick that is not held quite straight.
    asPower.downSelectionObject = &asAbility;
    asPower.rightDownSelectionObject = &asAbility;
    asAbility.upSelectionObject = &asPower;
    asAbility.leftUpSelectionObject = &asPower;
    // Gives a controller a button to start on when the popup opens.
    asPower.defaultFocusForUi = true;
    popup.gameObject()->SetActive(false);
    ui.selectSupportTypeParent = popup.gameObject();

    // The opponent's announcement of a support it revealed, beside its portrait.
    auto& bubble = Panel(screen, "OpponentSupport", {0, 1}, {240, -210}, {420, 300}, Color(0.96f, 0.95f, 0.9f, 0.96f));
    bubble.SetPivot({0, 1});
    auto& bubbleAnimation = Bump(*bubble.gameObject(), 1.08f, 0.3f);
    GameObject* bubbleFace = nullptr;
    ui.opponentUiElements.supportSpeechBubbleCard =
        &ScreenCard(*bubble.gameObject(), "Card", {0, 0.5f}, {110, 0}, {150, 210}, &bubbleFace);
    // The ability and the power share one place in the bubble, as a support is announced with one
    // of them.
    ui.opponentUiElements.supportSpeechBubbleAbility =
        &Picture(*bubble.gameObject(), "Ability", {1, 0.5f}, {-100, 0}, {110, 110});
    ui.opponentUiElements.supportSpeechBubblePower =
        &Plain(*bubble.gameObject(), "Power", {1, 0.5f}, {-100, 0}, {160, 100}, 72, Color(0.85f, 0.2f, 0.15f));
    bubble.gameObject()->SetActive(false);
    // The field for the bubble's parent is its animation component; the object is reached through
    // it.
    ui.opponentUiElements.supportSpeechBubbleParent = &bubbleAnimation;

    // The player's end-of-turn draw count.
    auto& draws = Panel(screen, "DrawCount", {0.5f, 0.5f}, {0, 60}, {420, 170}, kPanel);
    draws.SetPivot({0.5f, 0.5f});
    Words(*draws.gameObject(), "Title", "Draw", {0.5f, 1.0f}, {0, -36}, {400, 50}, 34, kPale);
    auto& drawNumber = SceneParts::Label(*draws.gameObject(), "Count", {0.5f, 0.5f}, {0, -20}, {200, 100}, 84,
                                         HorizontalAlignment::Center);
    drawNumber.gameObject()->GetComponent<engine::Text>()->color = kGold;
    // The number bumps by itself inside the still panel, so a count going up can be animated for
    // each card.
    Bump(*drawNumber.gameObject(), 1.3f, 0.3f);
    draws.gameObject()->SetActive(false);
    ui.drawCardsParent = draws.gameObject();
    ui.drawCardsText = drawNumber.gameObject();

    auto& reshuffle = Panel(screen, "Reshuffle", {0.5f, 0.5f}, {0, 60}, {760, 190}, Color(0.4f, 0.1f, 0.1f, 0.92f));
    reshuffle.SetPivot({0.5f, 0.5f});
    Plain(*reshuffle.gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {740, 180}, 50, kGold);
    Bump(*reshuffle.gameObject(), 1.12f, 0.3f);
    reshuffle.gameObject()->SetActive(false);
    ui.reshuffleUiIndicator = reshuffle.gameObject();
}

void EndScreens(GameObject& canvas, CardGameUiManager& ui) {
    // The final blow: the winner's face over the darkened table.
    auto& blow = Panel(canvas, "FinalBlow", {0.5f, 0.5f}, {0, 0}, {1920, 1080}, Color(0.02f, 0.02f, 0.05f, 0.82f));
    blow.SetPivot({0.5f, 0.5f});
    ui.finalBlowAnimation = &Bump(*blow.gameObject(), 1.04f, 0.5f);
    Words(*blow.gameObject(), "Title", "Final Blow!", {0.5f, 0.5f}, {0, 300}, {1200, 120}, 96, kGold);
    // Both portraits have the same place and start hidden, since one winner is shown.
    for (bool player : {true, false}) {
        auto& holder = Panel(*blow.gameObject(), player ? "PlayerPortrait" : "OpponentPortrait", {0.5f, 0.5f}, {0, -40},
                             {420, 420}, player ? Color(0.3f, 0.6f, 0.95f) : Color(0.95f, 0.4f, 0.3f));
        holder.SetPivot({0.5f, 0.5f});
        Bump(*holder.gameObject(), 1.15f, 0.6f);
        // The player has no picture, so the word stands in the frame. Just the opponent's side
        // gets an image to fill, with its shape kept inside the square.
        if (player) {
            Words(*holder.gameObject(), "You", "You", {0.5f, 0.5f}, {0, 0}, {400, 200}, 120, kPale);
        } else {
            auto& frame = SceneParts::Rect(*holder.gameObject(), "Frame", {0.5f, 0.5f}, {0, 0}, {400, 400});
            auto& image = Picture(*frame.gameObject(), "Image", {0.5f, 0.5f}, {0, 0}, {390, 390});
            image.preserveAspect = true;
            ui.opponentUiElements.finalBlowImages.emplace_back(&image);
        }
        holder.gameObject()->SetActive(false);
        ui.Side(player).finalBlowPortrait = holder.gameObject();
    }
    blow.gameObject()->SetActive(false);
    ui.finalBlowParent = blow.gameObject();

    // The result and the reward.
    GameObject& finished = Layer(canvas, "GameFinished");
    Panel(finished, "Dim", {0.5f, 0.5f}, {0, 0}, {1920, 1080}, Color(0, 0, 0, 0.55f)).SetPivot({0.5f, 0.5f});
    auto& results = Panel(finished, "Results", {0.5f, 0.5f}, {0, 0}, {900, 560}, kPanel);
    results.SetPivot({0.5f, 0.5f});
    GameObject& r = *results.gameObject();
    ui.battleResultTitle = &Plain(r, "Title", {0.5f, 1.0f}, {0, -70}, {860, 110}, 84, kGold);
    Words(r, "YouLabel", "You", {0.5f, 0.5f}, {-180, 60}, {300, 50}, 34);
    Words(r, "OpponentLabel", "Opponent", {0.5f, 0.5f}, {180, 60}, {300, 50}, 34);
    ui.finalPlayerTrophies = &Plain(r, "YouTrophies", {0.5f, 0.5f}, {-180, -10}, {300, 90}, 80, Color(0.45f, 0.8f, 1.0f));
    ui.finalOpponentTrophies = &Plain(r, "OpponentTrophies", {0.5f, 0.5f}, {180, -10}, {300, 90}, 80, Color(1.0f, 0.5f, 0.4f));
    Words(r, "Trophies", "Trophies", {0.5f, 0.5f}, {0, -80}, {400, 44}, 28);
    engine::Text* finishLabel = nullptr;
    // No action and no caption are given here. The manager gets both the button and its label,
    // because what finishing leads to depends on the match.
    auto& finish = Button(r, "FinishButton", "", {0.5f, 0.0f}, {0, 80}, {480, 90}, Color(0.93f, 0.8f, 0.4f), nullptr,
                          &finishLabel);
    ui.finishGameButton = &finish;
    ui.finishGameButtonText = finishLabel;
    ui.gameResultsParent = &r;
    r.SetActive(false);

    auto& claim = Panel(finished, "ClaimReward", {0.5f, 0.5f}, {0, 0}, {900, 460}, kPanel);
    claim.SetPivot({0.5f, 0.5f});
    GameObject& c = *claim.gameObject();
    Words(c, "Title", "Choose your reward", {0.5f, 1.0f}, {0, -60}, {860, 80}, 56, kGold);
    // The argument tells the rewards apart: false takes the coin and true the token. The two
    // buttons are linked to each other sideways.
    auto& coin = Button(c, "Coin", "Island Coin", {0.5f, 0.5f}, {-200, -40}, {340, 150}, Color(1.0f, 0.85f, 0.35f),
                        On(ui, [](CardGameUiManager& t) { t.ClaimReward(false); }));
    auto& token = Button(c, "Token", "Rozadir Token", {0.5f, 0.5f}, {200, -40}, {340, 150}, Color(0.7f, 0.55f, 1.0f),
                         On(ui, [](CardGameUiManager& t) { t.ClaimReward(true); }));
    coin.rightSelectionObject = &token;
    token.leftSelectionObject = &coin;
    c.SetActive(false);
    ui.claimRewardParent = &c;
    finished.SetActive(false);
    ui.gameFinishedParent = &finished;
}

// The preview of a card on the table: the card enlarged with the arena's power on its sticker.
CardHoverCloneHandler& TablePreview(GameObject& canvas, GameObject* cursor) {
    auto& holder = engine::RectTransform::Create(canvas, "CardPreview");
    // Anchored at the lower left corner with no size, so the positions of the panel inside it are
    // counted from the canvas corner.
    holder.SetAnchors({0, 0}, {0, 0});
    holder.SetSizeDelta({0, 0});
    auto& handler = holder.gameObject()->AddComponent<CardHoverCloneHandler>();
    handler.hoverXOffset = 0.14f;
    handler.hoverYOffset = 0.12f;
    handler.cursor = cursor;
    handler.fixedScreenPointForCgiController = {0.82f, 0.3f, 0.0f};
    // The panel is fully clear: it gives the preview a size and something to move and animate,
    // while the card inside it is what is seen.
    auto& box = Panel(*holder.gameObject(), "Panel", {0, 0}, {0, 0}, {260, 350}, Color(0, 0, 0, 0));
    box.SetPivot({0.5f, 0.5f});
    handler.parentContainer = box.gameObject();
    auto& flat = engine::RectTransform::Create(*box.gameObject(), "Flat");
    flat.StretchToParent();
    GameObject* face = nullptr;
    handler.twoDcardElement = &ScreenCard(*flat.gameObject(), "Face", {0.5f, 0.5f}, {0, 0}, {250, 350}, &face);
    handler.hoverBattlingElements = &Stickers(*face, {250, 350});
    handler.enableAnimate = &Bump(*box.gameObject(), 1.05f, 0.2f);
    box.gameObject()->SetActive(false);
    return handler;
}

}  // namespace

// Fills the given manager, so it is meant to run once for a table. The manager root, the canvas
// and the table must be there, as they are used without a check; the cursor may be null.
void CardTableBuilder::Build(const Parts& parts) {
    CardGameUiManager& ui = *parts.table;
    GameObject& canvas = *parts.canvas;
    // The search includes inactive objects. Without a legendary manager the deck animations are
    // skipped, and so is Buttons, which needs it for its second half.
    auto* legendary = parts.managerRoot->GetComponentInChildren<CardGameIsland::CardGameLegendaryAbilityiesManager>(true);
    const std::shared_ptr<const Pictures> pictures = std::make_shared<Pictures>();

    // The table: its top, the camera over the player's edge looking down, and the light.
    GameObject* table = GameObject::Create("CardTable");
    // The wood, the cloth and the prints have the orders -3, -2 and -1, so the flat layers are
    // drawn from below upwards although they are close together. The cloth's upper side is at
    // height 0, where the slots begin.
    SceneParts::Box(table, "Top", {0, -0.06f, 0.3f}, {10.4f, 0.1f, 7.6f}, Color(0.42f, 0.27f, 0.16f))
        ->GetComponent<engine::MeshRenderer>()
        ->sortingOrder = -3;
    SceneParts::Box(table, "Cloth", {0, -0.005f, 0.3f}, {9.6f, 0.01f, 6.8f}, Color(0.13f, 0.34f, 0.24f))
        ->GetComponent<engine::MeshRenderer>()
        ->sortingOrder = -2;
    GameObject* rig = GameObject::Create("TableCamera");
    // From 7.2 up and a tilt of 49 degrees the middle of the view meets the table at about z =
    // -0.7, close to the player's creatures. The camera is a child of the rig, so it can be moved
    // for an effect without losing this position.
    rig->transform()->SetPosition({0, 7.2f, -7.0f});
    rig->transform()->SetEulerAngles({49, 0, 0});
    GameObject* cam = GameObject::CreateChild(rig, "Camera");
    cam->SetTag("MainCamera");
    auto& camera = cam->AddComponent<engine::Camera>();
    camera.backgroundColor = Color(0.05f, 0.09f, 0.12f);
    camera.fieldOfView = 46.0f;
    GameObject* sun = GameObject::Create("Light");
    sun->transform()->SetEulerAngles({60, -20, 0});
    sun->AddComponent<engine::Light>().intensity = 1.0f;

    // By position: the side, the rows of creatures and supports, the x of deck, discards and
    // trophies, and the z of the piles and trophies.
    WorldSide(table, canvas, ui, pictures,
              {true, kPlayerCreaturesZ, kPlayerSupportsZ, kPileX, -kPileX, -kPileX, -2.1f, -0.75f});
    WorldSide(table, canvas, ui, pictures,
              {false, kOpponentCreaturesZ, kOpponentSupportsZ, -kPileX, kPileX, kPileX, 2.0f, 0.6f});
    OpponentPlace(table, ui.opponentUiElements, pictures);
    auto& creatureArea = DropArea(table, ui, true, kPlayerCreaturesZ);
    auto& supportArea = DropArea(table, ui, false, kPlayerSupportsZ);
    // The areas are linked to each other in the same way as the two support choices, so a
    // controller can move a card between the rows.
    creatureArea.downSelectionObject = &supportArea;
    creatureArea.rightDownSelectionObject = &supportArea;
    supportArea.upSelectionObject = &creatureArea;
    supportArea.leftUpSelectionObject = &creatureArea;
    ModifierSign(table, canvas, ui);
    const auto area = [](const Color& c) { return AreaPrint(c); };
    // The four prints are painted once here, so a change of arena swaps a sprite and paints
    // nothing. The neutral one has the colour the creature rows start with.
    ui.neutralAreaSprite = area(Color(0.95f, 0.95f, 0.8f));
    ui.brawnAreaSprite = area(Color(1.0f, 0.45f, 0.3f));
    ui.beautyAreaSprite = area(Color(1.0f, 0.55f, 0.85f));
    ui.brainsAreaSprite = area(Color(0.45f, 0.7f, 1.0f));
    if (legendary) {
        // The animation is added to the deck's parent, so the pile turns as one. WorldSide must
        // have run for both sides, because the parents are made there.
        legendary->playerDeckAnimation = &ui.playerUiElements.deckParent.Get()->AddComponent<WorldObjectAnimate>();
        legendary->opponentDeckAnimation = &ui.opponentUiElements.deckParent.Get()->AddComponent<WorldObjectAnimate>();
        for (auto* deck : {legendary->playerDeckAnimation.Get(), legendary->opponentDeckAnimation.Get()}) {
            deck->animateRotation = true;
            // A full turn in 0.6 ends where it began, so the deck needs no setting back.
            deck->rotationDelta = {0, 360, 0};
            deck->curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.6f, 1.0f);
        }
    }

    // The screen over the table.
    GameObject& screen = Layer(canvas, "TableUi");
    ui.gameUiParent = &screen;
    // Dims the table's near edge while the player cannot act; the panels and the hand lie over it.
    auto& grey = Panel(screen, "InteractionGreyOut", {0.5f, 0.0f}, {0, 0}, {1920, 300}, Color(0.02f, 0.02f, 0.06f, 0.45f));
    grey.SetPivot({0.5f, 0.0f});
    ui.interactionGreyOut = grey.gameObject();
    SidePanels(screen, ui);
    // The battle screens come after the side panels and before the mango panel, the buttons and
    // the hand, so those lie over the banner and the popups where they meet.
    BattleScreens(screen, ui);
    MangoScreen(screen, ui);
    if (legendary) Buttons(screen, ui, *legendary);
    HandAndPointer(screen, canvas, ui, parts.cursor);
    // These two go on the canvas after the table's layer, and so over it.
    EndScreens(canvas, ui);
    ui.hoverCloneHandler = &TablePreview(canvas, parts.cursor);
    ui.handAnimationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.35f, 1.0f);
    // The dragged card and the pointer stay over everything.
    if (engine::GameObject* dragged = ui.draggingCardObject.Get()->gameObject()) dragged->transform()->SetAsLastSibling();
    // The dragged card was moved to the end just before, so the pointer must follow it: done the
    // other way round, the card would cover the pointer.
    if (parts.cursor) parts.cursor->transform()->SetAsLastSibling();
}
