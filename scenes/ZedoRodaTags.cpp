/*
 * Reads the tag kinds from scene data, paints a picture for each, and builds three groups of
 * interface objects around them: a hover menu, a pack selection screen and a dragged tag under the
 * cursor. Build drives this in a fixed order, because the menu sizes itself and takes its icon
 * from the lists that loading fills in TagManager. Each builder stores pointers to its pieces in
 * the manager that will drive them, and leaves the menu, the screen and the drag image inactive.
 * SetUpStates then takes the screens Build returned and ties them to the interface states. Missing
 * managers and bad data end in exceptions, so a half-filled scene does not pass unnoticed.
 */
#include "scenes/ZedoRodaTags.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "engine/format/Json.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisedText.h"
#include "game/shop/SelectTagUi.h"
#include "game/shop/TagManager.h"
#include "game/shop/TagUIElement.h"
#include "game/ui/CursorManager.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/HoverCloseAnchor.h"
#include "game/ui/NotificationCircle.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/UIStateManager.h"
#include "scenes/SceneParts.h"

namespace ZedoRodaTags {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Json = engine::Json::Value;
using UIStateType = UIStateManager::UIStateType;

// The packs are centred on the screen 420 apart, so three of them stand at x = -420, 0 and 420.
constexpr int kSelectionPacks = 3;
// The menu's width, its row count and the controller's up and down steps all derive from this
// number.
constexpr int kMenuColumns = 4;
// Tile multiplies this by its scale: 1 in the menu, 2 on the selection screen, 0.8 under the
// cursor.
const Vector2 kTileSize{130, 172};
// Past the reach of a lifted finger's pointer, parked at the corner with a 300-wide hit area.
const Vector2 kHandleAt{200, 0};
const Color kPanel(0.08f, 0.08f, 0.12f, 0.88f);
const Color kMenuPanel(0.08f, 0.08f, 0.12f, 1.0f);  // opaque: the greyed tiles stay dark over the room
const Color kGold(1.0f, 0.86f, 0.4f);

// Throws when the component is absent, so callers can use the reference without a check. The
// object still belongs to its game object.
template <class T>
T& Find(GameObject* root) {
    T* found = root->GetComponentInChildren<T>(true);
    if (!found) throw std::logic_error("The shop's manager list has no " + engine::DottedName(typeid(T)));
    return *found;
}

// ---- the tag kinds ----

// A luggage-tag shape in the colour, pointed at the left with a string hole, and a white mark:
// a chevron down (cheaper), up (dearer), a star (a tag that draws customers) or a dot.
std::shared_ptr<engine::Texture2D> TagPicture(const Color& colour, const std::string& mark) {
    // LoadTags cuts its sprite from a 96 by 64 rectangle, so a change of size has to be made in
    // both places.
    constexpr int w = 96, h = 64;
    auto texture = engine::Texture2D::Create(w, h, Color(0, 0, 0, 0));
    const Color edge = colour * 0.55f;
    // Tests a point against the outline shrunk by inset. Without inset the body spans y 5 to 59
    // and ends at x = 92, and the left part tapers from x = 26 to a tip at x = 4. At x = 15 the
    // half height is 27 * 11 / 22 = 13.5, so y from 18.5 to 45.5 is inside.
    const auto inside = [](float x, float y, float inset) {
        const float top = h - 5 - inset, bottom = 5 + inset, right = w - 4 - inset;
        if (y < bottom || y > top || x > right) return false;
        // The tip retreats by more than the inset because its edges are slanted; a plain inset
        // would leave the border thinner there than along the straight sides.
        const float tipX = 4 + inset * 1.6f, shoulderX = 26;
        if (x >= shoulderX) return true;
        const float halfHeight = (top - bottom) * 0.5f * (x - tipX) / (shoulderX - tipX);
        return x >= tipX && std::fabs(y - h * 0.5f) <= halfHeight;
    };
    // Tests a point against the white mark, centred at x = 60 to the right of the string hole.
    const auto marked = [&mark](float x, float y) {
        const float cx = 60, cy = h * 0.5f, dx = x - cx, dy = y - cy;
        if (mark == "down" || mark == "up") {
            const float along = mark == "down" ? -dy : dy;  // rows count upwards: down is towards row 0
            // A band around the line |dx| = 10 - along: the tip lies at along = 10 in the middle,
            // and the arms fall back as |dx| grows. The last two limits cut off the arms' ends and
            // the tip.
            return std::fabs(std::fabs(dx) - (10 - along)) < 4 && std::fabs(dx) < 15 && std::fabs(along) < 12;
        }
        if (mark == "star") {
            const float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
            // The absolute cosine peaks five times in a full turn, which gives five points of
            // radius 16 with hollows of radius 8 between them. The cube narrows the points.
            return r < 8 + 8 * std::pow(std::fabs(std::cos(2.5f * a + 1.5708f)), 3.0f);
        }
        // Any other mark, an empty one included, becomes a dot of radius 7 and is not reported as
        // an error.
        return dx * dx + dy * dy < 49;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sampling at pixel centres keeps the shape symmetrical about the middle height of 32.
            const float px = x + 0.5f, py = y + 0.5f;
            const float hx = px - 18, hy = py - h * 0.5f;
            // Pixels outside the outline or within the string hole, about 4.5 in radius, keep the
            // transparent colour the texture was created with.
            if (!inside(px, py, 0) || hx * hx + hy * hy < 20) continue;
            // The dark edge covers what is lost by an inset of 3, and a ring around the hole out
            // to a radius of about 6.5. It is chosen before the mark, so a mark cannot break the
            // outline.
            const bool border = !inside(px, py, 3) || hx * hx + hy * hy < 42;
            texture->SetPixel(x, y, border ? edge : marked(px, py) ? Color::white() : colour);
        }
    texture->Apply();
    return texture;
}

// The key carries no file extension; LoadTags adds .json itself when it names a row. A failed load
// throws here instead of leaving the menu empty.
void LoadTagsAsset(TagManager& tags) {
    const std::string key = "scenes/zedoRoda/tags";
    auto handle = engine::Assets::LoadAsset<engine::TextAsset>(key);
    if (!handle.Succeeded()) throw std::runtime_error("Scene data '" + key + "' could not be loaded: " + handle.error);
    LoadTags(tags, handle.result->text(), key);
}

// ---- screen pieces ----

engine::RectTransform& Box(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                           Vector2 size) {
    return SceneParts::Rect(parent, name, anchor, position, size);
}

// Adds a new Image on each call, so use it once per rectangle. The returned reference lets the
// caller set a sprite as well.
engine::Image& Fill(engine::RectTransform& rect, const Color& colour) {
    auto& image = rect.gameObject()->AddComponent<engine::Image>();
    image.color = colour;
    return image;
}

engine::Text& Words(GameObject& parent, const std::string& name, const std::string& english, Vector2 anchor,
                    Vector2 position, Vector2 size, int fontSize, const Color& colour = Color::white()) {
    return SceneParts::Words(parent, name, english, anchor, position, size, fontSize, colour);
}

// A tag tile: the picture (with its pop), the name, the count and the discount.
MwButtons::TagUIElement& Tile(GameObject& parent, const std::string& name, Vector2 position, float scale) {
    // The rectangle is anchored and pivoted at its centre, so the trigger box below covers it
    // without an offset.
    auto& rect = Box(parent, name, {0.5f, 0.5f}, position, kTileSize * scale);
    auto& box = rect.gameObject()->AddComponent<engine::BoxCollider2D>();
    box.isTrigger = true;
    box.size = kTileSize * scale;
    auto& tile = rect.gameObject()->AddComponent<MwButtons::TagUIElement>();
    // The animated wrapper holds just the picture. The name, count and discount hang on the tile
    // itself and keep their size while the picture pops.
    auto& pop = Box(*rect.gameObject(), "Pop", {0.5f, 1.0f}, {0, -6 * scale}, Vector2(120, 80) * scale);
    auto& grow = pop.gameObject()->AddComponent<UIElementAnimate>();
    grow.animateScale = true;
    grow.finalSize = {1.25f, 1.25f, 1.0f};
    // The curve peaks at 0.12 and is back at 0 by 0.3, so the pop ends at the size it started
    // from.
    grow.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.12f, 1.0f}, {0.3f, 0.0f}});
    auto& picture = Box(*pop.gameObject(), "Sprite", {0.5f, 0.5f}, {0, 0}, Vector2(120, 80) * scale);
    tile.sprite = &Fill(picture, Color::white());
    // Highlighting works on the same image as the picture, so changes made through either pointer
    // show on both.
    tile.highlightSprite = tile.sprite;
    tile.name = &Words(*rect.gameObject(), "Name", "", {0.5f, 0.0f}, {0, 4 * scale}, Vector2(128, 52) * scale,
                       static_cast<int>(20 * scale));
    tile.countText = &Words(*rect.gameObject(), "Count", "", {1.0f, 1.0f}, {-2, -4}, Vector2(44, 32) * scale,
                            static_cast<int>(24 * scale), kGold);
    tile.discount = &Words(*rect.gameObject(), "Discount", "", {0.5f, 1.0f}, {0, -88 * scale}, Vector2(120, 24) * scale,
                           static_cast<int>(22 * scale));
    tile.onCardColour = Color(0.4f, 0.4f, 0.4f, 1.0f);
    return tile;
}

