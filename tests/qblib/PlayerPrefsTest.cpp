#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "qblib/Facade/QBPlayerPrefs.h"
#include "qblib/Platforms/Persistency/IQBPlatformPersistency.h"
#include "support/TempFolder.h"
#include "tests/qblib/PlatformServicesFixture.h"

namespace {

struct PlayerPrefsTest : PlatformServicesFixture {
    testsupport::TempFolder tmp;

    void SetUp() override {
        PlatformServicesFixture::SetUp();
        QBPlayerPrefs::ResetForTests();
        engine::Application::SetPersistentDataPath(tmp / "data");
    }
    void TearDown() override {
        QBPlayerPrefs::ResetForTests();
        engine::Application::Reset();
        PlatformServicesFixture::TearDown();
    }
    std::string SlotFile() { return tmp / (std::string("data/") + QBPlayerPrefs::AllGameSettingsBinarySlotName + ".save"); }
    // What the reserved save holds now, as another process would load it.
    static IQBPlatformPersistency::GameSettings Stored() {
        auto [result, settings] = QBPlatformManager::Instance()->Persistency()->LoadGameSettingsSync();
        EXPECT_EQ(result, QBLoadResult::Success);
        return settings.value_or(IQBPlatformPersistency::GameSettings{});
    }
};

}  // namespace

TEST_F(PlayerPrefsTest, TypedValuesWithDefaultsAndTheirTypesKept) {
    EXPECT_THROW(QBPlayerPrefs::GetInt("a"), QBPlayerPrefs::NotLoaded);
    QBPlayerPrefs::Init(nullptr);
    EXPECT_FALSE(QBPlayerPrefs::HasKey("a")) << "no reserved save yet: an empty store";
    EXPECT_EQ(QBPlayerPrefs::GetString("missing"), "");
    EXPECT_EQ(QBPlayerPrefs::GetString("missing", "x"), "x");
    EXPECT_EQ(QBPlayerPrefs::GetInt("missing", 7), 7);
    QBPlayerPrefs::SetInt("a", 5);
    QBPlayerPrefs::SetFloat("f", 0.5f);
    QBPlayerPrefs::SetString("s", "text");
    EXPECT_EQ(QBPlayerPrefs::GetInt("a"), 5);
    EXPECT_EQ(QBPlayerPrefs::GetFloat("f"), 0.5f);
    EXPECT_EQ(QBPlayerPrefs::GetString("s"), "text");
    EXPECT_THROW(QBPlayerPrefs::GetFloat("a"), QBPlayerPrefs::InvalidCast);
    EXPECT_THROW(QBPlayerPrefs::GetInt("s"), QBPlayerPrefs::InvalidCast);
    EXPECT_TRUE(Stored().empty()) << "a set is not a save";

    EXPECT_FALSE(QBPlayerPrefs::HasGameSettings());
    EXPECT_THROW(QBPlayerPrefs::GetGameSettings(), std::out_of_range);
    EXPECT_EQ(QBPlayerPrefs::SetGameSettings({"volume=3", "lang=fr"}), QBSaveResult::Success);
    EXPECT_EQ(QBPlayerPrefs::GetGameSettings(), (std::vector<std::string>{"volume=3", "lang=fr"}));
    const auto stored = Stored();
    EXPECT_EQ(stored.at("a"), engine::NrbfBox(int32_t(5))) << "the game settings save the whole dictionary";
    EXPECT_EQ(stored.at(QBPlayerPrefs::GameSettingsKey), engine::NrbfBox(engine::NrbfBox::StringList{"volume=3", "lang=fr"}));

    // A later process loads what was saved.
    QBPlayerPrefs::ResetForTests();
    QBPlayerPrefs::LoadPrefsData();
    EXPECT_EQ(QBPlayerPrefs::GetString("s"), "text");
}

TEST_F(PlayerPrefsTest, ADeletedKeyReachesTheSaveThroughTheQuitAndDeleteAllSavesAtOnce) {
    QBCore* core = QBCore::Instance();
    QBPlayerPrefs::Init(core);
    QBPlayerPrefs::SetInt("a", 1);
    QBPlayerPrefs::SetInt("b", 2);
    ASSERT_EQ(QBPlayerPrefs::Save(), QBSaveResult::Success);
    QBPlayerPrefs::DeleteKey("a");
    EXPECT_EQ(Stored().count("a"), 1u);
    core->RequestQuit();
    EXPECT_EQ(core->FinishedQuitHandlers(), 1);
    EXPECT_EQ(Stored().count("a"), 0u);
    EXPECT_EQ(Stored().count("b"), 1u);

    EXPECT_EQ(QBPlayerPrefs::DeleteAll(), QBSaveResult::Success);
    EXPECT_TRUE(Stored().empty());
    EXPECT_TRUE(engine::File::Exists(SlotFile())) << "rewritten empty, not removed";
}

TEST_F(PlayerPrefsTest, ASaveThatCouldNotBeLoadedIsNeverWrittenOverAndTheRefusalIsReported) {
    engine::Directory::CreateDirectory(tmp / "data");
    engine::File::WriteAllText(SlotFile(), "not a settings save");
    QBPlayerPrefs::Init(nullptr);
    EXPECT_FALSE(QBPlayerPrefs::HasKey("a")) << "the store starts empty";
    QBPlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(QBPlayerPrefs::Save(), QBSaveResult::Failure);
    EXPECT_EQ(QBPlayerPrefs::DeleteAll(), QBSaveResult::Failure);
    EXPECT_NE(QBPlayerPrefs::SavesRefusedBecause(), "");
    EXPECT_EQ(engine::File::ReadAllText(SlotFile()), "not a settings save");

    // Once the file reads again, saves go through.
    engine::File::Delete(SlotFile());
    QBPlayerPrefs::LoadPrefsData();
    EXPECT_EQ(QBPlayerPrefs::SavesRefusedBecause(), "");
    QBPlayerPrefs::SetInt("a", 2);
    EXPECT_EQ(QBPlayerPrefs::Save(), QBSaveResult::Success);
    EXPECT_EQ(Stored().at("a"), engine::NrbfBox(int32_t(2)));
}

TEST_F(PlayerPrefsTest, AFailedWriteIsReported) {
    QBPlayerPrefs::Init(nullptr);
    // The data folder's place is taken by a file, so no save can be written there.
    engine::File::WriteAllText(tmp / "data", "a file, not a folder");
    QBPlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(QBPlayerPrefs::Save(), QBSaveResult::Failure);
}
