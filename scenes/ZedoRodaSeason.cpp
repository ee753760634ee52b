/*
 * Builds the season side of the shop scene in code: the month calendar with its booking dialogs,
 * the set preview, the party's exit door, and the story data read from a text asset. Build runs
 * three steps that look up managers already sitting under the given root, create objects under the
 * canvas and the room, and store pointers to them in those managers. The month view works through
 * callbacks: its buttons call the calendar manager, and two template functions make day tiles and
 * set buttons on demand. Build returns the screens it made, and SetUpStates needs that result to
 * tie them to their UI states, so it has to run afterwards. A missing manager or bad data ends the
 * build with an exception.
 */
#include "scenes/ZedoRodaSeason.h"

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/format/Json.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/PartyExitDoorCollider.h"
#include "game/cards/SetPreviewManager.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/LocalisedText.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SaveUtility.h"
#include "game/core/types/CastTypes.h"
#include "game/dialogue/YarnProgram.h"
#include "game/events/SetNameSelector.h"
#include "game/events/CalendarDayCollider.h"
#include "game/events/CalendarDayHandler.h"
#include "game/events/CalendarIcon.h"
#include "game/events/CalendarManager.h"
#include "game/events/FailStateManager.h"
#include "game/flow/GameTipsManager.h"
#include "game/shop/RushHourManager.h"
#include "game/flow/ScriptedEventManager.h"
#include "game/room/AudioManager.h"
#include "game/room/CardImageHandler.h"
#include "game/room/CardViews.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/FocusOnMouseHover.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/NotificationManager.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/UIStateManager.h"
#include "scenes/SceneParts.h"

