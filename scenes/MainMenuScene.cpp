/*
 * Builds the main menu in code: a card on a felt table seen from above, and the flat screens drawn
 * over it. BuildTitleCard comes first, since the buttons and holder it returns are what
 * MainMenuManagers is given. The save slot, comic, set order and credits managers then get an
 * object each under the scene root, and a matching helper builds that manager's screen on the
 * canvas, stores the pieces in its fields and hooks the buttons to its methods. The screens start
 * switched off and wait for their managers. The order of the calls at the end of Build matters,
 * because later children of the canvas draw over earlier ones.
 */
#include "scenes/MainMenuScene.h"

#include <string>
#include <vector>

#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PauseManager.h"
#include "game/core/TextAccessor.h"
#include "game/flow/CreditsManager.h"
#include "game/flow/MainMenuManagers.h"
#include "game/flow/MangaHandler.h"
#include "game/flow/MenuCardAnimator.h"
#include "game/flow/MenuCollider.h"
#include "game/flow/ReorderSetsManager.h"
#include "game/flow/SaveSlotManager.h"
#include "game/flow/SetReorderComponentElements.h"
#include "game/flow/VuriVaZuzezToggle.h"
#include "game/room/CardImageHandler.h"
#include "game/ui/ScrollContainerLogic.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/WorldPointLabel.h"
#include "scenes/MenuParts.h"
#include "scenes/MenuScene.h"
#include "scenes/PauseMenuScreen.h"
#include "scenes/SceneParts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using MenuParts::kAccent;
using MenuParts::kInk;
using SceneParts::Box;

