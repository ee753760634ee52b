/*
 * Builds the shop floor from the scene's JSON data and hands the finished pieces to managers that
 * already exist under the manager root. Build loads and parses the data, and BuildFrom looks up
 * the managers, loads the shared pictures and runs one step per part. The order matters between
 * stands and waypoints, because a waypoint names its stand by its index in the list that the stand
 * step fills. The helpers at the top turn JSON values into checked numbers and make small
 * interface panels. Bad data ends the build with an exception that names the file, field, stand or
 * waypoint where it can.
 */
#include "scenes/ZedoRodaShopFloor.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/format/FormatException.h"
#include "engine/format/Json.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ImageImporters.h"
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
#include "game/ui/BasicScaleAnimate.h"
#include "game/ui/Billboard.h"
#include "game/room/NPCUtility.h"
#include "game/room/WorldCardHandler.h"
#include "game/room/WorldObjectAnimate.h"
#include "game/shop/BargainBinCollider.h"
#include "game/shop/BargainBinManager.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/CreateCardForSale.h"
#include "game/shop/CustomerAnimation.h"
#include "game/shop/CustomerCollider.h"
#include "game/shop/CustomerElements.h"
#include "game/shop/CustomerEmoter.h"
#include "game/shop/CustomerFigureTemplate.h"
#include "game/shop/CustomerManager.h"
#include "game/shop/NpcSpeechBubbleHandler.h"
#include "game/shop/RushHourManager.h"
#include "game/shop/ReputationManager.h"
#include "game/shop/ShopFloorObjects.h"
#include "game/shop/TrashCollider.h"
#include "game/shop/TrashManager.h"
#include "game/shop/WorldAnchoredLabel.h"
#include "game/shop/WorldTagHandler.h"
#include "game/ui/UIElementAnimate.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Json = engine::Json::Value;
using TextureRef = std::shared_ptr<engine::Texture2D>;

namespace {
using ShopFloorObjects::AnchoredLabel;
using ShopFloorObjects::CardView;
using ShopFloorObjects::Child;
using ShopFloorObjects::Cube;
using ShopFloorObjects::Particles;
using ShopFloorObjects::Quad;

// The pictures of the shop floor that more than one part uses.
struct FloorArt {
    // Loaded once in BuildFrom and passed by reference to the steps, so stands, customers,
    // reputation panel and bargain bin draw with the same texture objects.
    TextureRef shadow, star, ring;
};

// Numbers of the shop floor's file, each named by the field it fills when it does not fit.
constexpr const char* kFloorFile = "scenes/zedoRoda/shopFloor.json";
// Bounds both the frame size and the frame count of a state, which keeps the products in LoadLook
// small.
constexpr int kMaxPictureSide = 4096;  // a frame's width or height in pixels, a look's frames
constexpr int kMaxFloorCount = 1000;   // a queue place, a stand, a day's extra visitors
float Number(const Json& v, const std::string& field) { return engine::Json::ToFloat(v, std::string(kFloorFile) + ", " + field); }
// Both bounds are allowed values: callers that read an enum pass its count minus one as max.
int Whole(const Json& v, const std::string& field, int min, int max) {
    return engine::Json::ToInt32(v, std::string(kFloorFile) + ", " + field, min, max);
}
// A missing field gives the fallback. The fallback is wrapped as JSON so that a present value of
// the wrong kind reaches ToBool, which is given the field's full name, and is not converted by the
// JSON library first.
bool Flag(const Json& object, const char* name, bool fallback, const std::string& where) {
    return engine::Json::ToBool(object.value(name, Json(fallback)), std::string(kFloorFile) + ", " + where + ", field " + name);
}

// Expects an array of at least three numbers. A shorter one makes at() throw, which Build turns
// into a FormatException; further elements are ignored. The three components share one field name
// in messages.
Vector3 ReadVector(const Json& v, const std::string& field) {
    return {Number(v.at(0), field), Number(v.at(1), field), Number(v.at(2), field)};
}

// Never returns a failed load: the exception carries the key, so a missing picture stops the build
// at once instead of showing up later as an empty quad.
TextureRef Picture(const std::string& key) {
    auto handle = engine::Assets::LoadAsset<engine::Texture2D>(key);
    if (!handle.Succeeded()) throw std::runtime_error("Picture '" + key + "' could not be loaded: " + handle.error);
    return handle.result;
}

// One value serves as both anchors and as pivot, so position is the offset from a point of the
// parent to the same point of the panel. With anchor {0, 1} and position {40, -110}, the panel's
// top left corner lies 40 right of and 110 below the parent's top left corner.
engine::RectTransform& Panel(GameObject& parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 position,
                             engine::Vector2 size, Color colour) {
    auto& rect = engine::RectTransform::Create(parent, name);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    rect.gameObject()->AddComponent<engine::Image>().color = colour;
    return rect;
}

// Places text from the parent's top left corner, so y goes negative downwards. Leaving english
// empty creates the text without content and without a LocalisedText; this is used for values such
// as the bracket name and the bonus counts, which are not fixed labels.
engine::Text& PanelText(GameObject& parent, const std::string& name, engine::Vector2 position, engine::Vector2 size,
                        float fontSize, const std::string& english = {}) {
    auto& rect = engine::RectTransform::Create(parent, name);
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    auto& text = rect.gameObject()->AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.verticalAlignment = engine::VerticalAlignment::Middle;
    if (!english.empty()) {
        text.SetText(english);
        rect.gameObject()->AddComponent<LocalisedText>().englishText = english;
    }
    return text;
}

// A colour flash over an image: transparent, then the colour, then transparent again.
UIElementAnimate& Flash(engine::RectTransform& over, const std::string& name, Color colour) {
    auto& rect = engine::RectTransform::Create(*over.gameObject(), name);
    rect.StretchToParent();
    auto& image = rect.gameObject()->AddComponent<engine::Image>();
    // The start has the flash's own red, green and blue with alpha zero, so going to the final
    // colour changes only the opacity and passes through no other tint.
    image.color = Color(colour.r, colour.g, colour.b, 0.0f);
    auto& flash = rect.gameObject()->AddComponent<UIElementAnimate>();
    flash.image = &image;
    flash.animateColour = true;
    flash.startingColour = image.color;
    flash.finalColour = Color(colour.r, colour.g, colour.b, 0.55f);
    // The peak comes at 0.15 and the flash is gone at 0.7. Ending on zero matters, because the
    // image stays stretched over the panel afterwards.
    flash.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.15f, 1.0f}, {0.7f, 0.0f}});
    return flash;
}

