/*
 * Builds what the shop scene shows around the working day: the street at dusk with the day's
 * summary, the morning screen, the post table, and the legendary cards with their claim screen.
 * Build finds managers that must already stand under the given root, creates the objects and hands
 * them over as pointers, or as templates that make more later. It also fills letters, legendary
 * cards and marketplace shops from JSON. The screens and camera rigs come back switched off in
 * Screens, which SetUpStates then ties to the UI states. A missing manager or a malformed row
 * throws and ends the build.
 */
#include "scenes/ZedoRodaEveningAndPost.h"
#include "scenes/ZedoRodaDecorations.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/format/Json.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/cards/LetterCollision.h"
#include "game/cards/MailBooster.h"
#include "game/cards/MailItem.h"
#include "game/cards/MailManager.h"
#include "game/core/LocalisedText.h"
#include "game/flow/NextTurnButton.h"
#include "game/flow/StartOfTurnNextButton.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/core/WeekManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/room/AmbientRotation.h"
#include "game/room/BasicTranslation.h"
#include "game/room/LetterManager.h"
#include "game/room/CardViews.h"
#include "game/room/PhysicalBoosterHandler.h"
#include "game/room/WorldCardHandler.h"
#include "game/room/PictureFrameHandler.h"
#include "game/room/WorldDecorationHandler.h"
#include "game/ui/CursorManager.h"
#include "game/ui/NotificationManager.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/UIStateManager.h"
#include "game/ui/WorldCollider.h"
#include "scenes/SceneParts.h"
#include "scenes/SceneParts3D.h"