namespace ZedoRodaSeason {
namespace {

using SceneParts::Panel;
using SceneParts::Plain;

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Json = engine::Json::Value;
using EventType = Types::CalendarDayEventType;
using MwButtons::GenericUIButton;

const Color kPaper(0.96f, 0.93f, 0.84f), kInk(0.18f, 0.14f, 0.1f), kBoard(0.36f, 0.25f, 0.16f);
const Color kGold(0.95f, 0.78f, 0.35f), kRed(0.78f, 0.2f, 0.18f);

// Looks a manager up by type below the root and hands back a reference, so callers need no null
// check. The managers must therefore exist before Build is called; a missing one throws here and
// not later at some null pointer.
template <class T>
T& Find(GameObject* root) {
    T* found = root->GetComponentInChildren<T>(true);
    if (!found) throw std::logic_error("The shop scene has no manager for the season's pieces");
    return *found;
}

// Searches depth first and tests a child before its descendants, so with duplicate names the first
// one on that path wins. The parent's own name is not tested. Null means no match, and callers
// treat that as an optional piece being absent.
GameObject* FindDeep(GameObject& parent, const std::string& name) {
    for (const auto& child : parent.children()) {
        if (child->name() == name) return child.get();
        if (GameObject* found = FindDeep(*child, name)) return found;
    }
    return nullptr;
}

std::string ReadText(const std::string& key) {
    auto handle = engine::Assets::LoadAsset<engine::TextAsset>(key);
    // The result is only touched after this check. The message carries the key and the loader's
    // own error, so a failed load can be traced to its asset.
    if (!handle.Succeeded()) throw std::runtime_error("Scene data '" + key + "' could not be loaded: " + handle.error);
    return handle.result->text();
}

// ---- pictures ----

std::shared_ptr<engine::Sprite> Paint(int size, const std::function<Color(float u, float v)>& pixel) {
    auto texture = engine::Texture2D::Create(size, size, Color(0, 0, 0, 0));
    // The half pixel added below samples pixel centres. At size 48, u runs from 0.5/48, about
    // 0.01, to 47.5/48, about 0.99, which keeps the shapes symmetric around 0.5.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texture->SetPixel(x, y, pixel((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                                          (static_cast<float>(y) + 0.5f) / static_cast<float>(size)));
    // Comes after the last SetPixel and before the sprite is made, so the sprite is built from the
    // finished picture.
    texture->Apply();
    return engine::Sprite::Create(texture);
}

// A round badge of the colour with a mark: 0 none, 1 a bar, 2 a cross, 3 a dot, 4 a triangle.
std::shared_ptr<engine::Sprite> Badge(const Color& colour, int mark) {
    return Paint(48, [colour, mark](float u, float v) {
        // Distances are fractions of the picture's width measured from its centre, so the
        // inscribed circle has radius 0.5 and the shapes do not depend on the pixel size.
        const float dx = u - 0.5f, dy = v - 0.5f, r = std::sqrt(dx * dx + dy * dy);
        // The tests run from outside to inside: beyond 0.47 is transparent, 0.41 to 0.47 is the
        // dark rim, and only what is left can hold the mark or the fill. Swapping the two tests
        // would paint the corners dark.
        if (r > 0.47f) return Color(0, 0, 0, 0);
        if (r > 0.41f) return Color(0.1f, 0.08f, 0.06f, 1);
        const Color white(1, 1, 1, 1);
        switch (mark) {
            case 1: if (std::fabs(dy) < 0.07f && std::fabs(dx) < 0.26f) return white; break;
            // Two diagonal strokes, cut off at radius 0.3 so that they end well before the rim.
            case 2: if ((std::fabs(dx - dy) < 0.08f || std::fabs(dx + dy) < 0.08f) && r < 0.3f) return white; break;
            case 3: if (r < 0.14f) return white; break;
            // The half width shrinks as dy grows: at dy = -0.2 it is 0.42 * 0.6 = 0.252, at dy =
            // 0.22 it is 0. The wide corners lie about 0.32 from the centre, inside the rim at
            // 0.41.
            case 4: if (dy > -0.2f && dy < 0.22f && std::fabs(dx) < (0.22f - dy) * 0.6f) return white; break;
            default: break;
        }
        return colour;
    });
}

// A band from radius 0.37 to 0.47, transparent inside and out, so what it encircles stays visible
// and the outer edge is not clipped at 0.5.
std::shared_ptr<engine::Sprite> Ring(const Color& colour) {
    return Paint(64, [colour](float u, float v) {
        const float dx = u - 0.5f, dy = v - 0.5f, r = std::sqrt(dx * dx + dy * dy);
        return std::fabs(r - 0.42f) < 0.05f ? colour : Color(0, 0, 0, 0);
    });
}

std::shared_ptr<engine::Sprite> Cross(const Color& colour) {
    return Paint(64, [colour](float u, float v) {
        // a is zero on one diagonal and b on the other, so a small value of either means the pixel
        // lies on a stroke. Limiting u alone is enough to trim all four ends, because on both
        // diagonals v follows from u.
        const float a = std::fabs(u - v), b = std::fabs(u + v - 1.0f);
        return (a < 0.06f || b < 0.06f) && u > 0.08f && u < 0.92f ? colour : Color(0, 0, 0, 0);
    });
}

// ---- screen pieces ----

engine::Text& Caption(GameObject& parent, const std::string& name, const std::string& english, Vector2 anchor,
                      Vector2 position, Vector2 size, int fontSize, const Color& colour) {
    // For fixed wording only: the English text is shown at once and also stored in the
    // LocalisedText as its source. Texts that a manager fills in are made with Plain instead,
    // without that component.
    engine::Text& text = Plain(parent, name, anchor, position, size, fontSize, colour);
    text.SetText(english);
    text.gameObject()->AddComponent<LocalisedText>().englishText = english;
    return text;
}

// A centred button that runs the action when selected.
GenericUIButton& Button(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                        const Color& colour, std::function<void()> action) {
    auto& rect = Panel(parent, name, anchor, position, size, colour);
    rect.SetPivot({0.5f, 0.5f});
    // The box has the size of the panel and needs no offset because the pivot was just set to the
    // centre. With a corner pivot it would have to be shifted, as MakeSetButton does.
    rect.gameObject()->AddComponent<engine::BoxCollider2D>().size = size;
    auto& button = rect.gameObject()->AddComponent<GenericUIButton>();
    button.canBeSelected = true;
    button.isDirectionalSelectable = true;
    button.recolourOnFocus = true;
    button.defaultColour = colour;
    // Lightens each channel by 0.15 and caps it at 1. For kGold that gives 0.95 to 1.0, 0.78 to
    // 0.93 and 0.35 to 0.5.
    button.focusColour = Color(std::min(colour.r + 0.15f, 1.0f), std::min(colour.g + 0.15f, 1.0f), std::min(colour.b + 0.15f, 1.0f));
    button.selectEvent.AddListener(std::move(action));
    return button;
}

// Keys are time and value: the curve overshoots to 1.2 at 0.15 and settles at 1 at 0.25. It must
// end at 1 for the object to finish at its normal size.
engine::AnimationCurve Pop() { return engine::AnimationCurve({{0.0f, 0.0f}, {0.15f, 1.2f}, {0.25f, 1.0f}}); }

// Adds the pop animation and returns it for further set-up. The caller decides whether the object
// starts hidden.
UIElementAnimate& PopIn(GameObject& object) {
    auto& pop = object.AddComponent<UIElementAnimate>();
    pop.animateScale = true;
    pop.finalSize = {1, 1, 1};
    pop.curve = Pop();
    return pop;
}

// ---- the calendar ----

constexpr float kTileW = 160.0f, kTileH = 132.0f;

// Makes one day of the month view and fills its CalendarDayHandler with pointers to the parts. The
// rank, the icon spots and the day collider start inactive, while the circle and the cross are
// left active. The two sprites are shared between tiles and not painted again for each one.
GameObject* MakeDayTile(GameObject* grid, const std::shared_ptr<engine::Sprite>& ring, const std::shared_ptr<engine::Sprite>& cross) {
    auto& tile = engine::RectTransform::Create(*grid, "Day");
    tile.SetSizeDelta({kTileW, kTileH});
    tile.gameObject()->AddComponent<engine::Image>().color = kPaper;
    auto& handler = tile.gameObject()->AddComponent<CalendarDayHandler>();
    GameObject& t = *tile.gameObject();
    handler.dayNumber = &Plain(t, "Number", {0, 1}, {8, -4}, {60, 40}, 30, kInk, engine::HorizontalAlignment::Left);

    // Larger than the 60 by 40 number box and moved 6 units out over the tile's corner, so that
    // the ring goes around the number.
    auto& circle = Panel(t, "Circle", {0, 1}, {-6, 6}, {64, 64}, Color::white());
    circle.gameObject()->GetComponent<engine::Image>()->sprite = ring;
    handler.circle = circle.gameObject();
    auto& crossRect = Panel(t, "Cross", {0.5f, 0.5f}, {0, 0}, {kTileH - 10, kTileH - 10}, Color(0.6f, 0.1f, 0.1f, 0.8f));
    crossRect.SetPivot({0.5f, 0.5f});
    crossRect.gameObject()->GetComponent<engine::Image>()->sprite = cross;
    handler.cross = crossRect.gameObject();

    // The frame itself is fully transparent and only groups the letter, so switching this one
    // object shows or hides the rank.
    auto& rank = Panel(t, "Rank", {1, 1}, {-6, -6}, {40, 40}, Color(0, 0, 0, 0));
    auto& letter = Panel(*rank.gameObject(), "Letter", {0.5f, 0.5f}, {0, 0}, {40, 40}, Color::white());
    letter.SetPivot({0.5f, 0.5f});
    handler.kogRankParent = rank.gameObject();
    handler.kogRankLetter = letter.gameObject()->GetComponent<engine::Image>();
    rank.gameObject()->SetActive(false);

    // Four spots in a row along the bottom of the tile.
    auto& spots = engine::RectTransform::Create(t, "IconSpots");
    spots.StretchToParent();
    for (int i = 0; i < 4; ++i) {
        // With the pivot in the middle, the centres lie at x = 22, 60, 98 and 136, and the last
        // spot ends at 136 + 22 = 158, inside the 160 wide tile. The 38 step is less than the 44
        // width, so odd spots are raised by 14 to keep overlapping neighbours apart.
        auto& spot = Panel(*spots.gameObject(), "Spot " + std::to_string(i), {0, 0},
                           {22.0f + 38.0f * static_cast<float>(i), 30.0f + (i % 2 == 0 ? 0.0f : 14.0f)}, {44, 44}, Color::white());
        spot.SetPivot({0.5f, 0.5f});
        spot.gameObject()->AddComponent<engine::BoxCollider2D>().size = {44, 44};
        // Icons keep their own collider but are left out of directional stepping, which goes to
        // the day collider below.
        spot.gameObject()->AddComponent<MwButtons::CalendarIcon>().isDirectionalSelectable = false;
        PopIn(*spot.gameObject());
        spot.gameObject()->SetActive(false);
    }
    handler.iconSpotsParent = spots.gameObject();

    // Covers the whole tile and serves as both the click target and the highlight. Its starting
    // colour equals highlightUnfocusColour, so the tile looks unfocused as soon as it is
    // activated; focus differs only in alpha, 0.75 against 0.35.
    auto& face = Panel(t, "DayCollider", {0.5f, 0.5f}, {0, 0}, {kTileW, kTileH}, Color(1.0f, 0.85f, 0.2f, 0.35f));
    face.SetPivot({0.5f, 0.5f});
    face.gameObject()->AddComponent<engine::BoxCollider2D>().size = {kTileW, kTileH};
    auto& collider = face.gameObject()->AddComponent<MwButtons::CalendarDayCollider>();
    collider.canBeSelected = true;
    collider.isDirectionalSelectable = true;
    collider.highlight = face.gameObject()->GetComponent<engine::Image>();
    collider.highlightUnfocusColour = Color(1.0f, 0.85f, 0.2f, 0.35f);
    collider.highlightFocusColour = Color(1.0f, 0.85f, 0.2f, 0.75f);
    // A child of the collider's face, so the clearance count can only be seen while the face is
    // active too.
    auto& clearance = Panel(*face.gameObject(), "Clearance", {1, 0}, {-6, 6}, {64, 36}, kRed);
    collider.claranceSaleCardCount = &Plain(*clearance.gameObject(), "Count", {0.5f, 0.5f}, {0, 0}, {64, 36}, 24, Color::white());
    collider.clearanceSaleElements = clearance.gameObject();
    clearance.gameObject()->SetActive(false);
    handler.dayCollider = &collider;
    face.gameObject()->SetActive(false);
    return tile.gameObject();
}

// Makes one entry of the set list. It cannot go through Button because it needs a SetNameSelector,
// and its text and highlight are handed to that component to fill and switch.
GameObject* MakeSetButton(GameObject* list) {
    auto& rect = Panel(*list, "Set", {0, 1}, {0, 0}, {420, 64}, Color(0.92f, 0.88f, 0.78f));
    // The pivot is the top left corner: the trigger box is moved onto the button it covers.
    auto& box = rect.gameObject()->AddComponent<engine::BoxCollider2D>();
    box.size = {420, 64};
    // Half the size of the button: 420 / 2 = 210 to the right and 64 / 2 = 32 down. These numbers
    // have to change together with the size above and the list's cell size in BuildCalendar.
    box.offset = {210, -32};
    auto& button = rect.gameObject()->AddComponent<MwButtons::SetNameSelector>();
    button.canBeSelected = true;
    button.isDirectionalSelectable = true;
    auto& ring = Panel(*rect.gameObject(), "Highlight", {0.5f, 0.5f}, {0, 0}, {420, 64}, Color(1.0f, 0.75f, 0.2f, 0.55f));
    ring.SetPivot({0.5f, 0.5f});
    ring.gameObject()->SetActive(false);
    button.highlightRing = ring.gameObject();
    // Both texts get a left middle pivot, so their x is the left edge: the letter takes 12 to 60
    // and the name 70 to 410, inside the 420 wide button.
    button.setLetter = &Plain(*rect.gameObject(), "Letter", {0, 0.5f}, {12, 0}, {48, 56}, 36, kInk);
    button.setLetter->transform()->gameObject()->GetComponent<engine::RectTransform>()->SetPivot({0, 0.5f});
    button.setNameText = &Plain(*rect.gameObject(), "Name", {0, 0.5f}, {70, 0}, {340, 56}, 28, kInk, engine::HorizontalAlignment::Left);
    button.setNameText->transform()->gameObject()->GetComponent<engine::RectTransform>()->SetPivot({0, 0.5f});
    return rect.gameObject();
}

// Fills the calendar manager's fields from top to bottom: the icon table, the board, the booking
// buttons, the two dialogs, and finally the object in the room that opens the screen. The button
// callbacks hold a plain reference to the manager, so it has to outlive these buttons.
void BuildCalendar(const Parts& parts, Screens& screens) {
    GameObject* root = parts.root;
    auto& calendar = Find<CalendarManager>(root);
    screens.calendarManagerObject = calendar.gameObject();

    // The icons: one badge per kind of day.
    struct Look { EventType type; Color colour; int mark; const char* tooltip; };
    // One row for each kind of day that gets an icon; a kind without a row gets no mapping. The
    // two news rows share their tooltip and differ only in colour and mark, as do the set release
    // and tournament rows in colour and text with the same triangle.
    const Look looks[] = {
        {EventType::Mail, Color(0.3f, 0.55f, 0.85f), 1, "Parcel arriving"},
        {EventType::Devevo, Color(0.55f, 0.4f, 0.75f), 3, "Weekly visitor"},
        {EventType::SetRelease, Color(0.95f, 0.7f, 0.15f), 4, "Set release party"},
        {EventType::Tournament, Color(0.8f, 0.25f, 0.25f), 4, "Tournament night"},
        {EventType::NewspaperEventPositive, Color(0.25f, 0.65f, 0.35f), 1, "News"},
        {EventType::BoosterDraft, Color(0.2f, 0.6f, 0.65f), 3, "Booster draft night"},
        {EventType::ClearanceSale, Color(0.85f, 0.45f, 0.15f), 2, "Clearance Night"},
        {EventType::NewspaperEventNegative, Color(0.6f, 0.2f, 0.2f), 2, "News"},
        {EventType::TaxDue, Color(0.45f, 0.45f, 0.45f), 1, "Tax"},
        {EventType::CgiAirlines, Color(0.3f, 0.75f, 0.85f), 4, "Island airline shop opens"},
    };
    for (const Look& look : looks) {
        Types::CalendaryDayEventMapping mapping;
        mapping.type = look.type;
        // Painted once here for each kind and kept in the mapping, so day tiles need no painting
        // of their own.
        mapping.sprite = Badge(look.colour, look.mark);
        mapping.tooltipText = look.tooltip;
        calendar.eventMapping.push_back(mapping);
    }

    GameObject& canvas = *parts.canvas;
    auto& screen = engine::RectTransform::Create(canvas, "CalendarScreen");
    screen.StretchToParent();
    screen.gameObject()->AddComponent<engine::Image>().color = Color(0.05f, 0.04f, 0.03f, 0.55f);
    screens.calendarScreen = screen.gameObject();
    GameObject& s = *screen.gameObject();

    auto& board = Panel(s, "FullCalendar", {0.5f, 0.5f}, {0, 80}, {1220, 780}, kBoard);
    board.SetPivot({0.5f, 0.5f});
    calendar.fullCalendar = board.gameObject();
    screens.calendarBoard = &board;
    auto& slide = board.gameObject()->AddComponent<UIElementAnimate>();
    slide.animatePosition = true;
    // The curve falls from 1 to 0 within 0.25, so the 60 unit shift fades out and the board comes
    // to rest at its laid-out position.
    slide.curve = engine::AnimationCurve({{0.0f, 1.0f}, {0.25f, 0.0f}});
    slide.positionDelta = {0, -60, 0};
    calendar.fullCalendarSlide = &slide;
    GameObject& b = *board.gameObject();
    calendar.monthName = &Plain(b, "MonthName", {0.5f, 1}, {0, -14}, {700, 64}, 48, kPaper);
    calendar.previousMonthButton =
        Button(b, "PreviousMonth", {0, 1}, {70, -46}, {90, 64}, kGold, [&calendar] { calendar.PreviousMonth(); }).gameObject();
    Plain(*calendar.previousMonthButton.Get(), "Arrow", {0.5f, 0.5f}, {0, 0}, {90, 64}, 44, kInk).SetText("<");
    calendar.nextMonthButton =
        Button(b, "NextMonth", {1, 1}, {-70, -46}, {90, 64}, kGold, [&calendar] { calendar.NextMonth(); }).gameObject();
    Plain(*calendar.nextMonthButton.Get(), "Arrow", {0.5f, 0.5f}, {0, 0}, {90, 64}, 44, kInk).SetText(">");

    auto& grid = engine::RectTransform::Create(b, "Days");
    grid.SetAnchors({0, 1}, {0, 1});
    grid.SetPivot({0, 1});
    grid.SetAnchoredPosition({30, -92});
    // Room for four rows of tiles: 4 * 132 + 3 * 8 = 552. Starting 92 below the board's top, the
    // grid ends at 644 of 780, which leaves the strip at the bottom for the notification.
    grid.SetSizeDelta({1160, 4 * kTileH + 3 * 8});
    auto& layout = grid.gameObject()->AddComponent<engine::GridLayoutGroup>();
    layout.cellSize = {kTileW, kTileH};
    layout.spacing = {8, 8};
    layout.constraintCount = 7;
    calendar.fullCalendarDaysParent = grid.gameObject();
    const auto ring = Ring(kRed), cross = Cross(Color(0.6f, 0.1f, 0.1f, 0.85f));
    // Captures the two sprites by value, so they stay alive as long as the template does and all
    // tiles use the same pair.
    calendar.calendarDayTemplate = [ring, cross](GameObject* parent) { return MakeDayTile(parent, ring, cross); };

    auto& notice = Panel(b, "Notification", {0.5f, 0}, {0, 14}, {900, 56}, Color(0.1f, 0.08f, 0.06f, 0.9f));
    calendar.notificationText = &Plain(*notice.gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {880, 56}, 30, kGold);
    calendar.notificationText->gameObject()->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    notice.gameObject()->SetActive(false);

    // The booking buttons under the calendar.
    auto& buttons = engine::RectTransform::Create(s, "EventButtons");
    buttons.SetAnchors({0.5f, 0}, {0.5f, 0});
    buttons.SetPivot({0.5f, 0});
    buttons.SetAnchoredPosition({0, 40});
    buttons.SetSizeDelta({1220, 120});
    calendar.eventButtonsParent = buttons.gameObject();
    // Makes one booking button and writes its two texts through the reference parameters, so each
    // call must be given the matching pair of manager fields. The lock text is a child of the
    // frame, so showing the frame is enough to show the message.
    const auto eventButton = [&](const char* name, float x, std::function<void()> action, engine::Ref<engine::Text>& plan,
                                 engine::Ref<engine::Text>& lock) {
        GenericUIButton& button = Button(*buttons.gameObject(), name, {0.5f, 0.5f}, {x, 0}, {380, 110}, kGold, std::move(action));
        plan = &Plain(*button.gameObject(), "Plan", {0.5f, 0.5f}, {0, 0}, {380, 110}, 30, kInk);
        plan->gameObject()->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
        auto& frame = Panel(*button.gameObject(), "LockFrame", {0.5f, 0.5f}, {0, 0}, {380, 110}, Color(0.15f, 0.12f, 0.1f, 1.0f));  // opaque: it covers the plan text
        frame.SetPivot({0.5f, 0.5f});
        lock = &Plain(*frame.gameObject(), "Lock", {0.5f, 0.5f}, {0, 0}, {360, 100}, 24, Color(0.9f, 0.85f, 0.75f));
        lock->gameObject()->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
        frame.gameObject()->SetActive(false);
        auto& attention = button.gameObject()->AddComponent<UIElementAnimate>();
        attention.animateScale = true;
        attention.finalSize = {1.04f, 1.04f, 1};
        // Starts and ends at 0 with the peak at 0.6, so one full run leaves the button at the size
        // it began with.
        attention.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.6f, 1.0f}, {1.2f, 0.0f}});
        return button.gameObject();
    };
    // The buttons are 380 wide and placed at -410, 0 and 410, which leaves gaps of 30 and spans
    // -600 to 600 within the 1220 wide row.
    calendar.createTournamentButton = eventButton("TournamentButton", -410, [&calendar] { calendar.StartTournamentDaySelection(); },
                                                  calendar.tournamentPlanText, calendar.lockedTournamentMessage);
    calendar.boosterDraftButton = eventButton("BoosterDraftButton", 0, [&calendar] { calendar.StartBoosterDraftDaySelection(); },
                                              calendar.boosterDraftPlanText, calendar.lockedBoosterDraftMessage);
    calendar.clearanceSaleButton = eventButton("ClearanceButton", 410, [&calendar] { calendar.StartClearanceDaySelection(); },
                                               calendar.clearanceNightPlanText, calendar.lockedClearanceSaleMessage);

    // The set-selection dialog of a tournament.
    auto& dialog = Panel(s, "TournamentDialog", {0.5f, 0.5f}, {0, 60}, {1000, 760}, kPaper);
    dialog.SetPivot({0.5f, 0.5f});
    GameObject& d = *dialog.gameObject();
    calendar.tournamentDialogueParent = &d;
    calendar.setSelectionDialogTitle = &Plain(d, "Title", {0.5f, 1}, {0, -20}, {900, 60}, 44, kInk);
    calendar.setSelectionDialogSubTitle = &Caption(d, "SubTitle", "Legal sets for the night", {0.5f, 1}, {0, -84}, {900, 40}, 28, kBoard);
    auto& list = engine::RectTransform::Create(d, "SetList");
    list.SetAnchors({0.5f, 1}, {0.5f, 1});
    list.SetPivot({0.5f, 1});
    list.SetAnchoredPosition({0, -140});
    // Two columns fill the width exactly: 2 * 420 + 20 = 860. Five rows take 5 * 64 + 4 * 10 = 360
    // of the 370 height; more rows would run towards the set count and the fee below.
    list.SetSizeDelta({860, 370});
    auto& listLayout = list.gameObject()->AddComponent<engine::GridLayoutGroup>();
    listLayout.cellSize = {420, 64};
    listLayout.spacing = {20, 10};
    listLayout.constraintCount = 2;
    calendar.setNameScrollingSection = list.gameObject();
    calendar.setNameSelectionTemplate = [](GameObject* parent) { return MakeSetButton(parent); };
    // An invisible frame that holds the count and, behind it, a highlight the manager can switch
    // on without touching the text.
    auto& countFrame = Panel(d, "SetsSelected", {0, 0}, {60, 150}, {420, 56}, Color(0, 0, 0, 0));
    auto& highlight = Panel(*countFrame.gameObject(), "Highlight", {0.5f, 0.5f}, {0, 0}, {420, 56}, Color(0.9f, 0.3f, 0.2f, 0.45f));
    highlight.SetPivot({0.5f, 0.5f});
    highlight.gameObject()->SetActive(false);
    calendar.nSetsSelectedHighlight = highlight.gameObject();
    calendar.nSetsSelectedText = &Plain(*countFrame.gameObject(), "Text", {0, 0.5f}, {0, 0}, {420, 56}, 30, kInk);
    calendar.nSetsSelectedText->gameObject()->GetComponent<engine::RectTransform>()->SetPivot({0, 0.5f});
    Caption(d, "FeeLabel", "Fee", {1, 0}, {-300, 150}, {120, 56}, 30, kBoard);
    calendar.tournamentFeeText = &Plain(d, "Fee", {1, 0}, {-60, 150}, {200, 56}, 34, kInk);
    auto& shake = calendar.tournamentFeeText->gameObject()->AddComponent<UIElementAnimate>();
    shake.animatePosition = true;
    shake.positionDelta = {12, 0, 0};
    // Swings 12 units one way, the other and back within 0.2. The last key must be 0, or the fee
    // would stay displaced.
    shake.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.05f, 1.0f}, {0.1f, -1.0f}, {0.15f, 1.0f}, {0.2f, 0.0f}});
    calendar.tournamentFeeShake = &shake;
    // The booster draft's confirm button makes the same call without an argument, so the manager
    // itself has to know which booking is open.
    GenericUIButton& confirm = Button(d, "Confirm", {0.5f, 0}, {0, 60}, {300, 80}, kGold, [&calendar] { calendar.TryCreateNewEvent(); });
    Caption(*confirm.gameObject(), "Label", "Confirm", {0.5f, 0.5f}, {0, 0}, {300, 80}, 36, kInk)
        .gameObject()->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    d.SetActive(false);

    // The booster draft's dialog.
    auto& draft = Panel(s, "BoosterDraftDialog", {0.5f, 0.5f}, {0, 60}, {860, 520}, kPaper);
    draft.SetPivot({0.5f, 0.5f});
    GameObject& dd = *draft.gameObject();
    calendar.boosterDraftDialogueParent = &dd;
    Caption(dd, "Title", "Booster Draft", {0.5f, 1}, {0, -20}, {800, 60}, 44, kInk);
    calendar.boosterDraftSetName = &Plain(dd, "SetName", {0.5f, 1}, {0, -100}, {800, 50}, 34, kInk);
    calendar.boosterDraftNonDiscountPrice = &Plain(dd, "Price", {0.5f, 1}, {-150, -190}, {240, 60}, 40, kInk);
    // Holds the discount's label and price together, so the manager can show or hide the whole
    // offer through one object.
    auto& discount = Panel(dd, "Discount", {0.5f, 1}, {150, -180}, {300, 110}, Color(0.3f, 0.6f, 0.35f, 0.9f));
    calendar.boosterDraftDialogueDiscount = discount.gameObject();
    Caption(*discount.gameObject(), "Label", "Discount after a release", {0.5f, 1}, {0, -6}, {300, 40}, 22, Color::white());
    calendar.boosterDraftDiscountPrice = &Plain(*discount.gameObject(), "Price", {0.5f, 0}, {0, 8}, {280, 56}, 40, Color::white());
    auto& draftShake = calendar.boosterDraftNonDiscountPrice->gameObject()->AddComponent<UIElementAnimate>();
    draftShake.animatePosition = true;
    draftShake.positionDelta = {12, 0, 0};
    draftShake.curve = shake.curve;
    calendar.boosterDraftPriceShake = &draftShake;
    GenericUIButton& draftConfirm =
        Button(dd, "Confirm", {0.5f, 0}, {0, 60}, {300, 80}, kGold, [&calendar] { calendar.TryCreateNewEvent(); });
    Caption(*draftConfirm.gameObject(), "Label", "Confirm", {0.5f, 0.5f}, {0, 0}, {300, 80}, 36, kInk)
        .gameObject()->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    dd.SetActive(false);
    // Hidden once everything is built. The calendar manager is not on this screen, so it is not
    // switched off with it; the set preview's manager, in contrast, sits on its own screen.
    screen.gameObject()->SetActive(false);

    // The calendar on the room's left wall, with its highlight dot, far enough back that the
    // room camera sees it (the wall is out of view in front of the stands).
    constexpr float kWallCalendarZ = 3.0f;
    GameObject* wallCalendar =
        SceneParts::Box(parts.room, "WallCalendar", {-4.9f, 1.9f, kWallCalendarZ}, {0.04f, 0.9f, 0.7f}, kPaper);
    SceneParts::Box(wallCalendar, "Page", {-0.6f, 0.15f, 0}, {0.3f, 0.5f, 0.8f}, Color(0.85f, 0.3f, 0.25f));
    // Hangs just above the wall calendar, whose top edge is at 1.9 + 0.45 = 2.35; the dot begins
    // at 2.45 - 0.06 = 2.39.
    GameObject* dot =
        SceneParts::Box(parts.room, "CalendarDot", {-4.8f, 2.45f, kWallCalendarZ}, {0.05f, 0.12f, 0.12f}, kGold);
    calendar.calendarHighlightDot = dot;
    // The collider is somewhat larger than the thin wall calendar, 1.0 by 0.8 against 0.9 by 0.7,
    // which makes it easier to hit. It links the object in the room to the calendar's UI state.
    RoomFocusManager::FocussableObject object =
        SceneParts::HubObject(parts.room, "CalendarCollider", {-4.85f, 1.9f, kWallCalendarZ}, {0.2f, 1.0f, 0.8f},
                              RoomFocusManager::FocussableObjectType::Calendar,
                              UIStateManager::UIStateType::CalendarState, wallCalendar, "Wall calendar", true);
    calendar.calendarColliderObject = object.colliderObject;
    Find<RoomFocusManager>(root).focussableObjects.push_back(object);
    // The calendar starts locked. Keep this call after the collider and the dot have been
    // assigned, so that the manager has its room objects when it changes the lock.
    calendar.SetCalendarUnlocked(false);

    // Nothing in the month view is linked for stepping between elements: with a controller the
    // stick moves the cursor over it (precise while the calendar is open).
    ControllerManager::ControllerSchemeMapping cursorOverMonth;
    cursorOverMonth.controllerScheme = ControllerManager::ControllerSchemeType::Cursor;
    cursorOverMonth.uiStates = {UIStateManager::UIStateType::CalendarState};
    Find<ControllerManager>(root).schemeMappings.push_back(std::move(cursorOverMonth));
}

