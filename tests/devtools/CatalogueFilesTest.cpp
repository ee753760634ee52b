/*
 * Checks that card and set files written by the developer tools are ones the game itself can read.
 * The fixture loads the shipped catalogue and saves into a copy, so the shipped files serve as the
 * reference for comparison. Saving runs the result through the game's reader, and a refusal must
 * leave the earlier file in place. The SetEditorRules tests need no files: they check how edited
 * sets become rows, or a message saying why not.
 */
#include "devtools/CatalogueFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/storage/File.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/TextAccessor.h"
#include "support/TempFolder.h"

namespace {

// The shipped catalogue, its pictures read from the data folder; saves go to a copy of its files.
struct ShippedCatalogue : ::testing::Test {
    testsupport::TempFolder copy;
    std::string previousRoot;

    void SetUp() override {
        // The asset root is shared by the whole process, so the old value is kept and TearDown
        // puts it back for the tests that follow.
        previousRoot = engine::Assets::Root();
        engine::Assets::SetRoot(CARDSHOP_DATA_DIR);
        CardLibraryManager::ResetForTests();
        CardLibraryManager::GenerateLibraryFromFile(*TextAccessor::LoadFromData());
        for (const char* f : {CatalogueFiles::kCardFile, CatalogueFiles::kSetFile})
            std::filesystem::copy_file(Shipped(f), std::filesystem::path(copy.path()) / f);
    }
    void TearDown() override {
        CardLibraryManager::ResetForTests();
        engine::Assets::SetRoot(previousRoot);
    }
    static std::string Shipped(const char* file) { return (std::filesystem::path(CARDSHOP_DATA_DIR) / file).string(); }
    std::string Copied(const char* file) const { return (std::filesystem::path(copy.path()) / file).string(); }
};

// Fills a set with consecutive ids: 1 rare, then 4 uncommons, then 7 commons. From 12 that is 12,
// then 13 to 16, then 17 to 23. The slots take the ids as they come, whatever rarity the catalogue
// gives those cards.
CatalogueFiles::EditedSet FullSet(const std::string& name, std::int32_t firstCard) {
    CatalogueFiles::EditedSet set{name, "set_dawnfield", {}, {}, {}, false, {}};
    std::int32_t id = firstCard;
    set.rares = {id++};
    for (int i = 0; i < 4; ++i) set.uncommons.push_back(id++);
    for (int i = 0; i < 7; ++i) set.commons.push_back(id++);
    return set;
}

}  // namespace

TEST_F(ShippedCatalogue, SavingTheUnchangedCatalogueWritesTheShippedFileByteForByte) {
    CatalogueFiles::SaveCardLibrary(copy.path());
    // Compared inside EXPECT_TRUE, so a mismatch does not print two whole catalogues.
    EXPECT_TRUE(engine::File::ReadAllText(Copied(CatalogueFiles::kCardFile)) ==
                engine::File::ReadAllText(Shipped(CatalogueFiles::kCardFile)));
}

TEST_F(ShippedCatalogue, ANewCardAndAnEditedCardSurviveTheSaveAndTheGamesReader) {
    // Ids follow the file's order from 0, so the number of cards is also the next free id.
    const std::size_t count = CardLibraryManager::GetAllCards().size();
    // A copy, so that the library's own card 3 stays unchanged while the new one is edited.
    auto added = std::make_shared<Types::Card>(*CardLibraryManager::GetCardById(3));
    added->id = static_cast<std::int32_t>(count);
    // The quotes here and the line break in the description only survive if the writer escapes
    // them for JSON.
    added->name = "Lantern \"Moth\"";
    added->description = "Line one\nline two";
    added->power = 8;
    added->rarity = Types::CardRarity::Rare;
    added->artSize = 1.5f;
    const auto art = CardLibraryManager::GetAllCardArt()[10];
    CardLibraryManager::AddNewCardToLibrary(added, art);
    auto edited = std::make_shared<Types::Card>(*CardLibraryManager::GetCardById(0));
    edited->name = "Hedgerow Vixen";
    CardLibraryManager::OverrideCardInLibrary(edited, 0, CardLibraryManager::GetAllCardArt()[4]);

    CatalogueFiles::SaveCardLibrary(copy.path());

    // A fresh process reading the saved file sees both.
    CardLibraryManager::ResetForTests();
    auto data = TextAccessor::LoadFromData();
    // Just the card list comes from the saved copy; abilities and sets are still the shipped ones.
    data->cardList = engine::File::ReadAllText(Copied(CatalogueFiles::kCardFile));
    CardLibraryManager::GenerateLibraryFromFile(*data);
    ASSERT_EQ(CardLibraryManager::GetAllCards().size(), count + 1);
    const auto back = CardLibraryManager::GetCardById(static_cast<std::int32_t>(count));
    EXPECT_EQ(back->name, "Lantern \"Moth\"");
    EXPECT_EQ(back->description, "Line one\nline two");
    EXPECT_EQ(back->power, 8);
    EXPECT_EQ(back->rarity, Types::CardRarity::Rare);
    EXPECT_FLOAT_EQ(back->artSize, 1.5f);
    // Compared by name, because the library has been rebuilt since art was taken from it.
    EXPECT_EQ(CardLibraryManager::GetCardArtSprite(*back)->name, art->name);
    EXPECT_EQ(CardLibraryManager::GetCardById(0)->name, "Hedgerow Vixen");
    EXPECT_EQ(CardLibraryManager::GetCardArtSprite(*CardLibraryManager::GetCardById(0))->name,
              CardLibraryManager::GetAllCardArt()[4]->name);
}