namespace {

const Color kFelt(0.10f, 0.27f, 0.22f), kCardFront(0.93f, 0.88f, 0.76f), kCardBack(0.17f, 0.2f, 0.34f);

// What BuildTitleCard hands back to Build. The plain pointers do not own anything; the objects
// belong to the scene.
struct Title {
    GameObject* holder = nullptr;  // scaled on touch screens
    MenuCardAnimator* animator = nullptr;
    // In the order of the kButtons table, so index 0 is Continue; the saved-game mark is placed by
    // that index.
    std::vector<engine::Ref<GameObject>> buttons;
    GameObject* front = nullptr;
    GameObject* continueMarker = nullptr;
};

// A label on the canvas kept over a point of the card.
engine::Text& CardLabel(GameObject& canvas, const std::string& name, const std::string& english, GameObject& target,
                        engine::Camera& camera, int fontSize, const Color& colour) {
    // The follower sits on the outer rectangle and the words on a child centred in it, so moving
    // the rectangle carries the text along. The label is a child of the canvas, not of the card,
    // and so takes no scale or turn from its target.
    auto& rect = SceneParts::Rect(canvas, name, {0, 0}, {0.5f, 0.5f}, {0, 0}, {900, 110});
    engine::Text& text = SceneParts::Words(*rect.gameObject(), "Text", english, {0.5f, 0.5f}, {0, 0}, {900, 110},
                                           fontSize, colour);
    auto& follow = rect.gameObject()->AddComponent<WorldPointLabel>();
    follow.target = &target;
    follow.camera = &camera;
    return text;
}

// The title card lying on the table: its face shows the game's name; its back, once the card has
// flipped, the five menu buttons.
Title BuildTitleCard(GameObject& canvas, engine::Camera& camera) {
    Title title;
    title.holder = GameObject::Create("CardHolder");
    GameObject* card = GameObject::CreateChild(title.holder, "Card");
    // The layers are stacked by half thickness. The body is 0.06 thick and ends at 0.03 above and
    // below its middle; the face, 0.01 thick around 0.035, fills 0.03 to 0.04. The band, centred
    // at 0.042, reaches 0.047 and so stands clear of the face. The back mirrors the face below.
    // Changing one thickness means moving the layers next to it.
    Box(card, "Body", {0, 0, 0}, {3.0f, 0.06f, 4.2f}, Color(0.8f, 0.76f, 0.66f));
    Box(card, "Face", {0, 0.035f, 0}, {2.8f, 0.01f, 4.0f}, kCardFront);
    Box(card, "FaceBand", {0, 0.042f, 0.9f}, {2.7f, 0.01f, 1.1f}, Color(0.72f, 0.2f, 0.22f));
    Box(card, "Back", {0, -0.035f, 0}, {2.8f, 0.01f, 4.0f}, kCardBack);
    // The collider has an object of its own because its scale gives the box its size; the same
    // scale on the card itself would stretch the face, the anchors and the buttons too.
    GameObject* collider = GameObject::CreateChild(card, "CardCollider");
    collider->transform()->SetLocalScale({3.0f, 0.1f, 4.2f});
    collider->SetTag("3DMouseHover");
    collider->AddComponent<engine::BoxCollider>();
    auto& animator = collider->AddComponent<MenuCardAnimator>();
    animator.worldColliderSelection = true;
    animator.riseAmount = 2.0f;
    // Eases from 0 to 1 over 0.8, and the flip below over 0.5.
    animator.riseCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.8f, 1.0f);
    animator.flipCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.5f, 1.0f);
    title.animator = &animator;

    GameObject* nameAnchor = GameObject::CreateChild(card, "NameAnchor");
    nameAnchor->transform()->SetLocalPosition({0, 0.05f, 0.9f});
    CardLabel(canvas, "TitleName", "Card Shop", *nameAnchor, camera, 72, Color(0.98f, 0.95f, 0.86f));
    GameObject* hintAnchor = GameObject::CreateChild(card, "HintAnchor");
    hintAnchor->transform()->SetLocalPosition({0, 0.05f, -1.0f});
    CardLabel(canvas, "TitleHint", "Turn the card over", *hintAnchor, camera, 40, Color(0.3f, 0.24f, 0.2f));
    title.front = nameAnchor;

    // The buttons lie on the back, turned with it: their up side faces the table until the card flips.
    const struct {
        MenuCollider::MenuButtonType type;
        const char* english;
    } kButtons[] = {{MenuCollider::MenuButtonType::Continue, "Continue"},
                    {MenuCollider::MenuButtonType::NewGame, "New Game"},
                    {MenuCollider::MenuButtonType::Settings, "Settings"},
                    {MenuCollider::MenuButtonType::Quit, "Quit"},
                    {MenuCollider::MenuButtonType::Credits, "Credits"}};
    // Filled from top to bottom as the buttons are made, the order in which LinkColumn receives
    // them.
    std::vector<DirectionalSelectableForController*> column;
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        GameObject* button = GameObject::CreateChild(card, std::string("Button ") + kButtons[i].english);
        // The rows run from 1.3 down to -1.3 in steps of 0.65: Continue at 1.3, Settings at 0,
        // Credits at -1.3. A button is 0.55 deep, which leaves 0.1 between neighbours, and the
        // outer edges at 1.575 stay within the back's 2.0. At -0.06 and 0.04 thick, the buttons
        // touch the back's outer surface at -0.04.
        button->transform()->SetLocalPosition({0, -0.06f, 1.3f - 0.65f * static_cast<float>(i)});
        button->transform()->SetLocalEulerAngles({0, 0, 180});
        button->transform()->SetLocalScale({2.4f, 0.04f, 0.55f});
        button->SetTag("3DMouseHover");
        button->AddComponent<engine::BoxCollider>();
        auto& menuButton = button->AddComponent<MenuCollider>();
        menuButton.menuButtonType = kButtons[i].type;
        menuButton.worldColliderSelection = true;
        // The label follows the button's own object, so it moves with the card when that rises and
        // turns.
        menuButton.text = &CardLabel(canvas, std::string("Label ") + kButtons[i].english, kButtons[i].english, *button,
                                     camera, 58, Color(kInk.r, kInk.g, kInk.b, 0.78f));
        column.push_back(&menuButton);
        title.buttons.emplace_back(button);
    }
    MenuParts::LinkColumn(column);
    // Beside Continue: the mark of a saved game to continue.
    title.continueMarker = Box(title.buttons[0].Get(), "SavedGameMark", {-0.6f, 0.5f, 0}, {0.05f, 1.0f, 0.35f}, kAccent);
    auto* continueButton = title.buttons[0]->GetComponent<MenuCollider>();
    continueButton->noSaveDataBlocker = title.continueMarker;
    // The animator gets the same list that Build later gives to MainMenuManagers, so both work on
    // the same five buttons.
    animator.textButtons = title.buttons;
    return title;
}