namespace ZedoRodaEveningAndPost {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using ::SceneParts::Box;
using ::SceneParts::Label;
using ::SceneParts::CardFace;
using ::SceneParts::Quad;
using ::SceneParts::Unlit;
using UIStateType = UIStateManager::UIStateType;
using Texture = std::shared_ptr<engine::Texture2D>;

// ---- data ----

std::string ReadText(const std::string& key) {
    // The key carries no file extension. A failed load throws with the loader's own reason, so the
    // build never goes on with an empty text.
    auto handle = engine::Assets::LoadAsset<engine::TextAsset>(key);
    if (!handle.Succeeded()) throw std::runtime_error("Scene data '" + key + "' could not be loaded: " + handle.error);
    return handle.result->text();
}

// The rows of a wrapped array; a row that is not what its reader expects stops the scene build
// with the file named. The reader gets where the row stands ("....json, row 3").
template <class Row>
std::vector<Row> ParseRows(const std::string& text, const std::string& key,
                           const std::function<Row(const engine::Json::Value&, const std::string&)>& read) {
    // Parsing stands outside the try block, so a syntax error leaves as the parser raises it, and
    // it already got the key. Only errors from the wrapper and the rows gain the "is malformed"
    // text below.
    const auto json = engine::Json::Parse(text, key);
    std::vector<Row> rows;
    try {
        const auto& items = json.at("Items");
        // Rows are counted from 0, so the second row of the letters is reported as
        // "scenes/zedoRoda/letters.json, row 1". The result keeps the file's order.
        for (std::size_t i = 0; i < items.size(); ++i) rows.push_back(read(items[i], key + ".json, row " + std::to_string(i)));
    } catch (const std::exception& e) {
        // The error is rethrown as a runtime_error whatever its type was, so callers can tell
        // causes apart only by the message.
        throw std::runtime_error("Scene data '" + key + "' is malformed: " + e.what());
    }
    return rows;
}

// Callers must write the row type out, as in ReadRows<std::shared_ptr<...>>: a lambda cannot be
// matched against std::function to deduce it.
template <class Row>
std::vector<Row> ReadRows(const std::string& key,
                          const std::function<Row(const engine::Json::Value&, const std::string&)>& read) {
    return ParseRows<Row>(ReadText(key), key, read);
}

// The data stores an enum as its number, and the bounds passed are 0 and the count less one, so an
// enum of six takes 0 to 5. This needs an EnumCount for the type and enumerators numbered from 0
// without gaps. Reordering the enumerators changes what existing rows mean.
template <class E>
E EnumFrom(const engine::Json::Value& row, const char* field, const std::string& where) {
    return static_cast<E>(engine::Json::ToInt32(row.at(field), where + ", field " + field, 0, EnumCount<E>::value - 1));
}

// ---- generated pictures ----

Texture Paint(int width, int height, const std::function<Color(float u, float v)>& pixel) {
    // The function is asked for the colour at each pixel's centre, with u and v as fractions of
    // the width and height. At a width of 64 the first column gives u = 0.0078 and the last 0.992,
    // so the painters below never see exactly 0 or 1. The drawings count v upwards.
    auto texture = engine::Texture2D::Create(width, height, Color(0, 0, 0, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture->SetPixel(x, y,
                              pixel((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                                    (static_cast<float>(y) + 0.5f) / static_cast<float>(height)));
    // Applied once, after the last pixel, rather than pixel by pixel.
    texture->Apply();
    return texture;
}

// Fully transparent; the painters return it wherever the shape leaves the ground free.
Color Clear() { return Color(0, 0, 0, 0); }

Texture RingTexture(const Color& colour, bool dashed) {
    return Paint(64, 64, [colour, dashed](float u, float v) {
        const float dx = u - 0.5f, dy = v - 0.5f;
        const float r = std::sqrt(dx * dx + dy * dy);
        if (std::fabs(r - 0.4f) > 0.045f) return Clear();
        // 0.3927 is an eighth of pi, so the full turn falls into 16 sectors, of which the odd ones
        // are left out: eight dashes and eight gaps. Adding pi first lifts atan2's range to 0 and
        // above, which keeps the sector number from going negative.
        if (dashed && static_cast<int>((std::atan2(dy, dx) + 3.1416f) / 0.3927f) % 2 == 1) return Clear();
        return colour;
    });
}

// An arrow pointing towards the texture's left edge.
Texture ArrowTexture(const Color& colour) {
    // Right of u = 0.35 lies the shaft, 0.24 high in all and ending at 0.95; left of it lies the
    // head.
    return Paint(64, 32, [colour](float u, float v) {
        const float dv = std::fabs(v - 0.5f);
        if (u > 0.35f) return dv < 0.12f && u < 0.95f ? colour : Clear();
        // The head's half height grows from 0 at u = 0.05 to 0.42 at u = 0.35. Left of 0.05 the
        // bound is negative, and since dv is never negative those pixels stay clear without a test
        // of their own.
        return dv < (u - 0.05f) * 1.4f ? colour : Clear();
    });
}

// The head is a circle of radius about 0.167 around v = 0.72, so it ends near 0.55. The body is an
// ellipse cut flat at 0.05 and 0.48, which leaves a thin gap between the two as a neck.
Texture PersonTexture(const Color& colour) {
    return Paint(32, 32, [colour](float u, float v) {
        const float hx = u - 0.5f, hy = v - 0.72f;
        if (hx * hx + hy * hy < 0.028f) return colour;
        const float bx = (u - 0.5f) / 0.34f, by = (v - 0.12f) / 0.38f;
        return bx * bx + by * by < 1.0f && v > 0.05f && v < 0.48f ? colour : Clear();
    });
}

// Bars of a traffic gauge, the first n of three lit.
Texture TrafficTexture(int lit) {
    return Paint(48, 32, [lit](float u, float v) {
        // Since u stays below 1 the bar number is 0, 1 or 2. For u = 0.5 it is bar 1 with inBar
        // 0.5, the middle of the second bar.
        const int bar = static_cast<int>(u * 3.0f);
        const float inBar = u * 3.0f - static_cast<float>(bar);
        // The outer 15 percent on both sides of a bar are gaps, and the bars rise in steps to
        // heights of 0.35, 0.65 and 0.95.
        if (inBar < 0.15f || inBar > 0.85f || v > 0.35f + 0.3f * static_cast<float>(bar)) return Clear();
        // Unlit bars are drawn in grey rather than left out, so the gauge keeps its shape at any
        // value: lit = 1 gives one gold and two grey bars.
        return bar < lit ? Color(0.98f, 0.82f, 0.3f) : Color(0.45f, 0.45f, 0.5f);
    });
}

// A legendary's face: its colour deepening to the edges, a gold border and a diamond emblem.
Texture LegendaryFace(const Color& colour) {
    return Paint(100, 140, [colour](float u, float v) {
        const Color gold(0.95f, 0.78f, 0.3f);
        if (u < 0.05f || u > 0.95f || v < 0.04f || v > 0.96f) return gold;
        // The sum of the two distances makes a diamond. Weighting the vertical one by 0.72
        // stretches it: d < 0.2 reaches 0.2 sideways but about 0.28 up and down. Its centre at v =
        // 0.56 sits a little above the card's middle.
        const float d = std::fabs(u - 0.5f) + std::fabs(v - 0.56f) * 0.72f;
        // White at the centre, mixed with 60 percent of the colour at the diamond's edge, where d
        // is 0.2. The gold outline follows at a distance, from 0.245 to 0.275.
        if (d < 0.2f) return Color::Lerp(Color(1, 1, 1), colour, d * 3.0f);
        if (std::fabs(d - 0.26f) < 0.015f) return gold;
        // The shade depends on height alone: 1.0 at the middle and about 0.79 next to the border
        // at v = 0.04.
        const float shade = 0.55f + 0.45f * (1.0f - std::fabs(v - 0.5f));
        return Color(colour.r * shade, colour.g * shade, colour.b * shade);
    });
}

// An envelope seen from the back: its flap's V and the folds below it, on a light ground that
// the look's colour tints.
Texture EnvelopeTexture() {
    return Paint(96, 64, [](float u, float v) {
        // The tests run from the outside in and the first hit wins: the border covers the flap's
        // ends, and the flap's line must be tested before the area above it, or that area would
        // swallow the line's upper half.
        const float edge = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
        if (edge < 0.03f) return Color(0.7f, 0.68f, 0.64f);
        const float flap = 0.42f + std::fabs(u - 0.5f) * 1.16f;  // from the top corners down to the middle
        if (std::fabs(v - flap) < 0.025f) return Color(0.62f, 0.6f, 0.56f);
        if (v > flap) return Color(0.92f, 0.9f, 0.86f);
        // The lower folds are the flap's shape upside down: highest at 0.36 in the middle, falling
        // to 0 at both sides.
        if (std::fabs(v - (0.36f - std::fabs(u - 0.5f) * 0.72f)) < 0.02f) return Color(0.78f, 0.76f, 0.72f);
        return Color::white();
    });
}



// The anchor also serves as the pivot, so the position is the distance between the same point on
// parent and panel. The summary panel, anchored at the middle of the left edge with x = 90,
// therefore begins 90 units in and stays centred in height.
engine::RectTransform& Panel(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                             Vector2 size, const Color& colour) {
    auto& rect = engine::RectTransform::Create(parent, name);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    rect.gameObject()->AddComponent<engine::Image>().color = colour;
    return rect;
}

// A label whose English text translates itself when its screen first shows.
engine::Text& Caption(GameObject& parent, const std::string& name, const std::string& english, Vector2 anchor,
                      Vector2 position, Vector2 size, int fontSize, engine::HorizontalAlignment align,
                      const Color& colour = Color::white()) {
    auto& rect = Label(parent, name, anchor, position, size, fontSize, align);
    auto* text = rect.gameObject()->GetComponent<engine::Text>();
    text->SetText(english);
    text->color = colour;
    rect.gameObject()->AddComponent<LocalisedText>().englishText = english;
    return *text;
}

// The label starts without text and without a LocalisedText, so whoever fills it must also bring
// the text in the right language.
engine::Text& Plain(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                    int fontSize, engine::HorizontalAlignment align, const Color& colour = Color::white()) {
    auto* text =
        Label(parent, name, anchor, position, size, fontSize, align).gameObject()->GetComponent<engine::Text>();
    text->color = colour;
    return *text;
}

// The curve eases from 0 to 1 over the duration and then runs back, so a full swing takes twice
// the duration: 2.5 repeats after 5.
engine::AnimationCurve PingPong(float duration) {
    auto curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, duration, 1.0f);
    curve.SetPostWrapMode(engine::WrapMode::PingPong);
    return curve;
}

// Adds a new component at each call, so an object can carry several slides, as the claim card
// does. The object owns it; the returned reference is for callers that hand it to a manager or
// listen for its end.
BasicTranslation& Translation(GameObject& object, float duration, Vector3 offset = Vector3::zero()) {
    auto& move = object.AddComponent<BasicTranslation>();
    move.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, duration, 1.0f);
    move.startingOffset = offset;
    move.randomizeStartAmount = 0.0f;  // the mail's own draws decide the delays
    return move;
}

// The search includes switched-off objects, so a manager is found whether or not it is active yet.
// With several of a type the first one found is used. None at all is a mistake in how the scene is
// put together, hence the logic_error.
template <class T>
T& Find(GameObject* root) {
    T* found = root->GetComponentInChildren<T>(true);
    if (!found) throw std::logic_error("The shop's manager list has no " + engine::DottedName(typeid(T)));
    return *found;
}

// The camera must stay the rig's first child, because the mail view reaches it with GetChild(0).
// The rig is unturned and looks along +z, so what it should see is placed at positive z. It comes
// back active; the callers switch it off when their view is complete.
GameObject* CameraRig(const std::string& name, Vector3 position, const Color& background) {
    GameObject* rig = GameObject::Create(name);
    rig->transform()->SetPosition(position);
    GameObject* cam = GameObject::CreateChild(rig, "Camera");
    auto& camera = cam->AddComponent<engine::Camera>();
    camera.backgroundColor = background;
    camera.fieldOfView = 55.0f;
    return rig;
}

// ---- the evening ----

struct ReputationCard {
    // Grows from nothing when the card appears; the other objects hang below it. All pointers here
    // are borrowed from the scene.
    GameObject* parent = nullptr;
    // Carries both sides and is turned as one, apart from the growing of the parent.
    GameObject* flip = nullptr;
    // The two sides fill the same area, and the first alone is on at the start.
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    engine::Text* firstText = nullptr;
    engine::Text* secondText = nullptr;
    // Five pictures on the first side, from left to right.
    std::vector<engine::Image*> people;
};

ReputationCard BuildReputationCard(GameObject& dayText) {
    ReputationCard card;
    auto& parent =
        Panel(dayText, "ReputationCard", {0.5f, 0.5f}, {0, -210}, {460, 250}, Color(0.16f, 0.14f, 0.22f, 0.96f));
    card.parent = parent.gameObject();
    // A scale of zero keeps the card out of sight until its animation grows it to full size.
    card.parent->transform()->SetLocalScale(Vector3::zero());
    // It pops in, shows the reputation side for a while, then turns to the rush-hour side.
    auto& appear = card.parent->AddComponent<UIElementAnimate>();
    appear.animateScale = true;
    appear.finalSize = Vector3::one();
    // The card is fully grown at 0.35 and the curve then stays flat until 2.6. That flat stretch
    // is the time to read the first side, because the turn hangs on this animation's end; moving
    // the last key changes the reading time.
    appear.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.35f, 1.0f}, {2.6f, 1.0f}});
    auto& flip = engine::RectTransform::Create(*card.parent, "Flip");
    flip.StretchToParent();
    card.flip = flip.gameObject();
    // The turn sits on the inner object, so it can be started by itself after the card has grown
    // in.
    auto& turn = card.flip->AddComponent<UIElementAnimate>();
    turn.animateRotation = true;
    turn.rotationDelta = {0.0f, 180.0f, 0.0f};
    turn.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.4f, 1.0f);
    // Both sides are built alike, and the conditional expressions below pick the field each one is
    // stored in: side 0 goes to the first pair, side 1 to the second.
    for (int side = 0; side < 2; ++side) {
        auto& rect = engine::RectTransform::Create(*card.flip, side == 0 ? "FirstSide" : "SecondSide");
        rect.StretchToParent();
        engine::Text& text = Plain(*rect.gameObject(), "Text", {0.5f, 1.0f}, {0, -20}, {420, 120}, 40,
                                   engine::HorizontalAlignment::Center);
        (side == 0 ? card.first : card.second) = rect.gameObject();
        (side == 0 ? card.firstText : card.secondText) = &text;
    }
    card.second->SetActive(false);
    for (int i = 0; i < 5; ++i) {
        auto& person = engine::RectTransform::Create(*card.first, "Person " + std::to_string(i));
        person.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        // The centres run from -120 to 120 in steps of 60, so pictures 48 wide stand 12 apart
        // around the card's middle.
        person.SetAnchoredPosition({-120.0f + 60.0f * static_cast<float>(i), 55.0f});
        person.SetSizeDelta({48, 48});
        // No sprite is set here; the summary manager gets the pictures together with the full and
        // the empty icon to put in them.
        card.people.push_back(&person.gameObject()->AddComponent<engine::Image>());
    }
    return card;
}