// ---- the set preview and the party door ----

void BuildPreview(const Parts& parts, Screens& screens) {
    auto& screen = engine::RectTransform::Create(*parts.canvas, "SetPreviewScreen");
    screen.StretchToParent();
    screen.gameObject()->AddComponent<engine::Image>().color = Color(0.07f, 0.06f, 0.12f, 0.92f);
    GameObject& s = *screen.gameObject();
    screens.previewScreen = &s;
    // The manager lives on the screen object itself, so it is active only while the preview screen
    // is.
    auto& preview = s.AddComponent<SetPreviewManager>();

    auto& title = engine::RectTransform::Create(s, "Title");
    title.SetAnchors({0.5f, 1}, {0.5f, 1});
    title.SetPivot({0.5f, 1});
    title.SetAnchoredPosition({0, -40});
    title.SetSizeDelta({1500, 130});
    preview.setSymbol = &Plain(*title.gameObject(), "Symbol", {0, 0.5f}, {0, 0}, {130, 130}, 96, kGold);
    preview.setSymbol->gameObject()->GetComponent<engine::RectTransform>()->SetPivot({0, 0.5f});
    preview.setName = &Plain(*title.gameObject(), "SetName", {0, 0.5f}, {150, 0}, {1350, 110}, 60, Color::white(),
                             engine::HorizontalAlignment::Left);
    preview.setName->gameObject()->GetComponent<engine::RectTransform>()->SetPivot({0, 0.5f});
    auto& pop = title.gameObject()->AddComponent<UIElementAnimate>();
    pop.animateScale = true;
    pop.finalSize = {1, 1, 1};
    pop.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.3f, 1.15f}, {0.45f, 1.0f}});
    // The listener holds a Ref and checks it when the animation ends, so a preview that is gone by
    // then is skipped and not called through a dangling pointer.
    engine::Ref<SetPreviewManager> previewRef(&preview);
    pop.onAnimationFinished.AddListener([previewRef] {
        if (SetPreviewManager* p = previewRef.Get()) p->TitleAnimationFinished();
    });

    auto& grid = engine::RectTransform::Create(s, "Cards");
    grid.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    grid.SetPivot({0.5f, 0.5f});
    grid.SetAnchoredPosition({0, -70});
    // Six columns and three rows: 6 * 260 + 5 * 18 = 1650 wide and 3 * 250 + 2 * 16 = 782 high,
    // which gives exactly the 18 slots made below.
    grid.SetSizeDelta({1650, 3 * 250 + 2 * 16});
    auto& layout = grid.gameObject()->AddComponent<engine::GridLayoutGroup>();
    layout.cellSize = {260, 250};
    layout.spacing = {18, 16};
    layout.constraintCount = 6;
    // Every set has 18 cards: one slot each.
    for (int i = 0; i < 18; ++i) {
        auto& slot = engine::RectTransform::Create(*grid.gameObject(), "Slot " + std::to_string(i));
        slot.SetSizeDelta({260, 250});
        // The layout group controls the slot, not the face inside it, so the card keeps its 180 by
        // 240 shape whatever the cell size is.
        auto& face = Panel(*slot.gameObject(), "Face", {0.5f, 0.5f}, {0, 0}, {180, 240}, Color(0.93f, 0.9f, 0.82f));
        face.SetPivot({0.5f, 0.5f});
        CardViews::CardFace(*face.gameObject());
    }
    preview.cardGridParent = grid.gameObject();
    preview.cardPopAnimation = engine::AnimationCurve({{0.0f, 0.0f}, {0.18f, 1.15f}, {0.3f, 1.0f}});
    preview.timeBetweenCards = 0.08f;
    s.SetActive(false);

    // The party's exit door, by the shop door; shown when the party may be left.
    auto& releases = Find<SetReleaseManagers>(parts.root);
    // The door is built here but belongs to the release manager, which gets the pointer below and
    // has to activate it; until then it can be neither seen nor used.
    GameObject* door = SceneParts::Box(parts.room, "PartyExitDoor", {0, 1.25f, 3.7f}, {1.6f, 2.4f, 0.1f}, Color(0.85f, 0.6f, 0.2f));
    door->SetTag("RoomObject");
    door->AddComponent<engine::BoxCollider>();
    auto& exit = door->AddComponent<PartyExitDoorCollider>();
    exit.tooltipText = "Leave the party";
    exit.localiseTooltipText = true;
    door->SetActive(false);
    releases.setReleaseExitDoor = door;
    releases.setPreviewManager = &preview;
}