// A button of the slot screen with its label; the label is returned.
engine::Text& SlotLabel(MwButtons::GenericUIButton& button) {
    // Needs a button that has a child named "Label" with a Text on it; the slot buttons come from
    // MenuParts::TextButton.
    return *button.gameObject()->FindChild("Label")->GetComponent<engine::Text>();
}

// Lays out the slot list and the overwrite warning as two siblings under one backdrop, so either
// can be switched without the other while the backdrop turns both off at once. The loading screen
// hangs on the canvas instead, and can therefore show while the slot screen is off.
void BuildSlotScreen(GameObject& canvas, SaveSlotManager& slots) {
    auto& parent = MenuParts::Backdrop(canvas, "SaveSlots", Color(0.03f, 0.04f, 0.08f, 0.97f));
    slots.saveSlotParent = parent.gameObject();
    auto& list = engine::RectTransform::Create(*parent.gameObject(), "Slots");
    list.StretchToParent();
    slots.slotScreenParent = list.gameObject();
    SceneParts::Words(*list.gameObject(), "Title", "Choose a slot", {0.5f, 1.0f}, {0, -110}, {1400, 100}, 64, kAccent);
    // The listeners keep a Ref and test what Get returns before using it, so a press does nothing
    // once there is no manager to take it. The other screens below follow the same pattern.
    engine::Ref<SaveSlotManager> manager(&slots);
    std::vector<DirectionalSelectableForController*> row;
    for (int i = 0; i < 3; ++i) {
        // The three slots are centred at -520, 0 and 520; at 440 wide they leave gaps of 80. The
        // label starts empty and is filled through saveSlotTexts.
        auto& slot = MenuParts::TextButton(*list.gameObject(), "Slot " + std::to_string(i + 1), "", {0.5f, 0.5f},
                                           {-520.0f + 520.0f * static_cast<float>(i), 10}, {440, 540},
                                           Color(0.2f, 0.26f, 0.4f), 44);
        SlotLabel(slot).verticalAlignment = engine::VerticalAlignment::Middle;
        SceneParts::Plain(*slot.gameObject(), "Number", {0.5f, 1.0f}, {0, -40}, {400, 60}, 34, kAccent)
            .SetText(std::to_string(i + 1));
        // The index is captured by value and counts from 0, while the number drawn on the slot
        // counts from 1: the slot marked 3 calls SelectSlot(2).
        slot.selectEvent.AddListener([manager, i] { if (SaveSlotManager* s = manager.Get()) s->SelectSlot(i); });
        // The texts, the colliders and the toggles further down are each added once per pass, so
        // index i means the same slot in all three lists and in the calls to the manager. Keep
        // them in step when adding or skipping a slot.
        slots.saveSlotTexts.emplace_back(&SlotLabel(slot));
        slots.saveSlotColliders.emplace_back(&slot);
        // The harder mode's tick box, inside the slot's lower edge so the pointer reaches it.
        auto& box = SceneParts::Panel(*slot.gameObject(), "VuriVaZuzez", {0.5f, 0.0f}, {0, 60}, {380, 70},
                                      Color(0.12f, 0.14f, 0.22f));
        // With the pivot in its middle, the box of height 70 placed at 60 spans 25 to 95 above the
        // slot's lower edge.
        box.SetPivot({0.5f, 0.5f});
        SceneParts::Words(*box.gameObject(), "Label", "Vuri va Zuzez", {0.0f, 0.5f}, {24, 0}, {280, 70}, 30, kInk,
                          engine::HorizontalAlignment::Left);
        auto& tickBox = SceneParts::Panel(*box.gameObject(), "Box", {1.0f, 0.5f}, {-40, 0}, {46, 46}, kInk);
        tickBox.SetPivot({0.5f, 0.5f});
        auto& tick = SceneParts::Panel(*tickBox.gameObject(), "Tick", {0.5f, 0.5f}, {0, 0}, {30, 30}, kAccent);
        tick.SetPivot({0.5f, 0.5f});
        auto& toggle = box.gameObject()->AddComponent<VuriVaZuzezToggle>();
        toggle.tick = tick.gameObject();
        toggle.canBeFocussedOnPause = true;
        slots.vuriVaZuzezToggles.emplace_back(&toggle);
        engine::Ref<VuriVaZuzezToggle> toggleRef(&toggle);
        // Hovering a slot reaches two objects: the manager learns which slot it is, then the
        // toggle learns that its parent has the focus. The end of the hover goes to the toggle
        // alone.
        slot.hoverStartEvent.AddListener([manager, toggleRef, i] {
            if (SaveSlotManager* s = manager.Get()) s->SlotHovered(i);
            if (VuriVaZuzezToggle* t = toggleRef.Get()) t->ParentFocussed(true);
        });
        slot.hoverEndEvent.AddListener([toggleRef] { if (VuriVaZuzezToggle* t = toggleRef.Get()) t->ParentFocussed(false); });
        // Starts hidden even when the slot screen is shown, until something switches the box
        // itself on.
        box.gameObject()->SetActive(false);
        row.push_back(&slot);
    }
    MenuParts::LinkRow(row);
    auto& status = SceneParts::Plain(*list.gameObject(), "Status", {0.5f, 0.0f}, {0, 250}, {1500, 110}, 34,
                                     Color(1.0f, 0.6f, 0.55f));
    slots.statusText = &status;
    auto& back = MenuParts::TextButton(*list.gameObject(), "Back", "Back", {0.5f, 0.0f}, {0, 140}, {420, 90});
    back.selectEvent.AddListener([manager] { if (SaveSlotManager* s = manager.Get()) s->CloseSlotScreen(); });
    // LinkRow joins the slots sideways; these links add the way down. All three slots lead to
    // Back, but Back has a single way up, so it returns to the middle slot whichever one the
    // player came from.
    for (auto* slot : row) slot->downSelectionObject = &back;
    back.upSelectionObject = row[1];

    // The overwrite warning.
    auto& warning = engine::RectTransform::Create(*parent.gameObject(), "Warning");
    warning.StretchToParent();
    slots.warningScreenParent = warning.gameObject();
    auto& panel = SceneParts::Panel(*warning.gameObject(), "Panel", {0.5f, 0.5f}, {0, 0}, {1200, 560}, MenuParts::kPanel);
    panel.SetPivot({0.5f, 0.5f});
    SceneParts::Words(*panel.gameObject(), "Title", "Start a new game?", {0.5f, 1.0f}, {0, -80}, {1100, 90}, 58, kAccent);
    slots.warningText =
        &SceneParts::Plain(*panel.gameObject(), "Text", {0.5f, 1.0f}, {0, -230}, {1080, 180}, 40, kInk);
    auto& confirm = MenuParts::TextButton(*panel.gameObject(), "Confirm", "Start a new game", {0.5f, 0.0f}, {-260, 100},
                                          {460, 90}, Color(0.6f, 0.24f, 0.24f));
    confirm.selectEvent.AddListener([manager] { if (SaveSlotManager* s = manager.Get()) s->StartNewGameInSelectedSlot(); });
    auto& keep = MenuParts::TextButton(*panel.gameObject(), "Keep", "Back", {0.5f, 0.0f}, {260, 100}, {460, 90});
    // The default focus is on Back rather than on Confirm, so a select pressed straight away does
    // not start a new game over a saved one.
    keep.defaultFocusForUi = true;
    keep.selectEvent.AddListener([manager] {
        SaveSlotManager* s = manager.Get();
        if (!s) return;
        // Leaving the warning goes back to the slots rather than to the card: it closes the
        // warning and draws the slots again, without the CloseSlotScreen call that the list's own
        // Back makes.
        s->ToggleWarningUi(false);
        s->RenderUi(false);
    });
    MenuParts::LinkRow({&confirm, &keep});
    // Switched off separately from the backdrop, or the warning would appear over the list as soon
    // as the slot screen opened.
    warning.gameObject()->SetActive(false);
    parent.gameObject()->SetActive(false);

    // Build looks this object up on the canvas by the name "Loading" to bring it to the front, so
    // the two names must stay the same.
    auto& loading = MenuParts::Backdrop(canvas, "Loading", Color(0, 0, 0, 1));
    SceneParts::Words(*loading.gameObject(), "Text", "Loading", {0.5f, 0.5f}, {0, 0}, {800, 100}, 56, kInk);
    loading.gameObject()->SetActive(false);
    slots.loadScreen = loading.gameObject();
}