// A screen's gold button with its label, centred on its position, the first focus of its screen
// for a controller.
template <class Button>
Button& GoldButton(GameObject& parent, const std::string& name, const std::string& label, Vector2 anchor, Vector2 position,
                   Vector2 size) {
    // Button can be any component that has the selection and recolouring fields set below; another
    // type does not compile.
    const Color gold(0.98f, 0.82f, 0.35f);
    auto& rect = Panel(parent, name, anchor, position, size, gold);
    rect.SetPivot({0.5f, 0.5f});  // the button's trigger box is centred on its position
    Caption(*rect.gameObject(), "Label", label, {0.5f, 0.5f}, {0, 0}, size, 44, engine::HorizontalAlignment::Center,
            Color(0.1f, 0.08f, 0.05f));
    // The trigger box takes the same size as the visible panel, so the two must be changed
    // together.
    rect.gameObject()->AddComponent<engine::BoxCollider2D>().size = size;
    auto& button = rect.gameObject()->template AddComponent<Button>();
    button.canBeSelected = true;
    button.isDirectionalSelectable = true;
    button.defaultFocusForUi = true;
    button.recolourOnFocus = true;
    // Equal to the panel's own colour, so losing the focus brings the button back to the look it
    // was built with.
    button.defaultColour = gold;
    button.focusColour = Color(1.0f, 0.95f, 0.7f);
    return button;
}

