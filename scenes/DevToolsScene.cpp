/*
 * Builds the developer tools screen entirely in code: an opening menu, a card editor with its art
 * picker and catalogue list, and a set editor with a column of cards to drag into slots. Small
 * helpers make the labelled buttons, text fields and sliders. The screen functions wire these to
 * DevToolsManager and the two editor components through listeners, templates and stored pointers.
 * The order matters: balance values load first, then the manager wakes, then the screens that hold
 * references to it are built, and the menu is chosen last. A separate component keeps the
 * controller's focus links in step with whichever buttons are on show.
 */
#include "scenes/DevToolsScene.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>
#include <string>

#include "devtools/CanvasScreenshot.h"
#include "devtools/CardCreationManager.h"
#include "devtools/DevToolsManager.h"
#include "devtools/SetCreationManager.h"
#include "devtools/SetEditorElements.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/BalanceUtility.h"
#include "game/core/TextAccessor.h"
#include "game/room/CardImageHandler.h"
#include "game/room/CardViews.h"
#include "game/room/TwoDCardArtRenderer.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/SliderHandler.h"
#include "scenes/MenuScene.h"
#include "scenes/SceneParts.h"

using engine::Color;
using engine::GameObject;
using namespace SceneParts;

namespace {

const Color kPanel(0.13f, 0.12f, 0.17f, 1.0f);
const Color kButton(0.85f, 0.6f, 0.27f, 1.0f);
const Color kSlot(0.22f, 0.21f, 0.28f, 1.0f);
const Color kInk(0.1f, 0.08f, 0.1f);

// The focused element grows a little and brightens, so the controller's place shows.
void ShowFocus(MwButtons::GenericUIButton& button) {
    button.recolourOnFocus = true;
    button.rescaleOnFocus = 1.05f;
}

// The pointer's hit box over the whole of a rectangle, whatever its pivot (a box is placed round
// its object's pivot).
void HitBox(engine::RectTransform& rect, engine::Vector2 size) {
    auto& box = rect.gameObject()->AddComponent<engine::BoxCollider2D>();
    box.size = size;
    // Shifts the box from the pivot to the middle of the rectangle. With a top left pivot (0, 1)
    // and a size of 100 by 40 the offset is (50, -20); with a centred pivot it is zero. The pivot
    // is read once, here, so it has to be final before this is called.
    box.offset = {(0.5f - rect.pivot().x) * size.x, (0.5f - rect.pivot().y) * size.y};
}

// A labelled button placed by its top left corner (or its centre, with a centre anchor).
template <class B = MwButtons::GenericUIButton>
B& Button(GameObject& parent, const std::string& label, engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 size,
          int fontSize, std::function<void()> action) {
    auto& box = Panel(parent, label, anchor, at, size, kButton);
    // The pivot changes before HitBox reads it below. In the other order a centred button would
    // keep a box worked out for its top left corner, half a button away from the picture.
    if (anchor.x == 0.5f && anchor.y == 0.5f) box.SetPivot({0.5f, 0.5f});
    Plain(*box.gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, size, fontSize, kInk).SetText(label);
    HitBox(box, size);
    auto& button = box.gameObject()->AddComponent<B>();
    button.canBeSelected = true;
    ShowFocus(button);
    // An empty function adds no listener, so a button can be made first and given its action by
    // the caller.
    if (action) button.selectEvent.AddListener(std::move(action));
    return button;
}

// A labelled one-line text field that takes typed text once it is selected.
engine::InputField& Field(GameObject& parent, const std::string& label, float y, std::function<void(const std::string&)> changed) {
    Plain(parent, label + "Label", {0, 1}, {80, y}, {260, 60}, 30, Color(0.8f, 0.8f, 0.85f), engine::HorizontalAlignment::Left)
        .SetText(label);
    auto& box = Panel(parent, label + "Field", {0, 1}, {340, y}, {640, 60}, kSlot);
    auto& text = Plain(*box.gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {600, 56}, 28, Color::white(),
                       engine::HorizontalAlignment::Left);
    // The text area is created before the input field, because the field draws what is typed
    // through textComponent and needs one to point at.
    auto& field = box.gameObject()->AddComponent<engine::InputField>();
    field.textComponent = &text;
    field.textColour = Color::white();
    field.SetTextWithoutNotify("");
    if (changed) field.onValueChanged.AddListener(std::move(changed));
    HitBox(box, {640, 60});
    auto& button = box.gameObject()->AddComponent<MwButtons::GenericUIButton>();
    button.canBeSelected = true;
    ShowFocus(button);
    // Selecting the box is what starts typing: the button and the input field share one object,
    // and the button's event activates the field. The listener tests its Ref first, so a selection
    // that comes when the field is gone does nothing.
    engine::Ref<engine::InputField> target(&field);
    button.selectEvent.AddListener([target] {
        if (target) target->ActivateInputField();
    });
    return field;
}

// A labelled slider: a track the pointer holds and drags its knob along, value 0 at its left
// end and 1 at its right.
MwButtons::SliderHandler& Slider(GameObject& parent, const std::string& label, float y) {
    Plain(parent, label + "Label", {0, 1}, {80, y}, {260, 60}, 30, Color(0.8f, 0.8f, 0.85f), engine::HorizontalAlignment::Left)
        .SetText(label);
    auto& track = Panel(parent, label, {0, 1}, {340, y}, {640, 60}, kSlot);
    auto& groove = Panel(*track.gameObject(), "Groove", {0.5f, 0.5f}, {0, 0}, {600, 8}, Color(0.45f, 0.44f, 0.52f));
    groove.SetPivot({0.5f, 0.5f});
    // The two markers sit 20 pixels in from the ends of the 640 pixel track, which gives the knob
    // 600 pixels of travel, the same as the groove's width. The knob is 28 wide, so at either end
    // it still stays inside the track.
    auto& low = Rect(*track.gameObject(), "Low", {0, 0.5f}, {0.5f, 0.5f}, {20, 0}, {0, 0});
    auto& high = Rect(*track.gameObject(), "High", {1, 0.5f}, {0.5f, 0.5f}, {-20, 0}, {0, 0});
    auto& knob = Panel(*track.gameObject(), "Knob", {0.5f, 0.5f}, {0, 0}, {28, 52}, kButton);
    knob.SetPivot({0.5f, 0.5f});
    HitBox(track, {640, 60});
    auto& slider = track.gameObject()->AddComponent<MwButtons::SliderHandler>();
    slider.canBeSelected = true;
    ShowFocus(slider);
    slider.selector = knob.gameObject();
    // The names run against the values: endPoint is the left marker, where the value is 0, and
    // startPoint the right one, where it is 1. Swapping them would turn the slider round.
    slider.endPoint = low.gameObject();
    slider.startPoint = high.gameObject();
    // With a controller, left and right on the pad move the focused slider's knob a twentieth.
    engine::Ref<MwButtons::SliderHandler> self(&slider);
    for (const auto& [input, step] : {std::pair{MwButtons::GenericUIButton::InputType::DpadLeft, -0.05f},
                                      std::pair{MwButtons::GenericUIButton::InputType::DpadRight, 0.05f}}) {
        auto& shortcut = slider.focussedInputEvents.emplace_back();
        shortcut.inputType = input;
        // The step is copied into the listener under its own name because a structured binding
        // cannot be captured directly before C++20. The clamp holds the value within 0 to 1, so a
        // step right from 0.98 gives 1.0 and not 1.03.
        shortcut.inputEvent.AddListener([self, step = step] {
            if (self) self->SetValue(std::clamp(self->value + step, 0.0f, 1.0f));
        });
    }
    return slider;
}

// The controller's way round the developer scene: whenever the shown buttons change (a screen
// opens, the art picker or the catalogue list fills, a set's slots change), each shown button is
// linked in the four directions to the nearest shown button that way, and the controller's focus
// goes to the top left button of the screen when it has none. A slider keeps left and right for
// its value.
class DevToolsControllerLinks : public engine::Component {
public:
    engine::Ref<ControllerManager> controller;
    engine::Ref<InputManager> input;

