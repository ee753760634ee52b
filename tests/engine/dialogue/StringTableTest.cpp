#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/dialogue/StringTable.h"
#include "engine/format/CsvReader.h"

namespace engine::dialogue {
namespace {

TEST(DialogueStringTable, WrittenTablesReadBackWithQuotesCommasAndLineBreaks) {
    StringTable table;
    table.Add("F-N-1", "Plain");
    table.Add("F-N-2", "She said \"hi\", twice\nand left");
    table.Add("F-N-3", "");
    const StringTable read = StringTable::FromCsv(table.ToCsv(), "t.csv");
    ASSERT_EQ(read.Size(), 3u);
    EXPECT_EQ(*read.Find("F-N-2"), "She said \"hi\", twice\nand left");
    EXPECT_EQ(*read.Find("F-N-3"), "");
    EXPECT_EQ(read.Find("F-N-4"), nullptr);
}

TEST(DialogueStringTable, OtherColumnsAreIgnoredAndBadTablesFail) {
    const StringTable table = StringTable::FromCsv("note,text,id\nx,Bonjour,F-N-1\n", "fr.csv");
    EXPECT_EQ(*table.Find("F-N-1"), "Bonjour");

    struct Case {
        const char* csv;
        const char* message;
    };
    const Case cases[] = {
        {"id,words\nF-N-1,x\n", "fr.csv:1: no column \"text\""},
        {"id,text\nF-N-1,a\nF-N-1,b\n", "fr.csv:3: line id \"F-N-1\" appears twice"},
        {"id,text\n,a\n", "fr.csv:2: empty line id"},
    };
    for (const auto& c : cases) {
        try {
            StringTable::FromCsv(c.csv, "fr.csv");
            ADD_FAILURE() << c.csv;
        } catch (const CsvError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(DialogueStringTable, ATranslationFallsBackToTheBaseTextWhereItsTextIsEmptyOrMissing) {
    const StringTable base = StringTable::FromCsv("id,text\nF-N-1,Hello\nF-N-2,Bye\nF-N-3,Thanks\n", "base.csv");
    const StringTable french = StringTable::FromCsv("id,text\nF-N-2,Au revoir\nF-N-1,\n", "fr.csv");
    const StringTable shown = french.WithFallbackTo(base);
    ASSERT_EQ(shown.Size(), 3u);
    EXPECT_EQ(shown.Entries()[0].text, "Hello");
    EXPECT_EQ(shown.Entries()[1].text, "Au revoir");
    EXPECT_EQ(shown.Entries()[2].text, "Thanks");
    EXPECT_TRUE(StringTable::IsLanguage("zh-Hans"));
    EXPECT_FALSE(StringTable::IsLanguage("zh-hans"));
}

// A shipped translation with one more line: at the limit it loads, one byte over it the table is
// refused with its file, record line and line id named, before anything lays the text out.
TEST(DialogueStringTable, ALineLongerThanTheLimitIsRefused) {
    std::ifstream in(std::string(CARDSHOP_DATA_DIR) + "/dialogue/translations/fr-FR/ZeridodaTutorial.csv");
    std::stringstream shipped;
    shipped << in.rdbuf();
    ASSERT_FALSE(shipped.str().empty());
    const auto withLine = [&](std::size_t bytes) {
        return shipped.str() + "line:long," + std::string(bytes, 'a') + "\n";
    };
    const StringTable longest = StringTable::FromCsv(withLine(StringTable::kMaxTextBytes), "fr-FR/ZeridodaTutorial.csv");
    EXPECT_EQ(longest.Find("line:long")->size(), StringTable::kMaxTextBytes);
    for (const std::size_t bytes : {StringTable::kMaxTextBytes + 1, std::size_t{10} << 20}) {
        try {
            StringTable::FromCsv(withLine(bytes), "fr-FR/ZeridodaTutorial.csv");
            ADD_FAILURE() << bytes << " bytes read";
        } catch (const CsvError& e) {
            EXPECT_NE(std::string(e.what()).find("fr-FR/ZeridodaTutorial.csv:"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("line id \"line:long\" is " + std::to_string(bytes) + " bytes long"),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace engine::dialogue