// Needs a TurnSummaryManager and a NotificationManager under the root, and the room, canvas, day
// text and week manager set in the parts, as all of them are used without a check. The pieces are
// built first and handed to the summary manager in one block near the end.
void BuildEvening(const Parts& parts, Screens& screens) {
    GameObject* root = parts.root;
    auto& summary = Find<TurnSummaryManager>(root);
    screens.summaryObject = summary.gameObject();

    // Outside, at dusk: the sign over the door, two lamps and the sky above the roofline.
    GameObject* exterior = GameObject::CreateChild(parts.room, "ShopExterior");
    Box(exterior, "Sign", {0, 3.2f, 4.14f}, {2.6f, 0.45f, 0.1f}, Color(0.55f, 0.2f, 0.25f));
    Box(exterior, "SignBoard", {0, 3.2f, 4.2f}, {2.8f, 0.55f, 0.05f}, Color(0.9f, 0.8f, 0.5f));
    // A step of 2 leaves just -1 and 1, which puts the lamps at x = -3 and x = 3.
    for (int side = -1; side <= 1; side += 2) {
        Box(exterior, "LampPost", {3.0f * static_cast<float>(side), 1.2f, 5.5f}, {0.1f, 2.4f, 0.1f},
            Color(0.12f, 0.12f, 0.14f));
        Quad(exterior, "Lamp", {3.0f * static_cast<float>(side), 2.5f, 5.5f}, {0.35f, 0.35f},
             Unlit(Color(1.0f, 0.85f, 0.45f)));
    }
    GameObject* rain = GameObject::CreateChild(exterior, "Rain");
    auto& exteriorMove = Translation(*exterior, 4.0f, {0, 0, 0.3f});
    // Behind the roofline as seen from the street, above what the room's camera sees.
    GameObject* sky = Quad(parts.room, "Sky", {0, 7.0f, 0.0f}, {34.0f, 6.0f}, Unlit(Color(0.16f, 0.12f, 0.32f)));
    auto& skyMove = Translation(*sky, 4.0f, {0, -0.8f, 0});
    // The sky hangs under the room and not under the exterior, so switching the exterior off here
    // leaves the sky as it is.
    exterior->SetActive(false);

    GameObject* evening = engine::RectTransform::Create(*parts.canvas, "EveningScreen").gameObject();
    evening->GetComponent<engine::RectTransform>()->StretchToParent();
    screens.eveningScreen = evening;
    auto& dusk = engine::RectTransform::Create(*evening, "Dusk");
    dusk.StretchToParent();
    // The sheet covers the whole screen but starts with zero alpha, so nothing is seen of it until
    // its animation brings it to a dark blue at 35 percent over 2 units of curve time.
    dusk.gameObject()->AddComponent<engine::Image>().color = Color(1, 1, 1, 0);
    auto& duskFade = dusk.gameObject()->AddComponent<UIElementAnimate>();
    duskFade.animateColour = true;
    duskFade.finalColour = Color(0.06f, 0.05f, 0.22f, 0.35f);
    duskFade.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 1.0f);

    auto& panel = Panel(*evening, "SummaryPanel", {0.0f, 0.5f}, {90, 0}, {760, 860}, Color(0.07f, 0.07f, 0.12f, 0.9f));
    GameObject* p = panel.gameObject();
    const Color gold(0.98f, 0.82f, 0.35f), soft(0.82f, 0.84f, 0.9f);
    const auto left = engine::HorizontalAlignment::Left;
    Caption(*p, "Title", "The shop is closed", {0.5f, 1.0f}, {0, -30}, {700, 80}, 56,
            engine::HorizontalAlignment::Center, gold);
    // Stays empty here and is filled through the summary manager's dayResultsText.
    engine::Text& results = Plain(*p, "DayResults", {0.5f, 1.0f}, {0, -130}, {660, 150}, 36, left);
    // Makes one block of the summary with its header and returns its object, so the manager can
    // switch the blocks one by one. The y value counts down from the panel's top edge: the weekly
    // goal at -400 begins 90 units below the price changes at -310.
    const auto step = [&](const std::string& name, const std::string& header, float y) {
        auto& rect = engine::RectTransform::Create(*p, name);
        rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect.SetPivot({0.5f, 1.0f});
        rect.SetAnchoredPosition({0, y});
        rect.SetSizeDelta({660, 120});
        Caption(*rect.gameObject(), "Header", header, {0.0f, 1.0f}, {0, 0}, {660, 50}, 36, left, gold);
        return rect.gameObject();
    };
    GameObject* priceChanges = step("PriceChanges", "Prices of your cards changed today", -310);
    GameObject* weeklyGoal = step("WeeklyGoal", "Weekly goal", -400);
    // A child of the weekly goal, so it disappears along with it.
    GameObject* decorationChoice = engine::RectTransform::Create(*weeklyGoal, "DecorationChoice").gameObject();
    GameObject* tip = step("Tip", "Tip of the day", -490);
    Plain(*tip, "TipText", {0.0f, 1.0f}, {0, -55}, {660, 90}, 30, left, soft);
    GameObject* rank = step("DailyRank", "Today's rank", -620);

    // The position is the button's centre, measured from the panel's lower right corner. Being 240
    // by 90 at (-160, 85), it leaves 40 units free both to the right edge and to the bottom.
    auto& next = GoldButton<MwButtons::StartOfTurnNextButton>(*p, "NextButton", "Next", {1.0f, 0.0f}, {-160, 85}, {240, 90});

    // The morning outside the shop: a new day waits, and the button takes the player in.
    GameObject* morning = engine::RectTransform::Create(*parts.canvas, "MorningScreen").gameObject();
    morning->GetComponent<engine::RectTransform>()->StretchToParent();
    screens.morningScreen = morning;
    auto& welcome = Panel(*morning, "MorningPanel", {0.5f, 0.5f}, {0, 0}, {620, 300}, Color(0.07f, 0.07f, 0.12f, 0.9f));
    Caption(*welcome.gameObject(), "Title", "A new day", {0.5f, 1.0f}, {0, -40}, {560, 80}, 56,
            engine::HorizontalAlignment::Center, gold);
    GoldButton<MwButtons::NextTurnButton>(*welcome.gameObject(), "GoInside", "Go inside", {0.5f, 0.0f}, {0, 80}, {300, 90});
    // Switched off after it is built; SetUpStates later names it as the screen of the morning
    // state.
    morning->SetActive(false);

    // From here the summary manager gets the pieces made above. They belong to the scene, and the
    // manager merely refers to them, so a new block or slide has to be handed over here as well.
    summary.shopExterior = exterior;
    summary.shopExteriorTranslation = &exteriorMove;
    summary.skyTranslation = &skyMove;
    summary.nightAnimations = {engine::Ref<UIElementAnimate>(&duskFade)};
    summary.rainParent = rain;
    summary.summaryPanel = p;
    summary.priceChangesObject = priceChanges;
    summary.weeklyGoalObject = weeklyGoal;
    summary.tipObject = tip;
    summary.dailyRankObject = rank;
    summary.nextButton = next.gameObject();
    summary.weeklyGoalDecorationSelector = decorationChoice;
    summary.dayResultsText = &results;

    const ReputationCard card = BuildReputationCard(*parts.dayText);
    // The listener below keeps a Ref instead of a plain pointer, so a call that comes after the
    // manager is gone finds null and does nothing.
    const engine::Ref<TurnSummaryManager> owner(&summary);
    // This is the growing animation of the card's outer object, so the manager's step is called
    // when the first side has been shown for its time, at 2.6 on the curve.
    card.parent->GetComponent<UIElementAnimate>()->onAnimationFinished.AddListener([owner] {
        if (TurnSummaryManager* s = owner.Get()) s->ReputationCardHalfwayRotation();
    });
    card.parent->SetActive(false);
    summary.reputationCardParent = card.parent;
    summary.reputationCardFlipParent = card.flip;
    summary.reputationCardFirstSide = card.first;
    summary.reputationCardSecondSide = card.second;
    summary.reputationCardFirstText = card.firstText;
    summary.reputationCardSecondText = card.secondText;
    // The order from left to right is kept, so position 0 in the list is the leftmost person.
    for (engine::Image* person : card.people) summary.reputationPersonImages.emplace_back(person);
    // The full and the empty icon share one shape and differ in colour: gold against a grey at 60
    // percent alpha.
    summary.fullPersonIcon = engine::Sprite::Create(PersonTexture(Color(0.98f, 0.85f, 0.35f)));
    summary.emptyPersonIcon = engine::Sprite::Create(PersonTexture(Color(0.5f, 0.5f, 0.56f, 0.6f)));

    // Heavy traffic lights all three bars, light traffic the first one.
    parts.week->highTrafficSprite = engine::Sprite::Create(TrafficTexture(3));
    parts.week->lowTrafficSprite = engine::Sprite::Create(TrafficTexture(1));

    // The morning's notice ("Game saved..."): it fades and hides itself each time it shows.
    auto& notice =
        Panel(*parts.canvas, "MiniNotification", {0.5f, 0.0f}, {0, 120}, {900, 70}, Color(0.05f, 0.05f, 0.08f, 0.85f));
    Plain(*notice.gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {880, 70}, 34, engine::HorizontalAlignment::Center);
    auto& noticeFade = notice.gameObject()->AddComponent<UIElementAnimate>();
    // The animation starts again whenever the object is switched on, so showing the notice takes
    // no more than that. The last key, 3.6, is how long it stays up before disableOnEnd switches
    // it off.
    noticeFade.animateOnEnable = true;
    noticeFade.disableOnEnd = true;
    noticeFade.curve = engine::AnimationCurve({{0.0f, 1.0f}, {3.0f, 1.0f}, {3.6f, 1.0f}});
    notice.gameObject()->SetActive(false);
    Find<NotificationManager>(root).miniNotiText = notice.gameObject();

    evening->SetActive(false);
}

// ---- the mail view ----

const Quaternion kSpotRotation = Quaternion::Euler(0.0f, 180.0f, 0.0f);

// Spots are turned half round towards the camera, so a spot's own +x points to the left of the
// screen and its +z towards the viewer. What hangs below one and should look as laid out must be
// turned half round again; two half turns cancel out.
GameObject* Point(GameObject* rig, const std::string& name, Vector3 position) {
    GameObject* point = GameObject::CreateChild(rig, name);
    point->transform()->SetLocalPosition(position);
    point->transform()->SetLocalRotation(kSpotRotation);
    return point;
}