// Linear pieces between the points.
engine::AnimationCurve LinearCurve(const Json& points, const std::string& field) {
    // Each key gets the slope of the segment on either side as its tangents, which makes the curve
    // straight between points. Points must come in ascending order with different times, since the
    // slope divides by the time difference.
    std::vector<engine::Keyframe> keys;
    for (const auto& p : points) keys.emplace_back(Number(p.at(0), field), Number(p.at(1), field));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // For the points (0, 1) and (2, 0) the slope is (0 - 1) / (2 - 0) = -0.5, stored as the
        // first key's out tangent and the second key's in tangent. The outer tangents of the first
        // and last key keep their defaults.
        if (i > 0) keys[i].inTangent = (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time);
        if (i + 1 < keys.size()) keys[i].outTangent = (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
    }
    return engine::AnimationCurve(keys);
}

// ---- customers' figures ----

// Slices a look's frame sheet into one texture per frame, each cut out of the sheet when first
// drawn.
CastRecords::AnimationStateParent LoadLook(const std::string& key, const Json& figures) {
    const TextureRef sheet = Picture(key);
    // Frames are cut from the sheet, which is at most that large in either direction.
    const int w = Whole(figures.at("frameWidth"), "figures, field frameWidth", 1, kMaxPictureSide);
    const int h = Whole(figures.at("frameHeight"), "figures, field frameHeight", 1, kMaxPictureSide);
    CastRecords::AnimationStateParent look;
    // Counts on across the states and is not reset: the sheet is a single row with the states one
    // after another. If the first state has 4 frames and the second 6, the second uses slots 4 to
    // 9.
    int slot = 0;
    for (const auto& s : figures.at("states")) {
        CastRecords::CustomerAnimationState state;
        // The range check comes before the cast, so a number outside the enum is reported and
        // never becomes an animation type.
        state.type = static_cast<CastRecords::CustomerAnimationType>(
            Whole(s.at("type"), "figures, states, field type", 0, EnumCount<CastRecords::CustomerAnimationType>::value - 1));
        // Zero is allowed and gives a state with an empty frame list; it takes no slot on the
        // sheet.
        const int frames = Whole(s.at("frames"), "figures, states, field frames", 0, kMaxPictureSide);
        for (int f = 0; f < frames; ++f, ++slot) {
            // Compares the right edge of the frame with the sheet. With frames 64 wide on a sheet
            // 256 wide, slot 3 ends at 256 and fits, while slot 4 would end at 320 and throws.
            // Since the loop stops there, slot times width stays near the sheet's size.
            if ((slot + 1) * w > sheet->width() || h > sheet->height())
                throw std::runtime_error("The frame sheet '" + key + "' has no frame " + std::to_string(slot));
            auto frame = engine::Texture2D::CreateRegion(sheet, slot * w, 0, w, h);
            frame->name = key + " " + std::to_string(slot);
            state.frames.push_back(frame);
        }
        look.animationStates.push_back(std::move(state));
    }
    return look;
}

// ---- the parts ----

