/*
 * Prepares a new client for each test. SetUp clears the static state of the preferences and the
 * client, points the configuration at the loopback service, and only then spawns the component and
 * starts the game. Run turns an operation with a callback into a plain return value by pumping the
 * game until the answer is there. TearDown checks the logged errors and clears the static state
 * again for the next test.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Application.h"
#include "engine/crypto/Hash.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/HeadlessGame.h"
#include "publisher/QLVintaroAPI.h"
#include "support/LoggedErrors.h"
#include "support/PublisherService.h"
#include "support/TempFolder.h"

// A headless game holding the account-service client, set to the real loopback service (started
// by the fixture unless a test asks for none), with the persistent data in a fresh folder.
struct ClientFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;
    // Members are destroyed in reverse order, so the service and the game are gone before the
    // folder that holds their data.
    testsupport::TempFolder folder;
    engine::test::HeadlessGame game;
    std::unique_ptr<testsupport::PublisherService> service;
    std::shared_ptr<DemoAppConfig> config = std::make_shared<DemoAppConfig>();
    QLVintaroAPI* api = nullptr;

    void SetUp() override {
        engine::Application::SetPersistentDataPath(folder / "data");
        engine::PlayerPrefs::ResetForTests();
        engine::HttpClient::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        QLVintaroAPI::ResetForTests();
        config->qlVintaroApiConfig.androidClientId = testsupport::PublisherService::kClientId;
        config->qlVintaroApiConfig.androidSecret = testsupport::PublisherService::kClientSecret;
        if (WithService()) {
            service = std::make_unique<testsupport::PublisherService>(folder / "service");
            config->qlVintaroApiConfig.apiUri = service->base();
        }
        api = &game.Spawn("Api").AddComponent<QLVintaroAPI>();
        api->appConfig = config;
        game.Start();
    }
    void TearDown() override {
        loggedErrors.Verify();
        engine::HttpClient::SetTimeoutCapForTests(std::nullopt);
        QLVintaroAPI::ResetForTests();
        engine::PlayerPrefs::ResetForTests();
    }
    // SetUp asks this, so a derived fixture that returns false gets a null service and keeps the
    // apiUri its configuration already had.
    virtual bool WithService() const { return true; }

    // Runs one operation of the client to its callback.
    template <class Op>
    QLVintaroAPI::ServiceCall Run(Op op, double seconds = 20) {
        std::optional<QLVintaroAPI::ServiceCall> done;
        op([&done](EventIds, const QLVintaroAPI::ServiceCall& call) { done = call; });
        EXPECT_TRUE(testsupport::PumpUntil(game, [&] { return done.has_value(); }, seconds)) << "no answer";
        // After a timeout the test has already failed above; the caller then gets an empty request
        // without a rerun, so it can still read the result.
        return done ? *done : QLVintaroAPI::ServiceCall{std::make_shared<engine::WebRequest>(), nullptr};
    }

    static std::string Sha(const std::string& text) { return engine::Hash::ToHex(engine::Hash::Sha256(text)); }
};