// Returns the outer element, which carries the slide and the sway. The collider and
// LetterCollision sit on a child, so the two levels have poses of their own. Envelope and parcel
// box are both built in the same place, and LetterCollision receives both.
GameObject* MakeLetter(GameObject* spot, const std::vector<std::shared_ptr<engine::Material>>& looks) {
    GameObject* element = GameObject::CreateChild(spot, "MailElement");
    Translation(*element, 0.6f, {0, 0.9f, 0});
    auto& sway = element->AddComponent<AmbientRotation>();
    sway.toRotate = {0, 0, 4};
    sway.tiltCurve = PingPong(2.5f);

    GameObject* letterObject = GameObject::CreateChild(element, "Letter");
    letterObject->SetTag("3DMouseHover");
    // Slightly larger than the envelope of 0.32 by 0.22, so the pointer already catches it at its
    // rim.
    letterObject->AddComponent<engine::BoxCollider>().size = {0.34f, 0.24f, 0.06f};
    auto& letter = letterObject->AddComponent<LetterCollision>();
    letter.hoverAnimationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.6f, 0.12f);
    letter.movementAnimationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, -1.0f);
    letter.maxParticleMovement = 0.12f;

    // The looks face the camera: the element stands in a spot turned away from it.
    GameObject* front = GameObject::CreateChild(letterObject, "Front");
    front->transform()->SetLocalRotation(kSpotRotation);
    GameObject* envelope = Quad(front, "Envelope", {0, 0, 0}, {0.32f, 0.22f}, Unlit(Color::white()));
    // The first look replaces the plain white material; with an empty list the envelope gets a
    // cream one instead of reading past the list's end.
    envelope->GetComponent<engine::MeshRenderer>()->SetMaterial(looks.empty() ? Unlit(Color(0.95f, 0.9f, 0.8f))
                                                                              : looks.front());
    GameObject* box = Box(front, "Box", {0, 0, 0}, {0.26f, 0.2f, 0.2f}, Color(0.62f, 0.44f, 0.26f));
    GameObject* lid = Box(box, "Lid", {0, 0.55f, 0}, {1.04f, 0.12f, 1.04f}, Color(0.7f, 0.52f, 0.32f));
    Translation(*lid, 0.4f, {0, 0.9f, 0});
    GameObject* boxSparkles = GameObject::CreateChild(front, "BoxParticles");
    // The four sparkles stand 0.066 apart, from x = -0.1 to about 0.1, and alternate between
    // heights of 0.16 and 0.19.
    for (int i = 0; i < 4; ++i)
        Quad(boxSparkles, "Sparkle",
             {-0.1f + 0.066f * static_cast<float>(i), 0.16f + 0.03f * static_cast<float>(i % 2), -0.12f},
             {0.03f, 0.03f}, Unlit(Color(1.0f, 0.95f, 0.6f)));
    boxSparkles->SetActive(false);
    // The strip hangs on the letter itself and not on the turned-back front, so here positive z
    // leads towards the camera. The 0.012 puts it before the envelope, as -0.01 does for the
    // pieces under the front.
    GameObject* strip =
        Quad(letterObject, "TearStrip", {0, 0.085f, 0.012f}, {0.3f, 0.025f}, Unlit(Color(0.98f, 0.8f, 0.25f)));
    strip->SetActive(false);
    GameObject* sparkles = GameObject::CreateChild(front, "Sparkles");
    Quad(sparkles, "Left", {-0.17f, 0.12f, -0.01f}, {0.03f, 0.03f}, Unlit(Color(1, 1, 0.8f)));
    Quad(sparkles, "Right", {0.17f, -0.12f, -0.01f}, {0.03f, 0.03f}, Unlit(Color(1, 1, 0.8f)));
    // Ring and arrow share a place. The ring is on at the start and the arrow off.
    GameObject* ring = Quad(front, "DragRing", {0, -0.17f, -0.01f}, {0.09f, 0.09f},
                            Unlit(Color::white(), RingTexture(Color::white(), false)));
    GameObject* arrow = Quad(front, "DragArrow", {0, -0.17f, -0.01f}, {0.16f, 0.08f},
                             Unlit(Color::white(), ArrowTexture(Color::white())));
    arrow->transform()->SetLocalEulerAngles({0, 0, 180});  // pointing right: drag to the right
    arrow->SetActive(false);
    GameObject* stamp =
        Quad(front, "IslandStamp", {0.12f, 0.07f, -0.01f}, {0.05f, 0.05f}, Unlit(Color(0.2f, 0.65f, 0.6f)));

    letter.openingParticlesParent = strip;
    letter.dragRing = ring;
    letter.dragArrow = arrow;
    letter.fountainParticles = sparkles;
    letter.letterMesh = envelope;
    letter.boxMesh = box;
    letter.boxFront = lid;
    letter.boxParticles = boxSparkles;
    letter.fromCgiElements = {engine::Ref<GameObject>(stamp)};
    return element;
}

// Each item is built with both a card face and a decoration at the same place, because the
// template does not know which it will show. MailItem gets them as two separate lists.
GameObject* MakeMailItem(GameObject* spot) {
    GameObject* element = GameObject::CreateChild(spot, "MailItem");
    element->SetTag("3DMouseHover");
    // A cube rather than a flat box: the element comes to rest turned about three axes, and a thin
    // box would turn its edge along with it.
    element->AddComponent<engine::BoxCollider>().size = {3.4f, 3.4f, 3.4f};
    auto& item = element->AddComponent<MailItem>();
    item.sizeDelta = Vector3::one() * 0.03f;
    item.selectedAnimationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.45f, 1.0f);
    item.hoverAnimationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.25f, 0.1f);
    auto& flyIn = Translation(*element, 0.5f);
    const engine::Ref<MailItem> owner(&item);
    // The item learns from the end of its flight that it has arrived. The Ref makes the call do
    // nothing when the item is already gone.
    flyIn.onTranslationFinished.AddListener([owner] {
        if (MailItem* i = owner.Get()) i->CardInPlace();
    });
    // Two sways about different axes run side by side. Their full swings take 4 and 6, so the
    // joint movement repeats only after 12 and looks less regular than one sway.
    for (int k = 0; k < 2; ++k) {
        auto& sway = element->AddComponent<AmbientRotation>();
        sway.toRotate = k == 0 ? Vector3(0, 0, 3) : Vector3(2, 3, 0);
        sway.tiltCurve = PingPong(k == 0 ? 2.0f : 3.0f);
    }
    // The view turns the element to its resting pose; the face turns back to the camera.
    GameObject* facing = GameObject::CreateChild(element, "Facing");
    // The spot's turn times the resting pose, followed by the inverse of that product, leaves no
    // turn at all, so the face looks straight at the camera. The angles here must match the pose
    // the item rests in; if one changes without the other, the faces stand askew.
    facing->transform()->SetLocalRotation(
        Quaternion::Inverse(kSpotRotation * Quaternion::Euler(-23.58f, 153.02f, 53.17f)));
    WorldCardHandler& card = CardFace(facing, {2.8f, 3.92f});
    GameObject* decoration = GameObject::CreateChild(facing, "Decoration");
    auto& decorationView = decoration->AddComponent<WorldDecorationHandler>();
    // A decoration's picture (about three units tall, whatever its pixels), or a set's poster.
    GameObject* picture = GameObject::CreateChild(decoration, "Picture");
    picture->transform()->SetLocalScale(Vector3::one() * 0.6f);
    auto& sprite = picture->AddComponent<engine::SpriteRenderer>();
    sprite.faceCamera = false;
    decorationView.decorationImage = &sprite;
    decorationView.throwawayImage = &GameObject::CreateChild(decoration, "PreparedPicture")->AddComponent<engine::Image>();
    // The poster sits beside the plain picture and starts switched off. The frame it is built from
    // has to carry a PictureFrameHandler, which the decoration's view is given here.
    GameObject* poster = ZedoRodaDecorations::PosterFrame(decoration);
    poster->transform()->SetLocalScale(Vector3::one() * 4.0f);
    decorationView.setPoster = poster->GetComponent<PictureFrameHandler>();
    poster->SetActive(false);
    item.cardComponents = {engine::Ref<GameObject>(card.gameObject())};
    item.decorationComponents = {engine::Ref<GameObject>(decoration)};
    return element;
}

