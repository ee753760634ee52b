/*
 * Exercises loading assets by key, from single files and from whole folders, against a small tree
 * written to a temporary folder. A key is a path below the root, usually without its extension,
 * and the requested type decides which files can match. The importers, the root and the cache are
 * static, so each test starts and ends with a reset. The later tests check that refused keys and
 * file system obstacles give a failed handle with a telling error.
 */
#include "engine/assets/Assets.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "support/TempFolder.h"

using engine::Assets;
using engine::TextAsset;

namespace {
// Stands in for a picture type: it only keeps its bytes.
struct FakePicture {
    std::string bytes;
};

// Holds the tree that the tests share: pictures in a nested folder, a text file among them, a
// folder name with a space, and a file outside the root.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::ResetForTests();
        // Registered in capitals while the files end in .png, so extensions have to match without
        // regard to case.
        Assets::RegisterImporter<FakePicture>({".PNG"}, [](const engine::ResourceLocation&, std::vector<uint8_t> b) {
            // Lets broken.png, which is written empty below, show how an importer's exception is
            // reported.
            if (b.empty()) throw std::runtime_error("empty picture");
            return std::make_shared<FakePicture>(FakePicture{std::string(b.begin(), b.end())});
        });
        const std::string data = tmp / "data";
        for (const char* dir : {"CardArt/Production/sub", "Set Icons"}) engine::Directory::CreateDirectory(data + "/" + dir);
        Put("cardList.json", R"({"Items":[]})");
        Put("CardArt/Production/1.png", "one");
        // Written after 1.png on purpose, so that the expected order can't come from the order of
        // creation alone.
        Put("CardArt/Production/0.png", "zero");
        Put("CardArt/Production/sub/2.png", "two");
        Put("CardArt/Production/readme.txt", "not a picture");
        Put("Set Icons/a.png", "a");
        Put("broken.png", "");
        engine::File::WriteAllText(tmp / "secret.txt", "outside");
        // The link lies inside the root but its target doesn't, so the key 'link' must fail
        // although the file can be read.
        std::filesystem::create_symlink(tmp / "secret.txt", data + "/link.txt");
        Assets::SetRoot(data);
    }
    void TearDown() override { Assets::ResetForTests(); }
    // Paths are relative to the data folder that becomes the root.
    void Put(const std::string& rel, const std::string& text) { engine::File::WriteAllText(tmp / ("data/" + rel), text); }
    testsupport::TempFolder tmp;
};
}  // namespace

TEST_F(AssetsTest, OneAssetByKey) {
    auto h = Assets::LoadAsset<TextAsset>("cardList");
    ASSERT_TRUE(h.Succeeded()) << h.error;
    EXPECT_EQ(h.result->name(), "cardList");
    EXPECT_EQ(h.result->text(), R"({"Items":[]})");
    // Released, the asset stays usable for whoever holds it.
    auto asset = h.result;
    Assets::Release(h);
    EXPECT_FALSE(h.IsValid());
    EXPECT_EQ(asset->text(), R"({"Items":[]})");
    // Cached: a second load gives the same object.
    EXPECT_EQ(Assets::LoadAsset<TextAsset>("cardList").result, asset);
    // The same kind of key finds a .png here and a .json above, because the type selects the
    // extensions.
    EXPECT_EQ(Assets::LoadAsset<FakePicture>("CardArt/Production/0").result->bytes, "zero");
}

TEST_F(AssetsTest, FolderKeysListEveryAssetOfTheTypeInPathOrder) {
    // The listing goes down into sub and leaves out readme.txt, which isn't of the picture type.
    auto locations = Assets::LoadResourceLocations<FakePicture>("CardArt/Production");
    ASSERT_TRUE(locations.Succeeded());
    std::vector<std::string> keys;
    for (const auto& l : locations.result) keys.push_back(l.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"CardArt/Production/0", "CardArt/Production/1", "CardArt/Production/sub/2"}));

    auto all = Assets::LoadAssets<FakePicture>("CardArt/Production");
    ASSERT_TRUE(all.Succeeded());
    ASSERT_EQ(all.result.size(), 3u);
    EXPECT_EQ(all.result[2]->bytes, "two");
    // A closing slash is accepted on a folder key.
    EXPECT_EQ(Assets::LoadAssets<FakePicture>("Set Icons/").result.size(), 1u);
    EXPECT_EQ(Assets::LoadAssets<TextAsset>("CardArt/Production").result.size(), 1u);  // the readme
}

