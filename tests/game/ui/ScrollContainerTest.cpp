// The scrolling list container: its range, its motion under wheel, touch and controller at two
// frame rates, its scroll bar, controller links and appearing animation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "UiSceneFixture.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ControllerActions.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/ScreenSizeUtility.h"
#include "game/ui/ScrollContainerLogic.h"
#include "game/ui/SliderHandler.h"

namespace {

using engine::ActionAxis;
using engine::ActionButton;
using engine::Vector2;

// On the 1280 x 720 headless screen: a 400 x 300 list at the centre (x 440..840, y 210..510) whose
// section hangs from the top of the window, a grid of buttons 100 tall, a scroll bar handle, and
// the software cursor.
struct ScrollScene : UiSceneFixture {
    // Null until SetUp() makes the canvas and BuildList() makes the rest, so a test that skips
    // BuildList() has no section, grid, bar or items to use.
    engine::GameObject* canvas = nullptr;
    ScrollContainerLogic* list = nullptr;
    engine::RectTransform* section = nullptr;
    engine::GridLayoutGroup* grid = nullptr;
    engine::RectTransform* bar = nullptr;
    std::vector<MwButtons::GenericUIButton*> items;
    // The section's local y at rest, stored by BeginList(). Scrolled() measures from it, so the
    // tests can speak of pixels moved instead of layout coordinates.
    float restY = 0.0f;

    ScrollScene() = default;
    // Passes the length of one frame to the base fixture. The parametrised suite uses it to run
    // the same scene at two rates, while plain tests take the base's default.
    explicit ScrollScene(float frameDelta) : UiSceneFixture(frameDelta) {}

