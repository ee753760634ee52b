/*
 * Checks how a signed-in account survives a restart. UpdateCache takes the ids from the token's
 * payload and stores them and the token encrypted in the preferences; InitUserCache decrypts them
 * into the in-memory userData. Emptying userData and calling InitUserCache plays the part of a
 * restart. Preferences, key and userData are static, so the fixture gives each of its tests a new
 * folder and a random key and clears all three afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/storage/PlayerPrefs.h"
#include "publisher/AesEncryption.h"
#include "publisher/DemoStubs.h"
#include "publisher/Jwt.h"
#include "publisher/UserDataCache.h"
#include "support/TempFolder.h"

namespace {

using engine::PlayerPrefs;
using Key = UserDataCache::DataKeys;

// Builds the three dot-separated parts of a JWT. The ids come from the middle part, and the last
// is plain text rather than a real signature.
std::string Token(const std::string& payload) {
    return engine::Base64::EncodeUrl(R"({"alg":"HS256"})") + "." + engine::Base64::EncodeUrl(payload) + ".sig";
}
// The names are easy to mix up: ext_id becomes AccountId and acc_id becomes VQNAccountId. An exp
// of 1 is long past, and the cache is still expected to store and return this token.
const std::string kToken = Token(R"({"exp":1,"scopes":{"ql":{"acc_id":"pl-7","ext_id":"acct-9"}}})");

struct CredentialCache : ::testing::Test {
    testsupport::TempFolder folder;
    void SetUp() override {
        engine::Application::SetPersistentDataPath(folder.path());
        PlayerPrefs::ResetForTests();
        AesEncryption::SetKey(engine::SecureRandom::Bytes(32));
        UserDataCache::userData.clear();
    }
    void TearDown() override {
        AesEncryption::SetKey("");
        UserDataCache::userData.clear();
        PlayerPrefs::ResetForTests();
        engine::Application::Reset();
    }
};

TEST_F(CredentialCache, ASignInIsRememberedEncryptedAndReadBack) {
    UserDataCache::UpdateCache(kToken);
    for (const char* k : {"IV", "AccessToken", "AccountId", "VQNId"}) EXPECT_TRUE(PlayerPrefs::HasKey(k)) << k;
    EXPECT_EQ(PlayerPrefs::GetString("AccountId").find("acct-9"), std::string::npos);
    const std::string firstWrite = PlayerPrefs::GetString("AccessToken");
    UserDataCache::UpdateCache(kToken);
    EXPECT_NE(PlayerPrefs::GetString("AccessToken"), firstWrite);  // a new IV and nonce every write
    // Emptied first, so that the values below can only come from the stored entries and not from
    // the earlier UpdateCache.
    UserDataCache::userData.clear();
    UserDataCache::InitUserCache();
    ASSERT_TRUE(UserDataCache::HasCache());
    EXPECT_EQ(UserDataCache::AccountId(), "acct-9");
    EXPECT_EQ(UserDataCache::VQNAccountId(), "pl-7");
    EXPECT_EQ(UserDataCache::userData[Key::AccessToken], kToken);
}

// A changed, mixed or foreign entry is no cache, and it is removed; the analytics entries stay.
TEST_F(CredentialCache, ATamperedOrForeignEntryCountsAsNone) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const std::vector<Case> cases = {
        {"a changed byte", [] {
             std::string v = PlayerPrefs::GetString("AccountId");
             // Picks a character that is sure to differ and is still valid Base64, so the entry
             // decodes and the damage has to be noticed in decryption.
             v[4] = v[4] == 'A' ? 'B' : 'A';
             PlayerPrefs::SetString("AccountId", v);
         }},
        {"two entries swapped", [] {
             // Both values are genuine and come from the same write, so the swap is noticed only
             // if each value is tied to the entry it was stored under.
             const std::string a = PlayerPrefs::GetString("AccountId");
             PlayerPrefs::SetString("AccountId", PlayerPrefs::GetString("VQNId"));
             PlayerPrefs::SetString("VQNId", a);
         }},
        {"another write's IV", [] { PlayerPrefs::SetString("IV", engine::Base64::Encode(AesEncryption::GenerateNewIV())); }},
        {"another install's key", [] { AesEncryption::SetKey(engine::SecureRandom::Bytes(32)); }},
        {"not Base64", [] { PlayerPrefs::SetString("AccessToken", "%%%"); }},
    };
    for (const Case& c : cases) {
        // Writes all four entries anew, under whichever key is set by now, so the damage of one
        // case does not reach the next.
        UserDataCache::UpdateCache(kToken);
        PlayerPrefs::SetString("AppVersion", "1.0.0");
        PlayerPrefs::SetString("OfflineSegmentQueue", "queued");
        c.spoil();
        UserDataCache::InitUserCache();
        EXPECT_FALSE(UserDataCache::HasCache()) << c.name;
        EXPECT_FALSE(PlayerPrefs::HasKey("AccessToken")) << c.name;
        EXPECT_FALSE(PlayerPrefs::HasKey("IV")) << c.name;
        EXPECT_EQ(PlayerPrefs::GetString("AppVersion"), "1.0.0") << c.name;
        EXPECT_EQ(PlayerPrefs::GetString("OfflineSegmentQueue"), "queued") << c.name;
    }
}

TEST_F(CredentialCache, ThreeOfTheFourEntriesAreNoCache) {
    UserDataCache::UpdateCache(kToken);
    // Absence is treated differently from damage: the account counts as not cached, but the
    // remaining entries are not removed.
    PlayerPrefs::DeleteKey("VQNId");
    UserDataCache::InitUserCache();
    EXPECT_FALSE(UserDataCache::HasCache());
    EXPECT_TRUE(PlayerPrefs::HasKey("AccountId"));  // a missing entry removes nothing
}

TEST_F(CredentialCache, ClearingKeepsTheVersionAndTheOfflineQueue) {
    UserDataCache::UpdateCache(kToken);
    PlayerPrefs::SetString("AppVersion", "1.0.0");
    PlayerPrefs::SetString("OfflineSegmentQueue", "queued");
    UserDataCache::ClearCache();
    EXPECT_FALSE(UserDataCache::HasCache());
    for (const char* k : {"IV", "AccessToken", "AccountId", "VQNId"}) EXPECT_FALSE(PlayerPrefs::HasKey(k)) << k;
    EXPECT_TRUE(PlayerPrefs::HasKey("AppVersion"));
    EXPECT_TRUE(PlayerPrefs::HasKey("OfflineSegmentQueue"));
}

TEST(Jwt, PayloadPaddingAndAlphabet) {
    // Padding fills up to a multiple of four: 10 characters need two signs, 11 need one and 12
    // need none. A remainder of one, as with 13, cannot come from whole bytes, so that length
    // throws.
    EXPECT_EQ(Jwt::ToPaddedBase64(std::string(10, 'A')), std::string(10, 'A') + "==");
    EXPECT_EQ(Jwt::ToPaddedBase64(std::string(11, 'A')), std::string(11, 'A') + "=");
    EXPECT_EQ(Jwt::ToPaddedBase64(std::string(12, 'A')), std::string(12, 'A'));
    try {
        Jwt::ToPaddedBase64(std::string(13, 'A'));
        FAIL() << "a length of 13 is no Base64";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "JWT payload not a base 64 string.");
    }
    // "?>?" encodes with both URL-safe characters.
    const std::string payload = R"({"country":"?>?","scopes":{"ql":{"acc_id":"a","ext_id":"b"}}})";
    const std::string url = engine::Base64::EncodeUrl(payload);
    // Guards the test itself: without a - or _ in the text, the next check would pass even if the
    // URL alphabet were not translated back.
    ASSERT_TRUE(url.find('-') != std::string::npos || url.find('_') != std::string::npos);
    EXPECT_EQ(Jwt::ExtractPayload("h." + url + ".s").country, "?>?");
    // Two parts are enough here; the ids can be read without a signature part.
    EXPECT_EQ(Jwt::GetQLAccountId("h." + url), "b");
    EXPECT_EQ(Jwt::GetVQNAccountId("h." + url), "a");
    // In turn: no dot at all, a payload that is not Base64, a JSON array in place of an object,
    // and a ql member that is a number.
    for (const std::string& bad : {std::string("no-dots"), std::string("h.!!!!.s"), "h." + engine::Base64::EncodeUrl("[1]") + ".s",
                                  "h." + engine::Base64::EncodeUrl(R"({"scopes":{"ql":7}})") + ".s"})
        EXPECT_THROW(Jwt::ExtractPayload(bad), std::exception) << bad;
}

}  // namespace

// The demo's helper deletes the stored account, so the next start finds none.
TEST_F(CredentialCache, TheDemosHelperForgetsTheCachedAccount) {
    UserDataCache::UpdateCache(kToken);
    // Stops the test if nothing was cached, because the checks after the deletion would then pass
    // without proving anything.
    ASSERT_TRUE(UserDataCache::HasCache());
    QLVintaroDemo::DemoHelpers().ClearPlayerPrefs();
    for (const char* k : {"IV", "AccessToken", "AccountId", "VQNId"}) EXPECT_FALSE(PlayerPrefs::HasKey(k)) << k;
    UserDataCache::InitUserCache();  // the next start finds no account
    EXPECT_FALSE(UserDataCache::HasCache());
}
