/*
 * Builds in code the room and the catalogue that the decoration tests run against, on top of the
 * shop scene from ShopFloorFixture. A test calls OpenRoom, which stores a callback in beforeStart
 * and then opens the scene; the callback finds the managers, adds the shops, builds the room and
 * runs the test's own changes last. The manager pointers, spots and scene objects are null or
 * empty until that callback has run, so the helpers that use them belong after OpenRoom or inside
 * its `extra`. Other helpers switch editing on and off, read tiles and spots back, or put offers
 * and parcels straight into the managers' lists.
 */
#pragma once
// A small shop with a decorated room: a catalogue of fifteen decorations, one island reward
// decoration, the room's floors, rugs, walls and curtains, four spots (the first holding the
// starting cactus as the scene placed it), the selector panel and the decoration shop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../shop/ShopFloorFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "game/cards/MailManager.h"
#include "game/events/GoalManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/room/DecorationManager.h"
#include "game/room/DecorationSelector.h"
#include "game/room/DecorationSpotCollider.h"
#include "game/room/DecorationSwitchCollider.h"
#include "game/room/PictureFrameHandler.h"

namespace decorationtest {

using Category = Types::DecorationCategory;
using DecorationRef = std::shared_ptr<Types::Decoration>;

// Catalogue positions.
enum : int {
    // These values index decorations->decorations, so they must follow the order of the Add and
    // AddSpotDecoration calls in BuildRoom. A decoration inserted in the middle of one list needs
    // the same place in the other, or At() returns its neighbour. The set-up test also expects
    // each position to be the decoration's Id.
    kOak = 0,
    kMarble = 1,
    kRoundRug = 2,  // the player's rug, listed before the default one
    kWelcomeMat = 3,
    kPlaster = 4,
    kStripes = 5,
    kVelvet = 6,
    kLace = 7,
    kCactus = 8,  // starts in spot 0
    kLavaLamp = 9,
    kFern = 10,  // no image of its own: made from its template's picture
    kMountain = 11,
    kRoyal = 12,  // the Queen's letter
    kEasel = 13,  // the weekly visitor's only
    kShellChime = 14,  // the island's only
    // Leaves out the island trophy, which sits in islandDecorations, and the set posters, which
    // set-up appends: with one card set the list ends up at 15 + 1 = 16 entries.
    kCatalogueSize = 15,
};
// Used twice, and the two must agree: OpenRoom flags the shop at this index as the decoration
// shop, and Offer writes it as the listing's shopId.
constexpr int kDecorationShop = 2;

// Tests compare sprites by pointer, so keep the sprite that was handed over; a second Picture of
// the same colour is no substitute for it.
inline std::shared_ptr<engine::Sprite> Picture(const engine::Color& colour) {
    return engine::Sprite::Create(engine::Texture2D::Create(4, 8, colour));
}

struct DecorationFixture : ShopFloorFixture {
    // The managers belong to the scene; the fixture only borrows them and must not delete them.
    DecorationManager* decorations = nullptr;
    MarketplaceManager* market = nullptr;
    MailManager* mail = nullptr;
    GoalManager* goals = nullptr;
    std::vector<DecorationSpotCollider*> spots;
    // Filled in creation order, which is not the catalogue's numbering: rugs[0] is the round rug,
    // though kRoundRug is 2.
    std::vector<engine::GameObject*> floors, rugs, walls, doubleCurtains;
    engine::GameObject* smallCurtain = nullptr;
    engine::GameObject* largeCurtain = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* section = nullptr;
    engine::GameObject* removeButton = nullptr;
    engine::GameObject* crossIcon = nullptr;
    engine::GameObject* modeButton = nullptr;
    engine::GameObject* noneOwnedMessage = nullptr;
    std::vector<MwButtons::DecorationSwitchCollider*> switches;
    // Made with the fixture itself, before any scene exists, and kept so that tests can check for
    // this very texture on the walls and for the swatch as a plain wall's picture.
    std::shared_ptr<engine::Sprite> plainWallTexture = Picture(engine::Color::white());
    std::shared_ptr<engine::Sprite> wallSwatch = Picture(engine::Color(0.9f, 0.9f, 0.9f));

    // The room is not built here, so a test can still replace the card library before it calls
    // OpenRoom, as the set poster tests do.
    void SetUp() override { ShopFloorFixture::SetUp(); }