// The menu: its handle at the room's left edge with the count of tags in hand, and the open
// panel with one tile per kind.
GameObject* BuildMenu(const Parts& parts, TagManager& tags) {
    // One parent, stretched over the canvas, holds the handle, the strip and the menu. Corner
    // anchors below therefore refer to the canvas corners, and hiding this object hides all three.
    GameObject* tagUi = engine::RectTransform::Create(*parts.canvas, "Tags").gameObject();
    tagUi->GetComponent<engine::RectTransform>()->StretchToParent();

    // Low on the left, under the stands' price cards, and clear of the bottom left corner: on a
    // touch screen the lifted finger's pointer waits there with its wide hit area.
    auto& handle = Box(*tagUi, "TagAnchor", {0.0f, 0.0f}, kHandleAt, {150, 120});
    Fill(handle, kPanel);
    auto& handleIcon = Box(*handle.gameObject(), "Icon", {0.5f, 1.0f}, {0, -10}, {96, 64});
    // The first loaded tag lends its picture to the handle; with no tags the icon has no sprite.
    Fill(handleIcon, Color::white()).sprite = tags.tagSprites.empty() ? nullptr : tags.tagSprites.front();
    Words(*handle.gameObject(), "Title", "Price Tags", {0.5f, 0.0f}, {0, 6}, {146, 36}, 22, kGold);
    auto& badge = Box(*handle.gameObject(), "Badge", {1.0f, 1.0f}, {8, 8}, {44, 44});
    Fill(badge, Color(0.86f, 0.22f, 0.25f));
    auto& circle = badge.gameObject()->AddComponent<NotificationCircle>();
    circle.number = Words(*badge.gameObject(), "Number", "", {0.5f, 0.5f}, {0, 0}, {44, 44}, 24).gameObject();
    badge.gameObject()->SetActive(false);
    tags.tagAnchor = handle.gameObject();
    tags.notiCircle = &circle;
    // The strip along the screen's bottom edge the pointer opens the menu from.
    auto& openStrip = Box(*tagUi, "OpenCollider", {0.0f, 0.0f}, kHandleAt, {150, 40});
    // A trigger box sits around its object's pivot, here the bottom left corner.
    auto& strip = openStrip.gameObject()->AddComponent<engine::BoxCollider2D>();
    strip.isTrigger = true;
    strip.size = {150, 40};
    // The offset of {75, 20} moves the box from the corner onto the strip, which covers the lowest
    // 40 of the handle's 120 height.
    strip.offset = strip.size * 0.5f;
    openStrip.gameObject()->AddComponent<MwButtons::HoverOpenAnchor>().tags = true;
    tags.cardOpenCollider = openStrip.gameObject();

    // Rounds up to whole rows: 9 tags give (9 + 3) / 4 = 3, and no tags give 0. Three rows make
    // the panel 596 wide and 702 high.
    const int rows = (static_cast<int>(tags.tags.size()) + kMenuColumns - 1) / kMenuColumns;
    const Vector2 menuSize{kMenuColumns * (kTileSize.x + 12) + 28, rows * (kTileSize.y + 12) + 150};
    // The panel starts at height 40, exactly where the opening strip ends, and spans the strip's
    // width, so a pointer moving up from the strip enters the panel without crossing a gap.
    auto& menu = Box(*tagUi, "TagMenu", {0.0f, 0.0f}, {20, 40}, menuSize);
    Fill(menu, kMenuPanel);
    auto& area = menu.gameObject()->AddComponent<engine::BoxCollider2D>();
    area.isTrigger = true;
    area.size = menuSize;
    // As with the strip, the pivot is the lower left corner, so half the size centres the box on
    // the panel.
    area.offset = menuSize * 0.5f;
    menu.gameObject()->AddComponent<MwButtons::HoverCloseAnchor>().tags = true;
    tags.hoverCloseArea = &area;
    tags.tagMenuParent = menu.gameObject();
    Words(*menu.gameObject(), "Title", "Price Tags", {0.5f, 1.0f}, {0, -12}, {menuSize.x - 20, 44}, 32, kGold);
    tags.tagTip = &Words(*menu.gameObject(), "Tip", "", {0.5f, 0.0f}, {0, 52}, {menuSize.x - 20, 34}, 22);
    auto& hint = Words(*menu.gameObject(), "Hint", "Tags change a card's price and the reputation its sale brings",
                       {0.5f, 0.0f}, {0, 10}, {menuSize.x - 20, 40}, 18, Color(0.8f, 0.8f, 0.9f));
    tags.hintBox = hint.gameObject();

    std::vector<MwButtons::TagUIElement*> tiles;
    for (std::size_t i = 0; i < tags.tags.size(); ++i) {
        const int column = static_cast<int>(i) % kMenuColumns, row = static_cast<int>(i) / kMenuColumns;
        // Tile centres, measured from the panel's top left corner. The first is at (79, -156); tag
        // 5, in column 1 of row 1, is at (221, -340). The 70 above the grid holds the title, and
        // 92 stays free below it for the tip and the hint.
        const Vector2 at{14 + column * (kTileSize.x + 12) + kTileSize.x / 2,
                         -70 - row * (kTileSize.y + 12) - kTileSize.y / 2};
        auto& spot = Box(*menu.gameObject(), "Spot " + std::to_string(i), {0.0f, 1.0f}, at, kTileSize);
        // Box was given a corner anchor here, so the pivot is moved to the middle to make the
        // position the tile's centre.
        spot.SetPivot({0.5f, 0.5f});
        auto& tile = Tile(*spot.gameObject(), "Tile", {0, 0}, 1.0f);
        tile.isDirectionalSelectable = true;
        tiles.push_back(&tile);
        // Spots are added in the order of the tag list, so spot i belongs to tag i.
        tags.tagSpots.emplace_back(spot.gameObject());
    }
    // The controller moves through the grid row by row.
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // Links exist just where a neighbour does, and nothing wraps around. With 9 tiles, tile 3
        // has no right neighbour, tile 4 leads down to tile 8, and tile 5 has nothing below it.
        const std::size_t columns = kMenuColumns;
        if (i % columns > 0) tiles[i]->leftSelectionObject = tiles[i - 1];
        if (i % columns + 1 < columns && i + 1 < tiles.size()) tiles[i]->rightSelectionObject = tiles[i + 1];
        if (i >= columns) tiles[i]->upSelectionObject = tiles[i - columns];
        if (i + columns < tiles.size()) tiles[i]->downSelectionObject = tiles[i + columns];
    }
    // The panel is switched off separately from its parent, so showing the parent brings up the
    // handle with the menu still closed.
    menu.gameObject()->SetActive(false);
    tags.elementsToToggleOnUnlock.emplace_back(tagUi);
    return tagUi;
}

