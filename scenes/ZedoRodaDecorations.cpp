/*
 * Builds the shop's room decorations from one data file: the decoration records with their room
 * objects, the spots they go in, the selector panel, the mode button and the editing screen. Build
 * finds the DecorationManager, reads the data and hands what it makes to that manager through its
 * public fields. The records come first, because floors, curtains and spots look them up, and the
 * picture folder has to be set before a picture is loaded. SetUpStates then ties the editing
 * screen and the manager to their UI state, and needs the mode button that Build has made.
 */
#include "scenes/ZedoRodaDecorations.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/format/Json.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EnumHelper.h"
#include "game/core/LocalisedText.h"
#include "game/core/ManagerUtility.h"
#include "game/events/GoalManager.h"
#include "game/room/DecorationManager.h"
#include "game/room/DecorationModeButton.h"
#include "game/room/DecorationRemoveFromSpotCollider.h"
#include "game/room/DecorationSelector.h"
#include "game/room/DecorationSpotCollider.h"
#include "game/room/DecorationSwitchCollider.h"
#include "game/room/PictureFrameHandler.h"
#include "game/room/WorldObjectAnimate.h"
#include "game/shop/ShopFloorObjects.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/ScrollContainerLogic.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/UIStateManager.h"
#include "scenes/SceneParts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Json = engine::Json::Value;
using Category = Types::DecorationCategory;

namespace ZedoRodaDecorations {
namespace {

const char* const kDataFile = "scenes/zedoRoda/decorations";
const Color kPanel(0.12f, 0.12f, 0.17f, 0.94f);
const Color kGold(0.98f, 0.82f, 0.35f);
// The positions inside the panel are plain numbers chosen for this size, so a change here also
// means going over the layout in BuildSelector.
const Vector2 kPanelSize{430, 660};
// Side of a square selector tile. The grid, the scroll view and the layers of a tile are sized
// from it: three tiles and two gaps of 8 make 3 * 124 + 16 = 388, the width of the scrolling
// section.
constexpr float kTile = 124.0f;

// Build fills this before it reads the catalogue. Texture joins it to a name with nothing between
// them, so the value in the data has to bring its own closing separator.
std::string folder;  // the pictures' folder key, from the data file

// Nothing can be built without this data, so a failed load throws with the loader's error text.
Json ReadData() {
    auto handle = engine::Assets::LoadAsset<engine::TextAsset>(kDataFile);
    if (!handle.Succeeded()) throw std::runtime_error("Scene data '" + std::string(kDataFile) + "' could not be loaded: " + handle.error);
    return engine::Json::Parse(handle.result->text(), std::string(kDataFile) + ".json");
}

// A picture that fails to load throws with its full key, which is why the callers here use the
// result without a null check.
std::shared_ptr<engine::Texture2D> Texture(const std::string& name) {
    auto handle = engine::Assets::LoadAsset<engine::Texture2D>(folder + name);
    if (!handle.Succeeded()) throw std::runtime_error("The decoration picture '" + folder + name + "' could not be loaded: " + handle.error);
    return handle.result;
}

// Accepts an array of exactly three numbers. The where text names the field, so that a bad entry
// can be found from the message alone.
Vector3 Vec3(const Json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 3) throw std::runtime_error(where + " is not three numbers");
    return {engine::Json::ToFloat(v[0], where), engine::Json::ToFloat(v[1], where), engine::Json::ToFloat(v[2], where)};
}
Vector2 Vec2(const Json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 2) throw std::runtime_error(where + " is not two numbers");
    return {engine::Json::ToFloat(v[0], where), engine::Json::ToFloat(v[1], where)};
}
// The string test has to come first, since the parse reads the value as text.
Color HtmlColour(const Json& v, const std::string& where) {
    Color c;
    if (!v.is_string() || !Color::TryParseHtmlString(v.get<std::string>(), c)) throw std::runtime_error(where + " is not a colour");
    return c;
}

// Returns a reference because a missing component throws here, with the type's name in the
// message, and callers need no test of their own.
template <class T>
T& Find(GameObject* root) {
    T* found = root->GetComponentInChildren<T>(true);
    if (!found) throw std::logic_error("The shop's manager list has no " + engine::DottedName(typeid(T)));
    return *found;
}

// The data names a category exactly as the enum spells it, case included, so renaming an enum
// value means changing the data too. An unknown name throws instead of falling back to some other
// kind.
Category ReadCategory(const Json& entry, const std::string& where) {
    const std::string name = entry.at("category").get<std::string>();
    for (Category c : EnumHelper::GetListOfEnumValues<Category>())
        if (Types::EnumName(c) == name) return c;
    throw std::runtime_error(where + " has the unknown category '" + name + "'");
}

// ---- the decorations' room objects ----