// ---- the authored data ----

CastRecords::DialogueEndSpecialEvent EndEvent(const std::string& name) {
    // Relies on the enum's values running from 0 to 32 without gaps. When an event is added, this
    // bound has to grow, otherwise its name is reported as unknown although it exists.
    for (int i = 0; i < 33; ++i) {
        const auto event = static_cast<CastRecords::DialogueEndSpecialEvent>(i);
        if (CastRecords::EnumName(event) == name) return event;
    }
    throw std::runtime_error("no dialogue end event is named '" + name + "'");
}

// Turns one script entry of the data into a script and its dialogue event, which point at each
// other. Time, program and node are required and throw when absent; endEvent may be left out and
// then counts as None. Used for the fail state scripts as well as the release dialogues.
std::shared_ptr<Types::NpcScript> Script(const Json& s) {
    auto script = std::make_shared<Types::NpcScript>();
    // The node is only required further down, so the message falls back to "?" if it is absent at
    // this point.
    script->timeToVisit = engine::Json::ToFloat(s.at("time"), "script " + s.value("node", std::string("?")) + ", field time");
    auto event = std::make_shared<CastRecords::DialogueEventTemplate>();
    event->potentialYarnScripts.push_back(YarnProgram::Load(s.at("program").get<std::string>()));
    event->startingNode = s.at("node").get<std::string>();
    event->dialogueEndSpecialEvent = EndEvent(s.value("endEvent", std::string("None")));
    event->script = script;
    script->dialogueEvent = event;
    return script;
}