// The selection screen: a few packs drawn from the kinds, one picked and confirmed.
GameObject* BuildSelection(const Parts& parts, SelectTagUi& selection) {
    GameObject* screen = engine::RectTransform::Create(*parts.canvas, "SelectTagsScreen").gameObject();
    auto& full = *screen->GetComponent<engine::RectTransform>();
    full.StretchToParent();
    Fill(full, Color(0.03f, 0.03f, 0.06f, 0.82f));
    Words(*screen, "Title", "Pick a pack of tags", {0.5f, 1.0f}, {0, -90}, {1400, 90}, 56, kGold);
    // The button listeners hold this reference rather than a plain pointer and check it on each
    // press, so a press after the selection object is gone does nothing.
    engine::Ref<SelectTagUi> screenRef(&selection);
    std::vector<MwButtons::GenericUIButton*> picks;
    for (int i = 0; i < kSelectionPacks; ++i) {
        const Vector2 at{(i - (kSelectionPacks - 1) * 0.5f) * 420.0f, 20};
        // The gold panel is 296 by 380 and the pack panel 280 by 364, which leaves a rim of 8 on
        // each side. It must be created before the pack panel so that it lies behind it.
        auto& highlight =
            Box(*screen, "Highlight " + std::to_string(i), {0.5f, 0.5f}, at, kTileSize * 2.0f + Vector2(36, 36));
        Fill(highlight, kGold);
        highlight.gameObject()->SetActive(false);
        selection.highlightElements.emplace_back(highlight.gameObject());
        auto& back = Box(*screen, "Pack " + std::to_string(i), {0.5f, 0.5f}, at, kTileSize * 2.0f + Vector2(20, 20));
        Fill(back, kPanel);
        auto& tile = Tile(*back.gameObject(), "Tile", {0, 0}, 2.0f);
        // The tile gives up focus to the button on its pack panel, so a pack does not offer the
        // controller two targets.
        tile.canBeFocussed = false;
        selection.tagElements.emplace_back(&tile);
        // The pack's own button takes the pick and shows the tile's tooltip.
        auto& pick = back.gameObject()->AddComponent<MwButtons::GenericUIButton>();
        pick.canBeSelected = true;
        pick.isDirectionalSelectable = true;
        // The index is captured by value, so each button keeps its own. It matches the pack's
        // position in tagElements and highlightElements, which are filled in the same loop.
        pick.selectEvent.AddListener([screenRef, i] {
            if (SelectTagUi* s = screenRef.Get()) s->SelectTagElement(i);
        });
        tile.colliderToPassHoverInfo = &pick;
        picks.push_back(&pick);
    }
    auto& confirm = Box(*screen, "Confirm", {0.5f, 0.0f}, {0, 110}, {360, 96});
    Fill(confirm, Color(0.0f, 0.6f, 0.55f));
    Words(*confirm.gameObject(), "Label", "Confirm", {0.5f, 0.5f}, {0, 0}, {340, 90}, 44);
    auto& confirmButton = confirm.gameObject()->AddComponent<MwButtons::GenericUIButton>();
    confirmButton.isDirectionalSelectable = true;
    confirmButton.selectEvent.AddListener([screenRef] {
        if (SelectTagUi* s = screenRef.Get()) s->ConfirmTagSelection();
    });
    // Same size as the button and created after the label, so it greys out both while it is
    // active.
    auto& disabled = Box(*confirm.gameObject(), "Disabled", {0.5f, 0.5f}, {0, 0}, {360, 96});
    Fill(disabled, Color(0.2f, 0.2f, 0.22f, 0.8f));
    for (std::size_t i = 0; i < picks.size(); ++i) {
        if (i > 0) picks[i]->leftSelectionObject = picks[i - 1];
        if (i + 1 < picks.size()) picks[i]->rightSelectionObject = picks[i + 1];
        // Each pack leads down to the confirm button; the way back up goes to the middle pack,
        // index 3 / 2 = 1, whichever pack the controller came from.
        picks[i]->downSelectionObject = &confirmButton;
    }
    if (!picks.empty()) {
        picks.front()->defaultFocusForUi = true;
        confirmButton.upSelectionObject = picks[picks.size() / 2];
    }
    selection.ConfirmButton = &confirmButton;
    selection.confirmButtonDisabledIndicator = disabled.gameObject();
    // Stays hidden until the interface state that SetUpStates gives it to is entered.
    screen->SetActive(false);
    return screen;
}