// A decoration standing on its spot: its picture, upright and turned to the camera, as tall as
// the data says.
GameObject* StandingObject(GameObject* parent, const std::string& name, const std::shared_ptr<engine::Texture2D>& picture,
                           float height) {
    GameObject* object = GameObject::CreateChild(parent, name);
    auto& sprite = object->AddComponent<engine::SpriteRenderer>();
    // The scale is worked back from the wanted height: a picture 512 pixels tall at height 0.5
    // gets 1024 pixels per unit, and 512 / 1024 is 0.5 again. The width follows from the same
    // scale, so the shape is kept. The height must be above zero.
    const float ppu = static_cast<float>(picture->height()) / height;
    // The pivot is the middle of the bottom edge, so the origin rests on the surface and a taller
    // picture grows upwards only.
    sprite.sprite = engine::Sprite::Create(picture, engine::Rect(0, 0, static_cast<float>(picture->width()),
                                                                 static_cast<float>(picture->height())),
                                           {0.5f, 0.0f}, ppu);
    sprite.faceCamera = true;
    return object;
}

// A decoration hanging on its spot's wall: the picture flat on the wall.
GameObject* HangingObject(GameObject* parent, const std::string& name, const std::shared_ptr<engine::Texture2D>& picture,
                          float height) {
    GameObject* object = GameObject::CreateChild(parent, name);
    // The width keeps the picture's shape: 300 by 400 pixels at height 0.8 gives 0.8 * 300 / 400 =
    // 0.6.
    const float width = height * static_cast<float>(picture->width()) / static_cast<float>(picture->height());
    // The small step along negative z, the side that faces the room, keeps the picture out of the
    // wall's own plane, where the two would flicker.
    ShopFloorObjects::Quad(object, "Picture", {0, 0, -0.01f}, {width, height}, picture);
    return object;
}

struct Catalogue {
    std::vector<std::shared_ptr<Types::Decoration>> decorations;
};

// One decoration of the data: its record, its picture, and for spot decorations the put-away
// template and the copies made from it.
std::shared_ptr<Types::Decoration> ReadDecoration(const Json& entry, GameObject* templates, GameObject* room,
                                                  const std::string& where) {
    auto d = std::make_shared<Types::Decoration>();
    d->name = entry.at("name").get<std::string>();
    const std::string at = where + " '" + d->name + "'";
    d->category = ReadCategory(entry, at);
    // The flags may be left out and then count as false, while name and category are read with at
    // and have to be present.
    d->defaultForCategory = entry.value("default", false);
    d->startWithDecoration = entry.value("start", false);
    d->queensLetter = entry.value("queensLetter", false);
    d->devevoOnly = entry.value("devevoOnly", false);
    d->islandOnly = entry.value("islandOnly", false);
    d->islandTrophy = entry.value("islandTrophy", false);
    d->islandFinalTrophy = entry.value("islandFinalTrophy", false);
    d->description = d->name;
    // The picture is optional here, since a floor, a wall or a curtain can do without one. The
    // spot kinds and the rugs read the same field again below with at, which makes it required for
    // them.
    if (const auto image = entry.find("image"); image != entry.end()) d->image = engine::Sprite::Create(Texture(image->get<std::string>()));
    switch (d->category) {
        case Category::SmallDecoration:
        case Category::BigDecoration:
        case Category::Poster: {
            const auto picture = Texture(entry.at("image").get<std::string>());
            const float height = engine::Json::ToFloat(entry.at("height"), at + ", field height");
            const bool hangs = d->category == Category::Poster;
            const std::string name = d->name;
            // The function outlives the data entry, so it holds its values by copy and keeps the
            // picture alive with them. It takes the name and not d: the record owns this function,
            // and a function that owned the record in turn would keep it from ever being freed.
            d->copyTemplate = [picture, height, hangs, name](GameObject* parent) {
                return hangs ? HangingObject(parent, name, picture, height) : StandingObject(parent, name, picture, height);
            };
            // The template is itself a copy like the others, made under the inactive templates
            // object so that it stays out of sight.
            d->objectTemplate = d->copyTemplate(templates);
            break;
        }
        case Category::FloorCovering: {
            const Json& rug = entry.at("rug");
            const Vector2 size = Vec2(rug.at("size"), at + ", rug size");
            // A rug has one fixed place in the room, so it gets no copyTemplate. The object made
            // here is the one that is shown or hidden.
            GameObject* object = ShopFloorObjects::Quad(room, "Rug " + d->name, Vec3(rug.at("position"), at + ", rug position"),
                                                        size, Texture(entry.at("image").get<std::string>()));
            // A quarter turn about x lays the upright quad flat on the floor.
            object->transform()->SetLocalEulerAngles({90, 0, 0});
            // Rugs lie on the floor and under everything standing on it.
            object->GetComponent<engine::MeshRenderer>()->sortingOrder = -1;
            // Several rugs can share the same place, so just the default one starts visible.
            object->SetActive(d->defaultForCategory);
            d->objectTemplate = object;
            break;
        }
        case Category::Floor: break;  // made with the room's floor, below
        case Category::Wall:
            // A wall needs a colour, while the texture is optional and stays unset when the data
            // gives none.
            d->wallColour = HtmlColour(entry.at("wallColour"), at + ", field wallColour");
            if (const auto texture = entry.find("wallTexture"); texture != entry.end())
                d->wallTexture = engine::Sprite::Create(Texture(texture->get<std::string>()));
            break;
        case Category::Curtain: {
            const std::string kind = entry.at("curtain").get<std::string>();
            // The accepted words are written out here, and any other word throws just below. A new
            // curtain kind needs a line in this table as well as its enum value.
            const std::map<std::string, Types::CurtainCategory> kinds = {{"Double", Types::CurtainCategory::Double},
                                                                          {"SmallSingle", Types::CurtainCategory::SmallSingle},
                                                                          {"LargeSingle", Types::CurtainCategory::LargeSingle}};
            const auto known = kinds.find(kind);
            if (known == kinds.end()) throw std::runtime_error(at + " has the unknown curtain kind '" + kind + "'");
            d->curtainCategory = known->second;
            const Json& fabric = entry.at("fabric");
            // The material carries the fabric's texture, tiling, alpha and colour under the
            // DecorationManager's property names. MakeCurtains reads them back by the same names,
            // so both places have to use the same constants.
            d->curtainMaterial = engine::Material::Create(d->name);
            d->curtainMaterial->SetTexture(DecorationManager::curtainTextureName, Texture(fabric.at("texture").get<std::string>()));
            d->curtainMaterial->SetTextureScale(DecorationManager::curtainTilingName, Vec2(fabric.at("tiling"), at + ", fabric tiling"));
            d->curtainMaterial->SetFloat(DecorationManager::curtainAlphaName, engine::Json::ToFloat(fabric.at("alpha"), at + ", fabric alpha"));
            d->curtainMaterial->SetColor(DecorationManager::curtainColourName, HtmlColour(fabric.at("colour"), at + ", fabric colour"));
            break;
        }
    }
    return d;
}