GameObject* MakeBooster(GameObject* spot) {
    // Built switched off, so that the booster starts up with its pieces in place.
    GameObject* element = GameObject::CreateChild(spot, "Booster");
    element->SetActive(false);
    auto& booster = element->AddComponent<MailBooster>();
    auto& sway = element->AddComponent<AmbientRotation>();
    sway.toRotate = {0, 0, 3};
    sway.tiltCurve = PingPong(2.0f);
    auto& onScreen = Translation(*element, 0.5f);
    // Set-up turns and scales the booster to its resting pose; its pieces are laid out for the
    // camera from there, to the left of the cards it comes with.
    const Quaternion pose = kSpotRotation * Quaternion::Euler(booster.startingRotation);
    // One factor stands for all three axes, which holds as long as startingSize is uniform. It is
    // also divided by below, so it must not be zero.
    const float scale = booster.startingSize.x;
    // Turns an offset as the camera sees it into the booster's own space, by undoing the turn and
    // then the scale. At a scale of 0.5, an offset of 1 becomes 2, which the booster's scale
    // brings back to 1 on screen.
    const auto local = [&](Vector3 world) { return Quaternion::Inverse(pose) * world * (1.0f / scale); };
    GameObject* pack = GameObject::CreateChild(element, "Pack");
    // Cancels the resting pose, so the pack stands upright before the camera although its parent
    // is turned.
    pack->transform()->SetLocalRotation(Quaternion::Inverse(pose));
    pack->transform()->SetLocalPosition(local({-0.42f, -0.02f, 0.05f}));
    CardViews::WorldBooster(*pack, 1.35f);
    // A child of the pack, so it moves with it; it waits switched off and is handed to the booster
    // below as openBoosterTop.
    GameObject* top = Box(pack, "OpenTop", {0, 1.08f, -0.02f}, {1.2f, 0.14f, 0.1f}, Color(0.95f, 0.95f, 0.9f));
    top->SetActive(false);

    GameObject* circle = Quad(element, "DashedCircle", local({-0.42f, -0.34f, 0.04f}), {0.9f, 0.9f},
                              Unlit(Color::white(), RingTexture(Color(1, 1, 1, 0.9f), true)));
    circle->transform()->SetLocalRotation(Quaternion::Inverse(pose));
    // The drag moves the arrow along its frame's -x, which the frame points down the screen.
    GameObject* arrowFrame = GameObject::CreateChild(element, "ArrowFrame");
    // A quarter turn about z takes the frame's -x to the screen's downward direction. The arrow
    // picture points to its own left edge, so it points down too without a turn of its own.
    arrowFrame->transform()->SetLocalRotation(Quaternion::Inverse(pose) * Quaternion::Euler(0, 0, 90));
    arrowFrame->transform()->SetLocalPosition(local({-0.42f, -0.3f, 0.03f}));
    GameObject* arrow =
        Quad(arrowFrame, "Arrow", {0, 0, 0}, {0.9f, 0.45f}, Unlit(Color::white(), ArrowTexture(Color::white())));

    booster.toggleOnScreenTranslation = &onScreen;
    booster.dashedCircle = circle;
    booster.arrow = arrow;
    booster.openBoosterTop = top;
    // Switched on only after the four references are set, since the booster may use them as soon
    // as it starts.
    element->SetActive(true);
    return element;
}

// Sets up the camera, the places and the templates. No letter, item or booster is made here: the
// mail manager gets functions that build one under a given parent.
void BuildMailView(const Parts& parts, Screens& screens) {
    auto& mail = Find<MailManager>(parts.root);
    screens.mailObject = mail.gameObject();
    // The rig stands 30 units above the scene's origin, away from the room, and the claim camera's
    // rig stands another 40 to the side, which keeps the two views apart.
    GameObject* rig = CameraRig("MailCamera", {0, 30.0f, 0}, Color(0.1f, 0.09f, 0.12f));
    // Relies on CameraRig creating the camera as the first child.
    rig->GetChild(0)->SetTag("MainCamera");
    screens.mailRig = rig;
    // The desk lies at a depth of 2.4 and the blotter at 2.35, so the blotter is nearer and shows
    // in front of it. The post itself lies nearer still, at 1.2.
    Quad(rig, "Desk", {0, -0.1f, 2.4f}, {5.5f, 3.4f}, Unlit(Color(0.34f, 0.24f, 0.17f)));
    Quad(rig, "Blotter", {0, 0, 2.35f}, {3.3f, 2.1f}, Unlit(Color(0.2f, 0.32f, 0.28f)));

    // Three by three places, read from left to right and from top to bottom: row 1, column 2 is
    // Spot 5 at (0.36, 0).
    const float xs[3] = {-0.36f, 0.0f, 0.36f}, ys[3] = {0.2f, 0.0f, -0.2f};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            mail.renderSpots.emplace_back(
                Point(rig, "Spot " + std::to_string(row * 3 + column), {xs[column], ys[row], 1.2f}));
    // Two more places side by side around the middle. They follow the grid, so each spot's number
    // is also its index in renderSpots; inserting one earlier would shift the rest.
    mail.renderSpots.emplace_back(Point(rig, "Spot 9", {-0.2f, 0.0f, 1.2f}));
    mail.renderSpots.emplace_back(Point(rig, "Spot 10", {0.2f, 0.0f, 1.2f}));
    mail.overflowSpot = Point(rig, "OverflowSpot", {0.78f, -0.38f, 1.2f});
    // Nearer than the spots, 0.85 against 1.2, so a letter brought here looks about 1.4 times as
    // large.
    mail.letterFocusPoint = Point(rig, "LetterFocus", {0, 0, 0.85f});
    // With 55 degrees measured vertically, the view reaches about 0.62 up and down at a depth of
    // 1.2, so a start at -0.9 lies below the screen's edge.
    mail.offscreenStartSpot = Point(rig, "OffscreenStart", {0, -0.9f, 1.2f});
    mail.cardFlyOffPoint = Point(rig, "CardFlyOff", {0.95f, 0.55f, 1.2f});
    mail.tagFlyOffPoint = Point(rig, "DecorationFlyOff", {-0.95f, 0.55f, 1.2f});
    mail.cardHoverFocusPosition = Point(rig, "CardHover", {0, -0.6f, 0.6f});
    mail.mainManagerGo = parts.root;
    // One texture serves all the envelopes; the materials below differ in the colour that tints
    // it.
    const Texture envelope = EnvelopeTexture();
    for (const Color& c : {Color(0.98f, 0.94f, 0.84f), Color(0.84f, 0.9f, 1.0f), Color(1.0f, 0.86f, 0.88f)})
        mail.letterMaterials.push_back(Unlit(c, envelope));
    mail.cgiLetterMaterial = Unlit(Color(0.66f, 0.9f, 0.84f), envelope);
    // A copy of the list for the template to keep. The template runs long after this function has
    // returned, so it must not refer to locals; the materials themselves are shared, not
    // duplicated.
    const auto looks = mail.letterMaterials;
    mail.letterTemplate = [looks](GameObject* parent) { return MakeLetter(parent, looks); };
    mail.mailItemTemplate = [](GameObject* parent) { return MakeMailItem(parent); };
    mail.boosterTemplate = [](GameObject* parent) { return MakeBooster(parent); };
    rig->SetActive(false);

    GameObject* screen = engine::RectTransform::Create(*parts.canvas, "MailScreen").gameObject();
    screen->GetComponent<engine::RectTransform>()->StretchToParent();
    Caption(*screen, "Title", "Your post", {0.5f, 1.0f}, {0, -30}, {700, 80}, 52, engine::HorizontalAlignment::Center,
            Color(0.98f, 0.9f, 0.7f));
    screen->SetActive(false);
    screens.mailScreen = screen;
}

// ---- legendary cards ----

const Color kLegendaryColours[] = {Color(0.42f, 0.2f, 0.6f),   Color(0.12f, 0.55f, 0.6f), Color(0.78f, 0.32f, 0.45f),
                                   Color(0.85f, 0.62f, 0.12f), Color(0.45f, 0.58f, 0.8f), Color(0.25f, 0.62f, 0.3f)};