// The tag that follows the cursor while it is dragged.
void BuildDragImage(GameObject& cursor, CursorManager& cursorManager) {
    // Offset to the lower right of the cursor's centre, at 0.8 of the menu tile's size. The count
    // text stays active, unlike the name and the discount.
    auto& tile = Tile(cursor, "DragTag", {40, -40}, 0.8f);
    tile.cursorDragTag = true;
    tile.canBeFocussed = false;
    // The picture alone: the tag's words would lie over the card it is carried to.
    tile.name->gameObject()->SetActive(false);
    tile.discount->gameObject()->SetActive(false);
    // Clearing the pointer also takes the hidden discount text out of the tile's reach; the name's
    // pointer is kept.
    tile.discount = nullptr;
    tile.gameObject()->SetActive(false);
    cursorManager.dragTag = tile.gameObject();
}

}  // namespace

// Appends to the manager's lists without clearing them, so a second call with the same text would
// add each kind again.
void LoadTags(TagManager& tags, const std::string& json, const std::string& key) {
    using engine::Json;
    // Parsing stands outside the try block, so a syntax error keeps the parser's own message; the
    // wrapper below covers missing fields and bad values.
    const Json::Value data = Json::Parse(json, key);
    try {
        const auto& items = data.at("Items");
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto& row = items[i];
            const std::string where = key + ".json, row " + std::to_string(i);
            // Builds a place such as "scenes/zedoRoda/tags.json, row 2, field effect". Rows count
            // from 0.
            const auto field = [&](const char* name) { return where + ", field " + name; };
            auto tag = std::make_shared<Types::Tag>();
            tag->name = row.at("name").get<std::string>();
            tag->discountText = row.at("discountText").get<std::string>();
            tag->descriptionText = row.at("descriptionText").get<std::string>();
            tag->priceModifier = Json::ToFloat(row.at("priceModifier"), field("priceModifier"));
            tag->reputationAmount = Json::ToInt32(row.at("reputationAmount"), field("reputationAmount"), -kMaxTagReputation,
                                                  kMaxTagReputation);
            // The number is held below the enum's count before the cast, so a value past the last
            // effect is refused instead of becoming an unnamed one. Rarity is treated the same
            // way.
            tag->effect = static_cast<Types::TagEffect>(
                Json::ToInt32(row.at("effect"), field("effect"), 0, EnumCount<Types::TagEffect>::value - 1));
            tag->rarity = static_cast<Types::TagRarity>(
                Json::ToInt32(row.at("rarity"), field("rarity"), 0, EnumCount<Types::TagRarity>::value - 1));
            // A pack holds at least one copy, so zero is refused as well as a negative number.
            tag->numberOfCopiesInPack =
                Json::ToInt32(row.at("numberOfCopiesInPack"), field("numberOfCopiesInPack"), 1, kMaxTagsInPack);
            tag->priceOfPack = Json::ToFloat(row.at("priceOfPack"), field("priceOfPack"));
            tag->startingTag = Json::ToBool(row.at("startingTag"), field("startingTag"));
            const auto& c = row.at("colour");
            const Color colour(Json::ToFloat(c.at(0), field("colour")), Json::ToFloat(c.at(1), field("colour")),
                               Json::ToFloat(c.at(2), field("colour")));
            auto picture = engine::Sprite::Create(TagPicture(colour, row.at("mark").get<std::string>()),
                                                  engine::Rect(0, 0, 96, 64), {0.5f, 0.5f}, 340.0f);
            picture->name = tag->name;
            // The three lists run in parallel by index and are extended together after the whole
            // row has been read. A bad row therefore adds to none of them, though the rows before
            // it stay in place.
            tags.tags.push_back(tag);
            tags.tagColours.push_back(colour);
            tags.tagSprites.push_back(picture);
        }
    } catch (const std::exception& e) {
        throw std::runtime_error("Scene data '" + key + "' is malformed: " + e.what());
    }
}