// The floors: the room's own floor object is the default's; every other floor gets a box of
// its own in the same place, put away.
void MakeFloors(const Json& data, const Json& catalogue, const std::vector<std::shared_ptr<Types::Decoration>>& decorations,
                GameObject* room) {
    const Json& floor = data.at("floor");
    GameObject* roomFloor = room->FindChild(floor.at("object").get<std::string>());
    if (!roomFloor) throw std::logic_error("The room has no floor object '" + floor.at("object").get<std::string>() + "'");
    for (std::size_t i = 0; i < decorations.size(); ++i) {
        const auto& d = decorations[i];
        if (d->category != Category::Floor) continue;
        // The default decoration takes over the room's own floor and changes only its look. The
        // other floors share one position and size from the data and so lie exactly on top of each
        // other, which is why only the default starts active.
        GameObject* object = d->defaultForCategory ? roomFloor
                                                    : SceneParts::Box(room, "Floor " + d->name, Vec3(floor.at("position"), "floor position"),
                                                                      Vec3(floor.at("size"), "floor size"), Color::white());
        auto* renderer = object->GetComponent<engine::MeshRenderer>();
        // The floors draw before everything on them, rugs included.
        renderer->sortingOrder = -2;
        // Entry i of the catalogue has to describe record i. That holds because Build adds one
        // record for each catalogue entry, in order, and keeps the island decorations in a list of
        // their own.
        const Json& entry = catalogue.at(i);
        renderer->material()->SetMainTexture(Texture(entry.at("texture").get<std::string>()));
        // White leaves the texture's colours unchanged, whatever tint the room gave its floor.
        renderer->material()->SetColorValue(Color::white());
        object->SetActive(d->defaultForCategory);
        d->objectTemplate = object;
    }
}

// Makes the window quads for the three curtain layouts, all of them hidden at first, and then puts
// fabric on the two single layouts. It has to run after the catalogue is read, because the fabrics
// come from the decoration records.
void MakeCurtains(const Json& data, GameObject* room, DecorationManager& decorations) {
    const Json& curtains = data.at("curtains");
    // The key serves three times: as the field in the data, in the object's name and in error
    // messages. The count starts at 0 for each layout, so the names run Curtain double 0, Curtain
    // double 1 and so on.
    const auto layout = [&](const char* key, std::vector<engine::Ref<GameObject>>& into) {
        int n = 0;
        for (const Json& c : curtains.at(key)) {
            GameObject* object = ShopFloorObjects::Quad(room, std::string("Curtain ") + key + " " + std::to_string(n++),
                                                        Vec3(c.at("position"), key), Vec2(c.at("size"), key), nullptr);
            // Curtains take the room's light instead of showing at full brightness.
            object->GetComponent<engine::MeshRenderer>()->material()->unlit = false;
            object->SetActive(false);
            into.emplace_back(object);
        }
    };
    layout("double", decorations.curtains);
    layout("smallSingle", decorations.smallSingleCurtains);
    layout("largeSingle", decorations.largeSingleCurtains);
    // The single layouts wear their own fabric: the first curtain of their kind.
    const auto dress = [&](Types::CurtainCategory kind, const std::vector<engine::Ref<GameObject>>& objects) {
        // The first curtain of the kind in the main catalogue wins, so the order of the data
        // decides the fabric. If there is none, the quads keep their plain look.
        for (const auto& d : decorations.decorations)
            if (d->category == Category::Curtain && d->curtainCategory == kind && d->curtainMaterial) {
                for (const auto& o : objects) {
                    engine::Material& m = *o->GetComponent<engine::MeshRenderer>()->material();
                    m.SetMainTexture(d->curtainMaterial->GetTexture(DecorationManager::curtainTextureName));
                    m.SetTextureScale(engine::Material::kBaseMap, d->curtainMaterial->GetTextureScale(DecorationManager::curtainTilingName));
                    // The fabric keeps its opacity in a separate float, so the colour's own alpha
                    // is replaced by it before the tint is set.
                    Color tint = d->curtainMaterial->GetColor(DecorationManager::curtainColourName);
                    tint.a = d->curtainMaterial->GetFloat(DecorationManager::curtainAlphaName);
                    m.SetColorValue(tint);
                }
                return;
            }
    };
    // The double layout is not dressed at this stage, and its quads stay without a texture.
    dress(Types::CurtainCategory::SmallSingle, decorations.smallSingleCurtains);
    dress(Types::CurtainCategory::LargeSingle, decorations.largeSingleCurtains);
}

