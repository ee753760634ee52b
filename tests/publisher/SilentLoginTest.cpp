#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/HeadlessGame.h"
#include "publisher/AndroidSilentLogin.h"
#include "publisher/QLVintaroAPI.h"
#include "support/TempFolder.h"

namespace {

constexpr std::int64_t kNow = 1'750'000'000;

struct Case {
    const char* name;
    std::optional<std::string> token;
    std::optional<std::int64_t> loggedOutSecondsAgo;
    bool exchanges;
};

// Which starts try the companion app's token: none without a token, none for a day after a
// log-out, and the exchange once the day is over.
TEST(CompanionSilentLogin, TriesTheCompanionTokenOnlyWhenThereIsOneAndNoRecentLogOut) {
    const Case cases[] = {
        {"no token", std::nullopt, std::nullopt, false},
        {"an empty token", std::string(), std::nullopt, false},
        {"a token, never logged out", std::string("rt-1"), std::nullopt, true},
        {"a token, logged out an hour ago", std::string("rt-1"), 3600, false},
        {"a token, logged out 86401 s ago", std::string("rt-1"), 86401, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder folder;
        engine::test::HeadlessGame game;
        engine::Application::SetPersistentDataPath(folder.path());
        engine::PlayerPrefs::ResetForTests();
        QLVintaroAPI::ResetForTests();
        QLVintaroAPI::SetClockForTests([] { return kNow; });
        if (c.loggedOutSecondsAgo)
            engine::PlayerPrefs::SetString(QLVintaroAPI::LOGOUT_TIME_KEY, QLVintaroAPI::FormatLogoutTime(kNow - *c.loggedOutSecondsAgo));
        AndroidSilentLogin::SetTokenSourceForTests([&c] { return c.token; });
        auto& host = game.Spawn("Host").AddComponent<QLVintaroAPI>();
        game.Start();
        int sent = 0, failed = 0;
        const auto handle = QLVintaroAPI::OnRequestStarted().AddListener([&sent] { ++sent; });
        host.StartRoutine(QLVintaroAPI::GetQLVODRefreshToken(nullptr, [&failed] { ++failed; }));
        EXPECT_EQ(sent + failed, 0);  // nothing before the next frame
        game.Step(2);
        EXPECT_EQ(sent, c.exchanges ? 1 : 0);
        EXPECT_EQ(failed, c.exchanges ? 0 : 1);
        QLVintaroAPI::OnRequestStarted().RemoveListener(handle);
    }
    AndroidSilentLogin::SetTokenSourceForTests(nullptr);
    QLVintaroAPI::SetClockForTests(nullptr);
    QLVintaroAPI::ResetForTests();
    engine::PlayerPrefs::ResetForTests();
}

TEST(CompanionSilentLogin, ThisPlatformHasNoCompanionToken) { EXPECT_EQ(AndroidSilentLogin::GetRefreshToken(), std::nullopt); }

}  // namespace