void BuildStands(const Json& data, const ZedoRodaShopFloor::Parts& parts, CardsForSaleManager& stands, const FloorArt& art) {
    // Goes through the stands in file order and makes, for each, the furniture, its card views and
    // hints, its two screen labels and the CreateCardForSale that refers to them all. The file
    // order decides both the left and right neighbours and the index by which waypoints find a
    // stand.
    const Color wood(0.54f, 0.36f, 0.22f), dark(0.15f, 0.13f, 0.12f);
    // One end point for all stands: every display gets this same transform as the goal of its
    // flying card.
    GameObject* flyOffEnd = Child(parts.room, "CardFlyOffEnd", {-5.5f, 3.5f, 0.5f});
    CreateCardForSale* previous = nullptr;
    for (const auto& s : data.at("stands")) {
        const std::string name = s.at("name").get<std::string>();
        GameObject* stand = Child(parts.room, name, ReadVector(s.at("position"), "stand " + name + ", field position"));
        Cube(stand, "Body", {0, 0.45f, 0}, {0.9f, 0.9f, 0.6f}, wood);
        Cube(stand, "Top", {0, 0.905f, 0}, {0.94f, 0.03f, 0.64f}, wood * 0.7f);
        stand->SetTag("RoomObject");
        // The collider matches the wooden body without a card. The second pair of values below is
        // for a stand with a card: height 1.75 with its centre at 0.875, so the box grows upwards
        // and its bottom stays on the floor.
        auto& box = stand->AddComponent<engine::BoxCollider>();
        box.center = {0, 0.45f, 0};
        box.size = {0.9f, 0.9f, 0.6f};
        auto& display = stand->AddComponent<CreateCardForSale>();
        display.boxCollider = &box;
        display.colliderSizeWithCard = {0.9f, 1.75f, 0.6f};
        display.colliderCenterWithCard = {0, 0.875f, 0};
        display.cardsForSaleManagerGo = stands.gameObject();
        display.isDirectionalSelectable = true;
        // Links neighbours in both directions while walking the list. The first stand keeps no
        // left neighbour and the last no right one, so directional selection does not wrap round.
        if (previous) {
            previous->rightSelectionObject = &display;
            display.leftSelectionObject = previous;
        }
        previous = &display;

        // Sits on the upper face of the top slab: 0.905 plus half its thickness of 0.03 gives
        // 0.92. Card, outline, tag and sparkle hang under this object, so they can be handled
        // together through card3DParent.
        GameObject* holder = Child(stand, "CardHolder", {0, 0.92f, 0});
        Cube(holder, "Easel", {0, 0.03f, 0.1f}, {0.3f, 0.06f, 0.16f}, dark);
        GameObject* card = CardView(holder, "Card3D", {0, 0.34f, 0.0f}, {15, 0, 0}, 0.44f);
        // Larger than the card and 0.02 behind it, so only a rim shows. It needs the card's tilt
        // of 15 degrees, set on the next line, or the rim would look uneven.
        GameObject* outline = Quad(holder, "Outline", {0, 0.34f, 0.02f}, {0.54f, 0.72f}, nullptr, Color(1.0f, 0.85f, 0.3f));
        outline->transform()->SetLocalEulerAngles({15, 0, 0});
        auto& ringPop = outline->AddComponent<WorldObjectAnimate>();
        ringPop.animateScale = true;
        ringPop.scaleDelta = {0.05f, 0.05f, 0.0f};
        ringPop.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.1f, 1.0f}, {0.25f, 0.0f}});
        GameObject* tag = Child(holder, "Tag", {0.24f, 0.58f, -0.06f});
        auto& tagSprite = tag->AddComponent<engine::SpriteRenderer>();
        tagSprite.faceCamera = false;
        auto& shake = tag->AddComponent<WorldObjectAnimate>();
        shake.animateRotation = true;
        shake.rotationDelta = {0, 0, 12};
        // Swings one way, then the other, and returns to zero at 0.24, so the tag ends at its rest
        // angle.
        shake.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.08f, 1.0f}, {0.16f, -1.0f}, {0.24f, 0.0f}});
        auto& sparkle = Particles(holder, "Sparkle", {0, 0.2f, -0.1f}, Color(1.0f, 0.85f, 0.35f));
        // The body's front face is at z -0.3; the extra 0.006 keeps the card from lying in the
        // same plane as the wood.
        GameObject* front = CardView(stand, "FrontCard", {0, 0.45f, -0.306f}, {0, 0, 0}, 0.34f);
        // The ring stands where a dropped card goes, the label on the stand's front under it.
        GameObject* dropHint = Quad(stand, "DropHint", {0, 1.26f, -0.05f}, {0.3f, 0.3f}, art.ring, Color(0.6f, 1.0f, 0.6f));
        // Belongs to the room and not to the stand, so its place is worked out from the stand's
        // position. The 1.26 is the holder's 0.92 plus the card's 0.34, which makes the flying
        // card start where the card on the easel stands.
        GameObject* flyOff = CardView(parts.room, name + " FlyOff", stand->transform()->position() + Vector3(0, 1.26f, 0),
                                      {15, 0, 0}, 0.44f);

        GameObject* priceAnchor = Child(stand, "PriceAnchor", {0, 0.03f, -0.32f});
        engine::Text& price = AnchoredLabel(*parts.canvas, name + " Price", priceAnchor->transform(), {170, 50}, 32,
                                            Color(1.0f, 0.96f, 0.85f, 0.95f));
        GameObject* dragAnchor = Child(stand, "DragAnchor", {0, 0.76f, -0.32f});
        engine::Text& drag = AnchoredLabel(*parts.canvas, name + " DragText", dragAnchor->transform(), {200, 40}, 22,
                                           Color(0, 0, 0, 0));
        // The label is created with a fully transparent colour, so the text gets its own dark
        // colour here.
        drag.color = Color(0.3f, 0.15f, 0.05f);

        display.card3DParent = holder;
        display.card3D = card;
        display.card3DFlyOff = flyOff;
        display.cardOnStand = front;
        display.tagParent = tag;
        display.tagMesh = &tagSprite;
        // Takes the parent of the text, which is the whole label, so that showing or hiding it
        // covers more than the letters.
        display.listingPriceUI = price.gameObject()->transform()->parent()->gameObject();
        display.outlineRing = outline;
        display.canBeFocussedIndicator = dropHint;
        display.particles = sparkle.gameObject();
        display.tagCantBeRemoveAnimation = &shake;
        display.cardFlyingOffAnimationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.45f, 1.0f);
        display.cardFlyOffFinalPosition = flyOffEnd->transform();
        display.highlightRingScaleUp = &ringPop;
        display.dragText = &drag;
        // Switched off only after the display has its references; the flying card and the drop
        // hint start hidden.
        flyOff->SetActive(false);
        dropHint->SetActive(false);
        // The position in this list is the number that a waypoint's stand field refers to, so
        // every stand must be added, in file order.
        stands.cardDisplays.emplace_back(stand);
    }
}