// Builds the credits backdrop with one text in the middle. The text starts empty; its content
// comes from creditsEntries by way of the manager.
void BuildCredits(GameObject& canvas, CreditsManager& credits) {
    auto& parent = MenuParts::Backdrop(canvas, "Credits", Color(0.03f, 0.03f, 0.06f, 0.92f));
    credits.creditsParent = parent.gameObject();
    auto& text = SceneParts::Plain(*parent.gameObject(), "Text", {0.5f, 0.5f}, {0, 40}, {1400, 800}, 40, kInk);
    credits.creditsText = &text;
    auto& roll = text.gameObject()->AddComponent<UIElementAnimate>();
    roll.animatePosition = true;
    roll.positionDelta = Vector3(0, 260, 0);
    // The curve goes from -1 at the start to 0 at 1.2. Multiplied by the delta of 260 that is an
    // offset from -260 up to 0, so the text rises into its laid-out place.
    roll.curve = engine::AnimationCurve::EaseInOut(0.0f, -1.0f, 1.2f, 0.0f);
    // Holds the last value, 0, after the curve's end, so the text rests there instead of starting
    // again.
    roll.curve.SetPostWrapMode(engine::WrapMode::ClampForever);
    credits.textAnimate = &roll;
    SceneParts::Words(*parent.gameObject(), "Hint", "Click or press back to close", {0.5f, 0.0f}, {0, 70}, {1200, 60}, 30,
                      kAccent);
    // Each entry pairs a heading with a list of lines, so one heading can carry several names.
    credits.creditsEntries = {{"Made by", {"The Card Shop team"}},
                              {"Pictures and sounds", {"Drawn and played by our own tools"}},
                              {"With thanks to", {"Everyone who played it first"}}};
    parent.gameObject()->SetActive(false);
}

