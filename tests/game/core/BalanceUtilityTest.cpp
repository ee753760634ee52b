/*
 * Checks how authored balance entries become values that are looked up by name, and how bad data
 * is reported. Entries come from lists set in code or from JSON; starting the scene or calling
 * Initialize builds the lookup, and the static getters read it. The type of an entry decides which
 * of its fields is used and whether the integer or the float getter finds it. A failed lookup
 * throws MissingKey, and JSON that does not fit throws FormatException.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/format/FormatException.h"
#include "game/core/BalanceUtility.h"

using Entry = BalanceUtility::GameBalanceEntry;
using Type = BalanceUtility::GameBalanceValueType;

namespace {
// The range fields get ten times the plain value, so the number read back tells which field was
// used: 2 comes back as 20 from a range entry and as 2 from a plain one.
Entry Make(std::string name, Type type, float f = 0, int i = 0) {
    Entry e;
    e.name = std::move(name);
    e.type = type;
    e.floatValue = f;
    e.floatRangeValue = f * 10;
    e.integerValue = i;
    e.integerRangeValue = i * 10;
    e.floatMin = -100;
    e.floatMax = 100;
    return e;
}
}  // namespace

TEST(BalanceUtility, TypesPickTheirFieldAndTable) {
    engine::test::HeadlessGame game;
    auto& b = game.Spawn("Balance").AddComponent<BalanceUtility>();
    b.cardValues = {Make("chanceOfShiny", Type::Integer, 0, 5), Make("chanceOfDamaged", Type::IntegerRange, 0, 2)};
    b.startingValues = {Make("startingBalance", Type::Float, 1.5f), Make("shinyPriceModifier", Type::FloatRange, 0.3f)};
    // The key also exists in cardValues as an integer. Integers and floats are looked up
    // separately, so the two do not count as duplicates and both can be read.
    b.trendValues = {Make("chanceOfShiny", Type::Float, 7.0f)};  // same key, other table
    game.Start();
    EXPECT_EQ(BalanceUtility::GetIntegerValue("chanceOfShiny"), 5);
    EXPECT_EQ(BalanceUtility::GetIntegerValue("chanceOfDamaged"), 20);
    EXPECT_FLOAT_EQ(BalanceUtility::GetFloatValue("startingBalance"), 1.5f);
    EXPECT_FLOAT_EQ(BalanceUtility::GetFloatValue("shinyPriceModifier"), 3.0f);
    EXPECT_FLOAT_EQ(BalanceUtility::GetFloatValue("chanceOfShiny"), 7.0f);
    EXPECT_THROW(BalanceUtility::GetFloatValue("chanceOfDamaged"), BalanceUtility::MissingKey)
        << "an integer key read as a float fails";

    b.startingValues.clear();
    // Changing the lists has no effect on the lookup by itself; the rebuild replaces the old
    // contents instead of adding to them.
    b.Initialize();
    EXPECT_THROW(BalanceUtility::GetFloatValue("startingBalance"), BalanceUtility::MissingKey)
        << "a rebuild drops values no longer authored";
}

// The first a keeps its value 1 and the second stops the build. That loses b, which follows in the
// same list, and also c from a list that comes later.
TEST(BalanceUtility, DuplicateKeyEndsTheBuildAtThatEntry) {
    engine::test::HeadlessGame game;
    engine::LogCapture log;
    auto& b = game.Spawn("Balance").AddComponent<BalanceUtility>();
    b.cardValues = {Make("a", Type::Integer, 0, 1), Make("a", Type::Integer, 0, 2), Make("b", Type::Integer, 0, 3)};
    b.newsEventValues = {Make("c", Type::Float, 1.0f)};
    game.Start();
    EXPECT_EQ(BalanceUtility::GetIntegerValue("a"), 1);
    EXPECT_THROW(BalanceUtility::GetIntegerValue("b"), BalanceUtility::MissingKey);
    EXPECT_THROW(BalanceUtility::GetFloatValue("c"), BalanceUtility::MissingKey);
    // The build reports the duplicate once and does not go on to log the entries it skipped.
    EXPECT_EQ(log.Lines(engine::LogType::Error).size(), 1u);
}

TEST(BalanceUtility, ListsLoadFromTheSceneFile) {
    engine::test::HeadlessGame game;
    auto& b = game.Spawn("Balance").AddComponent<BalanceUtility>();
    // Fields left out of the JSON are accepted, as the first entry shows. Name and type are
    // stricter: the two throwing calls below have an unknown type and no name.
    b.LoadListsFromJson(R"({"cardValues":[{"name":"chanceOfShiny","type":"Integer","integerValue":5}],
                           "trendValues":[{"name":"trendingPriceChangeFactor","type":"FloatRange","floatRangeValue":1.5,"floatMin":1,"floatMax":2}]})");
    game.Start();
    EXPECT_EQ(BalanceUtility::GetIntegerValue("chanceOfShiny"), 5);
    EXPECT_FLOAT_EQ(BalanceUtility::GetFloatValue("trendingPriceChangeFactor"), 1.5f);
    EXPECT_THROW(b.LoadListsFromJson(R"({"cardValues":[{"name":"x","type":"Decimal"}]})"), engine::FormatException);
    EXPECT_THROW(b.LoadListsFromJson(R"({"cardValues":[{"type":"Integer"}]})"), engine::FormatException);
}

// Two kinds of failure must name their source: a field that cannot be converted while loading, and
// a key that is absent when looked up later.
TEST(BalanceUtility, AValueNotThereOrThatDoesNotFitNamesTheFileTheEntryAndTheField) {
    engine::test::HeadlessGame game;
    auto& b = game.Spawn("Balance").AddComponent<BalanceUtility>();
    // An int ends at 2147483647, so 1e20 and 3000000000 are too large, and -3e9 lies below the
    // lower end. A float ends near 3.4e38, which rules out 1e300. The last value is a string,
    // which is refused even though it reads as a number.
    for (const char* bad : {R"({"cardValues":[{"name":"chanceOfShiny","type":"Integer","integerValue":1e20}]})",
                            R"({"cardValues":[{"name":"chanceOfShiny","type":"Integer","integerValue":3000000000}]})",
                            R"({"cardValues":[{"name":"chanceOfShiny","type":"IntegerRange","intMax":-3e9}]})",
                            R"({"cardValues":[{"name":"chanceOfShiny","type":"Float","floatValue":1e300}]})",
                            R"({"cardValues":[{"name":"chanceOfShiny","type":"Float","floatValue":"0.5"}]})"}) {
        try {
            b.LoadListsFromJson(bad, "balance.json");
            ADD_FAILURE() << bad;
        } catch (const engine::FormatException& e) {
            // The message gives the list, the index within it and the entry's name, so the place
            // can be found even among many entries.
            EXPECT_NE(std::string(e.what()).find("balance.json, cardValues[0] (chanceOfShiny), field "), std::string::npos)
                << e.what();
        }
    }

    // A good load after the failed ones still works. The file name given here is remembered and
    // appears later in the lookup error.
    b.LoadListsFromJson(R"({"cardValues":[{"name":"chanceOfShiny","type":"Integer","integerValue":5}]})", "balance.json");
    game.Start();
    // A try block is used because the message has to be inspected as well as the exception type.
    // The failure line catches the case where nothing is thrown.
    try {
        BalanceUtility::GetFloatValue("baseCommonPrice");
        ADD_FAILURE() << "a value that is not there";
    } catch (const BalanceUtility::MissingKey& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("balance.json"), std::string::npos) << what;
        EXPECT_NE(what.find("No float value named 'baseCommonPrice' in balance.json"), std::string::npos) << what;
    }
}