// Works in two passes: the first creates all waypoints, the second joins them, because a waypoint
// may name a neighbour that comes later in the file. The stands must already be built.
void BuildWaypoints(const Json& data, GameObject* room, CustomerManager& customers, const CardsForSaleManager& stands) {
    GameObject* floor = Child(room, "Waypoints", {0, 0, 0});
    std::map<std::string, engine::Transform*> byName;
    for (const auto& w : data.at("waypoints")) {
        const std::string name = w.at("name").get<std::string>();
        const std::string where = "waypoint " + name;
        GameObject* spot = Child(floor, name, ReadVector(w.at("position"), where + ", field position"));
        // Names should be unique: with a repeated name both waypoints are created, but the map
        // keeps the later one and all neighbour links to that name lead there.
        byName[name] = spot->transform();
        auto waypoint = std::make_shared<Types::Waypoint>();
        waypoint->transform = spot->transform();
        // A waypoint without a category gets the enum's value 0, and the upper bound keeps the
        // cast within the enum.
        waypoint->category = static_cast<Types::WaypointCategory>(Whole(
            w.value("category", Json(0)), where + ", field category", 0, EnumCount<Types::WaypointCategory>::value - 1));
        waypoint->queueOrder = Whole(w.value("queueOrder", Json(0)), where + ", field queueOrder", 0, kMaxFloorCount);
        waypoint->idleForward = Flag(w, "idleForward", false, where);
        waypoint->idleLeft = Flag(w, "idleLeft", false, where);
        // Unlike the two idle flags, this one is true when the field is missing, so the data only
        // needs to mark the places to leave out.
        waypoint->suitableForSetRelease = Flag(w, "suitableForSetRelease", true, where);
        // -1, also the default, means that no stand is viewed from here. Other values count from
        // 0, so with five stands 4 is the last valid number and 5 throws below.
        const int stand = Whole(w.value("stand", Json(-1)), where + ", field stand", -1, kMaxFloorCount);
        if (stand >= 0) {
            if (static_cast<std::size_t>(stand) >= stands.cardDisplays.size())
                throw std::runtime_error("Waypoint '" + name + "' views stand " + std::to_string(stand) + ", which the shop has not");
            waypoint->cardDisplay = stands.cardDisplays[static_cast<std::size_t>(stand)].Get();
        }
        customers.storeWaypoints.push_back(waypoint);
    }
    const auto& list = data.at("waypoints");
    // Entry i of the file and waypoint i of the manager are the same place, because the first pass
    // adds exactly one waypoint per entry. This holds only if the manager's list was empty before.
    for (std::size_t i = 0; i < list.size(); ++i)
        for (const auto& n : list[i].at("adjacent")) {
            const auto it = byName.find(n.get<std::string>());
            if (it == byName.end())
                throw std::runtime_error("Waypoint '" + list[i].at("name").get<std::string>() + "' lists the unknown neighbour '" +
                                         n.get<std::string>() + "'");
            // The link goes one way, from the listing waypoint to its neighbour. For a path usable
            // in both directions each end has to list the other.
            customers.storeWaypoints[i]->adjacentTransforms.push_back(it->second);
        }
}