// Reads the season's text and appends its entries to four managers in file order. Nothing is
// cleared first, so a second run would double the entries, and an error halfway leaves the earlier
// lists filled.
void LoadSeason(const Parts& parts) {
    const std::string key = "scenes/zedoRoda/season";
    // Stays outside the try block because reading and parsing are given the key already; the
    // handler below would name it a second time.
    const auto json = engine::Json::Parse(ReadText(key), key);
    try {
        auto& tips = Find<GameTipsManager>(parts.root);
        for (const auto& t : json.at("tips")) tips.tips.push_back(t.get<std::string>());
        // Each index must point at a tip of this file: with ten tips, 0 to 9 are accepted. The
        // indices count from the file's first tip, so they fit only if the manager's list was
        // empty before.
        for (const auto& i : json.at("mouseAndKeyboardOnlyIndices"))
            tips.mouseAndKeyboardOnlyIndices.push_back(engine::Json::ToInt32(
                i, "mouseAndKeyboardOnlyIndices", 0, static_cast<std::int32_t>(json.at("tips").size()) - 1));
        // The text on the canvas is optional: without a TipText object the manager's field is left
        // as it was.
        if (GameObject* tip = FindDeep(*parts.canvas, "TipText"))
            tips.endOfDayTip = tip->GetComponent<engine::Text>();

        auto& failState = Find<FailStateManager>(parts.root);
        for (const auto& s : json.at("failStateScripts")) failState.failStateScripts.push_back(Script(s));

        auto& scripted = Find<ScriptedEventManager>(parts.root);
        for (const auto& e : json.at("scriptedEvents")) {
            auto event = std::make_shared<ScriptedEventManager::ScriptedEvent>();
            event->description = e.at("description").get<std::string>();
            // Built after the description has been read, so that an error in a later field names
            // the event, as in "scripted event X, field day".
            const std::string where = "scripted event " + event->description + ", field ";
            event->day = engine::Json::ToInt32(e.at("day"), where + "day", 0, SaveUtility::kMaxGameTurn);
            event->time = engine::Json::ToFloat(e.at("time"), where + "time");
            for (const auto& st : e.at("steps")) {
                ScriptedEventManager::ScriptedEventStep step;
                step.timeToTrigger = engine::Json::ToFloat(st.at("timeToTrigger"), where + "steps, timeToTrigger");
                for (const auto& a : st.at("actions")) {
                    // One action is an array of calls in the data, and a step can hold several
                    // actions. Calls are stored in file order.
                    ScriptedEventManager::AuthoredAction action;
                    for (const auto& c : a) {
                        const std::string call = c.at("call").get<std::string>(), value = c.at("value").get<std::string>();
                        // The value is copied into the lambda because the parsed data is gone when
                        // LoadSeason returns. The manager is looked up when the call runs, not
                        // while loading.
                        if (call == "sound")
                            action.calls.push_back([value] { ManagerUtility::GetManager<AudioManager>()->PlayGlobalSound(value); });
                        else if (call == "notice")
                            action.calls.push_back([value] {
                                // Translated when the notice is shown, so the language in use at
                                // that moment counts and not the one at load time.
                                ManagerUtility::GetManager<NotificationManager>()->ShowMiniNotification(
                                    LocalisationUtility::GetLocalisation(value));
                            });
                        else
                            throw std::runtime_error("unknown call '" + call + "'");
                    }
                    step.eventsToTrigger.push_back(std::move(action));
                }
                event->eventSteps.push_back(std::move(step));
            }
            scripted.scriptedEvents.push_back(std::move(event));
        }

        auto& releases = Find<SetReleaseManagers>(parts.root);
        // Releases are kept in file order, as are the dialogues within each. All the fields read
        // here are required, and a missing one ends the load.
        for (const auto& r : json.at("setReleases")) {
            auto release = std::make_shared<SetReleaseManagers::SetRelease>();
            release->orderedDialogues = engine::Json::ToBool(r.at("orderedDialogues"), "set release, field orderedDialogues");
            release->finalTournament = engine::Json::ToBool(r.at("finalTournament"), "set release, field finalTournament");
            for (const auto& d : r.at("dialogues")) {
                auto dialogue = std::make_shared<SetReleaseManagers::SetReleaseDialogue>();
                dialogue->primaryNpcName = d.at("primaryNpcName").get<std::string>();
                for (const auto& n : d.at("otherNpcNames")) dialogue->otherNpcNames.push_back(n.get<std::string>());
                dialogue->zeridodaInDialogue =
                    engine::Json::ToBool(d.at("zeridodaInDialogue"), "set release dialogue, field zeridodaInDialogue");
                dialogue->script = Script(d.at("script"));
                release->dialogues.push_back(std::move(dialogue));
            }
            releases.setReleases.push_back(std::move(release));
        }
    } catch (const std::exception& e) {
        // Adds the asset's key to errors from missing fields, wrong types, values out of range and
        // unknown names, since most of those messages only name the field.
        throw std::runtime_error("Scene data '" + key + "' is malformed: " + e.what());
    }

    // The rush-hour chance beside its label in the bracket box.
    if (GameObject* label = FindDeep(*parts.canvas, "RushLabel"))
        if (GameObject* box = label->parent())
            Find<RushHourManager>(parts.root).rushHourChanceUi =
                &Plain(*box, "RushChance", {0, 1}, {380, -126}, {80, 34}, 26, Color::white());
}

}  // namespace