    // Runs each frame but does nothing until the controller is in use. It gathers the focusable
    // buttons, relinks them only when that list differs from the last one linked, and then makes
    // sure something has the focus. The comparison is of the list alone: a button that moves while
    // the list stays the same keeps its old links until the next change.
    void Update() override {
        ControllerManager* pad = controller.Get();
        if (!pad || !pad->controllerActive) return;
        std::vector<MwButtons::GenericUIButton*> shown;
        // Buttons without a RectTransform are dropped here because Centre reads the rectangle
        // without checking for one.
        for (auto* button : GameObject::FindObjectsOfType<MwButtons::GenericUIButton>())
            if (button->canBeFocussed && button->GetComponent<engine::RectTransform>()) shown.push_back(button);
        if (shown != linked_) Link(shown);
        DirectionalSelectableForController* focused = pad->CurrentlyFocussedSelectable();
        const InputManager* in = input.Get();
        // While the select input is down, focus is not handed out. A press that has just opened a
        // screen therefore has to be let go before that screen's first button takes the focus.
        // With no input manager this counts as not pressed.
        const bool selectDown = in && in->GetInput() && (in->GetSelectionHold() || in->GetSelecting());
        // Focus counts as lost when there is none or when the focused object is hidden, for
        // example after its screen closed. A focus that is still on show is left where the player
        // put it.
        if ((!focused || !focused->gameObject()->activeInHierarchy()) && !shown.empty() && !selectDown) {
            MwButtons::GenericUIButton* first = shown.front();
            for (auto* b : shown) {
                const engine::Vector2 p = Centre(*b), f = Centre(*first);
                // The higher button wins, and within one unit of height the one further left does,
                // so small differences in height do not upset the order of a row. Between (300,
                // 500) and (100, 500.5) the second is chosen, for its x and not its height.
                if (p.y > f.y + 1.0f || (std::fabs(p.y - f.y) <= 1.0f && p.x < f.x)) first = b;
            }
            pad->SetFocusForDirectionalEvents(first);
        }
    }

private:
    // The buttons as last linked, in the order they were found. The pointers are only compared
    // with the new list and never followed, so entries for buttons that have since been destroyed
    // do no harm by staying here.
    std::vector<MwButtons::GenericUIButton*> linked_;

