#include <algorithm>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ReaderWriterLock.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "qblib/Facade/QBPlayerPrefs.h"
#include "support/TempFolder.h"
#include "tests/qblib/PlatformServicesFixture.h"

namespace {

struct PersistencyTest : PlatformServicesFixture {
    testsupport::TempFolder tmp;
    QBPlatformPersistency* facade = nullptr;
    const SaveMetaData meta{"Slot", "", ""};

    void SetUp() override {
        PlatformServicesFixture::SetUp();
        engine::Application::SetPersistentDataPath(tmp / "data");
    }
    QBPlatformPersistency& Facade() {
        if (!facade) facade = QBPlatformPersistency::Instance();
        return *facade;
    }
    std::string PathOf(const std::string& name) { return tmp / ("data/" + name); }
    static std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
};

}  // namespace

TEST_F(PersistencyTest, SavesAreFilesOfTheirBytesUnderTheConfiguredFolder) {
    EXPECT_EQ(Facade().GetConfig().SaveFileExtension, ".save");
    EXPECT_EQ(Facade().SaveSync("slot.1", meta, Bytes("abc")), QBSaveResult::Success);  // the folder is made
    EXPECT_EQ(engine::File::ReadAllText(PathOf("slot.1.save")), "abc");
    EXPECT_EQ(Facade().ExistsSync("slot.1"), std::make_pair(QBExistsResult::Success, true));
    EXPECT_EQ(Facade().ExistsSync("other"), std::make_pair(QBExistsResult::Success, false));
    EXPECT_EQ(Facade().DeleteSync("slot.1"), QBDeleteResult::Success);
    EXPECT_EQ(Facade().DeleteSync("slot.1"), QBDeleteResult::Success);  // nothing to delete: fine
    EXPECT_FALSE(engine::File::Exists(PathOf("slot.1.save")));
}

TEST_F(PersistencyTest, ConfiguredFolderAndExtension) {
    QBCore::Instance()->QbLibConfig.CustomSaveDataPath = tmp / "custom/";
    QBCore::Instance()->QbLibConfig.CustomSaveFileExtension = ".dat";
    ASSERT_EQ(Facade().SaveSync("a", meta, Bytes("1")), QBSaveResult::Success);
    EXPECT_TRUE(engine::File::Exists(tmp / "custom/a.dat"));
    std::vector<std::string> files(4);
    EXPECT_EQ(Facade().GetFilesSync(files), std::make_pair(QBGetFilesResult::Success, 1));
    EXPECT_EQ(files[0], "a");
}

TEST_F(PersistencyTest, NameRule) {
    engine::LogCapture log;
    const std::string longest(31, 'a');
    for (const std::string& ok : {longest, std::string("Az09-.*@")}) {
        EXPECT_EQ(Facade().SaveSync(ok, meta, Bytes("x")), QBSaveResult::Success) << ok;
    }
    for (const std::string& bad : {longest + "a", std::string("with space"), std::string(""), std::string("caf\xc3\xa9"),
                                   std::string("line\n")}) {
        EXPECT_EQ(Facade().SaveSync(bad, meta, Bytes("x")), QBSaveResult::Failure) << bad;
        EXPECT_EQ(Facade().ExistsSync(bad).first, QBExistsResult::Failure);
    }
    game->Step(2);
    EXPECT_TRUE(log.Contains("SaveAsync Exception - e:"));
    EXPECT_TRUE(log.Contains("not accepted! PS4 has 31 char limit for a DirName"));
    EXPECT_TRUE(log.Contains("Couldn't match expected naming rule for PS4 platform."));
}

