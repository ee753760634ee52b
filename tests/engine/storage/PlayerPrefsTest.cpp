#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/IOException.h"
#include "support/TempFolder.h"

using engine::File;
using engine::PlayerPrefs;

namespace {
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        engine::Application::SetPersistentDataPath(tmp / "data");
        PlayerPrefs::ResetForTests();
    }
    void TearDown() override {
        File::SetFaultHookForTests(nullptr);
        PlayerPrefs::ResetForTests();
        engine::Application::Reset();
    }
    testsupport::TempFolder tmp;
};
}  // namespace

TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndReload) {
    EXPECT_FALSE(PlayerPrefs::HasKey("MusicVolume"));
    EXPECT_EQ(PlayerPrefs::GetInt("MusicVolume", 7), 7);
    PlayerPrefs::SetInt("MusicVolume", -5);
    PlayerPrefs::SetFloat("Gamma", 0.9f);
    PlayerPrefs::SetFloat("Odd", -0.0f);
    for (const float refused : {std::nanf(""), INFINITY, -INFINITY})
        EXPECT_THROW(PlayerPrefs::SetFloat("Odd", refused), std::invalid_argument) << refused;
    PlayerPrefs::SetString("Name", "Zoë \"quoted\"\n");
    PlayerPrefs::SetString("Gone", "x");
    PlayerPrefs::DeleteKey("Gone");
    PlayerPrefs::Save();  // creates the persistent folder on the way

    PlayerPrefs::ResetForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("MusicVolume"), -5);
    EXPECT_EQ(PlayerPrefs::GetFloat("Gamma"), 0.9f);
    EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("Odd", 1.0f)));
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Zoë \"quoted\"\n");
    EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
    // A key holds one type: read as another, it gives the default.
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVolume", 2.0f), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetString("MusicVolume", "d"), "d");
    PlayerPrefs::SetString("MusicVolume", "loud");
    EXPECT_EQ(PlayerPrefs::GetInt("MusicVolume", 1), 1);

    // Changes not saved are not on disk.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::ResetForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("MusicVolume"), -5);
}

TEST_F(PlayerPrefsTest, QuitSavesTheStore) {
    PlayerPrefs::SetInt("Resolution", 3);
    engine::Application::quitting().Invoke();
    PlayerPrefs::ResetForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("Resolution"), 3);
}

TEST_F(PlayerPrefsTest, DamagedFileIsKeptAsideAndReadsEmpty) {
    for (const std::string& bad : std::vector<std::string>{"{not json", "[1,2]", R"({"a":5})", R"({"a":{"int":5,"float":"1"}})",
                                  R"({"a":{"int":4294967296}})", R"({"a":{"float":"abc"}})", R"({"a":{"float":"nan"}})",
                                  R"({"a":{"float":"inf"}})", R"({"a":{"float":"-inf"}})", R"({"a":{"float":"1e39"}})",
                                  R"({"a":{"string":1}})",
                                  R"({"a":{"bool":true}})", std::string("\xff\xfe", 2)}) {
        SCOPED_TRACE(bad);
        testsupport::TempFolder own;
        engine::Application::SetPersistentDataPath(own.path());
        PlayerPrefs::ResetForTests();
        File::WriteAllText(PlayerPrefs::FilePath(), bad);

        engine::LogCapture log;
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_TRUE(log.Contains("damaged"));
        EXPECT_FALSE(File::Exists(PlayerPrefs::FilePath()));
        const auto aside = engine::Directory::GetFiles(own.path(), "prefs.json.damaged-*");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(File::ReadAllText(aside[0]), bad);

        // Saving writes a fresh store and leaves the damaged copy alone.
        PlayerPrefs::SetInt("a", 1);
        PlayerPrefs::Save();
        PlayerPrefs::ResetForTests();
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
        EXPECT_EQ(File::ReadAllText(aside[0]), bad);
    }
}

TEST_F(PlayerPrefsTest, AFileThatCannotBeReadIsNeverSavedOver) {
    PlayerPrefs::SetInt("MusicVolume", 3);
    PlayerPrefs::SetString("Name", "kept");
    PlayerPrefs::Save();
    const std::string stored = File::ReadAllText(PlayerPrefs::FilePath());

    // Root reads through any permission, so the failures come from the storage layer.
    for (const auto& fault : {std::pair{File::Step::OpenForReading, EACCES}, std::pair{File::Step::Read, EIO}}) {
        const File::Step step = fault.first;
        const int error = fault.second;
        SCOPED_TRACE(error);
        PlayerPrefs::ResetForTests();
        File::SetFaultHookForTests([step, error](File::Step s, const std::string&) { return s == step ? error : 0; });
        engine::LogCapture log;
        EXPECT_EQ(PlayerPrefs::GetInt("MusicVolume", 5), 5) << "an unreadable file gives the defaults";
        EXPECT_TRUE(log.Contains("Could not read the preferences file"));
        File::SetFaultHookForTests(nullptr);

        PlayerPrefs::SetInt("MusicVolume", 0);
        EXPECT_THROW(PlayerPrefs::Save(), engine::IOException);
        engine::Application::quitting().Invoke();
        EXPECT_TRUE(log.Contains("Could not save the preferences"));
        EXPECT_EQ(File::ReadAllText(PlayerPrefs::FilePath()), stored);
        EXPECT_TRUE(engine::Directory::GetFiles(engine::Application::persistentDataPath(), "prefs.json.damaged-*").empty());
    }

    // Once it reads again, every option is there.
    PlayerPrefs::ResetForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("MusicVolume"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "kept");
}

TEST_F(PlayerPrefsTest, AFileFarTooLargeIsKeptAsideUnread) {
    engine::Directory::CreateDirectory(engine::Application::persistentDataPath());
    const std::string huge = "{\"a\":{\"string\":\"" + std::string(2 << 20, 'x') + "\"}}";
    File::WriteAllText(PlayerPrefs::FilePath(), huge);
    engine::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(log.Contains("more than the"));
    const auto aside = engine::Directory::GetFiles(engine::Application::persistentDataPath(), "prefs.json.damaged-*");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(File::ReadAllText(aside[0]).size(), huge.size());
    PlayerPrefs::SetInt("a", 1);
    EXPECT_NO_THROW(PlayerPrefs::Save());
}