    // The middle of the button in world space, with y growing upwards, which is what makes (0, 1)
    // the way up in Link. The button must have a RectTransform.
    static engine::Vector2 Centre(const MwButtons::GenericUIButton& button) {
        const engine::Rect r = button.GetComponent<engine::RectTransform>()->worldRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }

    // Rebuilds all four links of each shown button from scratch by comparing it with the others.
    // The work grows with the square of the number of buttons, which is why Update calls it only
    // when the list changes.
    void Link(const std::vector<MwButtons::GenericUIButton*>& shown) {
        linked_ = shown;
        using Direction = DirectionalSelectableForController::Direction;
        const struct {
            Direction direction;
            engine::Vector2 way;
        } ways[] = {{Direction::Up, {0, 1}}, {Direction::Down, {0, -1}}, {Direction::Left, {-1, 0}}, {Direction::Right, {1, 0}}};
        for (auto* from : shown) {
            from->isDirectionalSelectable = true;
            const engine::Vector2 at = Centre(*from);
            const bool slider = dynamic_cast<MwButtons::SliderHandler*>(from) != nullptr;
            for (const auto& way : ways) {
                MwButtons::GenericUIButton* best = nullptr;
                float bestScore = 0.0f;
                // For a slider the search is skipped to the left and right, so both links end up
                // null and those presses are left to the shortcuts that move its knob.
                if (!(slider && way.way.y == 0.0f))
                    for (auto* to : shown) {
                        if (to == from) continue;
                        const engine::Vector2 d = Centre(*to) - at;
                        // The offset is split into the distance along the direction and the
                        // distance to the side of it. For the way right, an offset of (100, -50)
                        // gives 100 along and 50 across.
                        const float along = d.x * way.way.x + d.y * way.way.y;
                        const float across = std::fabs(d.x * way.way.y - d.y * way.way.x);
                        // Drops buttons that are behind or level with this one, and those more
                        // than three times as far aside as ahead, an angle of about 72 degrees
                        // from the direction.
                        if (along < 1.0f || across > along * 3.0f) continue;
                        // Distance to the side costs double, so a button straight ahead beats a
                        // nearer one that is off line: 180 ahead and 0 aside scores 180, while 100
                        // ahead and 50 aside scores 200. The lowest score wins, and on a tie the
                        // first one found is kept.
                        const float score = along + 2.0f * across;
                        if (!best || score < bestScore) best = to, bestScore = score;
                    }
                auto& link = way.direction == Direction::Up     ? from->upSelectionObject
                             : way.direction == Direction::Down ? from->downSelectionObject
                             : way.direction == Direction::Left ? from->leftSelectionObject
                                                                : from->rightSelectionObject;
                // Written even when nothing was found, so that a link to a button of an earlier
                // screen is cleared instead of being left behind.
                link = best;
            }
        }
    }
};

void Menu(GameObject& canvas, DevToolsManager& manager) {
    // Opaque, like the editors: the export card's canvas lies under them all.
    auto& menu = Panel(canvas, "Menu", {0.5f, 0.5f}, {0, 0}, {1920, 1080}, Color(0.07f, 0.07f, 0.09f, 1.0f));
    menu.SetPivot({0.5f, 0.5f});
    Plain(*menu.gameObject(), "Title", {0.5f, 1}, {0, -150}, {1200, 100}, 64, Color::white()).SetText("Developer tools");
    // These listeners hold the manager by reference, so it has to live at least as long as the
    // buttons do.
    Button(*menu.gameObject(), "Card editor", {0.5f, 0.5f}, {0, 60}, {520, 96}, 40, [&manager] { manager.GoToCardCreation(); });
    Button(*menu.gameObject(), "Set editor", {0.5f, 0.5f}, {0, -70}, {520, 96}, 40, [&manager] { manager.GoToSetCreation(); });
    manager.menuUI = menu.gameObject();
}

// The card editor: the card's fields and controls on the left, its preview on the right, and
// the art picker in place of both while it is open.
void CardEditor(GameObject& canvas, DevToolsManager& manager) {
    auto& cards = Panel(canvas, "CardEditor", {0.5f, 0.5f}, {0, 0}, {1920, 1080}, kPanel);
    cards.SetPivot({0.5f, 0.5f});
    GameObject* cardEditor = cards.gameObject();
    Plain(*cardEditor, "Title", {0, 1}, {80, -70}, {900, 80}, 48, Color::white(), engine::HorizontalAlignment::Left)
        .SetText("Card editor");
    // The editor component is added before the fields and buttons because their listeners capture
    // it by reference. It sits on the same object as the panel they belong to.
    auto& editor = cardEditor->AddComponent<CardCreationManager>();
    editor.dataFolder = engine::Assets::Root();
    manager.preview.fieldName = &Field(*cardEditor, "Name", -200, [&editor](const std::string& t) { editor.UpdateName(t); });
    manager.preview.fieldArtist =
        &Field(*cardEditor, "Artist", -290, [&editor](const std::string& t) { editor.UpdateArtistName(t); });
    manager.preview.fieldFlavour =
        &Field(*cardEditor, "Flavour", -380, [&editor](const std::string& t) { editor.UpdateFlavourText(t); });
    const struct {
        const char* label;
        std::function<void()> action;
    } controls[] = {{"Ability", [&editor] { editor.IterateAbility(); }},
                    {"Colour", [&editor] { editor.IterateColour(); }},
                    {"Power -", [&editor] { editor.DecreasePower(); }},
                    {"Power +", [&editor] { editor.IncreasePower(); }},
                    {"Art", [&editor] { editor.OpenArtSelection(); }},
                    {"Load", [&editor] { editor.RenderCardList(); }},
                    {"Save", [&editor] { editor.OpenSaveCardDialogue(); }},
                    {"Back", [&manager] { manager.GoToMenu(); }}};
    float x = 80;
    for (const auto& control : controls) {
        // Eight buttons of 104 pixels at steps of 112 leave gaps of 8. The last one starts at 864
        // and ends at 968, just inside the right edge of the text fields above at 980.
        Button(*cardEditor, control.label, {0, 1}, {x, -500}, {104, 70}, 24, control.action);
        x += 112;
    }
    // The art's framing: its size and its place across and up the art window.
    const struct {
        const char* label;
        engine::Ref<MwButtons::SliderHandler>* slider;
        float y;
    } sliders[] = {{"Art size", &editor.sizeFactorSlider, -610},
                   {"Art across", &editor.artXPositionSlider, -700},
                   {"Art up", &editor.artYPositionSlider, -790}};
    // Each table row carries the address of one of the editor's slider references, and the new
    // slider is stored through it. Another framing control needs only a row here and a reference
    // in the editor to receive it.
    for (const auto& row : sliders) *row.slider = &Slider(*cardEditor, row.label, row.y);
    // The preview, framed as the game's card face: frame, art, power and ability.
    auto& face = Rect(*cardEditor, "Preview", {1, 0.5f}, {0.5f, 0.5f}, {-420, 0}, {440, 616});
    auto& frame = Rect(*face.gameObject(), "Frame", {0.5f, 0.5f}, {0, 0}, {440, 616});
    // The art in a masked window, scaled and moved inside it by the card's framing.
    auto& window = Panel(*face.gameObject(), "ArtWindow", {0.5f, 0.5f}, {0, 90}, {360, 300}, Color(0.1f, 0.1f, 0.12f));
    window.SetPivot({0.5f, 0.5f});
    window.gameObject()->AddComponent<engine::Mask>();
    auto& framing = window.gameObject()->AddComponent<TwoDCardArtRenderer>();
    framing.artGoalSize = {360, 300};
    // The art is nested in a rectangle of no size at the window's centre, so moving the outer one
    // shifts the picture without touching the picture's own rectangle. The renderer on the window
    // is handed both below.
    auto& offset = Rect(*window.gameObject(), "ArtOffset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& art = Rect(*offset.gameObject(), "Art", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {360, 300});
    auto& power = Rect(*face.gameObject(), "Power", {0, 1}, {0, 1}, {26, -26}, {80, 80});
    auto& ability = Rect(*face.gameObject(), "Ability", {1, 1}, {1, 1}, {-26, -26}, {80, 80});
    manager.preview.art = &art.gameObject()->AddComponent<engine::Image>();
    manager.preview.art->raycastTarget = false;
    framing.artOffset = &offset;
    framing.rt = &art;
    framing.image = manager.preview.art;
    manager.preview.artFraming = &framing;
    manager.preview.frame = &frame.gameObject()->AddComponent<engine::Image>();
    manager.preview.power = &power.gameObject()->AddComponent<engine::Image>();
    manager.preview.ability = &ability.gameObject()->AddComponent<engine::Image>();
    manager.preview.name = &Plain(*face.gameObject(), "Name", {0.5f, 0}, {0, 170}, {400, 50}, 30, Color::black());
    manager.preview.details = &Plain(*cardEditor, "Details", {1, 0.5f}, {-420, -400}, {640, 140}, 24, Color(0.85f, 0.85f, 0.9f));
    manager.cardEditor = &editor;
    manager.cardCreationUI = cardEditor;

    // The art picker: every picture of the catalogue, eighteen to a row.
    auto& picker = Panel(canvas, "ArtPicker", {0.5f, 0.5f}, {0, 0}, {1920, 1080}, kPanel);
    picker.SetPivot({0.5f, 0.5f});
    Plain(*picker.gameObject(), "Title", {0, 1}, {60, -50}, {900, 70}, 40, Color::white(), engine::HorizontalAlignment::Left)
        .SetText("Choose the card's art");
    Button(*picker.gameObject(), "Cancel", {1, 1}, {-220, -40}, {160, 64}, 26, [&editor] { editor.CloseArtSelection(); });
    auto& tiles = Rect(*picker.gameObject(), "Tiles", {0, 1}, {0, 1}, {60, -130}, {1800, 900});
    editor.artTemplate = [](GameObject* parent) {
        // The number of children already there serves as the new tile's index, so it must be read
        // before the tile is added, and the parent may hold nothing but tiles. The twentieth tile
        // has n = 19, which gives column 1 and row 1 and a place of (100, -100). Eighteen columns
        // of 100 fill the 1800 pixel area exactly.
        const auto n = static_cast<float>(parent->children().size());
        const float column = static_cast<float>(static_cast<int>(n) % 18), row = static_cast<float>(static_cast<int>(n) / 18);
        auto& tile = Panel(*parent, "ArtTile", {0, 1}, {column * 100, -row * 100}, {92, 92}, Color(0.05f, 0.05f, 0.06f));
        auto& dark = Panel(*tile.gameObject(), "Dark", {0.5f, 0.5f}, {0, 0}, {92, 92}, Color(0.35f, 0.35f, 0.4f));
        dark.SetPivot({0.5f, 0.5f});
        // The bright picture is 8 pixels smaller than the dark one behind it, which leaves a rim
        // of 4 pixels showing on every side. The handler below receives both images.
        auto& bright = Panel(*tile.gameObject(), "Art", {0.5f, 0.5f}, {0, 0}, {84, 84}, Color::white());
        bright.SetPivot({0.5f, 0.5f});
        HitBox(tile, {92, 92});
        auto& handler = tile.gameObject()->AddComponent<MwButtons::CardCreatorArtHandler>();
        handler.canBeSelected = true;
        ShowFocus(handler);
        handler.art = bright.gameObject()->GetComponent<engine::Image>();
        handler.darkArt = dark.gameObject()->GetComponent<engine::Image>();
        return tile.gameObject();
    };
    editor.artScrollManager = tiles.gameObject();
    editor.artSelectionUI = picker.gameObject();
    editor.cardCreationUI = cardEditor;
    picker.gameObject()->SetActive(false);

    // The catalogue list: every catalogue card, twenty-two to a row; and over it, while saving,
    // the choice of saving the card as a new one.
    auto& list = Panel(canvas, "CardList", {0.5f, 0.5f}, {0, 0}, {1920, 1080}, kPanel);
    list.SetPivot({0.5f, 0.5f});
    Plain(*list.gameObject(), "Title", {0, 1}, {60, -50}, {660, 70}, 40, Color::white(), engine::HorizontalAlignment::Left)
        .SetText("Choose a catalogue card");
    // Calls the same method as the art picker's Cancel, so a change to CloseArtSelection affects
    // both panels.
    Button(*list.gameObject(), "Cancel", {1, 1}, {-220, -40}, {160, 64}, 26, [&editor] { editor.CloseArtSelection(); });
    auto& entries = Rect(*list.gameObject(), "Cards", {0, 1}, {0, 1}, {60, -130}, {1804, 920});
    engine::Ref<CardCreationManager> chooser(&editor);
    editor.cardListEntryTemplate = [chooser](GameObject* parent, const std::shared_ptr<Types::PhysicalCard>& copy) {
        const auto n = static_cast<int>(parent->children().size());
        // The row comes from whole number division before the conversion to float. With 45 entries
        // present the next one goes to column 1, row 2, at (82, -230). Twenty-two columns of 82
        // make up the area's width of 1804.
        auto& entry = Panel(*parent, "Entry", {0, 1}, {static_cast<float>(n % 22) * 82, -static_cast<float>(n / 22) * 115},
                            {78, 109}, kSlot);
        CardViews::CardFace(*entry.gameObject()).SetPhysicalCard(copy);
        HitBox(entry, {78, 109});
        auto& button = entry.gameObject()->AddComponent<MwButtons::GenericUIButton>();
        button.canBeSelected = true;
        ShowFocus(button);
        // The listener keeps its own share of the card's ownership, so the copy stays alive as
        // long as the entry can be chosen, even if the list it came from is dropped.
        button.selectEvent.AddListener([chooser, copy] {
            if (chooser) chooser->ChooseListedCard(*copy->card);
        });
        return entry.gameObject();
    };
    // A child of the canvas and not of the list, so that it can be shown or hidden separately: the
    // same list serves both for loading a card and for picking the one to replace.
    auto& save = Rect(canvas, "SaveCard", {1, 1}, {1, 1}, {-400, -30}, {780, 84});
    Plain(*save.gameObject(), "Hint", {0, 0.5f}, {0, 0}, {410, 84}, 26, Color(1.0f, 0.85f, 0.5f), engine::HorizontalAlignment::Left)
        .SetText("Replace the card chosen, or");
    Button(*save.gameObject(), "Save as new card", {1, 0.5f}, {0, 0}, {360, 64}, 26, [&editor] { editor.SaveAsNewCard(); });
    editor.cardList = list.gameObject();
    editor.collectionScrollArea = entries.gameObject();
    editor.saveCardUI = save.gameObject();
    editor.devToolsManager = &manager;
    list.gameObject()->SetActive(false);
    save.gameObject()->SetActive(false);
}

// One slot of the set editor: its hint, and the card's face once a card is in it.
GameObject* SetSlot(GameObject* area) {
    // Made at (0, 0) because the grid on the row decides where the slot goes.
    auto& slot = Panel(*area, "Slot", {0, 1}, {0, 0}, {140, 196}, kSlot);
    auto& hint = Plain(*slot.gameObject(), "Hint", {0.5f, 0.5f}, {0, 0}, {134, 186}, 19, Color(0.75f, 0.75f, 0.8f));
    auto& holder = Rect(*slot.gameObject(), "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {136, 190});
    // The face is built without a card; the slot begins with no card set on it.
    CardViews::CardFace(*holder.gameObject());
    slot.gameObject()->AddComponent<engine::BoxCollider2D>().size = {140, 196};
    auto& button = slot.gameObject()->AddComponent<MwButtons::SetEditorCard>();
    button.canBeSelected = true;
    button.recolourOnFocus = true;  // the row's layout scales its slots
    button.dragText = hint.gameObject();
    button.cardImage = holder.gameObject();
    return slot.gameObject();
}

// The set editor: the current set's name, symbol and slots, its controls, and the cards in no
// set beside it, from which a card is dragged into a slot.
void SetEditor(GameObject& canvas, DevToolsManager& manager, CursorManager& cursor) {
    auto& sets = Panel(canvas, "SetEditor", {0.5f, 0.5f}, {0, 0}, {1920, 1080}, kPanel);
    sets.SetPivot({0.5f, 0.5f});
    GameObject* setEditor = sets.gameObject();
    setEditor->SetActive(false);  // its component loads the sets when the editor opens
    Plain(*setEditor, "Title", {0, 1}, {60, -60}, {700, 70}, 44, Color::white(), engine::HorizontalAlignment::Left)
        .SetText("Set editor");
    auto& editor = setEditor->AddComponent<SetCreationManager>();
    editor.dataFolder = engine::Assets::Root();
    // As in the card editor, the component exists before the controls whose listeners refer to it.
    // Here its object is also inactive, so the references below can be filled in before it starts
    // work.
    editor.setName = &Field(*setEditor, "Set name", -140, [&editor](const std::string& t) { editor.UpdateCurrentSetName(t); });
    auto& symbol = Panel(*setEditor, "Symbol", {0, 1}, {1010, -134}, {72, 72}, Color::white());
    editor.currentSetImage = symbol.gameObject()->GetComponent<engine::Image>();
    editor.warning = &Plain(*setEditor, "Warning", {0, 1}, {60, -215}, {1280, 40}, 24, Color(1.0f, 0.75f, 0.35f),
                            engine::HorizontalAlignment::Left);
    const struct {
        const char* label;
        float y;
        engine::Ref<GameObject>* area;
    } rows[] = {{"Rare", -262, &editor.raresScrollArea},
                {"Uncommon", -447, &editor.uncommonsScrollArea},
                {"Common", -632, &editor.commonsScrollArea}};
    for (const auto& row : rows) {
        Plain(*setEditor, std::string(row.label) + "Label", {0, 1}, {60, row.y}, {300, 32}, 24, Color(0.8f, 0.8f, 0.85f),
              engine::HorizontalAlignment::Left)
            .SetText(row.label);
        *row.area = Rect(*setEditor, std::string(row.label) + "s", {0, 1}, {0, 1}, {60, row.y - 36}, {1280, 141}).gameObject();
        // Every set's slots live in the row; the current set's are the shown ones, laid out from
        // the left. A slot is drawn at 0.72 of its cell, so the cells overlap to step 106 pixels.
        auto& grid = (*row.area)->AddComponent<engine::GridLayoutGroup>();
        grid.cellSize = {140, 196};
        // The negative spacing of -34 turns a cell of 140 into a step of 106. A slot drawn at 0.72
        // is about 101 wide, so neighbours are about 5 pixels apart, and twelve slots fit in the
        // row's 1280 pixels.
        grid.spacing = {106 - 140, 0};
        grid.constraintCount = 18;
    }
    editor.setEditorCardTemplate = SetSlot;
    const struct {
        const char* label;
        std::function<void()> action;
    } controls[] = {{"<", [&editor] { editor.SwitchSet(false); }},
                    {">", [&editor] { editor.SwitchSet(true); }},
                    {"Add set", [&editor] { editor.AddNewSet(); }},
                    {"Remove set", [&editor] { editor.RemoveCurrentSet(); }},
                    {"Symbol", [&editor] { editor.ToggleCurrentSetSymbol(); }},
                    {"Save", [&editor] { editor.Save(); }},
                    {"Back", [&manager] { manager.GoToMenu(); }}};
    float x = 60;
    for (const auto& control : controls) {
        // Seven buttons at steps of 182 end at 1318, which keeps them clear of the panel of
        // unassigned cards, whose left edge is at 1360 on a canvas 1920 wide.
        auto& button = Button(*setEditor, control.label, {0, 1}, {x, -840}, {166, 70}, 26, control.action);
        // The two arrows are recognised by their label, so renaming one in the table means
        // changing it here too, or the editor gets no image for it. The conversion to std::string
        // makes this a comparison of text and not of addresses.
        if (std::string(control.label) == "<") editor.backArrow = button.gameObject()->GetComponent<engine::Image>();
        if (std::string(control.label) == ">") editor.forwardArrow = button.gameObject()->GetComponent<engine::Image>();
        x += 182;
    }
    auto& noti = Plain(*setEditor, "Notification", {0, 1}, {60, -940}, {1280, 50}, 30, Color::white(),
                       engine::HorizontalAlignment::Left);
    auto& notification = noti.gameObject()->AddComponent<DevToolsNotification>();
    notification.textArea = &noti;
    editor.noti = &notification;

    // The cards in no set: each entry starts a drag of its card.
    auto& owned = Panel(canvas, "OwnedCards", {1, 0.5f}, {-40, 0}, {520, 900}, Color(0.18f, 0.17f, 0.23f));
    owned.SetPivot({1, 0.5f});
    Plain(*owned.gameObject(), "Title", {0.5f, 1}, {0, -40}, {480, 50}, 30, Color::white()).SetText("Cards in no set");
    auto& list = Rect(*owned.gameObject(), "List", {0, 1}, {0, 1}, {20, -90}, {480, 790});
    editor.collectionScrollArea = list.gameObject();
    engine::Ref<CursorManager> pointer(&cursor);
    editor.collectionEntryTemplate = [pointer](GameObject* parent, const std::shared_ptr<Types::PhysicalCard>& copy) {
        // Four entries to a row, placed by the count of those already there: with n = 6 the entry
        // goes to column 2, row 1, at (240, -160). Entries past the twentieth are still created,
        // only inactive, and still count towards n.
        const auto n = static_cast<int>(parent->children().size());
        auto& entry = Panel(*parent, "Entry", {0, 1}, {static_cast<float>(n % 4) * 120, -static_cast<float>(n / 4) * 160},
                            {110, 154}, kSlot);
        CardViews::CardFace(*entry.gameObject()).SetPhysicalCard(copy);
        HitBox(entry, {110, 154});
        auto& drag = entry.gameObject()->AddComponent<MwButtons::SetEditorListEntry>();
        drag.canBeSelected = true;
        drag.recolourOnFocus = true;
        drag.copy = copy;
        drag.cursor = pointer;
        entry.gameObject()->SetActive(n < 20);  // the list shows its first twenty
        return entry.gameObject();
    };
    manager.setCreationUI = setEditor;
    manager.ownedCardsUI = owned.gameObject();
    manager.setEditor = &editor;
}

}  // namespace

// Puts the scene together in an order that the steps depend on: each part uses objects or
// references made by the parts before it.
void DevToolsScene::Build() {
    MenuScene::BackgroundCamera(Color(0.07f, 0.07f, 0.09f, 1.0f));
    MenuScene::Parts parts = MenuScene::Build("Canvas", true);
    GameObject* canvas = parts.canvas;

    // The balance values the price model reads (the shop's), then the workbench: it builds the
    // catalogue the editors read.
    GameObject* balance = GameObject::CreateChild(parts.root, "Balance");
    // The object stays inactive while the component is added and its lists are read, so that it
    // wakes with the values already in place.
    balance->SetActive(false);
    auto& values = balance->AddComponent<BalanceUtility>();
    auto text = engine::Assets::LoadAsset<engine::TextAsset>("scenes/zedoRoda/balance");
    // Without the balance values the scene is not built at all: the exception leaves before the
    // manager or any editor exists, and carries the loader's own error text.
    if (!text.Succeeded()) throw std::runtime_error("The balance values could not be loaded: " + text.error);
    values.LoadListsFromJson(text.result->text(), "scenes/zedoRoda/balance.json");
    balance->SetActive(true);
    GameObject* bench = GameObject::CreateChild(parts.root, "DevTools");
    // Held inactive for the same reason as the balance object: the manager must have its text
    // accessor before it wakes. It wakes after the balance values are active, since building the
    // catalogue relies on them.
    bench->SetActive(false);
    auto& manager = bench->AddComponent<DevToolsManager>();
    manager.textAccessor = TextAccessor::LoadFromData();
    bench->SetActive(true);

    Menu(*canvas, manager);
    CardEditor(*canvas, manager);
    // Relies on the menu scene's parts having a child called Input that carries the cursor
    // manager; the lookup is not checked. The controller setup further down looks up the same
    // child.
    auto& cursor = *parts.root->FindChild("Input")->GetComponent<CursorManager>();
    SetEditor(*canvas, manager, cursor);
    // The card that follows the pointer while it is dragged to a slot.
    auto& dragged = Rect(*canvas, "DraggedCard", {0, 0}, {0.5f, 0.5f}, {0, 0}, {110, 154});
    CardViews::CardFace(*dragged.gameObject());
    cursor.dragCardTile = dragged.gameObject();
    dragged.gameObject()->SetActive(false);
    MenuScene::RaisePointer(parts);

    // The card image export: the edited card's face on a canvas of its own under the editor's,
    // captured alone when Left Alt goes down in the card editor.
    GameObject* exportCanvas = SceneParts::ScreenCanvas("ExportCanvas");
    exportCanvas->GetComponent<engine::Canvas>()->sortingOrder = -1;
    auto& exportHolder = Rect(*exportCanvas, "ExportCard", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 700});
    manager.preview.screenshotCard = &CardViews::CardFace(*exportHolder.gameObject());
    GameObject* shooter = GameObject::CreateChild(parts.root, "CardScreenshot");
    auto& onAlt = shooter->AddComponent<CardScreenshotOnAlt>();
    onAlt.canvasToSreenShot = exportCanvas->GetComponent<engine::Canvas>();
    // The card editor reference is filled in by CardEditor, so this has to come after that call.
    onAlt.card = manager.cardEditor.Get();
    onAlt.capture = &shooter->AddComponent<CanvasScreenshot>();

    // The controller moves focus between the screen's buttons rather than steering the pointer.
    auto* pad = parts.root->FindChild("Input")->GetComponent<ControllerManager>();
    // Both are set: the current scheme takes effect now, and the default matches it, so that going
    // back to the default does not change how the controller behaves here.
    pad->defaultScheme = pad->currentScheme = ControllerManager::ControllerSchemeType::FullyActionDriven;
    auto& links = GameObject::CreateChild(parts.root, "ControllerLinks")->AddComponent<DevToolsControllerLinks>();
    links.controller = pad;
    links.input = parts.root->FindChild("Input")->GetComponent<InputManager>();

    // Comes last because the screens' references must all be set by then. The menu and the card
    // editor's panel are both still active from being built, and this call settles which screen is
    // seen first.
    manager.GoToMenu();
}
