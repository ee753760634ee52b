#include <gtest/gtest.h>

#include <fstream>

#include "ClientFixture.h"
#include "engine/storage/File.h"
#include "publisher/FirebaseController.h"

namespace {

TEST(RemoteConfigVersions, TheRunningVersionIsComparedPartByPart) {
    struct Case {
        const char* running;
        const char* minimum;
        bool update;
    };
    for (const Case c : {Case{"1.0", "1.0.1", true}, Case{"1.0", "1.0.0", false}, Case{"1.2", "1.2.0", false},
                         Case{"1.9", "1.10", true}, Case{"2.0", "1.99", false}, Case{"1.0.0", "1.0", false},
                         Case{"0.9", "1.0", true}, Case{"1.x", "1.0", false}, Case{"1.0", "", false}})
        EXPECT_EQ(FirebaseController::AppUpdateRequired(c.running, c.minimum), c.update) << c.running << " vs " << c.minimum;
}

struct RemoteConfig : ClientFixture {
    FirebaseController* Controller(const std::string& running = "1.0") {
        auto& f = game.Spawn("Firebase").AddComponent<FirebaseController>();
        f.appConfig = config;
        f.runningVersion = running;
        game.Step();
        EXPECT_TRUE(testsupport::PumpUntil(game, [&f] { return f.IsReady(); }));
        return &f;
    }
    void Serve(const std::string& json) {
        std::ofstream(service->folder() + "/remote-config.json") << json;
    }
};

TEST_F(RemoteConfig, TheServedValuesSteerTheMinimumVersionAndTheMonitoringOptions) {
    Serve(R"({"MinAppVersion":"1.0.1","CountryCodes":"IN,,BR","SessionSampleRate":40,"EnableRUM":false,
              "ClientToken":"served-token","RUMApplicationId":"served-app"})");
    auto* f = Controller("1.0");
    EXPECT_TRUE(f->AppUpdateRequired());
    EXPECT_EQ(f->_countryCodes, (std::vector<std::string>{"IN", "", "BR"}));
    EXPECT_EQ(f->_dataDogSettings->sessionSampleRate, 40.0f);
    EXPECT_FALSE(f->_dataDogSettings->rumEnabled);
    EXPECT_EQ(f->_dataDogSettings->clientToken, "");  // not applied
    EXPECT_EQ(f->_dataDogSettings->rumApplicationId, "");
    EXPECT_TRUE(engine::File::Exists(engine::sdk::MonitoringOptions::CachedOptionsPath()));
    EXPECT_EQ(engine::File::ReadAllText(engine::sdk::MonitoringOptions::CachedOptionsPath()).find("served"), std::string::npos);
    EXPECT_EQ(std::get<std::string>(f->RemoteConfigDictionary().at("MinAppVersion")), "1.0.1");
}

TEST_F(RemoteConfig, WithoutTheServiceTheDefaultsHold) {
    service->Stop();
    auto* f = Controller("1.0");
    EXPECT_TRUE(f->IsReady());
    EXPECT_EQ(f->_minAppVersion, "1.0");
    EXPECT_FALSE(f->AppUpdateRequired());
    EXPECT_TRUE(f->RemoteConfigDictionary().empty());
}

}  // namespace
