/*
 * Checks small UI helpers that show, hide or rescale objects according to screen shape, game day,
 * their owner's state or the input device. Each test builds its scene, calls Begin to start it,
 * changes the one condition the helper depends on and reads back which objects are active. The
 * table tests reuse one scene for all their cases, so what one case leaves behind matters to the
 * next.
 */
#include <gtest/gtest.h>

#include "UiSceneFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EnvironmentUtility.h"
#include "game/flow/GameTurnManager.h"
#include "game/ui/CancelDragIconManager.h"
#include "game/ui/OrientationSwitcher.h"
#include "game/ui/ToggleElementsOnEnable.h"
#include "game/ui/ToggleOnMobile.h"

TEST_F(UiSceneFixture, OrientationFollowsTheScreensShape) {
    auto& screen = game.Spawn("Screen");
    auto& scaler = screen.AddComponent<engine::CanvasScaler>();
    auto& rect = screen.AddComponent<engine::RectTransform>();
    auto& switcher = screen.AddComponent<OrientationSwitcher>();
    engine::GameObject* views[4];
    const char* names[4] = {"Landscape", "Portrait", "LandscapeTablet", "PortraitTablet"};
    // The test never hands these to the switcher, which has to pick up its views from the children
    // itself; they must therefore exist before Begin.
    for (int i = 0; i < 4; ++i) views[i] = &game.SpawnChild(screen, names[i]);
    Begin();

    struct Case {
        engine::Vector2 size;
        bool tabletViews;
        int shown;  // index into views
        engine::Vector2 reference;
        float match;
    };
    const Case cases[] = {
        {{1920, 1080}, true, 0, {1920, 1080}, 0.2f},
        {{1080, 2340}, true, 1, {1080, 1980}, 0.8f},
        {{1024, 768}, true, 2, {1920, 1080}, 0.2f},
        {{768, 1024}, true, 3, {1080, 1980}, 0.8f},
        {{1024, 768}, false, 0, {1920, 1080}, 0.2f},
    };
    for (const auto& c : cases) {
        // The pointers stay null afterwards, so the case without tablet views has to come last.
        // There 1024x768, a tablet shape in the third case, falls back to the ordinary landscape
        // view.
        if (!c.tabletViews) switcher.landscapeTablet = switcher.portraitTablet = nullptr;
        // The shape is taken from this rectangle, so it must be set before SetOrientation is
        // called.
        rect.SetSizeDelta(c.size);
        switcher.SetOrientation();
        // Without its tablet pointers the switcher no longer manages those two views, so only the
        // first two are checked.
        for (int i = 0; i < (c.tabletViews ? 4 : 2); ++i)
            EXPECT_EQ(views[i]->activeSelf(), i == c.shown) << c.size.x << "x" << c.size.y << " " << names[i];
        EXPECT_EQ(scaler.referenceResolution.x, c.reference.x);
        EXPECT_EQ(scaler.referenceResolution.y, c.reference.y);
        EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, c.match);
    }
}

TEST_F(UiSceneFixture, TheCancelDragIconWaitsForDayThreeOutsideDebug) {
    using MwUtilities::EnvironmentUtility;
    auto& turns = managers->AddComponent<GameTurnManager>();
    auto& manager = game.Spawn("CancelDrag").AddComponent<CancelDragIconManager>();
    auto& icon = game.Spawn("Icon");
    manager.iconParent = icon.transform();
    Begin();
    struct Case {
        std::int32_t day;
        EnvironmentUtility::Environment environment;
        bool shown;
    };
    const Case cases[] = {{1, EnvironmentUtility::Environment::Release, false},
                          {2, EnvironmentUtility::Environment::Release, false},
                          {3, EnvironmentUtility::Environment::Release, true},
                          {1, EnvironmentUtility::Environment::Debug, true}};
    for (const auto& c : cases) {
        // SetPosition is what may show the icon, so it is hidden first; otherwise an earlier case
        // could leave it showing.
        manager.DisableIcon();
        turns.currentTurn = c.day;
        EnvironmentUtility::environment = c.environment;
        manager.SetPosition({40.0f, 50.0f, 0.0f});
        EXPECT_EQ(icon.activeSelf(), c.shown) << c.day;
        if (c.shown) EXPECT_EQ(icon.transform()->position().y, 50.0f);
    }
    // The environment is static and would leak into later tests. EXPECT failures do not leave the
    // function, so this line still runs after one.
    EnvironmentUtility::environment = EnvironmentUtility::Environment::Release;
}

TEST_F(UiSceneFixture, ToggledElementsGoBackOrToTheOppositeWhenDisabled) {
    auto& shown = game.Spawn("Shown");
    auto& hidden = game.Spawn("Hidden");
    hidden.SetActive(false);
    auto& owner = game.Spawn("Panel");
    // The owner is inactive before the component is added, so the toggle cannot fire until its
    // list and flags are set.
    owner.SetActive(false);
    auto& toggle = owner.AddComponent<ToggleElementsOnEnable>();
    toggle.elementsToToggle = {&shown, &hidden};
    toggle.enableOnToggle = true;
    Begin();
    owner.SetActive(true);
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_TRUE(hidden.activeSelf());
    owner.SetActive(false);
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FALSE(hidden.activeSelf()) << "back to its own state";

    // With enableOnToggle true, the forced state is off for both elements, whatever they were
    // before. Shown proves it, as restoring would have left it on.
    toggle.forceEnableOnDisable = true;
    owner.SetActive(true);
    owner.SetActive(false);
    EXPECT_FALSE(shown.activeSelf()) << "forced to the opposite of the toggle";
    EXPECT_FALSE(hidden.activeSelf());
}

// Each toggle sits on the object it switches, so it has to keep following the device while that
// object is inactive; otherwise nothing could bring it back.
TEST_F(UiSceneFixture, MobileTogglesFollowTheTouchScreenAndGiveWayBackToTheMouse) {
    auto& on = game.Spawn("OnlyOnPhones");
    on.AddComponent<ToggleOnMobile>().EnableOnMobile = true;
    auto& off = game.Spawn("DesktopOnly");
    off.AddComponent<ToggleOnMobile>();
    Begin();
    game.StepSeconds(0.08f);
    EXPECT_FALSE(on.activeSelf()) << "a mouse player has no use for it";
    EXPECT_TRUE(off.activeSelf());
    game.input().TouchDown(1, {10, 10});
    game.Step(2);
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    game.input().TouchUp(1);
    // With the finger lifted, a pointer move alone is enough to return to the mouse layout; no
    // click is needed.
    game.input().MoveMouseTo({20, 10});
    game.Step(2);
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());
}