// One comic page: panels of a small scene with a caption each.
GameObject* ComicPage(GameObject& frame, int number, const std::vector<std::pair<std::string, Color>>& panels) {
    auto& page = engine::RectTransform::Create(frame, "Page " + std::to_string(number));
    page.StretchToParent();
    // The panels share 1160 of the frame's 1220 units. Three panels get about 387 each, with
    // centres near -387, 0 and 387; two get 580 each, with centres at -290 and 290. Each box is
    // drawn 40 narrower than its share, which makes the gap between neighbours. With no panels the
    // loop does not run and the page holds just its number.
    const float width = 1160.0f / static_cast<float>(panels.size());
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const float x = -580.0f + width * (static_cast<float>(i) + 0.5f);
        auto& box = SceneParts::Panel(*page.gameObject(), "Panel " + std::to_string(i), {0.5f, 0.5f}, {x, 60},
                                      {width - 40, 560}, panels[i].second);
        box.SetPivot({0.5f, 0.5f});
        // A figure in the panel: a head and a body, drawn plainly.
        auto& body = SceneParts::Panel(*box.gameObject(), "Body", {0.5f, 0.0f}, {0, 60}, {120, 200}, Color(0.2f, 0.2f, 0.26f));
        // A pivot on the lower edge lets the offsets count up from the panel's floor: the body
        // covers 60 to 260 and the head 270 to 360.
        body.SetPivot({0.5f, 0.0f});
        auto& head = SceneParts::Panel(*box.gameObject(), "Head", {0.5f, 0.0f}, {0, 270}, {90, 90}, Color(0.95f, 0.8f, 0.65f));
        head.SetPivot({0.5f, 0.0f});
        auto& bubble = SceneParts::Panel(*box.gameObject(), "Bubble", {0.5f, 1.0f}, {0, -30}, {width - 80, 190}, kInk);
        bubble.SetPivot({0.5f, 1.0f});
        SceneParts::Words(*bubble.gameObject(), "Text", panels[i].first, {0.5f, 0.5f}, {0, 0}, {width - 110, 190}, 32,
                          Color(0.1f, 0.1f, 0.14f));
    }
    SceneParts::Plain(*page.gameObject(), "Number", {0.5f, 0.0f}, {0, 20}, {200, 50}, 30, kAccent)
        .SetText(std::to_string(number));
    return page.gameObject();
}