TEST_F(PersistencyTest, TitlesAreCheckedBeforeAnythingRuns) {
    EXPECT_THROW(Facade().SaveSync("a", SaveMetaData{"", "", ""}, Bytes("x")), std::invalid_argument);
    EXPECT_FALSE(Facade().IsBusy());
    EXPECT_EQ(Facade().SaveSync("a", meta, Bytes("x")), QBSaveResult::Success);  // the lock was given back

    std::vector<QBSaveResult> results;
    const auto collect = [&](int, QBSaveResult r) { results.push_back(r); };
    Facade().Save<int>(0, "a", QBPlayerPrefs::AllGameSettingsBinarySlotMetaData, Bytes("x"), collect);
    ASSERT_EQ(results, std::vector<QBSaveResult>{QBSaveResult::Failure});  // at once
    Facade().Save<int>(0, QBPlayerPrefs::AllGameSettingsBinarySlotName, QBPlayerPrefs::AllGameSettingsBinarySlotMetaData,
                       Bytes("x"), collect);
    ASSERT_TRUE(StepUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(results[1], QBSaveResult::Success);
}

TEST_F(PersistencyTest, GameSettingsRoundTrip) {
    EXPECT_EQ(Facade().LoadGameSettingsSync(), std::make_pair(QBLoadResult::Success, std::optional<IQBPlatformPersistency::GameSettings>()));
    const IQBPlatformPersistency::GameSettings settings{{"Volume", int32_t(3)},
                                                        {"QBReservedGameSettings", engine::NrbfBox::StringList{"x=1"}}};
    ASSERT_EQ(Facade().SaveGameSettingsSync(settings), QBSaveResult::Success);
    EXPECT_EQ(Facade().LoadGameSettingsSync(), std::make_pair(QBLoadResult::Success, std::optional(settings)));
}

TEST_F(PersistencyTest, LoadFailuresLeaveTheFileAlone) {
    EXPECT_EQ(Facade().LoadSync<IQBPlatformPersistency::GameSettings>("missing").first, QBLoadResult::Failure);
    engine::Directory::CreateDirectory(tmp / "data");
    for (const char* content : {"", "not a stream"}) {
        engine::File::WriteAllText(PathOf("odd.save"), content);
        const auto loaded = Facade().LoadSync<IQBPlatformPersistency::GameSettings>("odd");
        EXPECT_EQ(loaded.first, QBLoadResult::Failure);
        EXPECT_EQ(loaded.second, std::nullopt);
        EXPECT_EQ(engine::File::ReadAllText(PathOf("odd.save")), content);
    }
}

TEST_F(PersistencyTest, LoadLogsItsResultByName) {
    ASSERT_EQ(Facade().SaveGameSettingsSync({{"Volume", int32_t(3)}}), QBSaveResult::Success);
    DrainThreadLog();
    Facade().LoadSync<IQBPlatformPersistency::GameSettings>("QBReservedGameSettings");
    Facade().LoadSync<IQBPlatformPersistency::GameSettings>("missing");
    const auto lines = DrainThreadLog();
    const auto has = [&](const std::string& start) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(has("QBPlatformPersistency - LoadAsync END - call fileName:QBReservedGameSettings item1:Success item2:"));
    EXPECT_TRUE(has("QBPlatformPersistency - LoadAsync END - call fileName:missing item1:Failure item2:"));
}

TEST_F(PersistencyTest, ListingSkipsReservedAndIgnoredSavesAndHonoursTheBuffer) {
    engine::LogCapture log;
    std::vector<std::string> files(3, "-");
    EXPECT_EQ(Facade().GetFilesSync(files), std::make_pair(QBGetFilesResult::Success, 0));  // no folder yet
    engine::Directory::CreateDirectory(tmp / "data");
    for (const char* name : {"QBReservedGameSettings.save", "qbIgnoreMe.save", "user.save", "note.txt"}) {
        engine::File::WriteAllText(PathOf(name), "x");
    }
    EXPECT_EQ(Facade().GetFilesSync(files), std::make_pair(QBGetFilesResult::Success, 1));
    EXPECT_EQ(files, (std::vector<std::string>{"user", "-", "-"}));

    for (const char* name : {"QBReservedGameSettings.save", "qbIgnoreMe.save"}) engine::File::Delete(PathOf(name));
    for (const char* name : {"b.save", "c.save"}) engine::File::WriteAllText(PathOf(name), "x");
    std::vector<std::string> two(2);
    EXPECT_EQ(Facade().GetFilesSync(two), std::make_pair(QBGetFilesResult::Success, 2));
    game->Step(2);
    EXPECT_TRUE(log.Contains("GetFiles called but directory doesn't exists. Returning empty."));
    EXPECT_TRUE(log.Contains("There are more files in the folder. Found:3 but will only return the limit that the buffer accepts:2"));
}

TEST_F(PersistencyTest, CallbackFormsHoldTheLockUntilTheirCallback) {
    std::vector<QBSaveResult> results;
    bool busyInCallback = true;
    Facade().Save<int>(1, "first", meta, Bytes("1"), [&](int, QBSaveResult r) {
        busyInCallback = Facade().IsBusy();
        results.push_back(r);
    });
    EXPECT_TRUE(Facade().IsBusy());
    Facade().Save<int>(2, "second", meta, Bytes("2"), [&](int, QBSaveResult r) { results.push_back(r); });
    ASSERT_EQ(results, std::vector<QBSaveResult>{QBSaveResult::Failure});  // refused at once: the lock is held
    EXPECT_THROW(Facade().LoadSync<IQBPlatformPersistency::GameSettings>("first"), engine::LockRecursionException);
    ASSERT_TRUE(StepUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(results[1], QBSaveResult::Success);
    EXPECT_FALSE(busyInCallback);
    EXPECT_FALSE(Facade().IsBusy());

    std::optional<std::pair<QBLoadResult, bool>> loaded;
    Facade().Load<int, IQBPlatformPersistency::GameSettings>(0, "first", [&](int, QBLoadResult r, auto value) {
        loaded = std::make_pair(r, value.has_value());
    });
    ASSERT_TRUE(StepUntil([&] { return loaded.has_value(); }));
    EXPECT_EQ(loaded->first, QBLoadResult::Failure);  // "1" is not a settings stream
    std::optional<QBDeleteResult> deleted;
    Facade().Delete<int>(0, "first", [&](int, QBDeleteResult r) { deleted = r; });
    ASSERT_TRUE(StepUntil([&] { return deleted.has_value(); }));
    EXPECT_EQ(*deleted, QBDeleteResult::Success);
}

TEST_F(PersistencyTest, AThreadWithoutAQueueIsRefusedAtOnceAndExistsCallsBackOnAWorker) {
    QBPlatformPersistency& f = Facade();
    std::vector<int> failures;
    bool busyThere = true;
    std::thread([&] {
        f.Save<int>(1, "w", meta, Bytes("x"), [&](int s, QBSaveResult r) {
            if (r == QBSaveResult::Failure) failures.push_back(s);
        });
        f.Delete<int>(2, "w", [&](int s, QBDeleteResult r) {
            if (r == QBDeleteResult::Failure) failures.push_back(s);
        });
        busyThere = f.IsBusy();
    }).join();
    EXPECT_EQ(failures, (std::vector<int>{1, 2}));
    EXPECT_FALSE(busyThere);

    std::atomic<bool> done{false};
    std::thread::id where;
    f.Exists<int>(0, "w", [&](int, QBExistsResult, bool) {
        where = std::this_thread::get_id();
        done = true;
    });
    while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_NE(where, std::this_thread::get_id());
}
