/*
 * Checks how an exported card picture gets its file name and where it lands. FileName is tested
 * alone on awkward names, then Export runs against a small catalogue and a temporary folder.
 * Export finds the card by name, takes the set from the catalogue, and on refusal returns an empty
 * path with the reason in its last argument.
 */
#include "devtools/CardImageExport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/File.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/TextAccessor.h"
#include "support/PictureFolder.h"
#include "support/TempFolder.h"

TEST(CardImageExportNames, SlashesBecomeAmpersandsAndNoNameLeavesTheFolder) {
    struct Case {
        const char* set;
        const char* card;
        std::optional<std::string> file;
    };
    // Dots are kept, since without slashes they cannot lead out of the folder: set ".." and card
    // ".." give ".._...png". Control characters refuse the whole name, while accented letters and
    // quotes stay.
    const Case cases[] = {
        {"Basics", "Rock/Paper", "Basics_Rock&Paper.png"},
        {"Basics", "../../etc/passwd", "Basics_..&..&etc&passwd.png"},
        {"..", "..", ".._...png"},
        {"/abs", "x", "&abs_x.png"},
        {"Basics", "Tab\tName", std::nullopt},
        {"Basics", "Line\nBreak", std::nullopt},
        {"Basics", "Éclair d'été", "Basics_Éclair d'été.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(CardImageExport::FileName(c.set, c.card), c.file) << c.card;
    // The length 9 is given because the string would otherwise end at the NUL, and "Nul" alone is
    // an acceptable name.
    EXPECT_EQ(CardImageExport::FileName("Basics", std::string("Nul\0/Name", 9)), std::nullopt);
    // 300 characters is more than the 255 bytes common file systems allow for one name.
    EXPECT_EQ(CardImageExport::FileName("Basics", std::string(300, 'a')), std::nullopt);
}

namespace {
// Card 0 belongs to no set and card 1 to the only one, which gives the tests one card Export must
// refuse and one it must accept.
struct ExportFixture : ::testing::Test {
    testsupport::PictureFolder pictures{{"Swift"}, {"art_0"}};
    testsupport::TempFolder temp;
    void SetUp() override {
        CardLibraryManager::ResetForTests();
        TextAccessor data;
        data.abilities = R"({"Items":[{"id":0,"name":"Swift"}]})";
        data.cardList = R"({"Items":[{"id":0,"name":"Loose"},{"id":1,"name":"Rock/Paper"}]})";
        // The leading mark is part of the set's name here but not of the file's: the export is
        // named "Basics_".
        data.setList = R"({"Items":[{"id":0,"name":"*Basics","cards":[1]}]})";
        data.setDesciption = R"({"Items":[]})";
        CardLibraryManager::GenerateLibraryFromFile(data);
    }
    void TearDown() override { CardLibraryManager::ResetForTests(); }
};
}  // namespace

// Id 2 does not exist in this catalogue, so the export can only succeed by finding the card by
// name; it then writes the catalogue's id 1 back into the edited card.
TEST_F(ExportFixture, TheEditedCardTakesItsCatalogueIdAndTheFileIsReplacedOnASecondExport) {
    const std::string folder = (std::filesystem::path(temp.path()) / "CardImages").string();
    Types::Card edited;
    edited.name = "Rock/Paper";
    edited.id = 2;  // the new-card id a load gives
    std::string why;
    const std::string path = CardImageExport::Export({1, 2, 3}, edited, folder, &why);
    EXPECT_EQ(path, folder + "/Basics_Rock&Paper.png") << why;
    EXPECT_EQ(edited.id, 1);
    EXPECT_EQ(CardImageExport::Export({4, 5}, edited, folder, &why), path);
    // The bytes are stored as given, so short made-up ones are enough to show that the second
    // export replaced the first.
    EXPECT_EQ(engine::File::ReadAllBytes(path), (std::vector<std::uint8_t>{4, 5}));
    // One entry in the folder means that neither a second copy nor a leftover temporary file stays
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

TEST_F(ExportFixture, NoFileIsWrittenForACardOutsideTheCatalogueOrOutsideEverySet) {
    const std::string folder = (std::filesystem::path(temp.path()) / "CardImages").string();
    Types::Card unknown, loose;
    unknown.name = "Nobody";
    loose.name = "Loose";
    std::string why;
    EXPECT_EQ(CardImageExport::Export({1}, unknown, folder, &why), "");
    EXPECT_EQ(why, "No catalogue card is named \"Nobody\"");
    EXPECT_EQ(CardImageExport::Export({1}, loose, folder, &why), "");
    EXPECT_EQ(why, "\"Loose\" is in no set");
    // The folder is not even created, so both refusals come before anything touches the disk.
    EXPECT_FALSE(std::filesystem::exists(folder));
}
