#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "game/core/LocalisationUtility.h"
#include "support/TempFolder.h"

using L = LocalisationUtility;
using Lang = LocalisationUtility::Language;

namespace {
const char* kTable =
    "Key;English;English(Corrected);French;Spanish;Russian;Chinese (simplified);Japanese;Notes\r\n"
    "Hello;Hello-1;Hello-2;Bonjour;Hola;Privet;NiHao;Konnichiwa;ignored\r\n"
    "Hello;Again;Again;Encore;Otra;Eshche;Zai;Mata\r\n"
    "Short;Short;Short;Court\r\n"
    "\r\n";

struct LocFixture : ::testing::Test {
    void SetUp() override {
        L::ResetForTests();
        L::Initialize(kTable);
    }
    void TearDown() override { L::ResetForTests(); }
};
}  // namespace

TEST_F(LocFixture, HeaderColumnsAndFirstEntryWins) {
    EXPECT_EQ(L::GetLocalisation("Hello"), "Hello-1") << "leftmost English column";
    L::SetLanguage(Lang::French);
    EXPECT_EQ(L::GetLocalisation("Hello"), "Bonjour") << "the first line wins";
    L::SetLanguage(Lang::Chinese);
    EXPECT_EQ(L::GetLocalisation("Hello"), "") << "a name with a note counts as English, not Chinese";
    L::SetLanguage(Lang::Japanese);
    EXPECT_EQ(L::GetLocalisation("Hello"), "Konnichiwa");
    L::SetLanguage(Lang::Spanish);
    EXPECT_EQ(L::GetLocalisation("Short"), "") << "a line that ends early has no entry there";
    L::SetLanguage(Lang::French);
    EXPECT_EQ(L::GetLocalisation("Short"), "Court");
}

TEST_F(LocFixture, MissesRetryWithoutQuotesThenGiveEmpty) {
    EXPECT_EQ(L::GetLocalisation("\"Hello\""), "Hello-1");
    EXPECT_EQ(L::GetLocalisation("\""), "");
    EXPECT_EQ(L::GetLocalisation("   "), "");
    EXPECT_EQ(L::GetLocalisation("Missing"), "") << "no fall-back to the input";
}

TEST_F(LocFixture, SpacesAreAddedExceptForChineseAndJapanese) {
    L::SetLanguage(Lang::French);
    EXPECT_EQ(L::GetLocalisation("Missing", true, false), " ");
    EXPECT_EQ(L::GetLocalisation("Hello", true, true), " Bonjour ");
    L::SetLanguage(Lang::Japanese);
    EXPECT_EQ(L::GetLocalisation("Hello", true, true), "Konnichiwa");
}

TEST_F(LocFixture, SecondInitializeKeepsTheFirstTable) {
    L::Initialize("Key;English\nHello;Other\n");
    EXPECT_EQ(L::GetLocalisation("Hello"), "Hello-1");
    EXPECT_EQ(L::EnumToLocalisedString(Lang::French), "");
    EXPECT_EQ(L::GetKey(" a b\tc "), "abc");
}

namespace {
// The developer switch that collects missing texts, with the data folder and the player's data
// folder in a temporary folder of the test's own.
struct MissingStringsFixture : LocFixture {
    testsupport::TempFolder folder;
    std::string dataRoot = engine::Assets::Root();
    std::string playerData = engine::Application::persistentDataPath();

    void SetUp() override {
        LocFixture::SetUp();
        L::writeMissingStringsToFile = true;
        std::filesystem::create_directories(folder / "data");
        engine::Assets::SetRoot(folder / "data");
        engine::Application::SetPersistentDataPath(folder / "player");
    }
    void TearDown() override {
        engine::Assets::SetRoot(dataRoot);
        engine::Application::SetPersistentDataPath(playerData);
        LocFixture::TearDown();
    }
    static std::string Contents(const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};
}  // namespace

TEST_F(MissingStringsFixture, MissingTextsGoBesideTheDataOnceEach) {
    std::filesystem::create_directories(folder / "player");
    EXPECT_EQ(L::GetLocalisation("Missing"), "");
    EXPECT_EQ(L::GetLocalisation("\"Quoted\""), "");
    EXPECT_EQ(L::GetLocalisation("Missing"), "");
    EXPECT_EQ(L::GetLocalisation("Hello"), "Hello-1");
    EXPECT_EQ(Contents(folder / "data/localisedStrings.csv"), "\nMissing;\nQuoted;") << "the unquoted text, once";
    EXPECT_FALSE(std::filesystem::exists(folder / "player/localisedStrings.csv"));
    EXPECT_EQ(L::addedStrings, (std::vector<std::string>{"Missing", "Quoted"}));
}

TEST_F(MissingStringsFixture, AnUnwritableDataFolderSendsThemToThePlayersDataFolder) {
    // A file where the data folder should be: nothing can be written beneath it.
    std::filesystem::remove(folder / "data");
    std::ofstream(folder / "data") << "not a folder";
    for (const bool playerFolderMade : {true, false}) {
        SCOPED_TRACE(playerFolderMade ? "player's folder made" : "player's folder not made yet");
        L::addedStrings.clear();
        std::filesystem::remove_all(folder / "player");
        if (playerFolderMade) std::filesystem::create_directories(folder / "player");
        EXPECT_EQ(L::GetLocalisation("Missing"), "");
        EXPECT_EQ(Contents(folder / "player/localisedStrings.csv"), "\nMissing;");
        EXPECT_EQ(Contents(folder / "data"), "not a folder");
    }
}

TEST_F(MissingStringsFixture, NothingIsWrittenWithTheSwitchOff) {
    L::writeMissingStringsToFile = false;
    EXPECT_EQ(L::GetLocalisation("Missing"), "");
    EXPECT_FALSE(std::filesystem::exists(folder / "data/localisedStrings.csv"));
    EXPECT_FALSE(std::filesystem::exists(folder / "player/localisedStrings.csv"));
    EXPECT_TRUE(L::addedStrings.empty());
}