// Builds the button that opens the comic and the viewer it opens. The button is on the canvas,
// outside the viewer, so it stays available while the viewer is off, and being made first it lies
// under the viewer's backdrop.
void BuildManga(GameObject& canvas, MangaHandler& manga) {
    engine::Ref<MangaHandler> handler(&manga);
    auto& open = MenuParts::TextButton(canvas, "ReadComic", "Read the comic", {1.0f, 0.0f}, {-230, 70}, {400, 80},
                                       Color(0.45f, 0.24f, 0.4f), 34);
    open.selectEvent.AddListener([handler] { if (MangaHandler* m = handler.Get()) m->ToggleManga(true); });
    manga.showMangaButton = open.gameObject();

    auto& viewer = MenuParts::Backdrop(canvas, "Comic", Color(0.02f, 0.02f, 0.04f, 0.94f));
    manga.visibilityParent = viewer.gameObject();
    auto& frame = SceneParts::Panel(*viewer.gameObject(), "Page", {0.5f, 0.5f}, {0, 30}, {1220, 800}, Color(0.98f, 0.97f, 0.93f));
    frame.SetPivot({0.5f, 0.5f});
    manga.page = frame.gameObject()->GetComponent<engine::Image>();
    const Color sky(0.72f, 0.84f, 0.93f), dusk(0.93f, 0.72f, 0.55f), night(0.36f, 0.4f, 0.62f);
    // In reading order, matching the numbers passed to ComicPage. The pages are all stretched over
    // the same frame, so they lie on top of one another and not side by side.
    manga.pages = {
        ComicPage(*frame.gameObject(), 1, {{"The corner shop has been shut for years.", sky},
                                           {"Its old owner left you a key and a note.", dusk}}),
        ComicPage(*frame.gameObject(), 2, {{"Dusty stands, an empty till, a bird on the counter.", dusk},
                                           {"The bird says it knows every card ever printed.", sky},
                                           {"It wants a share of the sales.", night}}),
        ComicPage(*frame.gameObject(), 3, {{"Tomorrow the doors open again.", night},
                                           {"The first customers are already waiting.", sky}}),
    };
    auto& previous = MenuParts::TextButton(*viewer.gameObject(), "Previous", "Previous", {0.5f, 0.0f}, {-480, 70},
                                           {320, 80});
    previous.selectEvent.AddListener([handler] { if (MangaHandler* m = handler.Get()) m->IteratePage(false); });
    auto& close = MenuParts::TextButton(*viewer.gameObject(), "Close", "Close", {0.5f, 0.0f}, {0, 70}, {320, 80});
    close.defaultFocusForUi = true;
    close.selectEvent.AddListener([handler] { if (MangaHandler* m = handler.Get()) m->ToggleManga(false); });
    auto& next = MenuParts::TextButton(*viewer.gameObject(), "Next", "Next", {0.5f, 0.0f}, {480, 70}, {320, 80});
    next.selectEvent.AddListener([handler] { if (MangaHandler* m = handler.Get()) m->IteratePage(true); });
    // Listed from left to right as placed, at -480, 0 and 480, so moving sideways matches what the
    // player sees.
    MenuParts::LinkRow({&previous, &close, &next});
    manga.previousPageButton = previous.gameObject();
    manga.nextPageButton = next.gameObject();
    viewer.gameObject()->SetActive(false);
}

