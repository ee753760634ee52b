/*
 * Drives a cursor manager through a simulated scene and checks what it does to the objects wired
 * into it. One fixture offers a room with a camera and a focusable box, the other a canvas with a
 * tooltip. Both fill in the public fields of `cursor` during SetUp but leave the scene unstarted,
 * so a test can add more wiring first. A test then starts the scene, feeds in touch, mouse or
 * controller input, steps some frames and reads back positions, flags and active states. Input
 * takes effect through the stepped frames, so the order of input, Step and expectation matters.
 */
#include <gtest/gtest.h>

#include "UiSceneFixture.h"
#include "engine/core/Transform.h"
#include "engine/input/ControllerActions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EnvironmentUtility.h"
#include "game/ui/Billboard.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/WorldCollider.h"

namespace {

// Counts how often focus begins. The override does not call the base version, yet the tests still
// rely on WorldFocussed(), so the focus state has to be kept outside this hook.
class CountingCollider : public WorldCollider {
public:
    int focusStarts = 0;
    void HandleFocusStart() override { ++focusStarts; }
};

// The shop with a camera looking along +z at a room object in the middle of the 1280 x 720
// screen, and a software cursor that follows the first finger.
struct CursorFixture : UiSceneFixture {
    // These point at objects that the game spawns in SetUp. The fixture never deletes them.
    engine::GameObject* cursorObject = nullptr;
    engine::GameObject* cameraRig = nullptr;
    CountingCollider* roomObject = nullptr;