// The name label belongs to the claim screen and not to the card, so cards made one after another
// write to the same label.
GameObject* MakeClaimCard(GameObject* parent, engine::Text* nameLabel) {
    GameObject* card = GameObject::CreateChild(parent, "LegendaryClaimCard");
    card->SetTag("3DMouseHover");
    card->AddComponent<engine::BoxCollider>().size = {0.4f, 0.55f, 0.06f};
    auto& collider = card->AddComponent<WorldCollider>();
    collider.worldColliderSelection = true;
    collider.isDirectionalSelectable = true;
    // Both slides have the same type, so their order and their duration are all that tells them
    // apart: the departure is added first, the arrival second. Keep that order.
    Translation(*card, 0.7f);  // flies off
    Translation(*card, 1.0f);  // comes to rest
    GameObject* face = GameObject::CreateChild(card, "Face");
    auto& view = face->AddComponent<WorldCardHandler>();
    view.legendaryCardBackground = Quad(face, "Background", {0, 0, 0}, {0.34f, 0.48f}, Unlit(Color::white()))
                                       ->GetComponent<engine::MeshRenderer>();
    // Behind the card by 0.004 and larger by 0.04 on each side, so it shows as a glowing rim.
    view.legendaryCardOverlay =
        Quad(face, "Glow", {0, 0, 0.004f}, {0.42f, 0.56f}, Unlit(Color(1.0f, 0.86f, 0.4f, 0.55f)));
    for (int i = 0; i < 4; ++i) {
        // The angles start at 45 degrees and go on in quarter turns, which puts the sparks near
        // the card's four corners: the first at about (0.19, 0.23), against a corner at (0.17,
        // 0.24).
        const float a = 0.785f + 1.571f * static_cast<float>(i);
        GameObject* star = Quad(face, "Spark " + std::to_string(i), {0.27f * std::cos(a), 0.33f * std::sin(a), -0.01f},
                                {0.04f, 0.04f}, Unlit(Color(1.0f, 0.95f, 0.7f)));
        star->SetActive(false);
        view.legendaryParticles.emplace_back(star);
    }
    view.legendaryCardName = nameLabel;
    return card;
}

void BuildLegendaries(const Parts& parts, Screens& screens) {
    auto& legendaries = Find<LegendaryCardManager>(parts.root);
    // The assignment replaces any list the manager had. Name, unlocked flag and unlock condition
    // are all required, so a row without one of them stops the build.
    legendaries.legendaryCards = ReadRows<std::shared_ptr<Types::LegendaryCard>>(
        "scenes/zedoRoda/legendaryCards", [](const engine::Json::Value& row, const std::string& where) {
            auto card = std::make_shared<Types::LegendaryCard>();
            card->name = row.at("name").get<std::string>();
            card->unlocked = engine::Json::ToBool(row.at("unlocked"), where + ", field unlocked");
            card->unlockCondition = EnumFrom<Types::LegendaryCardUnlock>(row, "unlockCondition", where);
            return card;
        });
    // The number serves both as the index of the colour and as the value of the unlock condition,
    // so a further condition needs a colour in the table and a higher bound here. Material and
    // sprite share one painted texture.
    for (int i = 0; i < 6; ++i) {
        const auto face = LegendaryFace(kLegendaryColours[i]);
        LegendaryCardManager::LegendaryCardMaterialMapping mapping;
        mapping.legendaryCardUnlock = static_cast<Types::LegendaryCardUnlock>(i);
        mapping.material = Unlit(Color::white(), face);
        mapping.sprite = engine::Sprite::Create(face);
        legendaries.legendaryCardMaterialMappings.push_back(mapping);
    }

    // The wall: six frames in a row above the left windows of the shop front, facing the room.
    GameObject* wall = GameObject::CreateChild(parts.room, "LegendaryWall");
    wall->transform()->SetLocalPosition({-3.15f, 2.86f, 3.9f});
    Box(wall, "Board", {0, 0, 0.02f}, {2.6f, 0.6f, 0.02f}, Color(0.3f, 0.2f, 0.14f));
    // The centres run from -1.0 to 1.0 in steps of 0.4. Frames 0.34 wide thus leave 0.06 between
    // them and fit on the board of 2.6.
    for (int i = 0; i < 6; ++i) {
        Box(wall, "Frame " + std::to_string(i), {-1.0f + 0.4f * static_cast<float>(i), 0, 0.0f}, {0.34f, 0.46f, 0.02f},
            Color(0.75f, 0.6f, 0.3f));
        GameObject* holder = GameObject::CreateChild(wall, "Legendary " + std::to_string(i));
        // In front of the frame as seen from the room, which lies towards negative z; the shine is
        // another 0.005 nearer, so it covers the face.
        holder->transform()->SetLocalPosition({-1.0f + 0.4f * static_cast<float>(i), 0, -0.02f});
        auto& view = holder->AddComponent<WorldCardHandler>();
        view.legendaryCardBackground =
            Quad(holder, "Face", {0, 0, 0}, {0.3f, 0.42f}, Unlit(Color::white()))->GetComponent<engine::MeshRenderer>();
        GameObject* shine = Quad(holder, "Shine", {0, 0, -0.005f}, {0.3f, 0.42f}, Unlit(Color(1, 1, 1, 0.18f)));
        shine->SetActive(false);
        view.legendaryShinyLayer = shine;
        // Added from left to right, so the list's index is the number in the holder's name.
        legendaries.roomLegendaries.emplace_back(&view);
    }
    legendaries.roomLegendaryParent = wall;

    // The claim screen: the card rises into view in front of its own camera.
    GameObject* rig = CameraRig("ClaimCamera", {40.0f, 30.0f, 0}, Color(0.07f, 0.05f, 0.12f));
    screens.claimRig = rig;
    Quad(rig, "Backdrop", {0, 0, 3.0f}, {6.0f, 3.6f}, Unlit(Color(0.16f, 0.1f, 0.26f)));
    Quad(rig, "Halo", {0, 0.02f, 2.9f}, {1.4f, 1.4f},
         Unlit(Color(0.95f, 0.8f, 0.4f, 0.18f), RingTexture(Color::white(), false)));
    // The three points of the card's way hang under the rig at fixed places before its camera. The
    // middle one is the resting place, slightly above the centre.
    GameObject* stage = GameObject::CreateChild(rig, "ClaimStage");
    GameObject* start = GameObject::CreateChild(stage, "Start");
    // At a depth of 1.3 a vertical view of 55 degrees reaches about 0.68 down, so the card starts
    // below the screen. The fly-off point at 0.9 lies beyond the upper edge in the same way.
    start->transform()->SetLocalPosition({0, -0.95f, 1.3f});
    GameObject* rest = GameObject::CreateChild(stage, "Rest");
    rest->transform()->SetLocalPosition({0, 0.04f, 1.3f});
    GameObject* off = GameObject::CreateChild(stage, "FlyOff");
    off->transform()->SetLocalPosition({0.95f, 0.9f, 1.1f});
    legendaries.legendaryCardClaimStartPosition = start->transform();
    legendaries.legendaryCardClaimRestPosition = rest->transform();
    legendaries.legendaryCardClaimFlyOffPosition = off->transform();
    rig->SetActive(false);

    GameObject* screen = engine::RectTransform::Create(*parts.canvas, "ClaimScreen").gameObject();
    screen->GetComponent<engine::RectTransform>()->StretchToParent();
    const Color gold(0.98f, 0.84f, 0.4f);
    Caption(*screen, "Title", "A legendary card for your shop!", {0.5f, 1.0f}, {0, -60}, {1400, 90}, 60,
            engine::HorizontalAlignment::Center, gold);
    engine::Text& name =
        Plain(*screen, "Name", {0.5f, 0.0f}, {0, 170}, {1400, 70}, 46, engine::HorizontalAlignment::Center);
    Caption(*screen, "Hint", "Take the card", {0.5f, 0.0f}, {0, 80}, {1000, 60}, 36,
            engine::HorizontalAlignment::Center, Color(0.8f, 0.8f, 0.9f));
    screen->SetActive(false);
    screens.claimScreen = screen;
    engine::Text* nameLabel = &name;
    // Captures the label's pointer by value, so the template must not be used once the claim
    // screen has been destroyed.
    legendaries.legendaryCardToClaimTemplate = [nameLabel](GameObject* parent) {
        return MakeClaimCard(parent, nameLabel);
    };
}