// ---- the spots ----

std::shared_ptr<engine::Sprite> WholeSprite(const std::shared_ptr<engine::Texture2D>& texture, float unitsWide) {
    // Makes a centred sprite of the whole picture at a given width: 256 pixels across 0.16 units
    // is 1600 pixels per unit. The height follows the picture's shape.
    return engine::Sprite::Create(texture,
                                  engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                                  {0.5f, 0.5f}, static_cast<float>(texture->width()) / unitsWide);
}

// A glow turned to the camera, width units wide and centred on the given point. It starts hidden,
// so making a spot lights nothing up.
GameObject* Glow(GameObject* parent, const std::string& name, Vector3 at, float width, const Color& tint) {
    GameObject* glow = GameObject::CreateChild(parent, name);
    glow->transform()->SetLocalPosition(at);
    auto& sprite = glow->AddComponent<engine::SpriteRenderer>();
    sprite.sprite = WholeSprite(Texture("spot_glow"), width);
    sprite.color = tint;
    sprite.faceCamera = true;
    glow->SetActive(false);
    return glow;
}

// Makes one spot as a small tree: the collider on top, with the glows, the remove handle, the
// shadow and the decoration's parent below it. The data gives the place and the size, and the
// other parts are scaled from that size.
void MakeSpot(const Json& s, std::size_t index, GameObject* parent, DecorationManager& decorations,
              const std::vector<std::shared_ptr<Types::Decoration>>& all) {
    const std::string where = "decoration spot " + std::to_string(index);
    GameObject* object = GameObject::CreateChild(parent, "DecorationSpot " + std::to_string(index));
    object->transform()->SetLocalPosition(Vec3(s.at("position"), where + " position"));
    if (const auto r = s.find("rotation"); r != s.end()) object->transform()->SetLocalEulerAngles(Vec3(*r, where + " rotation"));
    // Editing is not the room state, where room objects take focus: the spots answer the
    // pointer as hover objects.
    object->SetTag("3DMouseHover");
    const Vector3 size = Vec3(s.at("size"), where + " size");
    auto& spot = object->AddComponent<DecorationSpotCollider>();
    spot.category = ReadCategory(s, where);
    spot.selectorToTheRight = s.value("selectorToTheRight", false);
    spot.worldColliderSelection = true;
    spot.isDirectionalSelectable = true;
    spot.decorationManager = &decorations;
    const bool hangs = spot.category == Category::Poster;
    // A poster spot has its origin in the middle of the picture, the others on the surface they
    // stand on. With a height of 0.4 the collider and glows are centred at 0 for a poster and at
    // 0.2 for a standing decoration.
    const float middle = hangs ? 0.0f : size.y / 2;
    auto& box = object->AddComponent<engine::BoxCollider>();
    box.size = size;
    box.center = {0, middle, 0};
    // The spot starts with its collider off, so it cannot be hit until the collider is enabled.
    box.SetEnabled(false);
    // The board is 0.04 thick and centred at -0.02, which puts its top at 0, exactly where the
    // decoration stands.
    if (s.value("shelf", false))
        ShopFloorObjects::Cube(object, "Shelf", {0, -0.02f, 0.02f}, {size.x + 0.12f, 0.04f, size.z}, Color(0.52f, 0.36f, 0.22f));
    // Both glows reach past the longer side of the spot: for a size of 0.3 by 0.4 they are 0.54
    // and 0.6 wide. The selection glow is the larger and lies slightly nearer the viewer, so it
    // shows over the highlight.
    spot.highlightMesh = Glow(object, "Highlight", {0, middle, -0.05f}, std::max(size.x, size.y) * 1.35f, Color(1, 1, 1, 0.55f));
    GameObject* selection = Glow(object, "Selection", {0, middle, -0.06f}, std::max(size.x, size.y) * 1.5f, Color(1, 0.85f, 0.4f, 1));
    spot.selectionMesh = selection;
    // The spot's remove handle, at its top corner while it is selected.
    GameObject* remove = GameObject::CreateChild(selection, "Remove");
    // The position counts from the selection glow, which already sits at middle. For a height of
    // 0.4 that is 0.2 + 0 - 0 on a poster and 0.2 + 0.2 - 0.2 on a standing spot, so both come to
    // 0.2, the top edge. As a child of the glow, the handle shows and can be hit only with it.
    remove->transform()->SetLocalPosition({size.x / 2, size.y / 2 + (hangs ? 0.0f : size.y / 2) - middle, -0.12f});
    auto& cross = remove->AddComponent<engine::SpriteRenderer>();
    cross.sprite = WholeSprite(Texture("icon_cross"), 0.16f);
    cross.faceCamera = true;
    remove->SetTag("3DMouseHover");
    remove->AddComponent<engine::BoxCollider>().size = {0.18f, 0.18f, 0.05f};
    auto& handle = remove->AddComponent<DecorationRemoveFromSpotCollider>();
    handle.spotCollider = &spot;
    handle.worldColliderSelection = true;
    handle.tooltipText = "Remove";
    handle.localiseTooltipText = true;
    // The shadow under what stands, or behind what hangs.
    GameObject* shadow = hangs ? ShopFloorObjects::Quad(object, "Shadow", {0.03f, -0.03f, 0.004f}, {size.x * 0.9f, size.y * 0.95f},
                                                        nullptr, Color(0, 0, 0, 0.3f))
                               : ShopFloorObjects::Quad(object, "Shadow", {0, 0.003f, 0}, {size.x * 0.9f, size.z * 0.9f}, nullptr,
                                                        Color(0, 0, 0, 0.28f));
    // The shadow of a standing decoration is turned to lie on the surface, 0.003 above it so that
    // the two do not flicker.
    if (!hangs) shadow->transform()->SetLocalEulerAngles({90, 0, 0});
    shadow->SetActive(false);
    spot.shadow = shadow;
    GameObject* decor = GameObject::CreateChild(object, "Decor");
    auto& bop = decor->AddComponent<WorldObjectAnimate>();
    bop.animateScale = true;
    // Start and delta add up to 1, and the curve passes 1.2 before it ends at 1, so the decoration
    // overshoots and settles at full size. Change the two scales together.
    bop.startScale = {0.6f, 0.6f, 0.6f};
    bop.scaleDelta = {0.4f, 0.4f, 0.4f};
    bop.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.18f, 1.2f}, {0.3f, 1.0f}});
    bop.initialized = true;
    spot.decorParent = decor;
    spot.decorBop = &bop;
    // A decoration the scene places in the spot from the start.
    if (const auto placed = s.find("placed"); placed != s.end()) {
        const std::string name = placed->get<std::string>();
        // The search has no early end, so the names of spot decorations must be unique, or the
        // spot would receive a copy for each match.
        for (const auto& d : all)
            if (d->name == name && d->copyTemplate) {
                d->copyTemplate(decor);
                shadow->SetActive(true);
            }
        // An empty parent means that no copy was made. This catches an unknown name and also the
        // name of a rug, floor, wall or curtain, which have no copyTemplate.
        if (decor->transform()->childCount() == 0) throw std::runtime_error(where + " places the unknown decoration '" + name + "'");
    }
}