    // The shop opened with its room; `extra` runs before the scene starts.
    void OpenRoom(const std::function<void()>& extra = {}) {
        // Captures a copy of `extra`, because the callback is stored and the argument may be a
        // temporary.
        beforeStart = [this, extra] {
            market = root->GetComponentInChildren<MarketplaceManager>(true);
            for (int i = 0; i < 4; ++i) {
                auto shop = std::make_shared<Types::MarketplaceShop>();
                shop->name = "Shop " + std::to_string(i);
                shop->minTimeToDeliver = 1;
                shop->decorationShop = i == kDecorationShop;
                market->shops.push_back(shop);
            }
            decorations = root->GetComponentInChildren<DecorationManager>(true);
            mail = root->GetComponentInChildren<MailManager>(true);
            goals = root->GetComponentInChildren<GoalManager>(true);
            // Needs `decorations` from the lookup above. `extra` comes after it so that At() and
            // spots already work there and its changes are not overwritten.
            BuildRoom();
            if (extra) extra();
        };
        // The callback has to be stored before this call, since the scene starts here.
        Open();
    }

    // Bounds-checked: a wrong index throws std::out_of_range, and so does a negative one, which
    // the cast turns into a huge number.
    DecorationRef At(int index) const { return decorations->decorations.at(static_cast<std::size_t>(index)); }
    // A reference into the list, so it goes stale if islandDecorations grows; on an empty list
    // front() is undefined, so call it only once the room is built.
    const DecorationRef& Trophy() const { return decorations->islandDecorations.front(); }

    // A template standing put away: one mesh with a picture, copied by name.
    engine::GameObject* Template(const std::string& name, const engine::Color& colour) {
        engine::GameObject& t = game.Spawn(name);
        // Keep this to one renderer: a decoration without an image takes its picture from this
        // mesh, and the Twin Lamp case expects an error when there are two.
        auto& mesh = t.AddComponent<engine::MeshRenderer>();
        mesh.material()->SetMainTexture(engine::Texture2D::Create(2, 2, colour));
        t.SetActive(false);
        return &t;
    }
    // Returns a factory that holds its own copy of the name. The object is built afresh, not
    // cloned from the template, so its renderer gets no texture here; the name is what ties it to
    // its decoration.
    static ObjectTemplate CopyOf(const std::string& name) {
        return [name](engine::GameObject* parent) {
            engine::GameObject* copy = engine::GameObject::CreateChild(parent, name);
            copy->AddComponent<engine::MeshRenderer>();
            return copy;
        };
    }
    // Appends to the catalogue, so the order of calls decides the positions. The returned pointer
    // is the catalogue's own entry, and callers go on to set flags and templates through it. With
    // neither image nor objectTemplate, as for 'Ghost', the scene start reports an error.
    DecorationRef Add(const std::string& name, Category category, const engine::Color& colour, bool withImage = true) {
        auto d = std::make_shared<Types::Decoration>();
        d->name = name;
        d->category = category;
        if (withImage) d->image = Picture(colour);
        decorations->decorations.push_back(d);
        return d;
    }
    // The template and the copies share the decoration's name, so an object found in a spot can be
    // traced back to its entry.
    DecorationRef AddSpotDecoration(const std::string& name, Category category, const engine::Color& colour, bool withImage = true) {
        auto d = Add(name, category, colour, withImage);
        d->objectTemplate = Template(name, colour);
        d->copyTemplate = CopyOf(name);
        return d;
    }
    // For things that stand in the room once and are shown or hidden rather than copied. The
    // object is left as spawned; the caller decides whether it is active.
    engine::GameObject* RoomObject(const std::string& name, std::vector<engine::GameObject*>& list) {
        engine::GameObject& o = game.Spawn(name);
        o.AddComponent<engine::MeshRenderer>();
        list.push_back(&o);
        return &o;
    }

