/*
 * Checks what the renderer works out before anything is rasterised: camera projection, material
 * sharing, and the triangles, colours and passes built from a scene. Most scene tests spawn
 * objects into a headless game, build the draw passes and read vertices straight from the list, so
 * no window is needed. Particles are tested by stepping game time. The PNG tests work on byte
 * arrays alone, including handmade headers that claim huge sizes.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorAdjustments.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngCodec.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneDrawBuilder.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/HeadlessGame.h"

using namespace engine;

namespace {

// Gives each test a started game with one camera tagged as main, left at its default position and
// looking along +z. Objects spawned later by a test join a game that is already running.
struct RenderFixture : ::testing::Test {
    test::HeadlessGame game;
    Camera* camera = nullptr;
    void SetUp() override {
        // The screen size is static state that another test may have changed; the clipping test
        // relies on 1280 x 720.
        Screen::Reset();
        auto& cam = game.Spawn("Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        game.Start();
    }
    // Goes through material(), which makes an instance for this renderer, so colouring one box
    // leaves the others alone.
    MeshRenderer& Box(const char* name, const Vector3& at, const Color& color) {
        auto& o = game.Spawn(name);
        o.transform()->SetPosition(at);
        auto& r = o.AddComponent<MeshRenderer>();
        r.material()->SetColor("_BaseColor", color);
        return r;
    }
    // The screen pass of the current scene.
    DrawPass Frame() {
        std::vector<DrawPass> passes;
        SceneDrawBuilder::Build(passes, Screen::width(), Screen::height());
        // The screen pass is the last one, because cameras with a target texture are put before
        // it. There must be at least one pass, as back() on an empty vector is undefined.
        return std::move(passes.back());
    }
};

TEST_F(RenderFixture, CameraProjectsAndCastsBack) {
    camera->transform()->SetPosition({1, 2, -3});
    camera->transform()->SetEulerAngles({10, 30, 0});
    const Vector3 world{3, 1, 8};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    const Ray ray = camera->ScreenPointToRay(screen);
    // The ray starts at its own origin, not at the point, so the distance between the two is the
    // length to walk along it. This lands on the point only if the ray's direction has length 1.
    const Vector3 back = ray.GetPoint(Vector3::Distance(ray.origin, world));
    EXPECT_NEAR(back.x, world.x, 1e-3f);
    EXPECT_NEAR(back.y, world.y, 1e-3f);
    EXPECT_NEAR(back.z, world.z, 1e-3f);
    const Vector3 again = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(again.x, world.x, 1e-3f);

    // A camera drawing into a texture measures its pixels there.
    camera->targetTexture = RenderTexture::Create(256, 128);
    EXPECT_EQ(camera->pixelWidth(), 256);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    camera->transform()->SetPosition({0, 0, 0});
    camera->transform()->SetRotation(Quaternion::identity());
    // A point straight ahead falls on the middle of the 256 x 128 target, and z holds its distance
    // from the camera, here 5.
    const Vector3 centre = camera->WorldToScreenPoint({0, 0, 5});
    EXPECT_FLOAT_EQ(centre.x, 128.0f);
    EXPECT_FLOAT_EQ(centre.y, 64.0f);
    EXPECT_FLOAT_EQ(centre.z, 5.0f);
}

TEST_F(RenderFixture, CurrentCameraFallsBackToMain) {
    EXPECT_EQ(Camera::current(), camera);
    auto& other = game.Spawn("Binder").AddComponent<Camera>();
    // The lower depth sorts this camera ahead of the main one in allCameras().
    other.depth = -1;
    EXPECT_EQ(Camera::main(), camera);  // untagged cameras are never main
    Camera::SetCurrent(&other);
    EXPECT_EQ(Camera::current(), &other);
    EXPECT_EQ(Camera::allCameras().front(), &other);
    // Destroying the chosen camera must also drop the choice, so that current() returns to the
    // main camera rather than to a dead object.
    DestroyImmediate(other.gameObject());
    EXPECT_EQ(Camera::current(), camera);
    camera->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The choice is static, so it is cleared for the tests that follow.
    Camera::SetCurrent(nullptr);
}

// drawMaterial() gives the renderer's own instance if it has one and the shared material
// otherwise. The first call to material() makes that instance as a copy, and from then on changes
// on either side no longer reach the other.
TEST_F(RenderFixture, MaterialInstancesAreTheRenderersOwn) {
    auto shared = Material::Create("Frame");
    EXPECT_EQ(shared->GetColor("_BaseColor"), Color::white());
    EXPECT_EQ(shared->GetTextureScale("_BaseMap"), (Vector2{1, 1}));
    auto& a = game.Spawn("A").AddComponent<MeshRenderer>();
    auto& b = game.Spawn("B").AddComponent<MeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    shared->SetFloat("_Glow", 2.0f);
    EXPECT_FLOAT_EQ(b.drawMaterial()->GetFloat("_Glow"), 2.0f);  // shared changes reach both

    a.material()->SetColor("_BaseColor", Color::red());
    a.material()->SetTextureOffset("_BaseMap", {0.5f, 0});
    EXPECT_EQ(shared->GetColor("_BaseColor"), Color::white());
    EXPECT_EQ(b.drawMaterial()->GetColor("_BaseColor"), Color::white());
    EXPECT_EQ(a.drawMaterial()->GetTextureOffset("_BaseMap"), (Vector2{0.5f, 0}));
    EXPECT_EQ(a.material(), a.material());  // one instance, made once
    // Setting a shared material throws the instance away, so the red colour goes with it and white
    // shows again.
    a.SetSharedMaterial(shared);
    EXPECT_FALSE(a.hasMaterialInstance());
    EXPECT_EQ(a.drawMaterial()->GetColor("_BaseColor"), Color::white());
}

TEST_F(RenderFixture, BoxesDrawFarToNearWithBackFacesCulled) {
    // The near box is spawned first, so drawing it last can only come from sorting by distance.
    Box("Near", {0, 0, 4}, Color::red()).material()->unlit = true;
    Box("Far", {0, 0, 9}, Color::green()).material()->unlit = true;
    const DrawPass frame = Frame();
    // The clear rectangle, then three visible faces at most per box (the camera sees one face
    // of each head-on box: two triangles each).
    ASSERT_EQ(frame.list.triangleCount(), 2u + 2u + 2u);
    const auto& v = frame.list.vertices();
    // Vertices 0 to 3 belong to the clear rectangle, four corners shared by two triangles, so
    // index 4 is the first corner of the first box drawn.
    EXPECT_EQ(v[4].g, 255);  // the far box first...
    EXPECT_EQ(v[v.size() - 1].r, 255);  // ...the near one last, on top
}

TEST_F(RenderFixture, NearPlaneClipsAndBehindIsDropped) {
    auto& floor = game.Spawn("Floor");
    floor.transform()->SetPosition({0, -1, 0});
    floor.transform()->SetEulerAngles({90, 0, 0});  // a floor reaching from behind the camera to far ahead
    floor.transform()->SetLocalScale({20, 20, 1});
    auto& quad = floor.AddComponent<MeshRenderer>();
    quad.mesh = PrimitiveMesh::Quad;
    // Drawn from both sides, so culling can't remove the floor whichever way the turned quad
    // faces.
    quad.twoSided = true;
    Box("Behind", {0, 0, -5}, Color::red());
    // Whatever the camera's settings, corners stay finite and near the screen (the backend
    // rasterises in integers).
    const float fovs[] = {60.0f, 170.0f, 0.0f, NAN};
    for (float fov : fovs) {
        SCOPED_TRACE(fov);
        camera->fieldOfView = fov;
        const DrawPass frame = Frame();
        // False for 0 and also for NaN, since comparisons with NaN fail. Those two settings need
        // only give finite corners and may draw no floor.
        if (fov > 1.0f) {
            EXPECT_GT(frame.list.triangleCount(), 2u);  // the floor, cut at the near plane
        }
        for (const DrawVertex& d : frame.list.vertices()) {
            ASSERT_TRUE(std::isfinite(d.x) && std::isfinite(d.y));
            // 640 and 360 are the middle of the screen. Corners may stray five screen sizes from
            // it, so x stays within -5760 to 7040.
            EXPECT_LE(std::fabs(d.x - 640), 5 * 1280.0f);
            EXPECT_LE(std::fabs(d.y - 360), 5 * 720.0f);
        }
    }
    camera->orthographic = true;
    // A view of no height has nothing to show, and dividing by it must not let broken corners into
    // the list.
    camera->orthographicSize = 0.0f;
    EXPECT_EQ(Frame().list.triangleCount(), 2u);  // only the clear
}

TEST_F(RenderFixture, LightsAndExposureShadeLitSurfaces) {
    auto& box = Box("Lit", {0, 0, 5}, Color(0.5f, 0.5f, 0.5f));
    // Builds the frame anew on each call, so it sees the latest settings. The box is the only
    // thing drawn after the clear, so the last vertex is on its visible face.
    auto faceColour = [&] {
        const DrawPass f = Frame();
        return f.list.vertices().back();
    };
    EXPECT_EQ(faceColour().r, Color32(Color(0.5f, 0, 0)).r);  // no light: full colour
    auto& sun = game.Spawn("Sun").AddComponent<Light>();
    sun.transform()->SetRotation(Quaternion::identity());  // shining along +z, onto the box's front face
    sun.intensity = 0.65f;
    EXPECT_EQ(faceColour().r, Color32(Color(0.5f, 0, 0)).r);  // ambient 0.35 + 0.65
    sun.transform()->SetEulerAngles({0, 180, 0});  // from behind: ambient only
    // Light from behind adds nothing, which leaves 0.5 * 0.35 = 0.175. The expected value goes
    // through Color32 as well, so both sides are rounded alike.
    EXPECT_EQ(faceColour().r, Color32(Color(0.5f * 0.35f, 0, 0)).r);
    auto& post = game.Spawn("Volume").AddComponent<ColorAdjustments>();
    post.postExposure = 1.0f;  // one stop brighter
    // One stop doubles the light: 0.175 * 2 = 0.35.
    EXPECT_EQ(faceColour().r, Color32(Color(0.35f, 0, 0)).r);
    // Switched off on the camera, the exposure no longer counts although the volume is still in
    // the scene, and the face returns to 0.175.
    camera->renderPostProcessing = false;
    EXPECT_EQ(faceColour().r, Color32(Color(0.5f * 0.35f, 0, 0)).r);
    box.material()->unlit = true;
    EXPECT_EQ(faceColour().r, Color32(Color(0.5f, 0, 0)).r);
}

TEST_F(RenderFixture, RenderTextureCamerasDrawFirstIntoTheirOwnPass) {
    auto& rig = game.Spawn("Rig");
    auto& rtCamera = rig.AddComponent<Camera>();
    rtCamera.targetTexture = RenderTexture::Create(64, 64);
    std::vector<DrawPass> passes;
    SceneDrawBuilder::Build(passes, 1280, 720);
    // The texture camera is spawned after the main one and still comes first, so its picture is
    // ready when the screen pass uses it. Its pass takes the texture's height of 64 rather than
    // the 720 handed to Build.
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].target, rtCamera.targetTexture);
    EXPECT_EQ(passes[0].height, 64);
    EXPECT_EQ(passes[1].target, nullptr);
}

TEST_F(RenderFixture, SpritesAndLinesMakeCameraFacingGeometry) {
    auto& s = game.Spawn("Sprite");
    s.transform()->SetPosition({0, 0, 5});
    auto& sprite = s.AddComponent<SpriteRenderer>();
    sprite.sprite = Sprite::Create(Texture2D::Create(100, 50));
    auto& l = game.Spawn("Smoke");
    auto& line = l.AddComponent<LineRenderer>();
    line.SetPositionCount(3);
    line.SetPosition(0, {0, 0, 5});
    line.SetPosition(1, {0, 1, 5});
    line.SetPosition(2, {0, 2, 6});
    line.SetPosition(7, {9, 9, 9});  // outside: ignored
    EXPECT_EQ(line.GetPosition(7), Vector3::zero());
    // Geometry is collected directly from each renderer here, so the view must be given the camera
    // that Build would otherwise supply.
    RenderView view;
    view.camera = camera;
    RenderItem spriteItem, lineItem;
    sprite.CollectGeometry(view, spriteItem);
    line.CollectGeometry(view, lineItem);
    ASSERT_EQ(spriteItem.triangles.size(), 2u);
    const auto& t = spriteItem.triangles[0];
    EXPECT_NEAR(t.v[1].position.x - t.v[0].position.x, 1.0f, 1e-5f);  // 100 px at 100 per unit
    // Three points make two segments, each a strip of two triangles.
    EXPECT_EQ(lineItem.triangles.size(), 4u);
}

TEST(ParticleSystemTest, EmitsPlaysStopsAndExpires) {
    test::HeadlessGame game;  // its headless renderer advances particles
    auto& ps = game.Spawn("Fire").AddComponent<ParticleSystem>();
    // Keeps Start from playing the system, so the first ten particles come from Emit alone. They
    // must also survive a step while it isn't playing.
    ps.playOnAwake = false;
    ps.emissionRate = 60;
    ps.startLifetime = 0.5f;
    ps.maxParticles = 25;
    game.Start();
    ps.Emit(10);
    EXPECT_EQ(ps.particleCount(), 10);
    game.Step();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 10);
    ps.Play();
    // A quarter second at 60 per second adds 15 to the 10 already there, which just reaches the
    // limit of 25. None has yet lived its 0.5 seconds.
    game.StepSeconds(0.25f);
    EXPECT_EQ(ps.particleCount(), 25);  // capped
    // Longer than one lifetime, so the first particles are gone and those left at Stop were
    // emitted during play.
    game.StepSeconds(0.6f);
    ps.Stop();
    const int left = ps.particleCount();
    EXPECT_GT(left, 0);
    // Stop without clearing lets living particles run out. 0.6 seconds outlasts the 0.5 second
    // lifetime of even the newest one.
    game.StepSeconds(0.6f);
    EXPECT_EQ(ps.particleCount(), 0);  // all expired, none new
    ps.Emit(5);
    ps.Stop(/*clear*/ true);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(Texture2DTest, PngRoundTripAndDamagedInput) {
    Texture2D t(3, 2, Color::black());
    t.SetPixel(0, 0, Color::red());  // bottom left
    t.SetPixel(2, 1, Color(0, 0, 1, 0.5f));
    Texture2D back(1, 1);
    std::string error;
    ASSERT_TRUE(back.LoadImage(t.EncodeToPNG(), &error)) << error;
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.GetPixel32(0, 0), Color32(255, 0, 0, 255));
    // Alpha 0.5 is 127.5 of 255 and rounds up to 128. Checking opposite corners would also reveal
    // rows written or read upside down.
    EXPECT_EQ(back.GetPixel32(2, 1), Color32(0, 0, 255, 128));

    auto bytes = t.EncodeToPNG();
    bytes.resize(bytes.size() / 2);
    EXPECT_FALSE(back.LoadImage(bytes, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(back.LoadImage({'n', 'o', 'p', 'e'}, &error));
    // Both failed loads must leave the earlier picture in place, not a half-read one.
    EXPECT_EQ(back.width(), 3);  // unchanged
}

// A PNG of a few dozen bytes whose header claims a size: the signature, the IHDR chunk, an
// IDAT chunk of an empty compressed stream and IEND.
std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // PNG numbers are written with the highest byte first: 4096 becomes 00 00 10 00.
    const auto put = [&out](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    const auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
        put(static_cast<std::uint32_t>(data.size()));
        // Taken after the length is written, because the checksum covers the type and the data but
        // not the length.
        const std::size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data.begin(), data.end());
        put(static_cast<std::uint32_t>(::crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
    };
    std::vector<std::uint8_t> header;
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<std::uint8_t>(v >> shift));
    for (std::uint8_t b : {8, 6, 0, 0, 0}) header.push_back(b);  // 8-bit RGBA, no interlace
    chunk("IHDR", header);
    chunk("IDAT", {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    chunk("IEND", {});
    return out;
}

TEST(Texture2DTest, AHeaderClaimingTooManyPixelsIsRefusedBeforeTheyAreAllocated) {
    // The limit is on the pixel count and not only on each side: 16384 x 1024 would be 16,777,216
    // pixels, the same as 4096 x 4096, and the last case is one row more.
    for (const auto& [width, height] : {std::pair{16384u, 16384u}, std::pair{8192u, 8192u}, std::pair{16384u, 1025u}}) {
        engine::PngCodec::Image image;
        std::string error;
        EXPECT_FALSE(engine::PngCodec::Decode(PngHeader(width, height), image, error)) << width << "x" << height;
        EXPECT_NE(error.find("larger than"), std::string::npos) << width << "x" << height << ": " << error;
        // Empty output shows that the refusal came before room was made for the pixels.
        EXPECT_TRUE(image.rgba.empty());
    }
    // At the limit the header passes and the missing pixel data is what fails.
    engine::PngCodec::Image image;
    std::string error;
    EXPECT_FALSE(engine::PngCodec::Decode(PngHeader(4096, 4096), image, error));
    EXPECT_EQ(error.find("larger than"), std::string::npos) << error;
}

}  // namespace
