#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ControllerActions.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ManagerUtility.h"
#include "game/ui/CursorManager.h"
#include "support/ShopFloorSetup.h"
#include "support/StepUntil.h"

// The player's hands in the real shop scene: a mouse, a finger, a controller. Screen points come
// from the camera the cursor casts through, so a test points at what the player would see.
struct ShopPlayer {
    enum class Device { Mouse, Touch };

    engine::test::HeadlessGame& game;
    Device device = Device::Mouse;

    engine::Vector2 ScreenOf(const engine::GameObject& object) const {
        engine::Camera* camera = ManagerUtility::GetManager<CursorManager>()->CurrentCamera();
        const engine::Vector3 p = camera->WorldToScreenPoint(object.transform()->position());
        return {p.x, p.y};
    }
    // A screen element's centre (its pivot is where its trigger box sits).
    static engine::Vector2 ScreenOfUi(const engine::GameObject& element) {
        const engine::Vector3 p = element.transform()->position();
        return {p.x, p.y};
    }

    // The centre of a screen element's rectangle, wherever its pivot lies.
    static engine::Vector2 CentreOfUi(const engine::GameObject& element) {
        const engine::Rect r = element.GetComponent<engine::RectTransform>()->worldRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }

    void Press(engine::Vector2 at) {
        auto& in = game.input();
        in.MoveMouseTo(at);
        // A touch screen reports the finger and the system's pointer stand-in together; a mouse
        // is a mouse again.
        if (device == Device::Touch) in.TouchDown(1, at);
        in.held().mouseFromTouch = device == Device::Touch;
        in.SetMouseButton(0, true);
    }
    void MoveTo(engine::Vector2 at) {
        auto& in = game.input();
        in.MoveMouseTo(at);
        in.held().mouseFromTouch = device == Device::Touch;
        if (device == Device::Touch) in.TouchMove(1, at);
    }
    void Release() {
        auto& in = game.input();
        if (device == Device::Touch) in.TouchUp(1);
        in.SetMouseButton(0, false);
    }
    // A short press and release at a point, then a frame for the readers of the release.
    void Tap(engine::Vector2 at) {
        Press(at);
        game.Step(3);
        Release();
        game.Step(2);
    }
    // A tap on a screen element's centre, then frames for what it opens.
    void TapOnUi(const engine::GameObject& element) {
        Tap(CentreOfUi(element));
        game.Step(2);
    }
    // Holds at one point, then moves by the given step each frame, then lets go.
    void Drag(engine::Vector2 from, engine::Vector2 stepPerFrame, int frames) {
        Press(from);
        game.Step(3);
        engine::Vector2 at = from;
        for (int i = 0; i < frames; ++i) {
            at = at + stepPerFrame;
            MoveTo(at);
            game.Step();
        }
        Release();
        game.Step(2);
    }

    // A controller plugged in and its stick nudged: from the next frames on it holds the input.
    void TakeUpTheController() {
        game.input().ConnectController();
        game.input().SetAxis(engine::ActionAxis::LeftStickHorizontal, 0.5f);
        game.Step(2);
        game.input().SetAxis(engine::ActionAxis::LeftStickHorizontal, 0.0f);
        game.Step(2);
    }
    // The controller: one press of a button, or a held stick.
    void ControllerPress(engine::ActionButton button, int frames = 2) {
        game.input().SetButton(button, true);
        game.Step(frames);
        game.input().SetButton(button, false);
        game.Step(2);
    }

    template <class F>
    float StepUntil(F done, float limit = 60.0f) {
        return testsupport::StepUntil(game, done, limit);
    }
    // The same, seeing to the talking visitors at the counter as they come.
    template <class F>
    float StepUntilSeeingToTalkers(F done, float limit = 60.0f) {
        return testsupport::StepUntil(game, [&] {
            testsupport::SeeToTalkers();
            return done();
        }, limit);
    }
};