    // Run it once per fixture, as it appends to every list it fills. The catalogue comes first, in
    // the order of the enum, and the scene objects are wired up after it.
    void BuildRoom() {
        const engine::Color brown(0.5f, 0.3f, 0.2f);
        auto oak = Add("Oak Boards", Category::Floor, brown);
        // A default is owned and in the room from the start. Floor, rug and wall each have one;
        // curtains have none, so currentCurtain starts out null.
        oak->defaultForCategory = true;
        oak->objectTemplate = RoomObject("OakFloor", floors);
        Add("Marble Tiles", Category::Floor, engine::Color::white())->objectTemplate = RoomObject("MarbleFloor", floors);
        Add("Round Rug", Category::FloorCovering, engine::Color(0.2f, 0.3f, 0.8f))->objectTemplate = RoomObject("RoundRug", rugs);
        auto mat = Add("Welcome Mat", Category::FloorCovering, brown);
        mat->defaultForCategory = true;
        mat->objectTemplate = RoomObject("WelcomeMat", rugs);
        // Has no wallTexture, so the walls show defaultWallTexture tinted with wallColour, while
        // Mint Stripes brings a texture of its own.
        auto plaster = Add("Plaster", Category::Wall, engine::Color::white());
        plaster->defaultForCategory = true;
        plaster->wallColour = engine::Color(0.8f, 0.75f, 0.65f);
        auto stripes = Add("Mint Stripes", Category::Wall, engine::Color::white());
        stripes->wallTexture = Picture(engine::Color(0.6f, 0.9f, 0.7f));
        stripes->wallColour = engine::Color::white();
        auto velvet = Add("Velvet Drapes", Category::Curtain, engine::Color(0.6f, 0.1f, 0.1f));
        velvet->curtainCategory = Types::CurtainCategory::Double;
        velvet->curtainMaterial = engine::Material::Create("Velvet");
        velvet->curtainMaterial->SetMainTexture(engine::Texture2D::Create(2, 2, engine::Color(0.6f, 0.1f, 0.1f)));
        velvet->curtainMaterial->SetTextureScale(engine::Material::kBaseMap, {2, 1});
        velvet->curtainMaterial->SetFloat(DecorationManager::curtainAlphaName, 0.9f);
        velvet->curtainMaterial->SetColor(engine::Material::kBaseColor, engine::Color(1.0f, 0.9f, 0.9f));
        auto lace = Add("Lace Panel", Category::Curtain, engine::Color::white());
        lace->curtainCategory = Types::CurtainCategory::SmallSingle;
        lace->curtainMaterial = engine::Material::Create("Lace");
        // Owned from the start through its own flag, without being a category default; it needs
        // the matching object that is put into spot 0 further down.
        AddSpotDecoration("Cactus", Category::SmallDecoration, engine::Color(0.2f, 0.7f, 0.3f))->startWithDecoration = true;
        AddSpotDecoration("Lava Lamp", Category::SmallDecoration, engine::Color(0.9f, 0.3f, 0.5f));
        AddSpotDecoration("Fern", Category::BigDecoration, engine::Color(0.1f, 0.6f, 0.2f), false);
        AddSpotDecoration("Mountain Print", Category::Poster, engine::Color(0.4f, 0.5f, 0.9f));
        // The flags on this and the next two keep them out of GetDecorationsToUnlock(false): 15
        // entries less 4 starting ones less these 3 leaves 8. Passing true brings back the easel
        // and the chime, making 10, but not the portrait.
        AddSpotDecoration("Royal Portrait", Category::Poster, engine::Color(0.7f, 0.2f, 0.7f))->queensLetter = true;
        AddSpotDecoration("Easel", Category::SmallDecoration, engine::Color(0.8f, 0.7f, 0.5f))->devevoOnly = true;
        AddSpotDecoration("Shell Chime", Category::BigDecoration, engine::Color(0.9f, 0.9f, 0.8f))->islandOnly = true;
        // Built by hand because Add would put it into the main catalogue; its Id starts from
        // islandDecorationIdOffset instead.
        auto trophy = std::make_shared<Types::Decoration>();
        trophy->name = "Island Trophy";
        trophy->category = Category::SmallDecoration;
        trophy->islandTrophy = true;
        trophy->image = Picture(engine::Color(0.9f, 0.8f, 0.2f));
        trophy->objectTemplate = Template("Island Trophy", engine::Color(0.9f, 0.8f, 0.2f));
        trophy->copyTemplate = CopyOf("Island Trophy");
        decorations->islandDecorations.push_back(trophy);
        // The floors and rugs in the room: the scene shows the defaults.
        for (auto* o : floors) o->SetActive(o->name() == "OakFloor");
        for (auto* o : rugs) o->SetActive(o->name() == "WelcomeMat");
        for (const char* name : {"WallLeft", "WallRight"}) RoomObject(name, walls);
        for (auto* w : walls) decorations->wallSegments.emplace_back(w);
        decorations->defaultWallTexture = plainWallTexture;
        decorations->wallDecorSprite = wallSwatch;
        // Only there because RoomObject wants a list; the two curtains are reached through
        // smallCurtain and largeCurtain.
        std::vector<engine::GameObject*> singles;
        for (const char* name : {"CurtainLeft", "CurtainRight"}) RoomObject(name, doubleCurtains)->SetActive(false);
        smallCurtain = RoomObject("SmallCurtain", singles);
        largeCurtain = RoomObject("LargeCurtain", singles);
        smallCurtain->SetActive(false);
        largeCurtain->SetActive(false);
        for (auto* c : doubleCurtains) decorations->curtains.emplace_back(c);
        decorations->smallSingleCurtains.emplace_back(smallCurtain);
        decorations->largeSingleCurtains.emplace_back(largeCurtain);

        // The spots: two small ones, a big one, a poster on the left wall whose panel opens right.
        engine::GameObject& spotsParent = game.Spawn("DecorationSpots");
        // The manager is given only this parent, not a list of spots, so a new spot has to be
        // spawned beneath it.
        decorations->decorationSpotsParent = &spotsParent;
        // One category for each spot index, so a decoration for a spot should match: the lava lamp
        // suits spot 1, the fern spot 2 and the mountain print spot 3.
        const Category kinds[] = {Category::SmallDecoration, Category::SmallDecoration, Category::BigDecoration, Category::Poster};
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& s = game.SpawnChild(spotsParent, "Spot " + std::to_string(i));
            s.transform()->SetLocalPosition({static_cast<float>(i), 1, 3});
            s.SetTag("RoomObject");
            s.AddComponent<engine::BoxCollider>().SetEnabled(false);
            auto& spot = s.AddComponent<DecorationSpotCollider>();
            spot.category = kinds[i];
            spot.worldColliderSelection = true;
            spot.selectorToTheRight = kinds[i] == Category::Poster;
            spot.highlightMesh = &game.SpawnChild(s, "Highlight");
            spot.selectionMesh = &game.SpawnChild(s, "Selection");
            spot.decorParent = &game.SpawnChild(s, "Decor");
            spot.shadow = &game.SpawnChild(s, "Shadow");
            spot.highlightMesh->SetActive(false);
            spot.selectionMesh->SetActive(false);
            // Only spot 0 starts with something standing in it to cast a shadow.
            spot.shadow->SetActive(i == 0);
            spots.push_back(&spot);
        }
        // CopyOf makes the factory and the second call runs it. Set-up recognises the object by
        // its name, and one that no template carries, like 'Mystery Vase', is an error.
        CopyOf("Cactus")(spots[0]->decorParent.Get());

