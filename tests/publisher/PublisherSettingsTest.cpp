/*
 * Checks where the account-service settings come from: values made on first use, a file in the
 * persistent data folder, and environment variables, which override the file. Load can create that
 * file, so each test has its own folder. The environment belongs to the whole process, so SetUp
 * removes the variables before each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/storage/File.h"
#include "publisher/PublisherSettings.h"
#include "support/TempFolder.h"

namespace {

struct Settings : ::testing::Test {
    testsupport::TempFolder folder;
    void SetUp() override {
        engine::Application::SetPersistentDataPath(folder.path());
        for (const char* v : {"CARDSHOP_ACCOUNT_SERVICE", "CARDSHOP_CLIENT_SECRET", "CARDSHOP_CACHE_KEY", "CARDSHOP_CLIENT_ID"})
            unsetenv(v);
    }
    void TearDown() override {
        unsetenv("CARDSHOP_CLIENT_SECRET");
        engine::Application::Reset();
    }
    void WriteFile(const std::string& text, mode_t mode) {
        // The temporary stream closes at the end of this statement, so the text is complete before
        // the mode is set. An existing file keeps its old mode when rewritten, which is why the
        // mode is set each time.
        std::ofstream(PublisherSettings::FilePath()) << text;
        ::chmod(PublisherSettings::FilePath().c_str(), mode);
    }
};

TEST_F(Settings, TheLocalServiceGetsASecretAndACacheKeyMadeOnceIntoAnOwnerOnlyFile) {
    const PublisherSettings first = PublisherSettings::Load();
    EXPECT_TRUE(first.usesLocalService());
    EXPECT_EQ(first.clientSecret.size(), 48u);
    EXPECT_EQ(first.cacheKey.size(), 32u);
    struct stat st {};
    ASSERT_EQ(::stat(PublisherSettings::FilePath().c_str(), &st), 0);
    // Masked to the permission bits, because st_mode also holds the file type.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const PublisherSettings again = PublisherSettings::Load();
    EXPECT_EQ(again.clientSecret, first.clientSecret);
    EXPECT_EQ(again.cacheKey, first.cacheKey);
}

TEST_F(Settings, AFileOthersCanReadIsNotTrustedWithSecretsAndTheEnvironmentWins) {
    // Mode 0644 lets other users read the file, so its secret is passed over, a problem is
    // reported, and no cache key is written into it.
    WriteFile(R"({"clientSecret":"from-the-file","accountService":"https://accounts.example.org"})", 0644);
    const PublisherSettings s = PublisherSettings::Load();
    EXPECT_FALSE(s.fileProblem.empty());
    EXPECT_NE(s.clientSecret, "from-the-file");
    EXPECT_EQ(engine::File::ReadAllText(PublisherSettings::FilePath()).find("cacheKey"), std::string::npos);  // left alone

    WriteFile(R"({"clientSecret":"from-the-file","accountService":"https://accounts.example.org"})", 0600);
    setenv("CARDSHOP_CLIENT_SECRET", "from-the-environment", 1);
    const PublisherSettings t = PublisherSettings::Load();
    EXPECT_TRUE(t.fileProblem.empty());
    EXPECT_EQ(t.clientSecret, "from-the-environment");
    // Load adds the final slash the file lacks, which matters because the client appends its paths
    // as they stand.
    EXPECT_EQ(t.accountService, "https://accounts.example.org/");
    EXPECT_FALSE(t.usesLocalService());
}

}  // namespace
