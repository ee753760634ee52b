/*
 * Builds a camera, a canvas and a stand in a headless game and checks that the label's rectangle
 * lands on the screen point of its anchor. After each change one frame or more is stepped, then
 * the wanted point is worked out afresh from the camera and compared.
 */
#include "game/shop/WorldAnchoredLabel.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// The label stands over its anchor as the camera sees it, frame after frame: when the anchor or
// the camera moves, and when something else moved the label while neither did.
TEST(WorldAnchoredLabel, StaysOverItsAnchorAsTheCameraSeesIt) {
    engine::test::HeadlessGame game;
    auto& cam = game.Spawn("Camera");
    // The label is handed no camera, so the scene's camera is marked as the main one.
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<engine::Camera>();
    cam.transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto& canvas = game.Spawn("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    auto& stand = game.Spawn("Stand");
    stand.transform()->SetPosition({1.0f, 0.5f, 0.0f});
    auto& rect = RectTransform::Create(canvas, "Price");
    auto& label = rect.gameObject()->AddComponent<WorldAnchoredLabel>();
    label.anchor = engine::Ref<engine::Transform>(stand.transform());
    label.worldOffset = {0.0f, 0.25f, 0.0f};
    game.Step();

    // Reads the current positions at each call, so it follows the moves made below.
    const auto expected = [&] {
        const Vector3 p = camera.WorldToScreenPoint(stand.transform()->position() + label.worldOffset);
        return Vector2{p.x, p.y};
    };
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        // With both anchors in the lower left corner, the anchored position can be compared with
        // screen coordinates directly.
        EXPECT_EQ(rect.anchorMin(), (Vector2{0.0f, 0.0f}));
        EXPECT_EQ(rect.anchorMax(), (Vector2{0.0f, 0.0f}));
        const Vector2 at = rect.anchoredPosition(), want = expected();
        EXPECT_NEAR(at.x, want.x, 1e-3f);
        EXPECT_NEAR(at.y, want.y, 1e-3f);
    };
    check("at first");
    game.Step(3);
    check("with nothing moved");
    stand.transform()->SetPosition({-2.0f, 1.0f, 0.0f});
    game.Step();
    check("after the anchor moved");
    cam.transform()->SetPosition({0.5f, -0.5f, -10.0f});
    game.Step();
    check("after the camera moved");
    rect.transform()->SetLocalPosition({3.0f, 4.0f, 0.0f});
    // The anchors are disturbed as well as the position, so the label has to restore both although
    // its anchor and camera stood still.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    game.Step();
    check("after the label was moved away");
}