// ---- the screens ----

engine::RectTransform& Rect(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
    // Both anchors are the same point, so the size is the element's real size and not a margin to
    // its parent. The position is that of the element's centre, measured from the anchor.
    auto& rect = engine::RectTransform::Create(parent, name);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// The pointer area of a UI element. Callers pass the element's own size, and the two have to be
// changed together.
engine::BoxCollider2D& Trigger(GameObject& object, Vector2 size) {
    auto& box = object.AddComponent<engine::BoxCollider2D>();
    box.isTrigger = true;
    box.size = size;
    return box;
}

// The common base of the buttons here: a coloured box, a centred label, a pointer area of the same
// size and the button component. The caller adds the listeners and whatever belongs to its own
// button type.
template <class Button>
Button& LabelledButton(GameObject& parent, const std::string& name, const std::string& english, Vector2 anchor, Vector2 position,
                       Vector2 size, const Color& colour) {
    auto& rect = Rect(parent, name, anchor, position, size);
    rect.gameObject()->AddComponent<engine::Image>().color = colour;
    SceneParts::Words(*rect.gameObject(), "Label", english, {0.5f, 0.5f}, {0, 0}, size, 26, Color::white());
    Trigger(*rect.gameObject(), size);
    auto& button = rect.gameObject()->template AddComponent<Button>();
    button.canBeSelected = true;
    button.recolourOnFocus = true;
    button.defaultColour = colour;
    // Focus lightens each channel by 0.15 and stops at 1: the close button's red goes from 0.86 to
    // 1.0, not 1.01. The alpha is kept.
    button.focusColour = Color(std::min(1.0f, colour.r + 0.15f), std::min(1.0f, colour.g + 0.15f), std::min(1.0f, colour.b + 0.15f), colour.a);
    return button;
}

// One tile of the selector: the picture over its focus glow.
GameObject* MakeTile(GameObject* parent) {
    auto& rect = engine::RectTransform::Create(*parent, "DecorationTile");
    // Only the size is set, because the grid in the selector places the tiles.
    rect.SetSizeDelta({kTile, kTile});
    GameObject* tile = rect.gameObject();
    tile->AddComponent<engine::Image>().color = Color(1, 1, 1, 0.08f);
    Trigger(*tile, {kTile, kTile});
    // The glow is 118 wide and the picture 100, so a rim of 9 shows around the picture when the
    // tile has focus.
    auto& highlight = Rect(*tile, "Highlight", {0.5f, 0.5f}, {0, 0}, {kTile - 6, kTile - 6});
    auto& glow = highlight.gameObject()->AddComponent<engine::Image>();
    glow.color = Color(kGold.r, kGold.g, kGold.b, 0.0f);
    auto& picture = Rect(*tile, "Picture", {0.5f, 0.5f}, {0, 0}, {kTile - 24, kTile - 24});
    auto& image = picture.gameObject()->AddComponent<engine::Image>();
    image.preserveAspect = true;
    auto& selector = tile->AddComponent<MwButtons::DecorationSelector>();
    selector.decorationImage = &image;
    selector.highlightImage = &glow;
    selector.canBeSelected = true;
    selector.isDirectionalSelectable = true;
    selector.recolourOnFocus = true;
    // Focus recolours the glow and not the tile's background. Only the alpha differs between the
    // two colours, so the gold fades in from nothing.
    selector.imageToRecolour = &glow;
    selector.defaultColour = Color(kGold.r, kGold.g, kGold.b, 0.0f);
    selector.focusColour = Color(kGold.r, kGold.g, kGold.b, 0.45f);
    return tile;
}

// Builds the panel that offers the owned decorations for a spot. The tiles are not made here; the
// manager gets the section to fill and a function that makes one tile.
void BuildSelector(GameObject& canvas, DecorationManager& decorations) {
    auto& anchor = engine::RectTransform::Create(canvas, "DecorationSelectorAnchor");
    anchor.StretchToParent();
    auto& panel = Rect(*anchor.gameObject(), "DecorationSelector", {0.5f, 0.5f}, {-DecorationManager::selectorOffsetX, 20}, kPanelSize);
    GameObject& p = *panel.gameObject();
    p.AddComponent<engine::Image>().color = kPanel;
    // The pointer over the panel holds the spots behind it back.
    Trigger(p, kPanelSize);
    auto& area = p.AddComponent<MwButtons::GenericUIButton>();
    area.makeCursorPop = false;
    area.blockWorldObjectFocus = true;
    // The listeners hold this handle by copy and test it before each call, so a button pressed
    // after the manager is gone does nothing.
    const engine::Ref<DecorationManager> manager(&decorations);
    area.hoverStartEvent.AddListener([manager] {
        if (manager) manager->ToggleCursorInDecorationSelecor(true);
    });
    area.hoverEndEvent.AddListener([manager] {
        if (manager) manager->ToggleCursorInDecorationSelecor(false);
    });
    SceneParts::Words(p, "Title", "Decorations", {0.5f, 1.0f}, {0, -36}, {kPanelSize.x - 100, 50}, 32, kGold);
    auto& close = LabelledButton<MwButtons::GenericUIButton>(p, "Close", "", {1.0f, 1.0f}, {-36, -36}, {52, 52},
                                                               Color(0.86f, 0.22f, 0.25f));
    SceneParts::Plain(*close.gameObject(), "X", {0.5f, 0.5f}, {0, 0}, {52, 52}, 28, Color::white()).SetText("X");
    close.selectEvent.AddListener([manager] {
        if (manager) manager->CloseDecorationSelector();
    });

    // The view hangs 70 below the panel's top and is 460 high, so it ends at 530 of 660. The
    // Remove button takes up 24 to 88 from the bottom, which leaves a gap of 42 between them.
    auto& view = Rect(p, "Scroll", {0.5f, 1.0f}, {0, -70 - 230}, {3 * kTile + 24, 460});
    view.SetPivot({0.5f, 0.5f});
    // The mask cuts off tiles that scroll past the view, and its own graphic stays unseen.
    view.gameObject()->AddComponent<engine::Mask>().showMaskGraphic = false;
    view.gameObject()->AddComponent<engine::Image>().color = Color(0, 0, 0, 0);
    Trigger(*view.gameObject(), {3 * kTile + 24, 460});
    auto& scroll = view.gameObject()->AddComponent<ScrollContainerLogic>();
    auto& section = engine::RectTransform::Create(*view.gameObject(), "Tiles");
    // The section is fixed at its top edge and starts with no height, so rows are added downwards
    // and the first one stays at the top of the view.
    section.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    section.SetPivot({0.5f, 1.0f});
    section.SetSizeDelta({3 * kTile + 16, 0});
    auto& grid = section.gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {kTile, kTile};
    grid.spacing = {8, 8};
    grid.constraintCount = 3;
    grid.padding.top = 4;
    scroll.scrollingSectionObject = section.gameObject();
    scroll.gridLayoutObject = section.gameObject();

    auto& remove = LabelledButton<MwButtons::GenericUIButton>(p, "Remove", "Remove", {0.5f, 0.0f}, {0, 56}, {240, 64},
                                                                Color(0.55f, 0.2f, 0.22f));
    remove.selectEvent.AddListener([manager] {
        if (manager) manager->RemoveDecorationFromCurrentSpot();
    });
    decorations.decorationSelectorParent = &p;
    decorations.decorationSelectorScrollingSection = section.gameObject();
    decorations.decorationSelectorRemoveButton = remove.gameObject();
    decorations.decorationSelectorTemplate = [](GameObject* parent) { return MakeTile(parent); };
    p.SetActive(false);
}

// The room's button into editing (under the magazine's); the cross shows while editing.
void BuildModeButton(GameObject& canvas, DecorationManager& decorations) {
    auto& button = LabelledButton<MwButtons::DecorationModeButton>(canvas, "DecorationModeButton", "Decorate", {1.0f, 0.5f},
                                                                  {-140, -230}, {200, 90}, Color(0.25f, 0.52f, 0.45f));
    GameObject& b = *button.gameObject();
    // Moves the label to the right to make room for the icon. The name has to match the one
    // LabelledButton gives its label.
    b.FindChild("Label")->GetComponent<engine::RectTransform>()->SetAnchoredPosition({24, 0});
    auto& brush = Rect(b, "Brush", {0.0f, 0.5f}, {34, 0}, {48, 48});
    brush.gameObject()->AddComponent<engine::Image>().sprite = engine::Sprite::Create(Texture("icon_brush"));
    // The cross has the same place as the brush and is slightly larger, so it covers the brush
    // when it is switched on.
    auto& cross = Rect(b, "Cross", {0.0f, 0.5f}, {34, 0}, {52, 52});
    cross.gameObject()->AddComponent<engine::Image>().sprite = engine::Sprite::Create(Texture("icon_cross"));
    cross.gameObject()->SetActive(false);
    auto& pop = b.AddComponent<UIElementAnimate>();
    pop.animateScale = true;
    pop.finalSize = Vector3::one();
    pop.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.2f, 1.15f}, {0.3f, 1.0f}});
    decorations.decorationModeButton = &b;
    decorations.decorationCrossIcon = cross.gameObject();
    // The mode button starts hidden, and SetUpStates passes it on to the UI state manager.
    b.SetActive(false);
}