// Loads the looks into the cast, makes the template for new figures and the counter dog, and gives
// the manager its price curve. Every picture except the shared ones comes from the folder named in
// the figures data.
void BuildCustomers(const Json& data, const ZedoRodaShopFloor::Parts& parts, CustomerManager& customers, NPCUtility& cast,
                    const FloorArt& art) {
    const Json& figures = data.at("figures");
    const std::string folder = figures.at("folder").get<std::string>();
    for (const auto& key : figures.at("maleLooks")) cast.genericNpcAnimations.push_back(std::make_shared<CastRecords::AnimationStateParent>(LoadLook(folder + key.get<std::string>(), figures)));
    for (const auto& key : figures.at("femaleLooks"))
        cast.genericNpcAnimationsFemale.push_back(std::make_shared<CastRecords::AnimationStateParent>(LoadLook(folder + key.get<std::string>(), figures)));
    // The template below takes the first entry of this list, so an empty one has to stop here. The
    // list of female looks may be empty.
    if (cast.genericNpcAnimations.empty()) throw std::runtime_error("The shop floor has no customer looks");

    // The shared template: the figure's pictures and the animations new figures start from.
    GameObject* templates = GameObject::Create("Templates");
    // Switched off before the template is put under it, so the template itself is not active in
    // the scene.
    templates->SetActive(false);
    GameObject* generic = GameObject::CreateChild(templates, "GenericCustomer");
    auto& figure = generic->AddComponent<CustomerFigureTemplate>();
    figure.shadow = art.shadow;
    figure.talkBubble = Picture(folder + "talk_bubble");
    figure.reputationStar = art.star;
    figure.heart = Picture(folder + "heart");
    figure.highlightRing = art.ring;
    figure.emotionIcons = {Picture(folder + "emote_surprised"), Picture(folder + "emote_questioning"),
                           Picture(folder + "emote_happy")};
    figure.timeToChangeFrame = Number(figures.at("timeToChangeFrame"), "figures, field timeToChangeFrame");
    figure.canvas = parts.canvas;
    // Gives the template the states of the first look in the male list as a starting set.
    generic->AddComponent<CustomerAnimation>().animationStates = cast.genericNpcAnimations.front()->animationStates;
    cast.genericNPCTemplate = generic;

    // The dog that sits at the counter while its owner talks.
    GameObject* dog = Child(parts.room, "CounterDog", ReadVector(data.at("counterDog").at("position"), "counterDog, field position"));
    auto& dogParts = dog->AddComponent<CustomerElements>();
    dogParts.sprite = Quad(dog, "Sprite", {0, 0.3f, 0}, {0.72f, 0.6f}, Picture(folder + "dog"));
    GameObject* dogShadow = Quad(dog, "Shadow", {0, 0.01f, 0}, {0.7f, 0.3f}, art.shadow);
    // Turned by 90 degrees about x, the upright quad lies flat; the height of 0.01 keeps it just
    // clear of the floor.
    dogShadow->transform()->SetLocalEulerAngles({90, 0, 0});
    dogParts.shadow = dogShadow;
    customers.dogAtCounter = &dogParts;
    customers.chanceOfBuyingCardRelativeToPrice =
        LinearCurve(data.at("chanceOfBuyingCardRelativeToPrice"), "chanceOfBuyingCardRelativeToPrice");
}