    // The base set-up has to come first, because the cursor object made at the end is handed to
    // the cursor component the base fixture provides.
    void SetUp() override {
        UiSceneFixture::SetUp();
        // The screen as the cursor's camera measures it in the game.
        ScreenSizeUtility::screenSize = Vector2(1280, 720);
        auto& cam = game.Spawn("Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>().backgroundColor = engine::Color(0.1f, 0.12f, 0.18f);
        canvas = &game.Spawn("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();

        auto& cursorRect = engine::RectTransform::Create(*canvas, "Cursor");
        // Both anchors sit in one corner, so the size delta is the real size, 10 x 10, and does
        // not stretch with the canvas.
        cursorRect.SetAnchors({0, 0}, {0, 0});
        cursorRect.SetSizeDelta({10, 10});
        cursorRect.gameObject()->SetTag("Cursor");
        cursorRect.gameObject()->AddComponent<engine::Image>().color = engine::Color::white();
        cursorRect.gameObject()->AddComponent<engine::BoxCollider2D>().isTrigger = true;
        cursor->cursorObject = cursorRect.gameObject();
    }
    // The screen size is static and outlives the scene. It is reset here so that the next test
    // does not start with this fixture's 1280 x 720.
    void TearDown() override {
        UiSceneFixture::TearDown();
        ScreenSizeUtility::ResetForTests();
    }

    // The list with count buttons in columns; call before Begin().
    void BuildList(int count, int columns = 1) {
        // Builds frame, viewport and section inside one another, with the buttons as children of
        // the section. Moving the section therefore carries every button, while the frame and the
        // bar stay where they are.
        auto& frame = engine::RectTransform::Create(*canvas, "List");
        frame.SetSizeDelta({400, 300});
        frame.gameObject()->AddComponent<engine::Image>().color = engine::Color(0.2f, 0.22f, 0.3f);
        auto& viewport = engine::RectTransform::Create(*frame.gameObject(), "Viewport");
        viewport.StretchToParent();
        section = &engine::RectTransform::Create(*viewport.gameObject(), "Section");
        // Anchored along the viewport's top edge with the pivot at its own top: the width follows
        // the viewport (size delta 0) and the height extends downwards. At rest the top row begins
        // at y 510, the upper edge of the window.
        section->SetAnchors({0, 1}, {1, 1});
        section->SetPivot({0.5f, 1});
        section->SetSizeDelta({0, 300});
        grid = &section->gameObject()->AddComponent<engine::GridLayoutGroup>();
        // The cell width shares 380 px among the columns (380 for one, 190 for two), but the
        // height stays 100. The expected ranges therefore depend on rows alone: 10 rows are 1000
        // px, less the 300 px window, which leaves 700.
        grid->cellSize = {380.0f / static_cast<float>(columns), 100};
        grid->constraintCount = columns;
        for (int i = 0; i < count; ++i) {
            auto& cell = engine::RectTransform::Create(*section->gameObject(), "Item" + std::to_string(i));
            // Six shades from 0.35 to 0.60, repeating from the seventh button on. They only tell
            // neighbours apart in a picture; no test reads them.
            const float shade = 0.35f + 0.05f * static_cast<float>(i % 6);
            cell.gameObject()->AddComponent<engine::Image>().color = engine::Color(shade, shade * 0.8f, 0.25f);
            auto& button = cell.gameObject()->AddComponent<MwButtons::GenericUIButton>();
            button.isDirectionalSelectable = true;
            // Kept in creation order, so an index here is the cell number in the grid, counted row
            // by row. The link and focus tests rely on that.
            items.push_back(&button);
        }
        bar = &engine::RectTransform::Create(*frame.gameObject(), "Handle");
        // Hung by its own top right corner from the frame's, so its anchored y is 0 at the top of
        // the travel and negative further down. The tests negate y for that reason.
        bar->SetAnchors({1, 1}, {1, 1});
        bar->SetPivot({1, 1});
        bar->SetSizeDelta({14, 60});
        bar->gameObject()->AddComponent<engine::Image>().color = engine::Color(0.9f, 0.9f, 0.95f);

        // One object serves as both the moving section and the grid. The fields are filled before
        // the game begins, which is why BuildList() has to precede Begin().
        list = &frame.gameObject()->AddComponent<ScrollContainerLogic>();
        list->scrollingSectionObject = section->gameObject();
        list->gridLayoutObject = section->gameObject();
        list->scrollBar = bar;
        // Each item grows from 0 to 1 over 0.2 s. The appearing tests look after 30 ms, well
        // inside that time.
        list->animationForAppearingItems = engine::AnimationCurve::Linear(0, 0, 0.2f, 1);
    }
    // The default position is read after Begin(), once the list has started. A test that calls
    // Begin() directly leaves restY at 0 and should not use Scrolled().
    void BeginList() {
        Begin();
        restY = list->scrollingSectionDefaultPosition.y;
    }
    // A finger as a touch screen reports it: the touch and the system's pointer stand-in together.
    void FingerDown(Vector2 at) {
        // Pointer and touch are put on the same point before the button goes down, so both sources
        // agree on where the press began. The mouseFromTouch mark stays set after FingerUp();
        // Desktop() is what clears it.
        game.input().MoveMouseTo(at);
        game.input().TouchDown(1, at);
        game.input().held().mouseFromTouch = true;
        game.input().SetMouseButton(0, true);
    }
    // Moves touch 1, the id that FingerDown() pressed and FingerUp() lifts. All three have to use
    // the same id to describe one finger.
    void FingerMove(Vector2 at) {
        game.input().MoveMouseTo(at);
        game.input().TouchMove(1, at);
    }
    void FingerUp() {
        game.input().TouchUp(1);
        game.input().SetMouseButton(0, false);
    }
    // Positive when the content has moved up, which is the direction in which later rows come into
    // view. It should agree with the list's own currentScrollPosition.
    float Scrolled() const { return section->transform()->localPosition().y - restY; }
    // A mouse player: the pointer is the mouse's (a finger's touch is over).
    void Desktop() { game.input().held().mouseFromTouch = false; }
    // The point is the middle of both the screen and the list. Two frames pass so that the list
    // can notice the pointer before a wheel turn arrives. A failed assertion in here ends this
    // helper, not the test that called it.
    void PointAtTheList() {
        game.input().MoveMouseTo({640, 360});
        game.Step(2);
        ASSERT_TRUE(list->mouseInside);
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Motion at 60 and at 144 frames per second

namespace {
// Runs each of its tests once per frame rate, handing the parameter to the scene as the frame
// length. Expectations that hold for both rates are unconditional; an exact figure worked out for
// 60 frames a second is guarded by AtReferenceRate().
struct ScrollPhysics : ScrollScene, ::testing::WithParamInterface<float> {
    ScrollPhysics() : ScrollScene(GetParam()) {}
    bool AtReferenceRate() const { return std::fabs(GetParam() - 1.0f / 60.0f) < 1e-6f; }
};
}  // namespace

// The 0.01 s limit falls between the two frame lengths, about 0.0167 and 0.0069, and so picks the
// name. A third rate would need a name of its own, since names within a suite must differ.
INSTANTIATE_TEST_SUITE_P(FrameRates, ScrollPhysics, ::testing::Values(1.0f / 60.0f, 1.0f / 144.0f),
                         [](const auto& info) { return info.param > 0.01f ? std::string("At60") : std::string("At144"); });

TEST_P(ScrollPhysics, AWheelNotchGlidesAboutTheSameDistanceAtAnyFrameRateAndComesToRest) {
    BuildList(10);
    BeginList();
    ASSERT_FLOAT_EQ(list->scrollMax, 700.0f);
    Desktop();
    PointAtTheList();
    game.input().Scroll({0, -1});
    // Three seconds are 180 frames at the reference rate. The speed shrinks to 6/7 each frame, so
    // practically nothing is left of it when the rest is checked.
    game.StepSeconds(3.0f);
    // 800 x 1/60 per frame, divided by 70/60 each frame: 13.33 x 7 in all.
    if (AtReferenceRate()) EXPECT_NEAR(list->currentScrollPosition, 93.33f, 0.05f);
    EXPECT_NEAR(list->currentScrollPosition, 93.33f, 5.0f) << "no run-away above 70 frames per second";
    EXPECT_NEAR(std::fabs(list->goalScrollAmount), 0.0f, 1e-3f) << "at rest";
    EXPECT_NEAR(Scrolled(), list->currentScrollPosition, 1e-3f) << "the content moved up by as much";
    // The handle covers the same share of its travel as the content does of its range. With a
    // travel of 286, a position of 93.33 out of 700 puts it about 38 px down.
    EXPECT_NEAR(bar->anchoredPosition().y, -list->bottomScrollbarPosition * list->currentScrollPosition / 700.0f, 1e-3f);
}

TEST_P(ScrollPhysics, ATouchDragCarriesTheContentWithTheFingerAndItGlidesOnAfterRelease) {
    BuildList(10);
    BeginList();
    // The finger goes up 120 px in half a second, then lets go.
    FingerDown({640, 300});
    // The finger rests for three frames so that the list registers the press before any movement.
    // The path from y 300 to 420 stays inside the window's 210 to 510.
    game.Step(3);
    ASSERT_TRUE(list->mouseInside);
    // Half a second is 30 frames at one rate and 72 at the other. The finger moves 4 px or about
    // 1.67 px a frame, so its speed in pixels per second is the same in both runs.
    const int frames = static_cast<int>(std::lround(0.5f / GetParam()));
    for (int f = 1; f <= frames; ++f) {
        FingerMove({640, 300 + 120.0f * static_cast<float>(f) / static_cast<float>(frames)});
        game.Step();
    }
    // Read while the finger is still down. Comparing it with the position at rest separates what
    // the drag did from what the glide added.
    const float atRelease = list->currentScrollPosition;
    FingerUp();
    game.StepSeconds(2.0f);
    const float atRest = list->currentScrollPosition;
    EXPECT_GT(atRelease, 40.0f) << "the content follows the finger up";
    EXPECT_GT(atRest, atRelease + 5.0f) << "and glides on after the finger lets go";
    // The finger went 120 px: about 105 px at 60 frames a second, 96 px at 144.
    EXPECT_NEAR(atRest, 100.0f, 10.0f) << "about the same glide at either frame rate";
    EXPECT_NEAR(Scrolled(), atRest, 1e-3f);
}

TEST_P(ScrollPhysics, ControllerStepsDownTheListKeepTheFocusedItemInsideTheBand) {
    BuildList(10);
    list->minYScreenProportionForMask = 0.3f;  // 216 px
    list->maxYScreenProportionForMask = 0.7f;  // 504 px
    // Touch decay divides by 1.4 each 60th of a second: a goal g carries the content 3.5 g.
    list->containerScrollCorrectionFactor = 720.0f / 3.5f * 1.15f;
    input->directionalAutoSpeed = engine::AnimationCurve::Constant(0, 10, 0.3f);
    BeginList();
    list->SetupDirectionalControllerSelection(true);
    game.input().ConnectController();
    // One press and release of a face button makes the controller the active device, which the
    // assertion below confirms. Focus is set on the first item only after that.
    game.input().SetButton(ActionButton::TopFaceButton, true);
    game.Step();
    game.input().SetButton(ActionButton::TopFaceButton, false);
    game.StepSeconds(0.1f);
    ASSERT_TRUE(controller->controllerActive);
    controller->SetFocusForDirectionalEvents(items[0]);
    // Starting from item 0, step n ends on item n. Rows 0 to 2 rest at least partly above the 216
    // px line; row 3 rests at y 110 to 210, wholly under it, so by then the list has to scroll.
    for (int step = 1; step <= 6; ++step) {
        game.input().SetButton(ActionButton::DPadDown, true);
        game.Step();
        game.input().SetButton(ActionButton::DPadDown, false);
        // The button is down for a single frame, so focus moves one item. The second that follows
        // lets the scroll die out before the position is measured.
        game.StepSeconds(1.0f);
        ASSERT_EQ(controller->CurrentlyFocussedSelectable(), items[static_cast<std::size_t>(step)]) << step;
        // World y grows upwards, so a small share means low on the screen. The lower limit allows
        // 0.01, or 7.2 px, for the last part of the glide.
        const float p = items[static_cast<std::size_t>(step)]->transform()->position().y / 720.0f;
        EXPECT_GE(p, 0.3f - 0.01f) << "step " << step << " brought the item back up";
        EXPECT_LE(p, 0.7f) << "step " << step << " did not throw it past the band";
    }
    // A loose bound. Row 6 rests with its top at y -90, so reaching the lower limit already takes
    // nearly 300 px.
    EXPECT_GT(list->currentScrollPosition, 150.0f);
}

// One list through the loop: the wheel on a desktop, a finger on a touch screen, then the
// controller walking down and back up, each moving the content the way its input asks.
TEST_F(ScrollScene, OneListIsScrolledByTheWheelAFingerAndTheController) {
    // Twelve rows are 1200 px, less the 300 px window, which gives the range of 900 asserted
    // below. The three inputs share one list without a reset, so every stage is judged against the
    // position the previous one left.
    BuildList(12);
    list->minYScreenProportionForMask = 0.3f;
    list->maxYScreenProportionForMask = 0.7f;
    list->containerScrollCorrectionFactor = 720.0f / 3.5f * 1.15f;
    input->directionalAutoSpeed = engine::AnimationCurve::Constant(0, 10, 0.3f);
    BeginList();
    ASSERT_FLOAT_EQ(list->scrollMax, 900.0f);

    Desktop();
    PointAtTheList();
    game.input().Scroll({0, -1});
    game.StepSeconds(1.0f);
    const float afterWheel = list->currentScrollPosition;
    EXPECT_GT(afterWheel, 80.0f) << "the wheel scrolled down";

    FingerDown({640, 400});
    game.Step(3);
    // The finger travels 90 px down, from y 400 to 310, against the direction the wheel scrolled.
    // The position has to fall, but not below 0, the top of the list.
    for (int f = 1; f <= 30; ++f) {
        FingerMove({640, 400 - 3.0f * static_cast<float>(f)});
        game.Step();
    }
    FingerUp();
    game.StepSeconds(1.0f);
    const float afterFinger = list->currentScrollPosition;
    EXPECT_LT(afterFinger, afterWheel - 40.0f) << "the finger pulled the content back down";
    EXPECT_GE(afterFinger, 0.0f);

    list->SetupDirectionalControllerSelection(true);
    game.input().ConnectController();
    game.input().SetButton(ActionButton::TopFaceButton, true);
    game.Step();
    game.input().SetButton(ActionButton::TopFaceButton, false);
    game.StepSeconds(0.1f);
    ASSERT_TRUE(controller->controllerActive);
    controller->SetFocusForDirectionalEvents(items[0]);
    // A one-frame press followed by 0.6 s of settling, used for both directions so that the walk
    // down and the walk up are alike.
    const auto step = [&](ActionButton button) {
        game.input().SetButton(button, true);
        game.Step();
        game.input().SetButton(button, false);
        game.StepSeconds(0.6f);
    };
    for (int i = 0; i < 8; ++i) step(ActionButton::DPadDown);
    ASSERT_EQ(controller->CurrentlyFocussedSelectable(), items[8]);
    // Only the edge the item comes in from is checked: the lower one after walking down, the upper
    // one after walking up. Each has a margin of 0.01 of the screen.
    const float p8 = items[8]->transform()->position().y / 720.0f;
    EXPECT_GE(p8, 0.29f) << "the eighth step kept the item in view";
    const float atItem8 = list->currentScrollPosition;
    EXPECT_GT(atItem8, afterFinger + 200.0f);
    for (int i = 0; i < 8; ++i) step(ActionButton::DPadUp);
    ASSERT_EQ(controller->CurrentlyFocussedSelectable(), items[0]);
    const float p0 = items[0]->transform()->position().y / 720.0f;
    EXPECT_LE(p0, 0.71f) << "and walking back up brought the first item down into view";
    EXPECT_LT(list->currentScrollPosition, atItem8 - 200.0f);
}

// ---------------------------------------------------------------------------------------------
// Range, springs, scroll bar and guards

TEST_F(ScrollScene, TheRangeIsTheRowsBelowTheWindowAndShortContentDoesNotScroll) {
    // Five buttons in two columns fill three rows. The negative bottom padding counts by its size,
    // so 300 + 20 - 300 leaves a range of 20.
    BuildList(5, 2);
    grid->padding.bottom = -20;
    BeginList();
    EXPECT_FLOAT_EQ(list->scrollMax, 3 * 100.0f + 20 - 300) << "three rows, the padding's size, less the window";
    EXPECT_TRUE(bar->gameObject()->activeSelf());

    // Hidden items do not count: three active buttons make two rows, and 200 + 20 - 300 is
    // negative, so the range is held at 0. The goal is set to -10 beforehand so that its return to
    // 0 proves something.
    items[4]->gameObject()->SetActive(false);
    items[3]->gameObject()->SetActive(false);
    list->goalScrollAmount = -10.0f;
    list->DetermineGridValues(false);
    EXPECT_EQ(list->scrollMax, 0.0f);
    EXPECT_FALSE(bar->gameObject()->activeSelf()) << "the bar hides when the content fits";
    EXPECT_EQ(list->goalScrollAmount, 0.0f);
    Desktop();
    PointAtTheList();
    game.input().Scroll({0, -3});
    game.Step(5);
    EXPECT_EQ(Scrolled(), 0.0f) << "the wheel changes the goal but nothing moves";
}

TEST_F(ScrollScene, ScrollingPastTheTopOvershootsAndSpringsBack) {
    BuildList(10);
    BeginList();
    Desktop();
    PointAtTheList();
    game.input().Scroll({0, 2});
    // The overshoot is brief, so the lowest position is collected frame by frame. Looking only at
    // the end would show the content already back at the top.
    float lowest = 0.0f;
    for (int f = 0; f < 200; ++f) {
        game.Step();
        lowest = std::min(lowest, list->currentScrollPosition);
    }
    EXPECT_LT(lowest, -1.0f) << "the content stretches past the top";
    EXPECT_GT(lowest, -20.0f) << "by a fifth of each step's overshoot";
    EXPECT_NEAR(list->currentScrollPosition, 0.0f, 0.05f) << "and springs back";
}

TEST_F(ScrollScene, OnScrollFiresAtMostEvery50msFromTheWheelButEveryFrameOfABarDrag) {
    BuildList(10);
    BeginList();
    int fired = 0;
    list->onScroll.AddListener([&] { ++fired; });
    Desktop();
    PointAtTheList();
    game.input().Scroll({0, -4});
    // In 0.2 s a limit of one event per 50 ms allows four at most. Three are accepted as well,
    // since the first event need not fall on the first frame.
    game.StepSeconds(0.2f);  // 20 frames of 10 ms, all moving
    EXPECT_GE(fired, 3);
    EXPECT_LE(fired, 4);

    fired = 0;
    // The five calls happen with no game time between them. A time limit would let at most one
    // event through, so five show that the drag path is not held to it.
    for (int f = 0; f < 5; ++f) list->HandleScrollbarDrag();
    EXPECT_EQ(fired, 5);
}

TEST_F(ScrollScene, DraggingTheBarPlacesTheContentByTheHandlesShareOfItsTravel) {
    BuildList(10);
    auto& handleBox = bar->gameObject()->AddComponent<engine::BoxCollider2D>();
    handleBox.isTrigger = true;
    handleBox.size = {14, 60};
    // The collider's offset is counted from the pivot at the handle's top right corner. Half the
    // size, 7 left and 30 down, centres the box on the 14 x 60 handle.
    handleBox.offset = {-7, -30};
    auto& dragger = bar->gameObject()->AddComponent<ScrollbarCollider>();
    dragger.scrollManager = list;
    dragger.scrollbarImage = bar->gameObject()->GetComponent<engine::Image>();
    BeginList();
    // 300 tall section less the 14 wide handle.
    ASSERT_FLOAT_EQ(list->bottomScrollbarPosition, 286.0f);
    Desktop();
    // The handle rests at x 826 to 840 and y 450 to 510, so this is its centre. Ten moves of 14.3
    // px add up to 143, half of the 286 px travel.
    const Vector2 handle(833, 480);
    game.input().MoveMouseTo(handle);
    game.Step(2);
    ASSERT_TRUE(dragger.mouseInside);
    EXPECT_FLOAT_EQ(bar->gameObject()->GetComponent<engine::Image>()->color.a, 1.0f) << "hover colour";
    game.input().SetMouseButton(0, true);
    game.Step(3);
    for (int f = 1; f <= 10; ++f) {
        game.input().MoveMouseTo({handle.x, handle.y - 14.3f * static_cast<float>(f)});
        game.Step();
    }
    game.input().SetMouseButton(0, false);
    game.Step(4);
    EXPECT_FALSE(dragger.draggingScrollbar);
    const float y = bar->anchoredPosition().y;
    EXPECT_LT(y, -100.0f) << "the handle followed the cursor down";
    // The content is compared with where the handle really ended, not with the cursor. A handle at
    // -143, for example, would ask for 143 / 286 x 700 = 350.
    EXPECT_NEAR(list->currentScrollPosition, -y / 286.0f * 700.0f, 1.0f);
    EXPECT_NEAR(Scrolled(), list->currentScrollPosition, 1.0f);
}

TEST_F(ScrollScene, DegenerateFramesBarsAndScreensLeaveTheMotionFinite) {
    BuildList(10);
    BeginList();
    // A frame of no length keeps the goal.
    list->goalScrollAmount = -12.0f;
    list->MoveScrollingSection(0.0f);
    EXPECT_FLOAT_EQ(list->goalScrollAmount, -12.0f);
    EXPECT_TRUE(std::isfinite(list->currentScrollPosition));

    // A bar with no travel: the drag cannot say where the content is, so it leaves it.
    list->ResetToDefaultValues();
    list->bottomScrollbarPosition = 0.0f;
    list->HandleScrollbarDrag();
    EXPECT_EQ(list->currentScrollPosition, 0.0f);
    EXPECT_TRUE(std::isfinite(section->transform()->localPosition().y));

    // No screen measured: the focused item cannot be placed on it.
    ScreenSizeUtility::screenSize = Vector2(0, 0);
    // The camera is removed along with the size, so that the screen cannot simply be measured
    // again. The last row lies far below the window, and still no scroll may be asked for.
    cursor->currentCamera = nullptr;
    list->goalScrollAmount = 0.0f;
    list->CheckIfNeedingToScrollForDirectionalSelection(items[9]);
    EXPECT_EQ(list->goalScrollAmount, 0.0f);
}

TEST_F(ScrollScene, AGridWithoutAColumnCountIsAnError) {
    auto& frame = engine::RectTransform::Create(*canvas, "Loose");
    list = &frame.gameObject()->AddComponent<ScrollContainerLogic>();
    // This list is made by hand, without a grid. The message is allowed in advance because the
    // fixture checks logged errors; the exception is still expected below.
    loggedErrors.Allow("Grid layout should be constrained by column count");
    Begin();
    EXPECT_THROW(list->DetermineGridValues(false), std::runtime_error);
}

// ---------------------------------------------------------------------------------------------
// Controller links

TEST_F(ScrollScene, ButtonsAreLinkedAsAGridAndOutsideNodesJoinTheFirstAndLastRows) {
    BuildList(7, 3);
    auto& above = game.Spawn("Tabs").AddComponent<MwButtons::GenericUIButton>();
    auto& below = game.Spawn("Close").AddComponent<MwButtons::GenericUIButton>();
    BeginList();
    list->SetupDirectionalControllerSelection(false);
    // The outside nodes are joined after the grid has linked its own cells, so they fill the ends
    // that the grid left open.
    list->SetUpDirectionalForFirstRow(&above);
    list->SetDownDirectionalForFinalRow(&below);
    //   0 1 2
    //   3 4 5
    //   6
    const auto at = [&](int i) -> DirectionalSelectableForController* {
        return i < 0 ? nullptr : items[static_cast<std::size_t>(i)];
    };
    // Values from 0 up are item indices; -1 stands for no link, -2 for the node above and -3 for
    // the node below.
    struct Links {
        int left, right, up, down;
    };
    // Item 5, for example, sits in the second row's last column: left is 4, up is 2, right is
    // empty, and down is empty too because the third row holds only item 6.
    const Links expected[] = {{-1, 1, -2, 3}, {0, 2, -2, 4}, {1, -1, -2, 5}, {-1, 4, 0, 6},
                              {3, 5, 1, -1},  {4, -1, 2, -1}, {-1, -1, 3, -3}};
    for (int i = 0; i < 7; ++i) {
        const auto& node = *items[static_cast<std::size_t>(i)];
        const Links& e = expected[i];
        auto want = [&](int v) -> DirectionalSelectableForController* {
            return v == -2 ? &above : v == -3 ? static_cast<DirectionalSelectableForController*>(&below) : at(v);
        };
        EXPECT_EQ(node.leftSelectionObject.Get(), want(e.left)) << i;
        EXPECT_EQ(node.rightSelectionObject.Get(), want(e.right)) << i;
        EXPECT_EQ(node.upSelectionObject.Get(), want(e.up)) << i;
        EXPECT_EQ(node.downSelectionObject.Get(), want(e.down)) << i;
        EXPECT_EQ(node.scrollManager.Get(), list);
    }
    // Links back into the grid are single: all three items of the first row lead up to the same
    // node, but that node leads down to the first of them.
    EXPECT_EQ(above.downSelectionObject.Get(), items[0]);
    EXPECT_EQ(below.upSelectionObject.Get(), items[6]);
}

TEST_F(ScrollScene, InAOneColumnGridNoItemHasSideLinks) {
    BuildList(3, 1);
    BeginList();
    list->SetupDirectionalControllerSelection(false);
    for (auto* item : items) {
        EXPECT_FALSE(item->leftSelectionObject);
        EXPECT_FALSE(item->rightSelectionObject);
    }
    EXPECT_FALSE(items[0]->upSelectionObject);
    EXPECT_EQ(items[1]->upSelectionObject.Get(), items[0]);
    EXPECT_FALSE(items[2]->downSelectionObject);
}

// ---------------------------------------------------------------------------------------------
// Appearing animation

TEST_F(ScrollScene, ItemsGrowInOneAfterAnotherAndADisableFinishesThem) {
    BuildList(6);
    BeginList();
    list->DetermineGridValues(true);
    // Three frames of 10 ms are far less than the curve's 0.2 s, so even the item that started
    // first has not reached full size.
    game.Step(3);
    const float first = items[0]->transform()->localScale().x;
    const float last = items[5]->transform()->localScale().x;
    EXPECT_GT(first, last) << "the first starts earlier";
    EXPECT_LT(first, 1.0f);
    // Disabling in mid-animation has to leave every button at full scale and the list of animated
    // items empty, or the buttons would stay small when shown again.
    list->gameObject()->SetActive(false);
    for (auto* item : items) EXPECT_FLOAT_EQ(item->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(list->itemsInSection.empty());
}

TEST_F(ScrollScene, ALongListSkipsTheAnimation) {
    BuildList(6);
    // Six buttons against a limit of five. The items must be at full size at once, although the
    // animation is asked for.
    list->maxItemsToAnimateFor = 5;
    BeginList();
    list->DetermineGridValues(true);
    game.Step(2);
    EXPECT_TRUE(list->itemsInSection.empty());
    for (auto* item : items) EXPECT_FLOAT_EQ(item->transform()->localScale().x, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Slider and drifting image

TEST_F(UiSceneFixture, ASliderKeepsItsKnobOnTheTrack) {
    auto& track = game.Spawn("Track");
    auto& slider = track.AddComponent<MwButtons::SliderHandler>();
    auto& knob = game.Spawn("Knob");
    auto& high = game.Spawn("High");
    auto& low = game.Spawn("Low");
    high.transform()->SetPosition({300, 50, 0});
    low.transform()->SetPosition({100, 50, 0});
    // The start point is the high end (x 300) and the end point the low one (x 100). A value of
    // 0.25 therefore lies at 100 + 0.25 x 200 = 150.
    slider.selector = &knob;
    slider.startPoint = &high;
    slider.endPoint = &low;
    auto& pointer = game.Spawn("Pointer");
    cursor->cursorObject = &pointer;
    Begin();
    slider.SetValue(0.25f);
    EXPECT_FLOAT_EQ(knob.transform()->position().x, 150.0f);

    struct Case {
        float pointerX, knobX, value;
    };
    // One pointer beyond each end and one between them: 20 is held at 100 with value 0, 250 gives
    // (250 - 100) / 200 = 0.75, and 900 is held at 300 with value 1. The pointer's y differs from
    // the track's and does not matter.
    for (const Case c : {Case{20, 100, 0}, Case{250, 250, 0.75f}, Case{900, 300, 1}}) {
        pointer.transform()->SetPosition({c.pointerX, 0, 0});
        slider.sliding = true;
        slider.Update();
        EXPECT_FLOAT_EQ(knob.transform()->position().x, c.knobX) << c.pointerX;
        EXPECT_FLOAT_EQ(slider.value, c.value) << c.pointerX;
    }
}

TEST_F(UiSceneFixture, ADriftingImageJumpsBackAfterItsDistance) {
    auto& object = game.Spawn("Clouds");
    object.transform()->SetLocalPosition({10, 20, 0});
    auto& image = object.AddComponent<ScrollingImage>();
    image.speed = {100, 0};
    image.resetDistance = {50, 1000};
    Begin();
    game.StepSeconds(0.3f);
    // The extra 0.01 s is the frame that Begin() already ran, so the image has gone 31 px from its
    // start at 10. After another 0.25 s it would be 56 px away; passing 50 sends it back, leaving
    // only a few pixels travelled.
    EXPECT_NEAR(object.transform()->localPosition().x, 10 + 100 * (0.3f + 0.01f), 1.0f);
    game.StepSeconds(0.25f);
    EXPECT_LT(object.transform()->localPosition().x, 20.0f) << "back near its start";
}
