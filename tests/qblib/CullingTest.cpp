#include "qblib/Culling/CullingManager.h"
#include "qblib/Culling/OfflineCustomCullingManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/HeadlessGame.h"

namespace {

struct CullingFixture : ::testing::Test {
    engine::test::HeadlessGame game{0.1f};
    engine::Camera* camera = nullptr;
    CullingManager* manager = nullptr;

    void SetUp() override {
        auto& cam = game.Spawn("Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<engine::Camera>();  // at the origin looking along +z, 60 degrees
        manager = &game.Spawn("Culling").AddComponent<CullingManager>();
        game.Start();
    }
    engine::GameObject& Cube(const std::string& name, engine::Vector3 at, engine::Vector3 scale = engine::Vector3::one()) {
        auto& o = game.Spawn(name);
        o.transform()->SetPosition(at);
        o.transform()->SetLocalScale(scale);
        o.AddComponent<engine::MeshRenderer>();
        return o;
    }
    engine::GameObject& Lamp(const std::string& name, engine::LightType type, float range, engine::Vector3 at) {
        auto& o = game.Spawn(name);
        o.transform()->SetPosition(at);
        auto& light = o.AddComponent<engine::Light>();
        light.type = type;
        light.range = range;
        return o;
    }
};

}  // namespace

TEST_F(CullingFixture, RadiiComeFromLightRangesRendererBoundsOrOne) {
    auto& scaled = Cube("Scaled", {0, 0, 5}, {2, 3, 1});
    auto& point = Lamp("Point", engine::LightType::Point, 4.0f, {0, 0, 5});
    auto& sun = Lamp("Sun", engine::LightType::Directional, 10.0f, {0, 0, 5});
    auto& empty = game.Spawn("Empty");
    auto& marked = Cube("Marked", {0, 0, 5});
    auto& own = marked.AddComponent<Cullable>();
    own.SetEnabled(false);

    manager->StartRoutine(manager->RunCulling({&scaled, &point, &sun, &empty, &marked}));
    // Half extents 1 and 1.5 (the scale is in the bounds), weighed once more by the scale.
    ASSERT_EQ(manager->cullablesRadius.size(), 4u);  // the directional light is left out
    EXPECT_FLOAT_EQ(manager->cullablesRadius[0], std::sqrt(1.0f * 1.0f * 2.0f + 1.5f * 1.5f * 3.0f));
    EXPECT_FLOAT_EQ(manager->cullablesRadius[1], 4.0f);
    EXPECT_FLOAT_EQ(manager->cullablesRadius[2], 1.0f);
    EXPECT_EQ(sun.GetComponent<Cullable>(), nullptr);
    EXPECT_EQ(marked.GetComponent<Cullable>(), &own);  // kept, and enabled again
    EXPECT_TRUE(own.enabled());
    const auto sphere = manager->GetBoundingSphere(*point.GetComponent<Cullable>());
    EXPECT_FLOAT_EQ(sphere.radius, 4.0f);
    EXPECT_FLOAT_EQ(sphere.position.z, 5.0f);
}

TEST_F(CullingFixture, TheFieldOfViewFlickShowsEverythingOnceThenHidesWhatTheCameraCannotSee) {
    camera->fieldOfView = 50.0f;
    auto& front = Cube("Front", {0, 0, 5});
    auto& side = Cube("Side", {12, 0, 3});  // outside 50 degrees, inside 179
    auto& behind = Cube("Behind", {0, 0, -6});
    auto& lamp = Lamp("Lamp", engine::LightType::Point, 1.0f, {30, 0, 2});
    manager->StartRoutine(manager->RunCulling({&front, &side, &behind, &lamp}));

    game.StepSeconds(0.5f);
    EXPECT_EQ(camera->fieldOfView, 50.0f);
    EXPECT_TRUE(manager->cg->IsVisible(0));
    EXPECT_FALSE(manager->cg->IsVisible(1));
    // Never seen yet, so never switched off.
    EXPECT_TRUE(side.activeSelf());
    EXPECT_TRUE(behind.activeSelf());

    game.StepSeconds(1.0f);
    EXPECT_EQ(camera->fieldOfView, 179.0f);
    EXPECT_TRUE(manager->cg->IsVisible(1));
    EXPECT_TRUE(manager->cg->IsVisible(3));

    game.StepSeconds(1.0f);
    EXPECT_EQ(camera->fieldOfView, 50.0f);
    EXPECT_TRUE(front.activeSelf());
    EXPECT_FALSE(side.activeSelf());    // seen during the flick, then out of view
    EXPECT_TRUE(behind.activeSelf());   // never seen, so never switched off
    EXPECT_TRUE(lamp.activeSelf());     // a light has no renderer to hide
    EXPECT_FALSE(manager->cg->IsVisible(3));

    // Turning back brings the side cube into view and it is switched on again.
    camera->transform()->SetEulerAngles({0, 76, 0});
    game.Step(2);
    EXPECT_TRUE(side.activeSelf());
    EXPECT_FALSE(front.activeSelf());
}

TEST_F(CullingFixture, TheFieldOfViewIsRestoredWhenTheRoutineEndsEarly) {
    camera->fieldOfView = 42.0f;
    auto& front = Cube("Front", {0, 0, 5});
    manager->StartRoutine(manager->RunCulling({&front}));
    game.StepSeconds(1.5f);
    ASSERT_EQ(camera->fieldOfView, 179.0f);
    manager->StopAllRoutines();
    EXPECT_EQ(camera->fieldOfView, 42.0f);
}

namespace {

// A culler whose spheres stand for the lamps it was given; it notes every change it hears.
struct LampCuller : OfflineCustomCullingManager<engine::GameObject*> {
    std::vector<engine::GameObject*> lamps;
    std::vector<std::pair<int, bool>> changes;
    int fills = 0;

    void FillAllCullableRefs() override {
        ++fills;
        if (!AllCullableRefs) AllCullableRefs.emplace();
        for (auto* lamp : lamps) AllCullableRefs->emplace_back(lamp->transform()->position(), 1.0f, lamp);
    }
    void OnStateChanged(const engine::CullingGroupEvent& event) override { changes.emplace_back(event.index, event.isVisible); }
};

}  // namespace

TEST_F(CullingFixture, PreparedSpheresAreCulledForTheDerivedClassAndDroppedWithIt) {
    auto& culler = game.Spawn("Offline").AddComponent<LampCuller>();
    culler.lamps = {&Cube("Ahead", {0, 0, 5}), &Cube("Behind", {0, 0, -6})};
    // The editor's check fills absent entries once; its reset fills them afresh.
    culler.ValidateInEditor();
    culler.ValidateInEditor();
    EXPECT_EQ(culler.fills, 1);
    culler.ResetInEditor();
    ASSERT_EQ(culler.AllCullableRefs->size(), 2u);

    culler.StartRoutine(culler.PrepareCulling());
    ASSERT_TRUE(culler._cg);
    ASSERT_EQ(culler.allBoundingSpheres.size(), 2u);
    EXPECT_FLOAT_EQ(culler.allBoundingSpheres[1].position.z, -6.0f);
    game.Step(2);
    EXPECT_TRUE(culler._cg->IsVisible(0));
    EXPECT_FALSE(culler._cg->IsVisible(1));
    ASSERT_FALSE(culler.changes.empty());
    EXPECT_EQ(culler.changes.front(), std::make_pair(0, true));

    engine::DestroyImmediate(&culler);
    game.Step();
}