// Reads the brackets first, then builds the reputation panel, its progress bar, the bracket box
// and the gain sparkle, storing each in the manager. Nothing here fills in current values; the
// texts for them are created empty.
void BuildReputation(const Json& data, const ZedoRodaShopFloor::Parts& parts, ReputationManager& reputation,
                     const FloorArt& art) {
    for (const auto& b : data.at("reputationBrackets")) {
        ReputationManager::ReputationBracket bracket;
        bracket.bracketName = b.at("bracketName").get<std::string>();
        // Ends in the word field, so each call only adds the field's name and a message points to
        // both the bracket and the value.
        const std::string where = "reputation bracket " + bracket.bracketName + ", field ";
        bracket.minRep = Number(b.at("minRep"), where + "minRep");
        bracket.maxRep = Number(b.at("maxRep"), where + "maxRep");
        // The chance passes a check of its own in RushHourManager, with the bracket's name for the
        // message, before it is stored.
        bracket.rushHourChance =
            RushHourManager::CheckedBracketChance(Number(b.at("rushHourChance"), where + "rushHourChance"), bracket.bracketName);
        // A day's extra visitors and requests are each planned one by one.
        bracket.bonusCustomers = Whole(b.at("bonusCustomers"), where + "bonusCustomers", 0, kMaxFloorCount);
        bracket.bonusRequestsPerTwoDays =
            Whole(b.at("bonusRequestsPerTwoDays"), where + "bonusRequestsPerTwoDays", 0, kMaxFloorCount);
        reputation.reputationBrackets.push_back(bracket);
    }
    GameObject& canvas = *parts.canvas;
    auto& panel = Panel(canvas, "ReputationPanel", {0, 1}, {40, -110}, {470, 122}, Color(0.08f, 0.08f, 0.12f, 0.78f));
    reputation.reputationUiParent = panel.gameObject();
    PanelText(*panel.gameObject(), "Title", {16, -8}, {300, 34}, 26, "Reputation").color = Color(0.85f, 0.82f, 0.75f);
    engine::Text& bracketName = PanelText(*panel.gameObject(), "BracketName", {16, -42}, {440, 44}, 36);
    bracketName.color = Color(1.0f, 0.86f, 0.4f);
    reputation.reputationUiGo = bracketName.gameObject();
    auto star = engine::Sprite::Create(art.star);
    auto& blip = Panel(*panel.gameObject(), "Blip", {1, 1}, {-14, -10}, {40, 40}, Color::white());
    // Replaces the plain white square with the star; the white colour given to the panel leaves
    // the picture untinted.
    blip.gameObject()->GetComponent<engine::Image>()->sprite = star;
    auto& blipPop = blip.gameObject()->AddComponent<UIElementAnimate>();
    blipPop.animateScale = true;
    blipPop.startSize = {1, 1, 1};
    blipPop.finalSize = {1.6f, 1.6f, 1};
    blipPop.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.2f, 1.0f}, {0.5f, 0.0f}});
    blip.gameObject()->SetActive(false);
    reputation.repBlip = blip.gameObject();
    reputation.reputationBoostGreenAnimation = &Flash(panel, "GainFlash", Color(0.0f, 0.76f, 0.68f));
    reputation.reputationLossRedAnimation = &Flash(panel, "LossFlash", Color(1.0f, 0.0f, 0.33f));

    // A transparent holder, 438 wide: the panel's 470 less a margin of 16 on either side. Hiding
    // the holder hides both bars.
    auto& bar = Panel(*panel.gameObject(), "ProgressBar", {0, 0}, {16, 12}, {438, 18}, Color(0, 0, 0, 0));
    auto& full = Panel(*bar.gameObject(), "BarBack", {0, 0.5f}, {0, 0}, {438, 18}, Color(0.25f, 0.25f, 0.3f));
    // Starts with width 0. Its pivot is at the left edge, so widening it up to the 438 of BarBack
    // makes it grow to the right from a fixed start.
    auto& fill = Panel(*bar.gameObject(), "BarFill", {0, 0.5f}, {0, 0}, {0, 18}, Color(0.0f, 0.76f, 0.68f));
    bar.gameObject()->SetActive(false);
    reputation.progressBarParent = bar.gameObject();
    reputation.progressBar = &fill;
    reputation.progressBarMaxSize = &full;
    // Full strength at 0, gone at 1.5.
    reputation.deltaFadeCurve = engine::AnimationCurve({{0.0f, 1.0f}, {1.5f, 0.0f}});

    // The bracket box that comes up after a change of bracket.
    auto& box = Panel(canvas, "BracketBox", {0, 1}, {40, -244}, {470, 176}, Color(0.08f, 0.08f, 0.12f, 0.88f));
    PanelText(*box.gameObject(), "Title", {16, -8}, {440, 36}, 28, "New reputation bracket").color = Color(1.0f, 0.86f, 0.4f);
    PanelText(*box.gameObject(), "CustomersLabel", {16, -50}, {360, 34}, 24, "Bonus customers per day");
    // The three rows of the box step down by 38, at -50, -88 and -126. A value must share the y of
    // its label to stand in the same row.
    reputation.bonusCustomers = &PanelText(*box.gameObject(), "Customers", {390, -50}, {64, 34}, 26);
    PanelText(*box.gameObject(), "RequestsLabel", {16, -88}, {360, 34}, 24, "Bonus requests per week");
    reputation.bonusRequests = &PanelText(*box.gameObject(), "Requests", {390, -88}, {64, 34}, 26);
    engine::Text& rush = PanelText(*box.gameObject(), "RushLabel", {16, -126}, {360, 34}, 24, "Rush hour chance");
    auto& rushCollider = rush.gameObject()->AddComponent<engine::BoxCollider2D>();
    // Same size as the label's rectangle; keep the two equal when the label changes.
    rushCollider.size = {360, 34};
    reputation.rushHourCollider = &rushCollider;
    auto& rushPop = rush.gameObject()->AddComponent<UIElementAnimate>();
    rushPop.animateScale = true;
    rushPop.finalSize = {1.1f, 1.1f, 1};
    rushPop.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.2f, 1.0f}, {0.4f, 0.0f}});
    reputation.rushHourValueAnimate = &rushPop;
    box.gameObject()->SetActive(false);
    reputation.repInfoParent = box.gameObject();

    // The sparkle of a gain, in front of the room's camera near the panel.
    if (parts.roomCamera) {
        // Hangs on the camera, so it keeps its place in the view when the camera moves. The room
        // camera is optional: without it this block is skipped and repParticles is not set.
        auto& sparkle = Particles(parts.roomCamera, "ReputationSparkle", {-1.15f, 0.5f, 1.5f}, Color(1.0f, 0.86f, 0.3f));
        // Small and slow, because the particles are only 1.5 in front of the camera and would
        // otherwise fill much of the view.
        sparkle.startSize = 0.025f;
        sparkle.startSpeed = 0.6f;
        reputation.repParticles = sparkle.gameObject();
    }
}

