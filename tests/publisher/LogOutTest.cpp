/*
 * Runs one log-out through the login controller and checks what it leaves in memory, in the
 * preferences and on disk. An account and a queued analytics entry are stored first; the log-out
 * has to drop the account, keep the queue, write the time and switch to the login view. Clock, key
 * and preferences are static, so the test resets them at its end.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/HeadlessGame.h"
#include "publisher/AesEncryption.h"
#include "publisher/Controller.h"
#include "publisher/QLVintaroAPI.h"
#include "publisher/UserDataCache.h"
#include "support/TempFolder.h"

namespace {

TEST(LoginLogOut, ForgetsTheAccountKeepsTheQueueAndStoresTheTimeInUtc) {
    testsupport::TempFolder folder;
    engine::test::HeadlessGame game;
    engine::Application::SetPersistentDataPath(folder.path());
    engine::PlayerPrefs::ResetForTests();
    AesEncryption::SetKey(engine::SecureRandom::Bytes(32));
    // A fixed clock lets the stored time be compared as exact text.
    QLVintaroAPI::SetClockForTests([] { return std::int64_t{1'750'000'000}; });
    auto& controller = game.Spawn("Login").AddComponent<QLVintaroDemo::Controller>();
    auto& loginView = game.Spawn("LoginView");
    controller.LoginView = &loginView;
    game.Start();
    UserDataCache::UpdateCache("h." + engine::Base64::EncodeUrl(R"({"scopes":{"ql":{"acc_id":"p","ext_id":"a"}}})") + ".s");
    engine::PlayerPrefs::SetString("OfflineSegmentQueue", "queued");

    controller.OnLogoutClicked();
    EXPECT_FALSE(UserDataCache::HasCache());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("AccessToken"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("OfflineSegmentQueue"), "queued");
    EXPECT_EQ(engine::PlayerPrefs::GetString(QLVintaroAPI::LOGOUT_TIME_KEY), "2025-06-15T15:06:40Z");
    EXPECT_EQ(controller.currentView, &loginView);
    // The log-out is on disk: a fresh read of the store has no account either.
    engine::PlayerPrefs::ResetForTests();
    // The key has not changed since the account was written, so finding none means the entries are
    // gone, not that they could not be decrypted.
    UserDataCache::InitUserCache();
    EXPECT_FALSE(UserDataCache::HasCache());

    AesEncryption::SetKey("");
    QLVintaroAPI::ResetForTests();
    engine::PlayerPrefs::ResetForTests();
}

}  // namespace