// The editing screen: the switches of the room-wide kinds along the bottom and the hint above.
GameObject* BuildEditingScreen(GameObject& canvas, DecorationManager& decorations) {
    auto& screen = engine::RectTransform::Create(canvas, "EditDecorationsScreen");
    screen.StretchToParent();
    GameObject& s = *screen.gameObject();
    auto& hint = SceneParts::Panel(s, "Hint", {0.5f, 1.0f}, {0, -150}, {760, 64}, Color(0.1f, 0.1f, 0.14f, 0.8f));
    hint.SetPivot({0.5f, 0.5f});
    SceneParts::Words(*hint.gameObject(), "Text", "Select a glowing spot to decorate it", {0.5f, 0.5f}, {0, 0}, {740, 60}, 28,
                      Color::white());
    const std::vector<std::pair<Category, std::string>> kinds = {{Category::FloorCovering, "Floor Covering"},
                                                                 {Category::Floor, "Floor"},
                                                                 {Category::Wall, "Wallpaper"},
                                                                 {Category::Curtain, "Curtain"}};
    std::vector<MwButtons::DecorationSwitchCollider*> made;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // The switches stand 260 apart around the middle, at -390, -130, 130 and 390, with gaps of
        // 20 between them. A fifth kind would need a start of -520 to stay centred.
        auto& button = LabelledButton<MwButtons::DecorationSwitchCollider>(
            s, "Switch " + Types::EnumName(kinds[i].first), kinds[i].second, {0.5f, 0.0f},
            {-390.0f + 260.0f * static_cast<float>(i), 70}, {240, 76}, Color(0.2f, 0.32f, 0.5f));
        button.category = kinds[i].first;
        button.decorationManager = &decorations;
        button.isDirectionalSelectable = true;
        decorations.decorationSwitches.emplace_back(&button);
        made.push_back(&button);
    }
    // Links each switch with its neighbour in both directions for directional selection. The first
    // has no left and the last no right neighbour, so the row does not wrap round.
    for (std::size_t i = 0; i + 1 < made.size(); ++i) {
        made[i]->rightSelectionObject = made[i + 1];
        made[i + 1]->leftSelectionObject = made[i];
    }
    auto& none = SceneParts::Panel(s, "NothingOwned", {0.5f, 0.0f}, {0, 170}, {720, 64}, Color(0.55f, 0.2f, 0.22f, 0.9f));
    none.SetPivot({0.5f, 0.5f});
    SceneParts::Words(*none.gameObject(), "Text", "You have nothing of that kind yet", {0.5f, 0.5f}, {0, 0}, {700, 60}, 28,
                      Color::white());
    none.gameObject()->SetActive(false);
    decorations.noDecorationMessage = none.gameObject();
    // The screen is handed back hidden, for a UI state to show.
    s.SetActive(false);
    return &s;
}

}  // namespace