// The bargain bin in front of the stands, and the bird stand that holds its place while it is
// locked. The bin's collider object is its controller node: it is shown only while a card drag
// runs.
void BuildBargainBin(const Json& data, GameObject* room, BargainBinManager& bin, const FloorArt& art) {
    // Bin and bird stand are both built at the same position, so only one of them should be
    // visible at a time.
    const auto& place = data.at("bargainBin");
    const Vector3 at = ReadVector(place.at("position"), "bargainBin, field position");
    GameObject* perch = Child(room, "BirdStand", at);
    Cube(perch, "Foot", {0, 0.03f, 0}, {0.5f, 0.06f, 0.5f}, Color(0.3f, 0.22f, 0.15f));
    Cube(perch, "Pole", {0, 0.6f, 0}, {0.07f, 1.2f, 0.07f}, Color(0.42f, 0.3f, 0.2f));
    Cube(perch, "Perch", {0, 1.2f, 0}, {0.6f, 0.06f, 0.06f}, Color(0.42f, 0.3f, 0.2f));

    GameObject* binObject = Child(room, "BargainBin", at);
    const Color basket(0.78f, 0.62f, 0.32f);
    Cube(binObject, "Basket", {0, 0.3f, 0}, {0.8f, 0.6f, 0.55f}, basket);
    Cube(binObject, "Rim", {0, 0.61f, 0}, {0.86f, 0.04f, 0.6f}, Color(0.55f, 0.43f, 0.22f));
    Cube(binObject, "Cards", {0, 0.58f, 0}, {0.7f, 0.04f, 0.45f}, Color(0.92f, 0.9f, 0.84f));
    Cube(binObject, "Sign", {0, 0.35f, -0.29f}, {0.5f, 0.22f, 0.02f}, Color(0.85f, 0.2f, 0.2f));
    // The ring and the drop hint float above the basket, whose rim ends at 0.63, so the cards do
    // not cover them.
    GameObject* ring = Quad(binObject, "HighlightRing", {0, 0.95f, 0}, {0.7f, 0.7f}, art.ring, Color(1.0f, 0.85f, 0.3f));
    auto& ringPop = ring->AddComponent<WorldObjectAnimate>();
    ringPop.animateScale = true;
    ringPop.scaleDelta = {0.1f, 0.1f, 0.0f};
    ringPop.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.1f, 1.0f}, {0.25f, 0.0f}});
    GameObject* dropHint = Quad(binObject, "DropHint", {0, 1.3f, 0}, {0.3f, 0.3f}, art.ring, Color(0.6f, 1.0f, 0.6f));

    // A child of its own, apart from the visible basket, so the collider can be switched on and
    // off for a drag while the bin stays in view.
    GameObject* colliderObject = Child(binObject, "BinCollider", {0, 0, 0});
    colliderObject->SetTag("RoomObject");
    auto& box = colliderObject->AddComponent<engine::BoxCollider>();
    box.center = {0, 0.4f, 0};
    // Stands on the floor, from 0 to 0.8, and reaches 0.05 beyond the basket on each side, which
    // makes the bin a little easier to hit.
    box.size = {0.9f, 0.8f, 0.65f};
    auto& collider = colliderObject->AddComponent<BargainBinCollider>();
    collider.isDirectionalSelectable = true;
    collider.worldColliderSelection = true;
    collider.tooltipText = "Bargain bin";
    collider.localiseTooltipText = true;
    collider.highlightRing = ring;
    collider.highlightRingScaleUp = &ringPop;

    bin.bargainBinObject = binObject;
    bin.birdStand = perch;
    bin.bargainBinCanBeFocussedIndicator = dropHint;
    bin.binSelectable = &collider;
    ring->SetActive(false);
    dropHint->SetActive(false);
    colliderObject->SetActive(false);
    // Comes last, when the manager already holds both the bin and the bird stand, so the floor
    // starts with the bin locked.
    bin.SetBargainBinUnlocked(false);
}