    // The base SetUp has to come first, because the wiring below uses its `game` and `cursor`.
    // Begin() is left to the tests, so that they can still change tags, bounds and pictures before
    // the scene starts.
    void SetUp() override {
        UiSceneFixture::SetUp();
        cursorObject = &game.Spawn("Cursor");
        cursor->cursorObject = cursorObject;
        cameraRig = &game.Spawn("RoomCameraRig");
        // The camera sits on a child of the rig. SwitchCamera takes the rig, and CurrentCamera()
        // is expected to return the Camera found on the rig's first child.
        auto& camera = game.SpawnChild(*cameraRig, "Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();

        auto& stand = game.Spawn("Stand");
        stand.SetTag("RoomObject");
        // The camera stays at its default place, so a point straight ahead at z = 5 falls on the
        // screen centre. That is why the tests touch (640, 360) to hit the stand.
        stand.transform()->SetPosition({0, 0, 5});
        stand.AddComponent<engine::BoxCollider>();
        roomObject = &stand.AddComponent<CountingCollider>();
    }
    // Starts the scene and then makes the room rig the camera in use. Tests that switch cameras
    // later depend on this rig being the current one.
    void BeginInTheRoom() {
        Begin();
        cursor->SwitchCamera(cameraRig);
    }
    // Drops z, so the result compares directly with the screen pixels given to the touch and mouse
    // calls.
    engine::Vector2 CursorAt() const {
        const engine::Vector3 p = cursorObject->transform()->position();
        return {p.x, p.y};
    }
};

}  // namespace

namespace {

using GS = GameStateManager::GameState;
// One row of the ray test. `name` becomes part of the test name, so it must be unique and hold
// letters and digits only. `canFocusRoom` comes last with a default, so rows name it only to
// switch it off.
struct RayCase {
    const char* name;
    const char* tag;
    bool blocked;
    GS state;
    engine::Vector2 touch;
    bool focused;
    bool canFocusRoom = true;
};
struct RayFixture : CursorFixture, ::testing::WithParamInterface<RayCase> {};

// The first row is the plain hit. Each row that expects no focus changes one input of that row, so
// a failure points at a single condition. The last two rows differ in their tag and show that
// canFocusRoom holds back room objects but not hover objects.
const RayCase kRayCases[] = {
    {"RoomObjectUnderTheCursor", "RoomObject", false, GS::Gameplay, {640, 360}, true},
    {"HoverObject", "3DMouseHover", false, GS::Gameplay, {640, 360}, true},
    {"Untagged", "Untagged", false, GS::Gameplay, {640, 360}, false},
    {"CursorBesideIt", "RoomObject", false, GS::Gameplay, {100, 100}, false},
    {"AFocusedUiElementBlocksTheWorld", "RoomObject", true, GS::Gameplay, {640, 360}, false},
    {"LoadingCastsNoRay", "RoomObject", false, GS::Loading, {640, 360}, false},
    {"RoomFocusOffSkipsRoomObjects", "RoomObject", false, GS::Gameplay, {640, 360}, false, false},
    {"RoomFocusOffKeepsHoverObjects", "3DMouseHover", false, GS::Gameplay, {640, 360}, true, false},
};

}  // namespace

TEST_P(RayFixture, TheRayFocusesTheObjectUnderTheCursorUnlessSomethingBlocksIt) {
    const RayCase& c = GetParam();
    // The button serves only as the UI element that blocks the world. It is spawned in every case
    // but registered just in the blocked one.
    auto& button = game.Spawn("Panel").AddComponent<MwButtons::GenericUIButton>();
    roomObject->gameObject()->SetTag(c.tag);
    BeginInTheRoom();
    if (c.blocked) cursor->ToggleWorldBlockingFocusObject(&button, true);
    managers->GetComponent<RoomFocusManager>()->canFocusRoom = c.canFocusRoom;
    GameStateManager::gameState = c.state;
    game.input().TouchDown(1, c.touch);
    game.Step(3);
    // This also guards the rows that expect no focus: a cursor that never reached the touch point
    // would leave the object unfocused too, and the row would pass for the wrong reason.
    EXPECT_EQ(CursorAt(), c.touch) << "the cursor moves in every case";
    EXPECT_EQ(roomObject->WorldFocussed(), c.focused);
}

// The lambda gives each case its readable name in place of an index, as in
// Cases/RayFixture.<test>/Untagged.
INSTANTIATE_TEST_SUITE_P(Cases, RayFixture, ::testing::ValuesIn(kRayCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CursorFixture, FocusEndsWhenTheCursorLeavesTheObject) {
    BeginInTheRoom();
    game.input().TouchDown(1, {640, 360});
    game.Step(3);
    // The same finger id slides on without being lifted, so focus has to end through the cursor's
    // movement and not through a released touch.
    game.input().TouchMove(1, {1000, 600});
    game.Step(3);
    EXPECT_FALSE(roomObject->WorldFocussed());
    // The cursor rested on the object for several frames, so a count of 1 shows that the hook
    // fires on entering and not once per frame.
    EXPECT_EQ(roomObject->focusStarts, 1);
}

TEST_F(CursorFixture, ALiftedFingerParksTheCursorUnlessAColliderIsGripped) {
    // The fix widens the area the cursor may reach by 5 pixels on each side. The upper limits
    // become 1280 + 5 = 1285 and 720 + 5 = 725, and the lower ones 0 - 5 = -5. A touch at (2000,
    // 1000) is therefore held at (1285, 725), and the parking place is (-5, -5).
    cursor->cursorBoundsFixMin = {5, 5};
    cursor->cursorBoundsFixMax = {5, 5};
    // Until a lifted finger has been gone 0.1 s the cursor takes the pointer's place.
    game.input().MoveMouseTo({300, 200});
    BeginInTheRoom();
    game.input().TouchDown(1, {2000, 1000});
    game.Step(2);
    EXPECT_EQ(CursorAt(), engine::Vector2(1285, 725)) << "held within the bounds fix past the edges";

    // The finger moves to where the mouse already is. When the pointer takes over after the lift,
    // the cursor has no distance to jump, and (300, 200) is right for both sources.
    game.input().TouchMove(1, {300, 200});
    game.Step(2);
    game.input().TouchUp(1);
    // Five frames stay short of the 0.1 s delay, and the ten that follow go past it. The two
    // expectations thus bracket the moment of parking.
    game.Step(5);
    EXPECT_EQ(CursorAt(), engine::Vector2(300, 200)) << "not before 0.1 s";
    game.Step(10);
    EXPECT_EQ(CursorAt(), engine::Vector2(-5, -5)) << "parked in the lower-left corner";

    game.input().TouchDown(1, {300, 200});
    game.Step(2);
    // The grip is set while the finger is still down, so it is already in force when the lift
    // comes. The 20 frames after that are more than the 15 that parked the cursor above, so the
    // cursor would have left by then without the grip.
    cursor->ToggleMobileGripFocus(roomObject->gameObject(), true);
    game.input().TouchUp(1);
    game.Step(20);
    EXPECT_EQ(CursorAt(), engine::Vector2(300, 200)) << "a gripped collider keeps the cursor";
}

TEST_F(CursorFixture, AMouseDragCarriesTheCardUntilReleaseAndFlagsTheDropForOneFrame) {
    auto& tile = game.Spawn("DragTile");
    // Starts hidden, so that the active state seen after the drag starts must come from
    // StartDraggingPhysicalCard.
    tile.SetActive(false);
    cursor->dragCardTile = &tile;
    auto& stands = managers->AddComponent<CardsForSaleManager>();
    ManagerUtility::staticManagers.emplace_back(&stands);
    BeginInTheRoom();
    // Set by hand, so that the false read after the drop shows that the release cleared it.
    stands.controllerFocussingStands = true;
    // The button has to be down before the drag starts, since the drag lasts only as long as it is
    // held.
    game.input().SetMouseButton(0, true);
    game.Step(3);
    // No card is passed. The test watches the drag flag and the tile, not the card itself.
    cursor->StartDraggingPhysicalCard(nullptr);
    EXPECT_TRUE(tile.activeSelf());
    game.Step(5);
    EXPECT_TRUE(cursor->draggingPhysicalCard) << "held: still dragging";

    game.input().SetMouseButton(0, false);
    int dropFrames = 0;
    // Steps one frame at a time and adds up the flag, which counts as 0 or 1. A single Step(6)
    // would show only the last frame and miss a flag that is up for just one of them.
    for (int i = 0; i < 6; ++i) {
        game.Step();
        dropFrames += cursor->droppedCardLastFrame;
    }
    EXPECT_EQ(dropFrames, 1);
    EXPECT_FALSE(cursor->draggingPhysicalCard);
    EXPECT_FALSE(stands.controllerFocussingStands) << "the stands stop being drop targets";
    EXPECT_FALSE(tile.activeSelf());

    // While a tag is carried, no card drag starts.
    cursor->draggingTag = true;
    // The tile is still hidden from the drop above, so finding it hidden afterwards shows that the
    // call was refused before it touched the tile.
    cursor->StartDraggingPhysicalCard(nullptr);
    EXPECT_FALSE(cursor->draggingPhysicalCard);
    EXPECT_FALSE(tile.activeSelf());
}

namespace {

// A tooltip with a body text and two stats columns on a screen-space canvas.
struct TooltipFixture : UiSceneFixture {
    // `body` and `rect` belong to the same object, which also serves as the tooltip's container.
    // Checking `body` therefore tells whether the whole box is shown.
    engine::GameObject* body = nullptr;
    engine::GameObject* title = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::GameObject* cursorObject = nullptr;

    void SetUp() override {
        UiSceneFixture::SetUp();
        auto& canvas = game.Spawn("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        rect = &engine::RectTransform::Create(canvas, "Tooltip");
        rect->SetSizeDelta({200, 100});
        rect->SetPivot({0, 0});
        cursor->tooltipContainer = rect->gameObject();
        cursor->toolTipRect = rect;
        body = rect->gameObject();
        cursor->tooltipBodyContainerObject = body;
        title = engine::RectTransform::Create(*rect->gameObject(), "Title").gameObject();
        cursor->tooltipTitleContainerObject = title;
        cursor->tooltipTitleText = &title->AddComponent<engine::Text>();
        // Adds a child of the box with a Text on it. It dereferences `body`, so it may be called
        // only after `body` has been set.
        const auto text = [&](const char* name) {
            return &engine::RectTransform::Create(*body, name).gameObject()->AddComponent<engine::Text>();
        };
        cursor->tooltipBodyText = text("Body");
        cursor->tooltipStatsNames = text("Names");
        cursor->tooltipStatsValues = text("Values");
        // With a factor of 1 the text's preferred height enters the box height unscaled, which
        // lets the test expect exactly that height plus 16.
        cursor->tooltipHeightFactorText = 1.0f;
        cursorObject = engine::RectTransform::Create(canvas, "Cursor").gameObject();
        cursor->cursorObject = cursorObject;
    }
};

}  // namespace

TEST_F(TooltipFixture, BodyTextAndStatsShowTheirPartsAndSizeTheBox) {
    Begin();
    cursor->SetTooltipBody("One line");
    EXPECT_TRUE(body->activeSelf());
    EXPECT_TRUE(cursor->tooltipBodyText.Get()->gameObject()->activeSelf());
    EXPECT_FALSE(cursor->tooltipStatsNames.Get()->gameObject()->activeSelf());
    const float oneLine = rect->size().y;
    EXPECT_FLOAT_EQ(oneLine, cursor->tooltipBodyText.Get()->preferredHeight() + 16.0f);
    cursor->SetTooltipBody("One line\nTwo lines\nThree lines");
    EXPECT_GT(rect->size().y, oneLine);

    struct Case {
        std::vector<std::string> values;
        float fontSize, posY;
    };
    // A single entry with a sprite tag is enough to change the font size and the height of the
    // whole values column, though its second entry is plain. Both cases run on the same texts, so
    // the second also shows that the look is set anew by each call.
    const Case cases[] = {{{"12", "3"}, 18.0f, -123.0f}, {{"<sprite=up> 12", "3"}, 40.0f, -90.4f}};
    for (const Case& c : cases) {
        cursor->SetTooltipBodyAsStats({"Price", "Stock"}, c.values);
        const engine::Text& values = *cursor->tooltipStatsValues.Get();
        EXPECT_FALSE(cursor->tooltipBodyText.Get()->gameObject()->activeSelf());
        EXPECT_EQ(cursor->tooltipStatsNames.Get()->text(), "Price\nStock");
        EXPECT_FLOAT_EQ(values.fontSize, c.fontSize);
        EXPECT_FLOAT_EQ(values.transform()->localPosition().y, c.posY);
    }

    cursor->SetTooltipTitle("", engine::Color::red());
    EXPECT_EQ(cursor->tooltipTitleText.Get()->text(), "") << "an empty title is not shown";
    cursor->SetTooltipTitle("Rare", engine::Color::red());
    EXPECT_EQ(cursor->tooltipTitleText.Get()->text(), "Rare");
    cursor->HideTooltip();
    EXPECT_FALSE(body->activeSelf());
    // The title is a child of the body but has an active flag of its own, so hiding the body alone
    // would not turn this one off.
    EXPECT_FALSE(title->activeSelf());

    // The flag is set directly, without a real drag. HideTooltip has just switched the box off,
    // and SetTooltipBody must leave it off.
    cursor->draggingPhysicalCard = true;
    cursor->SetTooltipBody("While dragging");
    EXPECT_FALSE(body->activeSelf()) << "no tooltip over a dragged card";
}

TEST_F(TooltipFixture, ThePlacementFlipsAwayFromTheEdges) {
    Begin();
    struct Case {
        engine::Vector2 at;
        float dx, dy;
    };
    // 2 % of 1280 and 720; the 200 x 100 box goes left of the cursor near the right edge, and
    // below it where the box would not fit above.
    const Case cases[] = {
        {{400, 400}, 25.6f, 14.4f},
        {{1200, 400}, -25.6f, 14.4f},
        {{400, 50}, 25.6f, -14.4f},
    };
    for (const Case& c : cases) {
        game.input().TouchDown(1, c.at);
        game.Step(2);
        const engine::Vector3 p = rect->transform()->position();
        EXPECT_NEAR(p.x, c.at.x + c.dx, 0.01f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(p.y, c.at.y + c.dy, 0.01f) << c.at.x << "," << c.at.y;
        // Lifts the finger and lets a frame pass, so that the next case begins a new touch with
        // the same id.
        game.input().TouchUp(1);
        game.Step();
    }
}

TEST_F(CursorFixture, TheControllerCursorSwapsPicturesWhileSomethingIsHovered) {
    auto& idle = game.Spawn("Idle");
    auto& idleRing = game.Spawn("IdleRing");
    auto& hovering = game.Spawn("Hovering");
    cursor->unfocussedControllerImage = &idle;
    cursor->secUnfocussedControllerImage = &idleRing;
    cursor->focussedControllerImage = &hovering.AddComponent<UIElementAnimate>();
    hovering.SetActive(false);
    BeginInTheRoom();
    auto& a = game.Spawn("A").AddComponent<CountingCollider>();
    auto& b = game.Spawn("B").AddComponent<CountingCollider>();

    // `a` is entered twice on purpose. One removal has to take out both entries: a, a, b becomes
    // b, and removing b then leaves nothing. If one `a` stayed behind, HoveringOnSelectable()
    // would still be true at the end.
    cursor->ToggleHoveredElement(true, &a);
    cursor->ToggleHoveredElement(true, &a);
    cursor->ToggleHoveredElement(true, &b);
    EXPECT_TRUE(cursor->HoveringOnSelectable());
    EXPECT_FALSE(idle.activeSelf());
    EXPECT_FALSE(idleRing.activeSelf());
    EXPECT_TRUE(hovering.activeSelf());
    cursor->ToggleHoveredElement(false, &a);
    EXPECT_TRUE(hovering.activeSelf()) << "every entry of a goes, b is still hovered";
    cursor->ToggleHoveredElement(false, &b);
    EXPECT_FALSE(cursor->HoveringOnSelectable());
    EXPECT_TRUE(idle.activeSelf());
    EXPECT_TRUE(idleRing.activeSelf());
    EXPECT_FALSE(hovering.activeSelf());
}

TEST_F(CursorFixture, AReleasedStickLetsTheControllerCursorGlideToAStop) {
    // Maps the room state to the Cursor scheme, in which the stick moves a free cursor. The ASSERT
    // further down depends on this entry.
    controller->schemeMappings = {
        {ControllerManager::ControllerSchemeType::Cursor, {UIStateManager::UIStateType::RoomState}, {}}};
    // The scene's stick response has a small dead zone of its own.
    cursor->leftStickCurve = engine::AnimationCurve::Linear(0.1f, 0.0f, 1.0f, 1.0f);
    BeginInTheRoom();
    game.input().ConnectController();
    game.input().SetButton(engine::ActionButton::TopFaceButton, true);
    game.Step(3);
    // The button is let go before the stick moves, so from here on the stick is the only input
    // held.
    game.input().SetButton(engine::ActionButton::TopFaceButton, false);
    cursor->SetCursorPos({400, 300, 0});
    game.input().SetAxis(engine::ActionAxis::LeftStickHorizontal, 1.0f);
    game.Step(20);
    // Stops the test at once if another scheme is active, since the positions below would then say
    // nothing about the stick.
    ASSERT_EQ(controller->CurrentScheme(), ControllerManager::ControllerSchemeType::Cursor);
    EXPECT_GT(CursorAt().x, 400.0f);
    EXPECT_FLOAT_EQ(CursorAt().y, 300.0f);

    // Within 0.03 of the centre counts as released.
    game.input().SetAxis(engine::ActionAxis::LeftStickHorizontal, 0.02f);
    game.Step(2);
    // The glide is read at three moments. It must still gain ground between the first two, then
    // settle less than 10 pixels further on, and ten more frames must not move it at all.
    const float released = CursorAt().x;
    game.Step(5);
    const float gliding = CursorAt().x;
    EXPECT_GT(gliding, released) << "still moving after the release";
    game.Step(50);
    const float stopped = CursorAt().x;
    game.Step(10);
    EXPECT_FLOAT_EQ(CursorAt().x, stopped);
    EXPECT_LT(stopped - gliding, 10.0f);
}

TEST_F(CursorFixture, TheCameraDriftsWithTheCursorButNotInTheBinderAndRestsWhenSwitchedOff) {
    auto& dolly = game.Spawn("Dolly");
    dolly.transform()->SetPosition({0, 1, 0});
    cursor->cameraDolly = &dolly;
    BeginInTheRoom();
    game.input().TouchDown(1, {1280, 720});
    game.Step(30);
    // Kept as a copy, so that the binder check below compares with the place the dolly had before
    // the state changed.
    const engine::Vector3 drifted = dolly.transform()->position();
    EXPECT_NEAR(drifted.x, 0.5f, 0.01f) << "towards the far corner of the main bounds";
    EXPECT_NEAR(drifted.z, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(drifted.y, 1.0f);

    cursor->currentState = UIStateManager::UIStateType::CardBinderState;
    // The opposite corner is the strongest pull the cursor can give, so any drift over the binder
    // would show.
    game.input().TouchMove(1, {0, 0});
    game.Step(10);
    EXPECT_EQ(dolly.transform()->position(), drifted) << "no drift over the binder";
    cursor->SetCameraMovement(false);
    game.Step();
    // One frame is enough to bring the dolly back to the place it had at the start. It does not
    // glide there.
    EXPECT_EQ(dolly.transform()->position(), engine::Vector3(0, 1, 0));

    // Switching to the camera already in use leaves its rig on.
    cursor->SwitchCamera(cameraRig);
    EXPECT_TRUE(cameraRig->activeSelf());
    EXPECT_EQ(cursor->CurrentCamera(),
              cameraRig->transform()->GetChild(0)->gameObject()->GetComponent<engine::Camera>());
}

TEST_F(CursorFixture, TheCursorsHitAreasFollowTheDevice) {
    // Spawned before the hit area, which makes the hit area the second child of the cursor object.
    game.SpawnChild(*cursorObject, "Arrow");
    auto& fingerArea = game.SpawnChild(*cursorObject, "HitArea").AddComponent<engine::BoxCollider2D>();
    auto& pad = game.Spawn("ControllerCursor");
    auto& padArea = pad.AddComponent<engine::BoxCollider2D>();
    padArea.edgeRadius = 20.0f;
    cursor->controllerCursorObject = &pad;
    BeginInTheRoom();
    game.Step(35);
    EXPECT_EQ(fingerArea.size, engine::Vector2::one()) << "a mouse points precisely";
    game.input().TouchDown(1, {200, 200});
    game.Step(2);
    EXPECT_EQ(fingerArea.size, engine::Vector2(300, 300)) << "a finger is coarser than a pointer";
    // Lifting the finger does not bring back the small area. The size follows the last pointer
    // input, and it changes only once the mouse moves.
    game.input().TouchUp(1);
    game.Step(2);
    EXPECT_EQ(fingerArea.size, engine::Vector2(300, 300)) << "the last pointer input was a touch";
    game.input().MoveMouseTo({250, 200});
    game.Step(2);
    EXPECT_EQ(fingerArea.size, engine::Vector2::one()) << "back to the mouse";

    cursor->TogglePreciseControllerCollider(true);
    EXPECT_FLOAT_EQ(padArea.edgeRadius, 2.0f);
    // The radius of 20 was set before the scene began, so it has to be remembered while the
    // precise value of 2 is in use.
    cursor->TogglePreciseControllerCollider(false);
    EXPECT_FLOAT_EQ(padArea.edgeRadius, 20.0f);
}

TEST_F(TooltipFixture, WithControllerFocusTheTooltipFollowsTheFocusedNode) {
    auto& node = game.Spawn("Node").AddComponent<CountingCollider>();
    node.transform()->SetPosition({300, 500, 0});
    node.tooltipOffset = {10, -40, 0};
    Begin();
    game.input().ConnectController();
    game.input().SetButton(engine::ActionButton::TopFaceButton, true);
    game.Step(3);
    // This test sets no scheme mapping of its own, unlike the glide test. The tooltip follows a
    // focused node under this scheme, so the test ends here if another one is active.
    ASSERT_EQ(controller->CurrentScheme(), ControllerManager::ControllerSchemeType::FullyActionDriven);
    controller->SetFocusForDirectionalEvents(&node);
    game.Step();
    const engine::Vector3 p = rect->transform()->position();
    // The anchor is 300 + 10 = 310 and 500 - 40 = 460. The usual 2 % of the screen then comes on
    // top, which gives 335.6 and 474.4.
    EXPECT_NEAR(p.x, 310 + 25.6f, 0.01f) << "the node's place plus its offset, not the cursor's";
    EXPECT_NEAR(p.y, 460 + 14.4f, 0.01f);
}

TEST_F(CursorFixture, OnATouchDeviceOutsideDebugTheMousePictureHidesButItsObjectStays) {
    using MwUtilities::EnvironmentUtility;
    using Environment = EnvironmentUtility::Environment;
    // Separates the picture from its object: `imageShown` is the Image component's enabled flag,
    // while `mouseObjectActive` is the active flag of the object that carries it.
    struct Case {
        Environment environment;
        bool imageShown, mouseObjectActive, hintsShown;
    };
    // Back to the mouse on a touch device.
    const Case cases[] = {{Environment::Release, false, true, false}, {Environment::Debug, true, true, true}};
    Begin();
    game.input().TouchDown(1, {200, 200});
    game.Step(2);
    for (const Case& c : cases) {
        // The mouse cursor's object carries the hit area that buttons and the room react to.
        auto& mouse = game.Spawn("MouseCursor");
        auto& picture = mouse.AddComponent<engine::Image>();
        auto& pad = game.Spawn("ControllerCursor");
        auto& hintRow = game.Spawn("ShoulderHint");
        // The icon is a child of the row, and the row is what the test checks. Switching the hints
        // therefore has to act on the icon's parent, not on the text alone.
        cursor->leftShoulderIcons = {&game.SpawnChild(hintRow, "Hint").AddComponent<engine::Text>()};
        cursor->mouseCursorObject = &mouse;
        cursor->mouseCursorImage = &picture;
        cursor->controllerCursorObject = &pad;
        EnvironmentUtility::environment = c.environment;
        ASSERT_TRUE(input->OnMobile());
        cursor->ToggleControllerCursor(false);
        EXPECT_EQ(picture.enabled(), c.imageShown) << static_cast<int>(c.environment);
        EXPECT_EQ(mouse.activeSelf(), c.mouseObjectActive) << static_cast<int>(c.environment);
        EXPECT_FALSE(pad.activeSelf());
        EXPECT_EQ(hintRow.activeSelf(), c.hintsShown) << static_cast<int>(c.environment);
    }
    // The environment is static and outlives this test, so it is put back for the tests that
    // follow.
    EnvironmentUtility::environment = Environment::Release;
}

TEST_F(CursorFixture, TheUnfocusedLookIsAppliedAtSceneStart) {
    auto& picture = game.SpawnChild(*cursorObject, "Arrow").AddComponent<engine::Image>();
    // Red matches neither of the two cursor colours, so the picture can only pass if the unfocused
    // colour was really applied.
    picture.color = engine::Color::red();
    cursor->mouseCursorImage = &picture;
    cursor->unfocussedCursorColour = engine::Color(0.9f, 0.9f, 0.8f, 1.0f);
    cursor->focussedCursorColour = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    cursor->unfocussedCursorSize = 0.8f;
    cursor->focussedCursorSize = 1.1f;
    cursor->focusCurve = engine::AnimationCurve::Linear(0, 0, 0.25f, 1);
    cursor->unfocusCurve = engine::AnimationCurve::Linear(0, 1, 0.4f, 0);
    game.Start();  // the scene's awake pass, before any frame
    EXPECT_EQ(picture.color, cursor->unfocussedCursorColour);
    EXPECT_EQ(cursorObject->transform()->localScale(), engine::Vector3(0.8f, 0.8f, 0.8f));
    // The deltas are focused minus unfocused: blue 1.0 - 0.8 = 0.2 and size 1.1 - 0.8 = 0.3. The
    // two timer limits are the times of the last curve keys, 0.25 and 0.4.
    EXPECT_FLOAT_EQ(cursor->focusColourDelta.b, 0.2f);
    EXPECT_FLOAT_EQ(cursor->focusSizeDelta, 0.3f);
    EXPECT_FLOAT_EQ(cursor->focusCursorTimerMax, 0.25f);
    EXPECT_FLOAT_EQ(cursor->unfocusCursorTimerMax, 0.4f);
}

TEST_F(CursorFixture, RegisteredBillboardsTurnToANewCameraOnTheNextFrame) {
    auto& sign = game.Spawn("Sign").AddComponent<Billboard>();
    auto& poster = game.Spawn("Poster").AddComponent<Billboard>();
    auto& otherRig = game.Spawn("BinderCameraRig");
    game.SpawnChild(otherRig, "Camera").AddComponent<engine::Camera>();
    BeginInTheRoom();
    cursor->AddBillboard(&sign);
    cursor->AddBillboard(&poster);
    // Added and removed again before any switch, so the poster serves as the control that must
    // keep its timer.
    cursor->RemoveBillboard(&poster);
    sign.billboardTimer = poster.billboardTimer = 0.1f;

    cursor->SwitchCamera(cameraRig);
    EXPECT_FLOAT_EQ(sign.billboardTimer, 0.1f) << "the camera in use: nothing changes";
    cursor->SwitchCamera(&otherRig);
    // The timer jumps from 0.1 to 0.4999, just 0.0001 short of 0.5, so the time of a single frame
    // takes it past that mark.
    EXPECT_FLOAT_EQ(sign.billboardTimer, 0.5f - 0.0001f);
    EXPECT_FLOAT_EQ(poster.billboardTimer, 0.1f) << "an unregistered billboard is not told";
    EXPECT_FALSE(cameraRig->activeSelf());
}