TEST_F(AssetsTest, MissingAndRefusedKeysFailAtOnceWithTheKeyNamed) {
    engine::LogCapture log;
    // The list mixes names that don't exist, a file named as a folder, a folder without text,
    // paths that climb out or are absolute, spellings such as '//', './' and a backslash, the
    // empty key and the outward link. The last key needs its length of 9, or the string would end
    // at the zero byte and become just 'card'.
    for (const std::string& key : std::vector<std::string>{"missing", "CardArt/Missing/", "cardList/", "Set Icons", "../secret", "/etc/passwd",
                                  "CardArt/../../secret", "CardArt//Production", "./cardList", "a\\b", "", "link",
                                  std::string("card\0List", 9)}) {
        SCOPED_TRACE(key);
        auto h = Assets::LoadAsset<TextAsset>(key);
        EXPECT_EQ(h.status, engine::AssetStatus::Failed);
        EXPECT_EQ(h.result, nullptr);
        EXPECT_NE(h.error.find("'" + key + "'"), std::string::npos) << h.error;
        // Listing has to refuse the same keys as loading, so neither is a way round the other.
        EXPECT_FALSE(Assets::LoadResourceLocations<TextAsset>(key).Succeeded());
    }
    EXPECT_FALSE(Assets::LoadResourceLocations<TextAsset>("Set Icons/").Succeeded());  // no text there
    EXPECT_FALSE(log.Lines(engine::LogType::Error).empty());

    auto broken = Assets::LoadAsset<FakePicture>("broken");
    EXPECT_EQ(broken.status, engine::AssetStatus::Failed);
    EXPECT_NE(broken.error.find("empty picture"), std::string::npos);
}

// A key that finds nothing because the file system stood in the way says what stood there.
TEST_F(AssetsTest, AKeyTheFileSystemStopsSaysWhy) {
    engine::LogCapture log;
    const std::string data = tmp / "data";
    // Opening a pipe for reading waits for a writer, so the loader must look at the file type
    // first or this test would hang.
    ASSERT_EQ(::mkfifo((data + "/fifo.json").c_str(), 0600), 0);
    // The two links point at each other, so resolving either one ends in the system's loop error.
    std::filesystem::create_symlink(data + "/loop-b.json", data + "/loop-a.json");
    std::filesystem::create_symlink(data + "/loop-a.json", data + "/loop-b.json");
    // Keys are tried with and without the extension, since the reason has to survive both ways of
    // finding a file.
    const struct {
        const char* key;
        const char* reason;
    } cases[] = {
        {"fifo", "fifo.json': not a regular file"},
        {"fifo.json", "fifo.json': not a regular file"},
        {"loop-a", "loop-a.json': Too many levels of symbolic links"},
        {"loop-a.json", "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        const auto h = Assets::LoadAsset<TextAsset>(c.key);
        EXPECT_FALSE(h.Succeeded()) << c.key;
        EXPECT_NE(h.error.find(c.reason), std::string::npos) << c.key << ": " << h.error;
    }
    // Nothing there at all says just that.
    EXPECT_EQ(Assets::LoadAsset<TextAsset>("nothing").error, "No asset of type engine::TextAsset at key 'nothing'");
}

// A folder the player may not search (root searches any, so the look is taken as nobody).
TEST_F(AssetsTest, AFolderThatCannotBeSearchedSaysSo) {
    const std::string data = tmp / "data";
    // Others need to pass through the two outer folders; otherwise the refusal would come from one
    // of those and not from Locked.
    std::filesystem::permissions(tmp.path(), std::filesystem::perms::owner_all | std::filesystem::perms::others_read |
                                                 std::filesystem::perms::others_exec);
    std::filesystem::permissions(data, std::filesystem::perms::owner_all | std::filesystem::perms::others_read |
                                           std::filesystem::perms::others_exec);
    engine::Directory::CreateDirectory(data + "/Locked");
    Put("Locked/inside.json", "{}");
    // Comes after the file is written, since the closed folder would keep an ordinary user from
    // writing it.
    std::filesystem::permissions(data + "/Locked", std::filesystem::perms::none);
    // Runs in a child process, because giving up root can't be undone. The group is changed before
    // the user, as an ordinary user may no longer change it. Exit code 2 means the switch failed,
    // 1 that a message was lacking, 0 success; _Exit skips destructors and so leaves the fixture's
    // folder to the parent.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
            engine::LogCapture quiet;
            const auto folder = Assets::LoadAssets<TextAsset>("Locked/");
            const auto one = Assets::LoadAsset<TextAsset>("Locked/inside");
            const bool said = folder.error.find("Locked': Permission denied") != std::string::npos &&
                              one.error.find("Permission denied") != std::string::npos;
            std::_Exit(said ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Opened again so that the temporary folder can be cleared away.
    std::filesystem::permissions(data + "/Locked", std::filesystem::perms::owner_all);
}
