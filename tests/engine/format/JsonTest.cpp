#include "engine/format/Json.h"

#include <gtest/gtest.h>

#include "engine/format/FormatException.h"

using engine::Json;

TEST(Json, ParsesAndReportsBadTextWithItsSource) {
    const auto v = Json::Parse(R"({"Items":[{"id":0,"name":"Ä"}]})");
    EXPECT_EQ(v["Items"][0]["name"].get<std::string>(), "Ä");
    try {
        Json::Parse("{\"a\": [1, 2", "cardList");
        FAIL() << "no error";
    } catch (const engine::FormatException& e) {
        EXPECT_NE(std::string(e.what()).find("cardList"), std::string::npos);
    }
    EXPECT_THROW(Json::Parse(""), engine::FormatException);
    EXPECT_THROW(Json::Parse("{} trailing"), engine::FormatException);
    // Writing never fails on bad UTF-8 coming from outside.
    EXPECT_NO_THROW(Json::Dump(Json::Value(std::string("\xff", 1))));
}

TEST(Json, NumbersConvertOnlyWhenTheyFitTheirField) {
    struct Case {
        const char* text;
        bool int32;  // fits a 32-bit integer field
        bool real;   // fits a float field
    } const cases[] = {
        {"0", true, true},           {"-2147483648", true, true}, {"2147483647", true, true},
        {"2147483648", false, true}, {"-2147483649", false, true}, {"3000000000", false, true},
        {"1e20", false, true},       {"-1e20", false, true},      {"18446744073709551615", false, true},
        {"7.0", true, true},         {"7.5", false, true},        {"1e300", false, false},
        {"-1e300", false, false},    {"\"5\"", false, false},     {"true", false, false},
        {"null", false, false},      {"[1]", false, false},
    };
    for (const auto& c : cases) {
        const auto value = Json::Parse(c.text);
        if (c.int32) EXPECT_NO_THROW(Json::ToInt32(value, "f")) << c.text;
        else EXPECT_THROW(Json::ToInt32(value, "f"), engine::FormatException) << c.text;
        if (c.real) EXPECT_NO_THROW(Json::ToFloat(value, "f")) << c.text;
        else EXPECT_THROW(Json::ToFloat(value, "f"), engine::FormatException) << c.text;
    }
    EXPECT_EQ(Json::ToInt32(Json::Parse("-2147483648"), "f"), INT32_MIN);
    EXPECT_EQ(Json::ToFloat(Json::Parse("0.9"), "f"), 0.9f);
    try {
        Json::ToInt32(Json::Parse("1e20"), "cardList.json, row 3, field power");
    } catch (const engine::FormatException& e) {
        EXPECT_NE(std::string(e.what()).find("cardList.json, row 3, field power"), std::string::npos) << e.what();
    }
}

// A count keeps to its limits, both included, and the refusal names where it stands.
TEST(Json, CountsAndFlagsConvertOnlyWithinTheirLimits) {
    EXPECT_EQ(Json::ToInt32(Json::Parse("0"), "f", 0, 10), 0);
    EXPECT_EQ(Json::ToInt32(Json::Parse("10"), "f", 0, 10), 10);
    for (const char* text : {"-1", "11", "1e8", "2.5", "\"3\""})
        EXPECT_THROW(Json::ToInt32(Json::Parse(text), "f", 0, 10), engine::FormatException) << text;
    try {
        Json::ToInt32(Json::Parse("100000000"), "marketplaceShops.json, row 2, field maxAds", 0, 100);
        FAIL() << "no error";
    } catch (const engine::FormatException& e) {
        EXPECT_EQ(std::string(e.what()), "marketplaceShops.json, row 2, field maxAds: 100000000 is not from 0 to 100");
    }
    EXPECT_TRUE(Json::ToBool(Json::Parse("true"), "f"));
    EXPECT_THROW(Json::ToBool(Json::Parse("1"), "f"), engine::FormatException);
}