        // The selector panel, its tiles, its remove button; the message, icon and button.
        engine::GameObject& canvas = game.Spawn("Canvas");
        panel = &game.SpawnChild(canvas, "DecorationSelector");
        section = &game.SpawnChild(*panel, "Tiles");
        removeButton = &game.SpawnChild(*panel, "Remove");
        panel->SetActive(false);
        decorations->decorationSelectorParent = panel;
        decorations->decorationSelectorScrollingSection = section;
        decorations->decorationSelectorRemoveButton = removeButton;
        // The selector component must sit on the tile itself, because Tiles() looks only at the
        // section's direct children.
        decorations->decorationSelectorTemplate = [](engine::GameObject* parent) {
            engine::GameObject* tile = engine::GameObject::CreateChild(parent, "Tile");
            auto& selector = tile->AddComponent<MwButtons::DecorationSelector>();
            selector.decorationImage = &engine::GameObject::CreateChild(tile, "Picture")->AddComponent<engine::Image>();
            selector.highlightImage = &engine::GameObject::CreateChild(tile, "Highlight")->AddComponent<engine::Image>();
            return tile;
        };
        crossIcon = &game.Spawn("CrossIcon");
        crossIcon->SetActive(false);
        decorations->decorationCrossIcon = crossIcon;
        modeButton = &game.Spawn("DecorationModeButton");
        modeButton->SetActive(false);
        decorations->decorationModeButton = modeButton;
        noneOwnedMessage = &game.Spawn("NothingOwned");
        noneOwnedMessage->SetActive(false);
        decorations->noDecorationMessage = noneOwnedMessage;
        // The four categories that are chosen for the whole room rather than for a spot. Button
        // and manager are linked both ways, and `switches` keeps the same order as
        // decorationSwitches.
        for (Category category : {Category::FloorCovering, Category::Floor, Category::Wall, Category::Curtain}) {
            engine::GameObject& s = game.SpawnChild(canvas, "Switch " + Types::EnumName(category));
            auto& button = s.AddComponent<MwButtons::DecorationSwitchCollider>();
            button.category = category;
            button.decorationManager = decorations;
            decorations->decorationSwitches.emplace_back(&button);
            switches.push_back(&button);
        }
    }

