/*
 * Runs the login scene in a headless game against a service started for the test, and lets a test
 * act as the player and look at the outcome. SetUp starts the service and copies its address,
 * credentials and certificate into the settings; Launch builds a game around them, so it has to
 * come before any helper that steps the game or looks at a view. The service, the settings and the
 * folder belong to the fixture and outlast a single game. The static state of the engine and the
 * publisher classes is reset at each Launch, so a restarted game has to find its account in what
 * was stored. The waiting helpers step the game until a condition holds or a time limit runs out.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShopPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/InputField.h"
#include "publisher/AnalyticsLifecycleRelay.h"
#include "publisher/Controller.h"
#include "publisher/PublisherServiceHost.h"
#include "publisher/QLVintaroAPI.h"
#include "publisher/SegmentAPI.h"
#include "publisher/UserDataCache.h"
#include "publisher/View.h"
#include "scenes/GameScenes.h"
#include "scenes/QlIntroScene.h"
#include "support/LoggedErrors.h"
#include "support/PublisherService.h"
#include "support/ShopProcessState.h"
#include "support/TempFolder.h"
#include "support/TestOutput.h"

// The real login scene over a fresh process state, pointed at the game's own publisher service
// (the real program) by its settings; each Launch is a start of the game with the same
// persistent folder, so a second launch finds what the first one left.
struct LoginSceneFixture : ::testing::Test {
    using ViewIds = QLVintaroDemo::ViewIds;

    testsupport::LoggedErrorCheck loggedErrors;
    // Declared before the service, whose files lie inside it, so it is destroyed after the
    // service.
    testsupport::TempFolder folder;
    std::unique_ptr<testsupport::PublisherService> service;
    PublisherSettings settings;
    std::unique_ptr<engine::test::HeadlessGame> game;
    std::unique_ptr<engine::SdlWindow> window;
    // Has to be set before Launch, which reads it while registering scenes.
    bool registerLogos = false;
    // Not reset by Launch: a first arrival makes it 1 and an arrival after a second Launch makes
    // it 2, which the name of the active scene could not tell apart.
    int logosLoads = 0;

    void SetUp() override {
        service = std::make_unique<testsupport::PublisherService>(folder / "service");
        settings.accountService = service->base();
        settings.signOnService = service->base();
        settings.clientId = testsupport::PublisherService::kClientId;
        settings.clientSecret = testsupport::PublisherService::kClientSecret;
        settings.trustedCaFile = service->certificate();
        // One key for the whole test, so a cache written in one launch can be read in the next.
        settings.cacheKey = engine::SecureRandom::Bytes(32);
    }
    void TearDown() override {
        loggedErrors.Verify();
        Close();
    }

    // Closing the previous game first makes a second call a restart, and the resets below then run
    // while no game exists.
    void Launch(bool drawn = false) {
        Close();
        // From here to the cleared user data, what the last game held in memory is dropped. A
        // preference that was not saved to the data folder is gone after this.
        testsupport::ResetShopProcessState(folder / "data");
        engine::PlayerPrefs::ResetForTests();
        QLVintaroAPI::ResetForTests();
        SegmentAPI::ResetForTests();
        AnalyticsLifecycleRelay::ResetForTests();
        UserDataCache::userData.clear();
        engine::HttpClient::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        game = std::make_unique<engine::test::HeadlessGame>(1.0f / 60);
        // The game's fresh engine state forgets the data folder: this test's own, again.
        engine::Application::SetPersistentDataPath(folder / "data");
        if (drawn) {
            // The last argument 0 keeps a video driver that the environment has already chosen.
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            engine::SdlWindow::Options options;
            options.width = 1280;
            options.height = 720;
            options.offscreen = true;
            window = std::make_unique<engine::SdlWindow>(options);
            // The game gets a plain pointer while the fixture owns the window, so Close has to
            // detach it before the window is freed.
            game->SetRenderSystem(window.get());
        }
        engine::SceneManager::ClearRegistry();
        GameScenes::RegisterAll();
        // The settings are read when the scene is built, not here. A later reload of the scene,
        // such as after a log-out, goes through the same builder and the same settings.
        engine::SceneManager::RegisterScene("QlIntro", [this](engine::Scene&) { QlIntroScene::Build(settings); });
        if (registerLogos) engine::SceneManager::RegisterScene("logos", [this](engine::Scene&) { ++logosLoads; });
        game->Start();
        engine::SceneManager::LoadScene("QlIntro");
        game->Step(2);
    }
    // Called by both Launch and TearDown, so it returns at once when there is no game. The scenes
    // are reset while the game still exists, since their objects live in it.
    void Close() {
        if (!game) return;
        engine::SceneManager::Reset();
        engine::SceneManager::ClearRegistry();
        game->SetRenderSystem(nullptr);
        game.reset();
        window.reset();
        PublisherServiceHost::Stop();
        engine::PlayerPrefs::ResetForTests();
    }

    // Looked up afresh on each call, because a reload of the scene replaces the object. Inactive
    // objects are searched too, and null means that no controller exists.
    QLVintaroDemo::Controller* controller() const {
        auto all = engine::GameObject::FindObjectsOfType<QLVintaroDemo::Controller>(true);
        return all.empty() ? nullptr : all.front();
    }
    // The tests run from left to right, so a missing controller or an unset view gives false. The
    // view also has to be active in the hierarchy, not just be the current one.
    bool Showing(ViewIds id) const {
        auto* c = controller();
        return c && c->currentView && c->currentView == c->views.at(id) && c->currentView->activeInHierarchy();
    }
    bool WaitFor(ViewIds id, double seconds = 120) {
        return testsupport::PumpUntil(*game, [&] { return Showing(id); }, seconds);
    }
    std::string ActiveScene() const { return engine::SceneManager::GetActiveScene()->name(); }
    View* CurrentView() const { return controller()->CurrentViewComponent(); }

    // Searches depth first, hidden objects included, and does not compare the root itself. With
    // duplicate names, one nested under an earlier sibling is found before a direct child further
    // down.
    static engine::GameObject* Child(engine::GameObject* root, const std::string& name) {
        if (!root) return nullptr;
        for (std::size_t i = 0; i < root->transform()->childCount(); ++i) {
            engine::GameObject* c = root->transform()->GetChild(i)->gameObject();
            if (c->name() == name) return c;
            if (auto* found = Child(c, name)) return found;
        }
        return nullptr;
    }
    // A missing object is recorded as a failure but still returned as null, since an ASSERT cannot
    // be used in a function that returns a value.
    engine::GameObject* OnView(ViewIds id, const std::string& name) const {
        engine::GameObject* found = Child(controller()->views.at(id), name);
        EXPECT_TRUE(found) << name;
        return found;
    }
    void Tap(ViewIds id, const std::string& name) {
        ShopPlayer player{*game};
        if (auto* target = OnView(id, name)) player.TapOnUi(*target);
    }
    // Steps after each character, because the focus may move between them: "274" typed into Code0
    // ends up spread over Code0, Code1 and Code2. Characters are sent byte by byte, so the text
    // has to be ASCII.
    void TypeInto(ViewIds id, const std::string& field, const std::string& text) {
        Tap(id, field);
        for (const char ch : text) {
            game->input().Type(std::string(1, ch));
            game->Step();
        }
        game->Step();
    }
    // Also true when no request has started yet, so call it after the action that sends one.
    // Callers step a few frames more to let the reply reach the view.
    bool WaitUntilIdle(double seconds = 120) {
        return testsupport::PumpUntil(*game, [&] { return engine::HttpClient::inFlight() == 0; }, seconds);
    }
    // Requests of the account service itself (not the remote values nor analytics).
    std::vector<std::string> AccountRequests() const {
        std::vector<std::string> out;
        for (const auto& r : service->Requests()) {
            const std::string path = r["path"];
            // rfind with position 0 tests for a prefix: "/accounts/v1" is kept, while
            // "/x/accounts/v1" is not.
            if (path.rfind("/auth/", 0) == 0 || path.rfind("/accounts/", 0) == 0) out.push_back(path);
        }
        return out;
    }
    void Screenshot(const std::string& name) {
        std::string error;
        ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(testsupport::TestOutputPath(name), &error)) << error;
    }
};