TEST_F(ShippedCatalogue, ACatalogueTheReaderRefusesLeavesTheFileAsItWas) {
    // A card appended out of order: the reader wants ids in file order.
    auto stray = std::make_shared<Types::Card>(*CardLibraryManager::GetCardById(1));
    // The shipped cards have ids 0 to 161, so the reader expects 162 at this place.
    stray->id = 900;
    CardLibraryManager::AddNewCardToLibrary(stray, CardLibraryManager::GetAllCardArt()[0]);
    // The reader's own exception reaches the caller, which can then tell that nothing was saved.
    EXPECT_THROW(CatalogueFiles::SaveCardLibrary(copy.path()), std::out_of_range);
    EXPECT_TRUE(engine::File::ReadAllText(Copied(CatalogueFiles::kCardFile)) ==
                engine::File::ReadAllText(Shipped(CatalogueFiles::kCardFile)));
    EXPECT_EQ(CardLibraryManager::GetAllCards().size(), 162u);  // reloaded from the file kept
}

TEST_F(ShippedCatalogue, SavingTheShippedSetsWritesTheirFileByteForByte) {
    // The rows go through the reader and the writer unchanged, so any field that either of them
    // dropped or reformatted would show as a difference.
    CatalogueFiles::SaveSets(CatalogueFiles::ReadSetRows(copy.path()), copy.path());
    EXPECT_TRUE(engine::File::ReadAllText(Copied(CatalogueFiles::kSetFile)) ==
                engine::File::ReadAllText(Shipped(CatalogueFiles::kSetFile)));
}

TEST(SetEditorRules, ASetIsSavedOnlyWithOneRareFourUncommonsSevenCommonsAndAName) {
    using CatalogueFiles::EditedSet;
    EditedSet missing = FullSet("Gap", 0);
    // The slot stays but is empty, so the count is still seven; this differs from fewCommons,
    // where the slot itself is gone.
    missing.commons[3].reset();
    EditedSet twoRares = FullSet("Heavy", 0);
    twoRares.rares.push_back(40);
    EditedSet fewCommons = FullSet("Light", 0);
    fewCommons.commons.pop_back();
    const struct {
        std::vector<EditedSet> sets;
        const char* message;
    } cases[] = {
        {{FullSet("Dawn", 0), FullSet("Dusk", 12)}, "SAVED!"},
        {{FullSet("Dawn", 0), missing}, "Set is missing cards"},
        {{twoRares}, "Set is missing cards"},
        {{fewCommons}, "Set is missing cards"},
        {{FullSet("", 0)}, "Enter a Set name to save"},
        {{FullSet("Dawn", 0), FullSet("", 12), missing}, "Enter a Set name to save"},  // the first failure
    };
    for (const auto& c : cases) {
        const auto result = CatalogueFiles::MakeSetRows(c.sets, {});
        EXPECT_EQ(result.message, c.message);
        // A refusal returns no rows at all, not even those of the sets that were in order, so a
        // caller cannot save half a list.
        EXPECT_EQ(result.rows.size(), result.message == std::string("SAVED!") ? c.sets.size() : 0u);
    }
}