// ---- what the legendaries and the post read of other subsystems ----

void LoadLetters(GameObject* root) {
    // Replaces the manager's letters as a whole; a row that fails leaves the old list untouched,
    // because the new one is complete before it is assigned.
    Find<LetterManager>(root).handwrittenLetters = ReadRows<std::shared_ptr<Types::HandwrittenLetter>>(
        "scenes/zedoRoda/letters", [](const engine::Json::Value& row, const std::string& where) {
            using engine::Json;
            // showDefaultLetter is the one field a row may leave out, and it then keeps the type's
            // own default. Any other missing field stops the build with the row named.
            auto letter = std::make_shared<Types::HandwrittenLetter>();
            letter->SetId(Json::ToInt32(row.at("id"), where + ", field id", 0, kMaxDataCount));
            letter->letterCategory = EnumFrom<Types::LetterCategory>(row, "letterCategory", where);
            // -1: a letter that comes on no day of its own.
            letter->turnToArrive = Json::ToInt32(row.at("turnToArrive"), where + ", field turnToArrive", -1, kMaxDataCount);
            letter->letterMessage = row.at("letterMessage").get<std::string>();
            letter->letterSigniature = row.at("letterSigniature").get<std::string>();
            letter->arriveInMail = Json::ToBool(row.at("arriveInMail"), where + ", field arriveInMail");
            letter->arriveAtStartOfTurn = Json::ToBool(row.at("arriveAtStartOfTurn"), where + ", field arriveAtStartOfTurn");
            if (const auto plain = row.find("showDefaultLetter"); plain != row.end())
                letter->showDefaultLetter = Json::ToBool(*plain, where + ", field showDefaultLetter");
            return letter;
        });
}

void LoadShops(GameObject* root) {
    // The same key loads the text and names it in error messages.
    const std::string key = "scenes/zedoRoda/marketplaceShops";
    Find<MarketplaceManager>(root).shops = ReadShops(ReadText(key), key);
}

}  // namespace

// Takes the text itself rather than loading it, so shops can be read from any JSON in hand; the
// key serves only to name the source in errors.
std::vector<std::shared_ptr<Types::MarketplaceShop>> ReadShops(const std::string& json, const std::string& key) {
    return ParseRows<std::shared_ptr<Types::MarketplaceShop>>(json, key, [](const engine::Json::Value& row,
                                                                            const std::string& where) {
        using engine::Json;
        const auto field = [&](const char* name) { return where + ", field " + name; };
        auto shop = std::make_shared<Types::MarketplaceShop>();
        shop->SetId(Json::ToInt32(row.at("id"), field("id"), 0, kMaxDataCount));
        shop->name = row.at("name").get<std::string>();
        // A shop that does not mention this flag or the next one counts as having it off; a value
        // that is present still goes through the same check.
        shop->decorationShop = Json::ToBool(row.value("decorationShop", Json::Value(false)), field("decorationShop"));
        shop->airlineShop = Json::ToBool(row.value("airlineShop", Json::Value(false)), field("airlineShop"));
        shop->cardRange = EnumFrom<Types::MarketplaceShop::CardRange>(row, "cardRange", where);
        // A day's offers are drawn one by one and a parcel waits its days in the post.
        shop->minAds = Json::ToInt32(row.at("minAds"), field("minAds"), 0, kMaxOffersPerShop);
        // The lower bound is the minimum just read, so the range cannot be upside down: with
        // minAds at 3, a maxAds of 2 is refused. The minimum therefore has to be read first.
        shop->maxAds = Json::ToInt32(row.at("maxAds"), field("maxAds"), shop->minAds, kMaxOffersPerShop);
        // The lower bound of 1 means that no parcel arrives on the day it is ordered.
        shop->minTimeToDeliver = Json::ToInt32(row.at("minTimeToDeliver"), field("minTimeToDeliver"), 1, kMaxDeliveryDays);
        shop->chanceOfMintCondition = Json::ToFloat(row.at("chanceOfMintCondition"), field("chanceOfMintCondition"));
        shop->chanceOfShiny = Json::ToFloat(row.at("chanceOfShiny"), field("chanceOfShiny"));
        shop->chanceOfBooster = Json::ToFloat(row.at("chanceOfBooster"), field("chanceOfBooster"));
        return shop;
    });
}

// The result holds plain pointers into the scene, which keeps ownership. Objects come before the
// data files, so a file that fails to load throws when the screens already exist in part; the
// caller must treat the scene as not built.
Screens Build(const Parts& parts) {
    Screens screens;
    BuildEvening(parts, screens);
    BuildMailView(parts, screens);
    BuildLegendaries(parts, screens);
    LoadLetters(parts.root);
    LoadShops(parts.root);
    return screens;
}

// Call this with the result of Build. The exterior's camera rig is made elsewhere and comes in as
// an argument, because Screens does not hold it.
void SetUpStates(UIStateManager& ui, const Screens& screens, GameObject* exteriorRig) {
    const auto screen = [&ui](UIStateType type, GameObject* camera, GameObject* uiObject, GameObject* manager) {
        // A reference, so the settings go into the UI manager's own state and not into a copy. A
        // null manager means the state names no manager object of its own.
        UIStateManager::UIState& state = ui.GetUIStateObjectFromState(type);
        state.cameraPosition = camera;
        state.UIObject = uiObject;
        state.ManagerObject = manager;
        // These screens are left by what happens on them, not by the back button.
        state.canExitWithButton = false;
        state.hideCardCollection = true;
        state.hideRequests = true;
        state.hideWeeklyGoal = true;
        state.hideTwitterTab = true;
    };
    // Dusk and morning share the street's camera and differ in screen and manager, so passing from
    // one to the other keeps the same view.
    screen(UIStateType::ShopExteriorState, exteriorRig, screens.eveningScreen, screens.summaryObject);
    // The day's summary stands where the money and the reputation would: they give way to it.
    ui.GetUIStateObjectFromState(UIStateType::ShopExteriorState).disableStatusUi = true;
    // The morning's screen is left by its button into the room.
    screen(UIStateType::MorningShopExteriorState, exteriorRig, screens.morningScreen, nullptr);
    screen(UIStateType::MailState, screens.mailRig, screens.mailScreen, screens.mailObject);
    // Opening a booster happens on the post table itself, so it reuses the mail's camera and
    // screen, but the mail manager is named for the mail state alone.
    screen(UIStateType::OpenBoosterState, screens.mailRig, screens.mailScreen, nullptr);
    // The post's table reaches into the corner where the reputation stands: both give way to it.
    for (const UIStateType post : {UIStateType::MailState, UIStateType::OpenBoosterState})
        ui.GetUIStateObjectFromState(post).disableStatusUi = true;
    // The claim has a camera and screen of its own, built with the legendary cards, and keeps the
    // money and reputation display as the state already has it.
    screen(UIStateType::ClaimLegendaryState, screens.claimRig, screens.claimScreen, nullptr);
}

}  // namespace ZedoRodaEveningAndPost