Screens Build(const Parts& parts) {
    // All three objects are checked before anything is built, so a missing one leaves the scene
    // untouched.
    if (!parts.root || !parts.canvas || !parts.cursor)
        throw std::logic_error("The tags need the managers, the canvas and the cursor");
    auto& tags = Find<TagManager>(parts.root);
    // Has to come before BuildMenu, which reads the tag count for its grid and the first sprite
    // for its handle.
    LoadTagsAsset(tags);
    Screens screens;
    screens.tagUi = BuildMenu(parts, tags);
    screens.selectionScreen = BuildSelection(parts, Find<SelectTagUi>(parts.root));
    BuildDragImage(*parts.cursor, Find<CursorManager>(parts.root));
    return screens;
}

// Call it with the result of Build. The screens are stored as plain pointers, so the objects have
// to outlive their use by the interface manager.
void SetUpStates(UIStateManager& ui, const Screens& screens) {
    ui.tags = screens.tagUi;
    ui.GetUIStateObjectFromState(UIStateType::RoomState).showTags = true;
    // Held by reference, so the settings below reach the manager's own state and not a copy.
    UIStateManager::UIState& selection = ui.GetUIStateObjectFromState(UIStateType::SelectTagsState);
    selection.UIObject = screens.selectionScreen;
    // The screen is left by confirming a pack, which takes the visitor's conversation on.
    selection.canExitWithButton = false;
    selection.hideCardCollection = true;
    selection.hideRequests = true;
    selection.hideTwitterTab = true;
}

}  // namespace ZedoRodaTags
