/*
 * Checks the client's rules that need no service: how request bodies are encoded, how addresses
 * are formed, how error and token answers are parsed, and when a silent login is allowed again
 * after a log-out. Bodies and answers go through static functions with literal input. The
 * silent-login test depends on a replaced clock and on stored preferences, which its fixture sets
 * up and clears again.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "publisher/DemoAppConfig.h"
#include "publisher/QLVintaroAPI.h"
#include "publisher/ServiceResponses.h"
#include "support/TempFolder.h"

namespace {

TEST(ClientRules, FormAndJsonBodiesEscapeEveryCharacterThatNeedsIt) {
    // A space becomes a plus sign, so a real plus has to be sent as %2B. The UTF-8 bytes C3 and A9
    // are escaped one by one, while ~ - . and _ stay as they are.
    EXPECT_EQ(QLVintaroAPI::FormEncode({{"a b", "x&y=z"}, {"k", "+%/?#\xC3\xA9~-._"}}),
              "a+b=x%26y%3Dz&k=%2B%25%2F%3F%23%C3%A9~-._");
    EXPECT_EQ(QLVintaroAPI::FormEncode({{"line", "one\r\ntwo"}}), "line=one%0D%0Atwo");
    // Members keep their order; quotes, backslashes and control characters are escaped, and a
    // byte that is not UTF-8 is replaced rather than sent raw.
    EXPECT_EQ(QLVintaroAPI::JsonEncode({{"z", "\"q\" \\ \t\x01"}, {"a", "\xFF"}}),
              "{\"z\":\"\\\"q\\\" \\\\ \\t\\u0001\",\"a\":\"\xEF\xBF\xBD\"}");
    EXPECT_EQ(QLVintaroAPI::JsonEncode({}), "{}");
}

TEST(ClientRules, ChannelsAndTheClientHeader) {
    EXPECT_EQ(ChannelTypeExtensions::ToApiString(PhoneChannelType::SMS), "sms");
    EXPECT_EQ(ChannelTypeExtensions::ToApiString(PhoneChannelType::WhatsApp), "whatsapp");
    // The cast makes a value outside the mapping, which must throw rather than produce some
    // channel name.
    EXPECT_THROW(ChannelTypeExtensions::ToApiString(static_cast<PhoneChannelType>(7)), std::out_of_range);
    QLVintaroAPIConfig c;
    c.androidClientId = "game";
    EXPECT_EQ(c.redirectURL(), "qlqlgame://auth");
    c.androidClientId = "other";
    EXPECT_EQ(c.redirectURL(), "qlqlgame://auth");  // set once, kept
    c.apiUri = "https://a.example.org";
    EXPECT_EQ(c.tokenURL(), "https://a.example.orgauth/v1/token");  // paths are appended as they stand
}

TEST(ClientRules, ErrorBodiesAreReadOrShownWhole) {
    const auto e = ErrorResponse::ParseResponseForErrorInfo(409, R"({"code":"email_taken","message":"Taken."})");
    EXPECT_EQ(e.code, "email_taken");
    EXPECT_EQ(e.message, "Taken.");
    // Text that is not JSON, an array, a message of the wrong type and an empty body all fall back
    // to the HTTP status as the code and the raw body as the message.
    for (const char* body : {"<html>bad gateway</html>", "[1,2]", R"({"message":7})", ""}) {
        const auto r = ErrorResponse::ParseResponseForErrorInfo(502, body);
        EXPECT_EQ(r.code, "502") << body;
        EXPECT_EQ(r.message, body);
    }
    // The access token must be present and must be a string; otherwise there is no response at
    // all, even if other members could be read.
    EXPECT_FALSE(RefreshTokenResponse::Parse(R"({"access_token":5})"));
    EXPECT_FALSE(RefreshTokenResponse::Parse(R"({"country":"AU"})"));
    const auto t = RefreshTokenResponse::Parse(R"({"access_token":"a.b.c","country":"NZ","expires_in":3600})");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->country, "NZ");
}

struct SilentLogin : ::testing::Test {
    testsupport::TempFolder folder;
    // Seconds since 1970, equal to 2025-06-15T15:06:40Z. The clock reads this member at each call,
    // so a test moves time by adding to it.
    std::int64_t now = 1'750'000'000;
    void SetUp() override {
        engine::Application::SetPersistentDataPath(folder.path());
        engine::PlayerPrefs::ResetForTests();
        QLVintaroAPI::SetClockForTests([this] { return now; });
    }
    void TearDown() override {
        QLVintaroAPI::ResetForTests();
        engine::PlayerPrefs::ResetForTests();
        engine::Application::Reset();
    }
};

TEST_F(SilentLogin, WaitsADayAfterALogOutStoredAsUtc) {
    EXPECT_TRUE(QLVintaroAPI::AllowSilentLogin(86400));
    engine::PlayerPrefs::SetString(QLVintaroAPI::LOGOUT_TIME_KEY, QLVintaroAPI::FormatLogoutTime(now));
    EXPECT_EQ(engine::PlayerPrefs::GetString(QLVintaroAPI::LOGOUT_TIME_KEY), "2025-06-15T15:06:40Z");
    now += 3600;
    EXPECT_FALSE(QLVintaroAPI::AllowSilentLogin(86400));
    // One hour has already passed, so this lands 86401 seconds after the log-out, one past the
    // limit.
    now += 86401 - 3600;
    EXPECT_TRUE(QLVintaroAPI::AllowSilentLogin(86400));
    EXPECT_EQ(QLVintaroAPI::ParseLogoutTime(QLVintaroAPI::FormatLogoutTime(now)), now);
    // Refused in turn are empty text, a local date format, a missing Z, month 13 and a trailing
    // character.
    for (const char* bad : {"", "15/06/2025 3:06:40 PM", "2025-06-15T15:06:40", "2025-13-15T15:06:40Z", "2025-06-15T15:06:40Zx"})
        EXPECT_FALSE(QLVintaroAPI::ParseLogoutTime(bad)) << bad;
}

}  // namespace