TEST(SetEditorRules, RowsListRareUncommonCommonCardsAndKeepTheBoosterOfTheSetWithTheirId) {
    Types::SetJson old;
    old.id = 1;
    old.boosterImage = "booster_moonmarsh";
    old.setBoosterColour = "#3A6EA5";
    // Row ids follow the position in the list: Dawn gets 0 and Dusk gets 1. The old row has id 1,
    // so Dusk inherits its booster picture and colour, while Dawn falls back to the defaults.
    const auto result = CatalogueFiles::MakeSetRows({FullSet("Dawn", 0), FullSet("Dusk", 12)}, {old});
    ASSERT_EQ(result.rows.size(), 2u);
    // FullSet numbers the rare first, then uncommons and commons, so rows written in that order
    // count straight from 0 to 11.
    EXPECT_EQ(result.rows[0].cards, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(result.rows[0].boosterImage, "cardArt16");
    EXPECT_EQ(result.rows[0].setBoosterColour, "");
    EXPECT_EQ(result.rows[1].id, 1);
    EXPECT_EQ(result.rows[1].symbol, "set_dawnfield");
    EXPECT_EQ(result.rows[1].boosterImage, "booster_moonmarsh");
    EXPECT_EQ(result.rows[1].setBoosterColour, "#3A6EA5");
}

// A set read from the file keeps its own slot counts, and its cards' order while it holds the same
// cards; once changed it is written in the editor's order. An empty slot still stops the save.
TEST(SetEditorRules, ASetReadFromTheFileKeepsItsCountsAndItsFilesOrder) {
    using CatalogueFiles::EditedSet;
    // 2 rares, 4 uncommons and 12 commons, 18 cards in all, which would be refused for a new set.
    // The true flag marks it as read from the file and lets the counts pass.
    EditedSet shipped{"☀Dawn", "set_dawnfield", {16, 17}, {12, 13, 14, 15}, {}, true, {}};
    for (std::int32_t id = 0; id < 12; ++id) shipped.commons.push_back(id);
    // The file lists the same 18 cards from 0 upwards, commons first, which is not the editor's
    // order, so the two can be told apart below.
    for (std::int32_t id = 0; id < 18; ++id) shipped.fileCards.push_back(id);
    EditedSet changed = shipped;
    // Card 40 replaces card 0, so the set no longer holds the cards the file lists.
    changed.commons[0] = 40;
    EditedSet gap = shipped;
    gap.uncommons[2].reset();

    const auto kept = CatalogueFiles::MakeSetRows({shipped}, {});
    ASSERT_EQ(kept.message, "SAVED!");
    EXPECT_EQ(kept.rows[0].cards, shipped.fileCards);
    const auto redone = CatalogueFiles::MakeSetRows({changed}, {});
    ASSERT_EQ(redone.message, "SAVED!");
    EXPECT_EQ(redone.rows[0].cards.front(), 16);
    // Two rares and four uncommons fill places 0 to 5, so the first common, now 40, stands at 6.
    EXPECT_EQ(redone.rows[0].cards[6], 40);
    EXPECT_EQ(CatalogueFiles::MakeSetRows({gap}, {}).message, "Set is missing cards");
}

TEST_F(ShippedCatalogue, SavedSetsAreReadBackByTheGamesSetReader) {
    const auto existing = CatalogueFiles::ReadSetRows(copy.path());
    ASSERT_EQ(existing.size(), 9u);
    // Dusk takes cards 18 to 29 and Dawn 0 to 11, so the sets share none and card 18 can only be
    // found in Dusk.
    const auto result = CatalogueFiles::MakeSetRows({FullSet("☀Dawn", 0), FullSet("☾Dusk", 18)}, existing);
    ASSERT_EQ(result.message, "SAVED!");
    CatalogueFiles::SaveSets(result.rows, copy.path());
    // The library in memory follows the save: the nine shipped sets are replaced by these two.
    ASSERT_EQ(CardLibraryManager::GlobalSetList().size(), 2u);
    EXPECT_EQ(CardLibraryManager::GetSetForCard(*CardLibraryManager::GetCardById(18))->name, "☾Dusk");
    // Dusk is second in the list, so it keeps the booster colour of the shipped row with id 1.
    EXPECT_EQ(CatalogueFiles::ReadSetRows(copy.path())[1].setBoosterColour, "#3A6EA5");

    // Two sets holding one card are refused by the reader: the file stays as saved before.
    const std::string before = engine::File::ReadAllText(Copied(CatalogueFiles::kSetFile));
    // Both sets hold cards 0 to 11. MakeSetRows looks at names and slots within each set, so the
    // overlap only comes out when SaveSets has the rows read back.
    const auto clash = CatalogueFiles::MakeSetRows({FullSet("☀Dawn", 0), FullSet("☾Dusk", 0)}, existing);
    EXPECT_THROW(CatalogueFiles::SaveSets(clash.rows, copy.path()), std::runtime_error);
    EXPECT_EQ(engine::File::ReadAllText(Copied(CatalogueFiles::kSetFile)), before);
}