// Call once, after the managers, the canvas and the room exist. The canvas should already hold
// TipText and RushLabel, because both are looked up by name and skipped without an error when they
// are absent.
Screens Build(const Parts& parts) {
    Screens screens;
    BuildCalendar(parts, screens);
    BuildPreview(parts, screens);
    LoadSeason(parts);
    return screens;
}

// Connects the two screens to their UI states. Both use the room's camera rig, so opening them
// does not call for a rig of their own. The screens must come from a finished Build, since the
// board pointer is dereferenced without a check.
void SetUpStates(UIStateManager& ui, const Screens& screens, GameObject* roomRig) {
    UIStateManager::UIState& calendar = ui.GetUIStateObjectFromState(UIStateManager::UIStateType::CalendarState);
    calendar.cameraPosition = roomRig;
    calendar.UIObject = screens.calendarScreen;
    calendar.ManagerObject = screens.calendarManagerObject;
    // Only the calendar gets exits here, attached with its board. The preview state is given
    // neither exits nor a ManagerObject, as its manager sits on the screen object already.
    SceneParts::ScreenExits(ui, calendar, *screens.calendarBoard);
    calendar.hideCardCollection = true;
    calendar.hideRequests = true;
    calendar.hideWeeklyGoal = true;
    UIStateManager::UIState& preview = ui.GetUIStateObjectFromState(UIStateManager::UIStateType::SetPreviewState);
    preview.cameraPosition = roomRig;
    preview.UIObject = screens.previewScreen;
    preview.hideCardCollection = true;
    preview.hideRequests = true;
    preview.hideWeeklyGoal = true;
    // Set for the preview only; the calendar leaves this flag as it is.
    preview.hideTwitterTab = true;
}

}  // namespace ZedoRodaSeason