// The pieces of trash that could lie on the floor: each with its looks, none shown, its
// collider off.
void BuildTrash(const Json& data, GameObject* room, TrashManager& trash) {
    // One colour per look, and the number of entries sets how many looks each piece gets. A new
    // colour adds a look without other changes here.
    const Color looks[] = {Color(0.55f, 0.5f, 0.42f), Color(0.8f, 0.78f, 0.7f), Color(0.35f, 0.45f, 0.3f)};
    int n = 0;
    for (const auto& place : data.at("trash")) {
        GameObject* piece = Child(room, "Trash " + std::to_string(n), ReadVector(place, "trash " + std::to_string(n)));
        ++n;
        piece->SetTag("RoomObject");
        auto& box = piece->AddComponent<engine::BoxCollider>();
        box.center = {0, 0.05f, 0};
        box.size = {0.35f, 0.12f, 0.35f};
        // Only the collider component is off; the piece itself stays active, so turning the trash
        // on needs both the collider and one of the looks.
        box.SetEnabled(false);
        auto& collider = piece->AddComponent<TrashCollider>();
        collider.worldColliderSelection = true;
        GameObject* sprites = Child(piece, "Looks", {0, 0, 0});
        for (std::size_t i = 0; i < std::size(looks); ++i) {
            // Each look is larger than the one before: look 0 measures 0.18 by 0.14 and look 2
            // measures 0.30 by 0.24. All fit inside the collider's 0.35 by 0.35; a fifth look,
            // 0.42 wide, would not.
            GameObject* look = Cube(sprites, "Look " + std::to_string(i), {0, 0.03f, 0},
                                    {0.18f + 0.06f * static_cast<float>(i), 0.05f, 0.14f + 0.05f * static_cast<float>(i)}, looks[i]);
            look->SetActive(false);
        }
        collider.spriteParent = sprites;
        collider.dustParticlesClick = &Particles(piece, "Dust", {0, 0.05f, 0}, Color(0.7f, 0.65f, 0.55f));
        collider.dustParticlesFinish = &Particles(piece, "DustCloud", {0, 0.05f, 0}, Color(0.7f, 0.65f, 0.55f));
        collider.sparkleParticlesFinish = &Particles(piece, "Sparkle", {0, 0.1f, 0}, Color(1.0f, 0.95f, 0.6f));
        // Added in file order, so a piece's index matches the number in its name as long as the
        // list starts empty.
        trash.trashColliders.emplace_back(&collider);
    }
}

// Finds the managers, loads the shared art and runs the steps. The true passed to each lookup
// includes inactive objects, so a manager that is switched off during the build is still found.
void BuildFrom(const Json& data, const ZedoRodaShopFloor::Parts& parts) {
    GameObject* root = parts.managerRoot;
    auto* stands = root->GetComponentInChildren<CardsForSaleManager>(true);
    auto* customers = root->GetComponentInChildren<CustomerManager>(true);
    auto* cast = root->GetComponentInChildren<NPCUtility>(true);
    auto* reputation = root->GetComponentInChildren<ReputationManager>(true);
    // Checked before the first object is created, since the steps below dereference these pointers
    // without asking again.
    if (!stands || !customers || !cast || !reputation) throw std::logic_error("The shop's manager list lacks a shop floor manager");

    engine::RegisterImageImporters();  // the pictures load while the scene builds
    const std::string folder = data.at("figures").at("folder").get<std::string>();
    FloorArt art;
    art.shadow = Picture(folder + "shadow");
    art.star = Picture(folder + "reputation_star");
    art.ring = Picture(folder + "highlight_ring");

    const auto& table = data.at("waitingTable");
    Cube(parts.room, "WaitingTable", ReadVector(table.at("position"), "waitingTable, field position"),
         ReadVector(table.at("size"), "waitingTable, field size"), Color(0.42f, 0.28f, 0.18f));
    // Has to run before the waypoints, which check their stand numbers against the list filled
    // here and store pointers to its entries.
    BuildStands(data, parts, *stands, art);
    BuildWaypoints(data, parts.room, *customers, *stands);
    customers->cardsForSaleManager = stands->gameObject();
    BuildCustomers(data, parts, *customers, *cast, art);
    BuildReputation(data, parts, *reputation, art);
    auto* bin = root->GetComponentInChildren<BargainBinManager>(true);
    auto* trash = root->GetComponentInChildren<TrashManager>(true);
    if (!bin || !trash) throw std::logic_error("The shop's manager list lacks the bargain bin or the trash");
    BuildBargainBin(data, parts.room, *bin, art);
    BuildTrash(data, parts.room, *trash);
}

}  // namespace

// Entry point, to be called once the manager list stands under the root. Missing parts give a
// logic_error, a failed load a runtime_error and malformed data a FormatException. The room camera
// is not required here.
void ZedoRodaShopFloor::Build(const Parts& parts) {
    if (!parts.room || !parts.canvas || !parts.managerRoot) throw std::logic_error("The shop floor needs the room, canvas and managers");
    // The asset key has no file ending, while kFloorFile has one; the latter serves only to name
    // the file in messages.
    auto handle = engine::Assets::LoadAsset<engine::TextAsset>("scenes/zedoRoda/shopFloor");
    if (!handle.Succeeded()) throw std::runtime_error("Scene data 'scenes/zedoRoda/shopFloor' could not be loaded: " + handle.error);
    const Json data = engine::Json::Parse(handle.result->text(), kFloorFile);
    // Errors of the JSON library, such as a missing field read with at(), do not say which file
    // they come from, so they are rethrown with its name. Other exceptions pass through unchanged,
    // as they carry their own description.
    try {
        BuildFrom(data, parts);
    } catch (const nlohmann::json::exception& e) {
        throw engine::FormatException(std::string(kFloorFile) + ": " + e.what());
    }
}
