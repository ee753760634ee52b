/*
 * Runs the room's small moving parts in a headless game loop: a swing, a flipbook, an object
 * spawner and billboards, with a check on the camera shake's settings. The tests fill in a
 * component's fields before it starts and then step time, as settings are checked or adjusted at
 * the start. The fixture clears the static managers, resets the random numbers to fixed values and
 * puts the global game state back after a test, so that one test's leftovers do not reach the
 * next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/HeadlessGame.h"
#include "game/core/GameStateUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/room/AmbientRotation.h"
#include "game/room/FrameAnimation.h"
#include "game/room/ObjectSpawner.h"
#include "game/room/PerlinNoiseCameraMovement.h"
#include "game/ui/Billboard.h"
#include "support/LoggedErrors.h"

namespace {

struct RoomAnimationFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;
    engine::test::HeadlessGame game;
    void SetUp() override {
        ManagerUtility::staticManagers.clear();
        RandomUtility::ResetForTests(true, 5);
    }
    void TearDown() override {
        loggedErrors.Verify();
        ManagerUtility::staticManagers.clear();
        GameStateUtility::gameState = GameStateUtility::GameState::Loading;
        engine::SceneManager::ClearRegistry();
    }
};

// A one-shot swing reports its end once in either direction and holds its pose; a looping one
// never ends.
TEST_F(RoomAnimationFixture, ASwingEndsOnceEachWayAndALoopNeverEnds) {
    // A finalAngle of -1 marks a row without an angle check, as the loop does not come to rest.
    struct Row {
        bool reverse;
        engine::WrapMode wrap;
        int ends;
        float finalAngle;
    };
    for (const Row& row : std::vector<Row>{{false, engine::WrapMode::ClampForever, 1, 90.0f},
                                           {true, engine::WrapMode::ClampForever, 1, 0.0f},
                                           {false, engine::WrapMode::Loop, 0, -1.0f}}) {
        auto& holder = game.Spawn("Swing");
        holder.SetActive(false);  // set up before it wakes
        auto& swing = holder.AddComponent<AmbientRotation>();
        // The curve's value scales this angle, so a forward swing rests at 90 degrees and a
        // reverse one at 0.
        swing.toRotate = {0, 90, 0};
        swing.tiltCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        swing.tiltCurve.SetPostWrapMode(row.wrap);
        int ends = 0;
        swing.onAnimationFinish.AddListener([&ends] { ++ends; });
        holder.SetActive(true);
        game.Start();
        if (row.reverse) swing.StartReverseRotation();
        else swing.StartForwardRotation();
        // Three seconds on a one-second curve: an end reported again on later passes would push
        // the count over 1.
        game.StepSeconds(3.0f);
        EXPECT_EQ(ends, row.ends) << (row.reverse ? "backwards" : "forwards");
        if (row.finalAngle >= 0.0f) EXPECT_NEAR(swing.transform()->localEulerAngles().y, row.finalAngle, 1.0f);
    }
}

TEST_F(RoomAnimationFixture, AFlipbookWrapsFromItsLastFrameToTheFirst) {
    auto& mesh = game.Spawn("Flip").AddComponent<engine::MeshRenderer>();
    auto& flip = mesh.gameObject()->AddComponent<FrameAnimation>();
    std::vector<std::shared_ptr<engine::Texture>> frames;
    // Each frame gets its own texture, so comparing pointers tells which one the mesh shows.
    for (int i = 0; i < 3; ++i) frames.push_back(engine::Texture2D::Create(1, 1));
    flip.frames = frames;
    flip.frameChangeTime = 0.1f;
    game.Start();
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        // Steps of 0.12 s against frames of 0.1 s: the looks fall at 0.12, 0.24, 0.36 and 0.48 s,
        // one change apart, with frame 0 following frame 2.
        game.StepSeconds(0.12f);
        seen.push_back(flip.CurrentFrame());
        EXPECT_EQ(mesh.drawMaterial()->mainTexture(), frames[static_cast<std::size_t>(flip.CurrentFrame())]);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(RoomAnimationFixture, ASpawnerKeepsToItsCapAndOneWithoutACapIsADataError) {
    GameStateUtility::gameState = GameStateUtility::GameState::Gameplay;
    auto& box = game.Spawn("Street");
    auto& lo = game.SpawnChild(box, "Lo");
    auto& hi = game.SpawnChild(box, "Hi");
    hi.transform()->SetLocalPosition({1, 1, 1});
    auto& spawner = box.AddComponent<ObjectSpawner>();
    spawner.toSpawn = [](engine::GameObject* parent) { return engine::GameObject::CreateChild(parent, "Drop"); };
    spawner.parentToSpawnUnder = box.transform();
    spawner.minSpawnBound = lo.transform();
    spawner.maxSpawnBound = hi.transform();
    spawner.frequencyToSpawn = 0.1f;
    // At one object per 0.1 s the 2 s below would bring about 20, so a count of 3 shows the cap at
    // work.
    spawner.maxSpawnedObjects = 3;
    game.Start();
    game.StepSeconds(2.0f);
    EXPECT_EQ(spawner.SpawnedCount(), 3u);
    // Checked on switched-off objects, called by hand: the loop would log the error.
    auto& idle = game.Spawn("Idle");
    idle.SetActive(false);
    // Its cap is left as it was built, which Start rejects. The shake likewise gets a burst
    // frequency and nothing else.
    auto& unbounded = idle.AddComponent<ObjectSpawner>();
    EXPECT_THROW(unbounded.Start(), std::invalid_argument);
    auto& shake = idle.AddComponent<PerlinNoiseCameraMovement>();
    shake.burstFrequency = 1.0f;
    EXPECT_THROW(shake.Start(), std::invalid_argument);
}

// Billboards turn at their own interval, 0.8 to 1.2 times the set one, so a room full of them
// does not turn all in one frame.
TEST_F(RoomAnimationFixture, EachBillboardsIntervalStaysWithinItsBound) {
    std::vector<Billboard*> boards;
    for (int i = 0; i < 40; ++i) {
        auto& board = game.Spawn("Board").AddComponent<Billboard>();
        // Start replaces this with the board's own interval, between 0.5 x 0.8 = 0.4 and 0.5 x 1.2
        // = 0.6, so the loop below reads the field afterwards.
        board.billboardFreq = 0.5f;
        boards.push_back(&board);
    }
    game.Start();
    // Both begin outside the range of 0.4 to 0.6, so the first board replaces them.
    float lo = 1.0f, hi = 0.0f;
    for (const Billboard* board : boards) {
        lo = std::min(lo, board->billboardFreq);
        hi = std::max(hi, board->billboardFreq);
    }
    EXPECT_GE(lo, 0.4f);
    EXPECT_LE(hi, 0.6f);
    EXPECT_LT(lo, hi) << "the intervals differ";
}

}  // namespace