// Builds the frame of the release order screen: the headings, the scrolling list and Done. No rows
// are made here; the manager gets a function that makes one, and the parent to put them under.
void BuildSetOrder(GameObject& canvas, ReorderSetsManager& reorder) {
    auto& parent = MenuParts::Backdrop(canvas, "SetOrder", Color(0.03f, 0.04f, 0.08f, 0.94f));
    reorder.reorderSetParent = parent.gameObject();
    SceneParts::Words(*parent.gameObject(), "Title", "Set release order", {0.5f, 1.0f}, {0, -80}, {1400, 90}, 60, kAccent);
    SceneParts::Words(*parent.gameObject(), "Hint", "The sets still to come, in the order they will be released",
                      {0.5f, 1.0f}, {0, -160}, {1600, 60}, 32, kInk);
    // The rows hang in a section under a masked viewport; the scroll container is their grandparent.
    auto& window = SceneParts::Rect(*parent.gameObject(), "List", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -50}, {1500, 660});
    auto& scroll = window.gameObject()->AddComponent<ScrollContainerLogic>();
    auto& viewport = engine::RectTransform::Create(*window.gameObject(), "Viewport");
    viewport.StretchToParent();
    viewport.gameObject()->AddComponent<engine::Mask>();
    auto& section = engine::RectTransform::Create(*viewport.gameObject(), "Section");
    // Anchored across the top edge with its pivot there too, so the section keeps the viewport's
    // width and grows downwards from the first row as its height changes.
    section.SetAnchors({0, 1}, {1, 1});
    section.SetPivot({0.5f, 1});
    section.SetSizeDelta({0, 660});
    auto& grid = section.gameObject()->AddComponent<engine::GridLayoutGroup>();
    // One column of cells 170 high: before any spacing, the window of 660 shows three whole rows,
    // 510, and most of a fourth.
    grid.cellSize = {1500, 170};
    grid.constraintCount = 1;
    // The same object is both the part that scrolls and the one that holds the grid.
    scroll.scrollingSectionObject = section.gameObject();
    scroll.gridLayoutObject = section.gameObject();
    reorder.setComponentParent = section.transform();
    // Makes one row under the parent it is given and returns it. It captures nothing from this
    // function, so it can be called long after BuildSetOrder has returned.
    reorder.setComponentTemplate = [](GameObject* rows) {
        auto& row = SceneParts::Panel(*rows, "Row", {0.5f, 1.0f}, {0, 0}, {1460, 150}, Color(0.16f, 0.2f, 0.32f));
        auto& element = row.gameObject()->AddComponent<MwButtons::SetReorderComponentElements>();
        element.isDirectionalSelectable = true;
        element.recolourOnFocus = true;
        element.setName = &SceneParts::Plain(*row.gameObject(), "SetName", {0.0f, 0.5f}, {30, 0}, {420, 120}, 40, kInk,
                                             engine::HorizontalAlignment::Left);
        for (int i = 0; i < 3; ++i) {
            // The previews start at 470, 635 and 800. Each is 150 wide, which leaves 15 between
            // them, and the first begins 20 after the name's column, which ends at 450.
            auto& face = SceneParts::Panel(*row.gameObject(), "Card " + std::to_string(i), {0.0f, 0.5f},
                                           {470.0f + 165.0f * static_cast<float>(i), 0}, {150, 130}, kCardFront);
            face.SetPivot({0.0f, 0.5f});
            SceneParts::Plain(*face.gameObject(), "Name", {0.5f, 0.5f}, {0, 0}, {140, 120}, 20, Color(0.1f, 0.1f, 0.14f));
            element.cardPreviews.emplace_back(&face.gameObject()->AddComponent<CardImageHandler>());
        }
        // Taken per row, so each pair of buttons moves the set of its own row.
        engine::Ref<MwButtons::SetReorderComponentElements> self(&element);
        for (const bool up : {true, false}) {
            auto& move = MenuParts::TextButton(*row.gameObject(), up ? "MoveUp" : "MoveDown", up ? "Earlier" : "Later",
                                               {1.0f, 0.5f}, {up ? -370.0f : -140.0f, 0}, {200, 90});
            // The row itself is the stop for directional movement, as set above; its two buttons
            // are taken out of it so that a controller goes from row to row and not onto them.
            move.isDirectionalSelectable = false;
            move.selectEvent.AddListener([self, up] { if (auto* r = self.Get()) r->MoveSet(up); });
            (up ? element.moveUpButton : element.moveDownButton) = &move;
            (up ? element.moveSetUpButton : element.moveSetDownButton) = move.gameObject();
        }
        return row.gameObject();
    };
    engine::Ref<ReorderSetsManager> manager(&reorder);
    auto& done = MenuParts::TextButton(*parent.gameObject(), "Done", "Done", {0.5f, 0.0f}, {0, 70}, {420, 90});
    done.selectEvent.AddListener([manager] { if (ReorderSetsManager* r = manager.Get()) r->ToggleReorderSetsMenu(false); });
    parent.gameObject()->SetActive(false);
}

}  // namespace