GameObject* PosterFrame(GameObject* parent) {
    GameObject* frame = GameObject::CreateChild(parent, "SetPoster");
    // The layers are stacked towards the viewer: the frame's front face is at 0.002, the mount at
    // -0.001, and the art and symbol at -0.004. Equal depths would make them flicker.
    ShopFloorObjects::Cube(frame, "Frame", {0, 0, 0.012f}, {0.62f, 0.82f, 0.02f}, Color(0.42f, 0.28f, 0.16f));
    ShopFloorObjects::Quad(frame, "Mount", {0, 0, -0.001f}, {0.56f, 0.76f}, nullptr, Color(0.96f, 0.93f, 0.86f));
    auto& handler = frame->AddComponent<PictureFrameHandler>();
    // The art and symbol start without a picture, and the handler gets their renderers to put one
    // on. The art reaches down to -0.19 and the symbol up to -0.22, so they do not overlap.
    handler.artRenderer = ShopFloorObjects::Quad(frame, "Art", {0, 0.06f, -0.004f}, {0.48f, 0.5f}, nullptr)->GetComponent<engine::MeshRenderer>();
    handler.setSymbol = ShopFloorObjects::Quad(frame, "Symbol", {0, -0.28f, -0.004f}, {0.12f, 0.12f}, nullptr)->GetComponent<engine::MeshRenderer>();
    handler.pictureObject = handler.artRenderer->gameObject();
    return frame;
}

