#include <gtest/gtest.h>

#include "game/core/JsonHelper.h"
#include "game/core/LocalisationUtility.h"

TEST(JsonHelper, ReadsWrappedRowsWithDefaultsAndIgnoresUnknownMembers) {
    const auto sets = JsonHelper::FromJson<Types::SetJson>(
        R"({"Items":[{"id":0,"name":"\u2605Dawn","cards":[0,1],"setBoosterColour":"#FF0000","extra":5},{"id":1}]})");
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].cards, (std::vector<int>{0, 1}));
    EXPECT_EQ(sets[0].symbol, "") << "a missing member keeps the default";
    EXPECT_EQ(sets[1].name, "");
    EXPECT_TRUE(JsonHelper::FromJson<Types::SetDescription>(R"({"Items":[]})").empty());
    const auto back = JsonHelper::FromJson<Types::SetJson>(JsonHelper::ToJson(sets));
    EXPECT_EQ(back[0].name, sets[0].name);
    EXPECT_EQ(back[0].cards, sets[0].cards);
    EXPECT_EQ(back[0].setBoosterColour, sets[0].setBoosterColour);
    const auto names = JsonHelper::FromJson<std::string>(JsonHelper::ToJson(std::vector<std::string>{"Aggro", "Mill"}));
    EXPECT_EQ(names, (std::vector<std::string>{"Aggro", "Mill"}));
}

TEST(JsonHelper, MalformedFilesFailWithTheSourceNamed) {
    const char* bad[] = {"", "[1,2]", "{\"items\":[]}", "{\"Items\":[{\"id\":\"zero\"}]}", "{\"Items\":[{]}"};
    for (const char* text : bad) {
        try {
            JsonHelper::FromJson<Types::JsonCard>(text, "cardList");
            ADD_FAILURE() << text;
        } catch (const engine::FormatException& e) {
            EXPECT_NE(std::string(e.what()).find("cardList"), std::string::npos) << e.what();
        }
    }
}

TEST(JsonHelper, ReplacesOnlyTheFourSpellings) {
    LocalisationUtility::ResetForTests();
    LocalisationUtility::Initialize("Key;English\nDay;Day\nDays;Days\n");
    EXPECT_EQ(JsonHelper::ReplaceGameSpecificTerms("*Turn* *turns* *TURN*"), "Day Days *TURN*");
    LocalisationUtility::ResetForTests();
}