    // Editing mode: the component switched on, as the editing state does.
    void StartEditing() {
        // The object is activated first, so that the component is switched on while its object is
        // active.
        decorations->gameObject()->SetActive(true);
        decorations->SetEnabled(true);
    }
    // The object stays active; only the component goes off, and StartEditing can switch it on
    // again.
    void StopEditing() { decorations->SetEnabled(false); }

    // Reads the section afresh, in child order, and skips children without a selector. Call it
    // again after the panel changes instead of keeping the pointers.
    std::vector<MwButtons::DecorationSelector*> Tiles() const {
        std::vector<MwButtons::DecorationSelector*> tiles;
        for (std::size_t i = 0; i < section->transform()->childCount(); ++i)
            if (auto* t = section->transform()->GetChild(i)->gameObject()->GetComponent<MwButtons::DecorationSelector>())
                tiles.push_back(t);
        return tiles;
    }
    // Matches by shared pointer, not by name. Returns null when no tile shows the decoration, so
    // check the result before passing it to Alpha, which dereferences it.
    MwButtons::DecorationSelector* TileOf(int index) const {
        for (auto* t : Tiles())
            if (t->decoration == At(index)) return t;
        return nullptr;
    }
    static float Alpha(const MwButtons::DecorationSelector* tile) { return tile->decorationImage->color.a; }
    // The name of the decoration object standing in the spot, or "".
    std::string InSpot(int spot) const {
        // Looks at the first child only, so a second object left in the spot would go unnoticed.
        engine::Transform* parent = spots.at(static_cast<std::size_t>(spot))->decorParent->transform();
        return parent->childCount() ? parent->GetChild(0)->gameObject()->name() : std::string();
    }
    // An offer of the decoration in the decoration shop, as the restock makes them.
    std::shared_ptr<Types::MarketplaceListing> Offer(int index, int days) {
        // Goes straight into the shop's list, past the restock. `days` drops by one at each
        // restock: the velvet offer made with 3 stands at 2 after one.
        auto listing = std::make_shared<Types::MarketplaceListing>();
        // Listings carry the saved form; GetDecorationFromSaved leads from it back to the
        // catalogue entry.
        listing->decoration = std::make_shared<SaveUtility::SavedDecoration>(*At(index));
        listing->shopId = kDecorationShop;
        listing->price = Price("20");
        listing->turnsUntilExpiry = days;
        decorations->marketplaceDecorations.push_back(listing);
        return listing;
    }
    // A parcel holding the decoration, on its way or in the mailbox.
    void Parcel(int index, bool delivered) {
        auto item = std::make_shared<Types::MailItem>();
        // The count has to agree with the list chosen below: 0 turns for the mailbox, 2 for mail
        // still on its way. Either way the decoration no longer counts as one that may be given.
        item->turnsToArrive = delivered ? 0 : 2;
        // Only a wrapper for the decoration: it gets no shop or price and is not added to the
        // shop's offers.
        auto listing = std::make_shared<Types::MarketplaceListing>();
        listing->decoration = std::make_shared<SaveUtility::SavedDecoration>(*At(index));
        item->contents.push_back(listing);
        (delivered ? mail->recievedMail : mail->incomingMail).push_back(item);
    }
    // Keeps order and duplicates, so comparing the result with a literal list also checks the
    // order.
    std::vector<std::string> Names(const std::vector<DecorationRef>& list) const {
        std::vector<std::string> names;
        for (const auto& d : list) names.push_back(d->name);
        return names;
    }
};

}  // namespace decorationtest