// Puts the scene together. The card comes before the menu manager, which needs its buttons and
// holder, and the screens before the pause menu and the blackout, which are added over them.
void MainMenuScene::Build() {
    // A low value runs the menu's manager ahead of components with a higher one. It is set before
    // the component is added below.
    engine::ExecutionOrder::Set<MainMenuManagers>(-10000);
    MenuScene::Parts parts = MenuScene::Build("Canvas", true);
    GameObject* root = parts.root;
    GameObject& canvas = *parts.canvas;

    // The table under a camera looking straight down on it.
    engine::Camera& camera = MenuScene::BackgroundCamera(Color(0.05f, 0.09f, 0.08f));
    // The camera is 10 above the card and pitched straight down. Taking the field of view of 55
    // degrees as vertical, it sees about 10.4 units of depth there, so the card's 4.2 fills some
    // two fifths of the height and the table of 24 by 14 runs past the edges.
    camera.transform()->SetPosition({0, 10, 0});
    camera.transform()->SetEulerAngles({90, 0, 0});
    camera.fieldOfView = 55.0f;
    GameObject* light = GameObject::Create("Light");
    light->transform()->SetEulerAngles({70, -20, 0});
    light->AddComponent<engine::Light>().intensity = 1.0f;
    // Sorted below the default order of 0 so the card draws over it. The table's top is at -0.15,
    // under the lowest point of the resting card, the buttons at -0.08.
    Box(nullptr, "Table", {0, -0.2f, 0}, {24, 0.1f, 14}, kFelt)->GetComponent<engine::MeshRenderer>()->sortingOrder = -1;
    const Title title = BuildTitleCard(canvas, camera);

    auto& menu = GameObject::CreateChild(root, "MainMenu")->AddComponent<MainMenuManagers>();
    menu.textAccessor = TextAccessor::LoadFromData();
    menu.textButtons = title.buttons;
    // The holder and not the card is resized, so the card's own transform stays free for its rise
    // and flip.
    menu.mobileCardResizeParent = title.holder->transform();
    menu.versionText = &SceneParts::Plain(canvas, "Version", {0, 0}, {30, 30}, {800, 50}, 28, Color(kInk.r, kInk.g, kInk.b, 0.7f),
                                          engine::HorizontalAlignment::Left);
    // With the pivot in the lower left corner, the offset of 30 by 30 is the margin between that
    // corner and the canvas's.
    menu.versionText->GetComponent<engine::RectTransform>()->SetPivot({0, 0});

    // The managers live under the root and their screens on the canvas, so switching a screen off
    // does not switch off the manager that has to show it again.
    auto& slots = GameObject::CreateChild(root, "SaveSlots")->AddComponent<SaveSlotManager>();
    auto& credits = GameObject::CreateChild(root, "Credits")->AddComponent<CreditsManager>();
    auto& manga = GameObject::CreateChild(root, "Comic")->AddComponent<MangaHandler>();
    auto& reorder = GameObject::CreateChild(root, "SetOrder")->AddComponent<ReorderSetsManager>();
    BuildManga(canvas, manga);
    BuildSlotScreen(canvas, slots);
    BuildSetOrder(canvas, reorder);
    BuildCredits(canvas, credits);
    menu.pauseManager = &PauseMenuScreen::Build(canvas, *root, PauseMenuScreen::Host::MainMenu);
    MenuScene::AddBlackout(parts);
    // The loading screen was made along with the slot screen, so the set order, the credits, the
    // pause menu and the blackout would lie over it; moving it to the end puts it above them.
    // RaisePointer has to follow, or this move could put the loading screen over the pointer.
    if (GameObject* loading = canvas.FindChild("Loading")) loading->transform()->SetAsLastSibling();
    MenuScene::RaisePointer(parts);
}