// Runs once for a scene, in a fixed order: manager, data, records, floors and curtains, walls,
// spots, then the screens. Faulty data or a missing room object throws, so a mistake shows while
// the scene is being built.
GameObject* Build(const Parts& parts) {
    auto& decorations = Find<DecorationManager>(parts.root);
    decorations.goalManager = &Find<GoalManager>(parts.root);
    const Json data = ReadData();
    // This has to stand before the first record is read, since reading records already loads
    // pictures.
    folder = data.at("pictures").get<std::string>();

    // The put-away templates of the spot decorations.
    GameObject* templates = GameObject::CreateChild(parts.room, "DecorationTemplates");
    // Switched off before templates are added, so that none of them shows up in the room.
    templates->SetActive(false);
    const Json& catalogue = data.at("catalogue");
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        decorations.decorations.push_back(ReadDecoration(catalogue.at(i), templates, parts.room, "decoration " + std::to_string(i)));
    for (std::size_t i = 0; i < data.at("islandDecorations").size(); ++i)
        decorations.islandDecorations.push_back(
            ReadDecoration(data.at("islandDecorations").at(i), templates, parts.room, "island decoration " + std::to_string(i)));
    MakeFloors(data, catalogue, decorations.decorations, parts.room);
    MakeCurtains(data, parts.room, decorations);

    // Wall segments are found in the room by name, so renaming one there means changing the data
    // as well.
    for (const Json& segment : data.at("wallSegments")) {
        const std::string name = segment.get<std::string>();
        GameObject* wall = parts.room->FindChild(name);
        if (!wall) throw std::logic_error("The room has no wall segment '" + name + "'");
        decorations.wallSegments.emplace_back(wall);
    }
    decorations.defaultWallTexture = engine::Sprite::Create(Texture(data.at("defaultWallTexture").get<std::string>()));
    decorations.wallDecorSprite = engine::Sprite::Create(Texture(data.at("wallSwatch").get<std::string>()));

    GameObject* spots = GameObject::CreateChild(parts.room, "DecorationSpots");
    decorations.decorationSpotsParent = spots;
    // The joined list lets a spot start with a decoration from either catalogue. It shares the
    // records with the two lists and does not copy them.
    std::vector<std::shared_ptr<Types::Decoration>> all = decorations.decorations;
    all.insert(all.end(), decorations.islandDecorations.begin(), decorations.islandDecorations.end());
    const Json& spotList = data.at("spots");
    for (std::size_t i = 0; i < spotList.size(); ++i) MakeSpot(spotList.at(i), i, spots, decorations, all);

    decorations.setPosterTemplate = [](GameObject* parent) { return PosterFrame(parent); };
    BuildSelector(*parts.canvas, decorations);
    BuildModeButton(*parts.canvas, decorations);
    return BuildEditingScreen(*parts.canvas, decorations);
}

// Has to run after Build, because it passes on the mode button that Build stores in the manager.
void SetUpStates(UIStateManager& ui, GameObject* screen, GameObject* roomRig) {
    auto* decorations = ui.gameObject()->GetComponentInChildren<DecorationManager>(true);
    if (!decorations) throw std::logic_error("The shop's manager list has no DecorationManager");
    // A reference, so the settings below change the UI manager's own state and not a copy.
    UIStateManager::UIState& state = ui.GetUIStateObjectFromState(UIStateManager::UIStateType::EditDecorationsState);
    state.cameraPosition = roomRig;
    state.UIObject = screen;
    state.ManagerObject = decorations->gameObject();
    state.showDecorationAndMagazineButtons = true;
    state.hideWeeklyGoal = true;
    state.hideRequests = true;
    // The back button goes to the decoration manager while editing, through the listener added
    // below.
    state.customBackButtonEvent = true;
    const engine::Ref<DecorationManager> manager(decorations);
    state.backButtonEvent.AddListener([manager] {
        if (manager) manager->BackButtonPressed();
    });
    ui.decorationButton = decorations->decorationModeButton;
    auto* controller = ui.gameObject()->GetComponentInChildren<ControllerManager>(true);
    if (!controller) throw std::logic_error("The shop's manager list has no ControllerManager");
    // The controller's alternative select button is tied to the editing state, with the same
    // guarded handle as the back button.
    ControllerManager::StateSpecificActions actions;
    actions.uiState = UIStateManager::UIStateType::EditDecorationsState;
    actions.altSelectEvent.AddListener([manager] {
        if (manager) manager->AltSelectPressed();
    });
    controller->stateSpecificActions.push_back(std::move(actions));
}

}  // namespace ZedoRodaDecorations
