#include "engine/format/NrbfCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

using engine::Decimal;
using engine::NrbfAs;
using engine::NrbfBox;
using engine::NrbfCodec;
using engine::NrbfException;

namespace {

enum class Colour : int32_t { Green = 0, Blue = 1, Yellow = 2 };

struct Ability {
    int32_t id = 0;
    std::string name;
};

struct Card {
    int32_t id = 0;
    std::string name;
    float power = 0;
    bool shiny = false;
    Decimal price;
    Colour colour = Colour::Green;
    std::shared_ptr<Ability> ability;
    std::vector<int32_t> sets;
    std::vector<std::string> tags;
    std::optional<std::string> note;
};

struct Shelf {
    std::vector<std::shared_ptr<Card>> cards;     // a List
    std::vector<std::shared_ptr<Card>> featured;  // an array
    std::map<std::string, Decimal> prices;
    std::map<int32_t, std::shared_ptr<Card>> byId;
    std::shared_ptr<Card> pinned;
    std::shared_ptr<Shelf> next;
    int64_t big = 0;
    double ratio = 0;
    std::vector<float> weights;                 // a List
    std::optional<std::vector<int32_t>> maybe;  // a nullable List
    std::vector<bool> flags;
    std::vector<NrbfBox> mixed;  // an array of objects
};

struct Tiny {
    int32_t n = 0;
    std::string s;
};

struct Grid {
    std::vector<std::vector<int32_t>> rows;
};

struct Swatch {
    Colour colour = Colour::Green;
    Colour second = Colour::Green;
};

// A record whose constructor makes a fresh value the reader would overwrite.
struct Stamped {
    static inline int madeFresh = 0;
    Stamped() : id("fresh-" + std::to_string(++madeFresh)) {}
    explicit Stamped(engine::NrbfFilledByReader) {}
    std::string id;
    std::shared_ptr<Stamped> next;
};

const NrbfCodec& Codec() {
    static NrbfCodec* codec = [] {
        auto* c = new NrbfCodec("TestLib, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
        c->Record<Ability>("Types+Ability").Member("id", &Ability::id).Member("name", &Ability::name);
        c->Record<Card>("Types+Card")
            .Member("id", &Card::id)
            .Member("name", &Card::name)
            .Member("power", &Card::power)
            .Member("shiny", &Card::shiny)
            .Member("price", &Card::price)
            .Member("colour", &Card::colour)
            .Member("ability", &Card::ability)
            .Member("sets", &Card::sets)
            .Member("tags", &Card::tags)
            .Member("note", &Card::note);
        c->Record<Shelf>("Shop+Shelf")
            .Member("cards", &Shelf::cards, NrbfAs::List)
            .Member("featured", &Shelf::featured)
            .Member("prices", &Shelf::prices)
            .Member("byId", &Shelf::byId)
            .Member("pinned", &Shelf::pinned)
            .Member("next", &Shelf::next)
            .Member("big", &Shelf::big)
            .Member("ratio", &Shelf::ratio)
            .Member("weights", &Shelf::weights, NrbfAs::List)
            .Member("maybe", &Shelf::maybe, NrbfAs::List)
            .Member("flags", &Shelf::flags)
            .Member("mixed", &Shelf::mixed);
        c->Record<Tiny>("Tiny").Member("n", &Tiny::n).Member("s", &Tiny::s);
        c->Record<Grid>("Grid").Member("rows", &Grid::rows);
        c->Record<Stamped>("Stamped").Member("id", &Stamped::id).Member("next", &Stamped::next);
        c->Record<Swatch>("Shop+Swatch").Member("colour", &Swatch::colour).Member("second", &Swatch::second);
        return c;
    }();
    return *codec;
}

std::shared_ptr<Shelf> SampleShelf() {
    auto ability = std::make_shared<Ability>(Ability{3, "Reflect"});
    auto a = std::make_shared<Card>();
    a->id = 7;
    a->name = "Blue Drake";
    a->power = 0.9f;
    a->shiny = true;
    a->price = Decimal::Parse("1.50");
    a->colour = Colour::Yellow;
    a->ability = ability;
    a->sets = {0, 2};
    a->tags = {"new", "", "new"};
    a->note = "signed";
    auto b = std::make_shared<Card>();
    b->id = 8;
    b->name = "Blue Drake";  // the same text again
    b->ability = ability;    // the same object again
    b->price = Decimal::Parse("-0.05");
    auto shelf = std::make_shared<Shelf>();
    shelf->cards = {a, nullptr, b};
    shelf->featured = {b};
    shelf->prices = {{"7", Decimal::Parse("12.345")}, {"8", Decimal(0)}};
    shelf->byId = {{7, a}, {8, b}};
    shelf->pinned = b;
    shelf->next = std::make_shared<Shelf>();
    shelf->big = -(int64_t(1) << 40);
    shelf->ratio = 1.0 / 3;
    shelf->weights = {0.5f, -2.0f};
    shelf->flags = {true, false, true};
    shelf->mixed = {int32_t(1), std::string("Blue Drake"), NrbfBox(), Decimal::Parse("0.10")};
    return shelf;
}

// Little-endian bytes for hand-made streams.
struct Bytes {
    std::vector<uint8_t> b;
    Bytes& U8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Bytes& I32(int32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& Str(const std::string& s) {
        U8(static_cast<uint8_t>(s.size()));  // short strings only
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    Bytes& Library(int32_t id = 2) { return U8(12).I32(id).Str("TestLib"); }
    // Class "Tiny" (id) with n = value, s = a string record or whatever `s` appends.
    Bytes& TinyRecord(int32_t id, int32_t n) {
        return U8(5).I32(id).Str("Tiny").I32(2).Str("n").Str("s").U8(0).U8(1).U8(8).I32(2).I32(n);
    }
};

}  // namespace

TEST(NrbfCodec, RoundTripKeepsValuesSharingAndNulls) {
    const auto bytes = Codec().Write(SampleShelf());
    const auto shelf = Codec().Read<std::shared_ptr<Shelf>>(bytes);
    ASSERT_TRUE(shelf);
    ASSERT_EQ(shelf->cards.size(), 3u);
    const auto& a = shelf->cards[0];
    const auto& b = shelf->cards[2];
    EXPECT_EQ(shelf->cards[1], nullptr);
    EXPECT_EQ(a->id, 7);
    EXPECT_EQ(a->name, "Blue Drake");
    EXPECT_EQ(a->power, 0.9f);
    EXPECT_TRUE(a->shiny);
    EXPECT_EQ(a->price.ToString(), "1.50");  // the decimal keeps its scale
    EXPECT_EQ(a->colour, Colour::Yellow);
    EXPECT_EQ(a->sets, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(a->tags, (std::vector<std::string>{"new", "", "new"}));
    EXPECT_EQ(a->note, "signed");
    EXPECT_EQ(b->note, std::nullopt);
    EXPECT_EQ(b->price, Decimal::Parse("-0.05"));
    // An object reached twice is one object again.
    EXPECT_EQ(a->ability, b->ability);
    EXPECT_EQ(a->ability->name, "Reflect");
    EXPECT_EQ(shelf->pinned, b);
    EXPECT_EQ(shelf->featured, std::vector<std::shared_ptr<Card>>{b});
    EXPECT_EQ(shelf->byId.at(7), a);
    EXPECT_EQ(shelf->prices.at("7").ToString(), "12.345");
    EXPECT_EQ(shelf->big, -(int64_t(1) << 40));
    EXPECT_EQ(shelf->ratio, 1.0 / 3);
    EXPECT_EQ(shelf->weights, (std::vector<float>{0.5f, -2.0f}));
    EXPECT_EQ(shelf->maybe, std::nullopt);
    EXPECT_EQ(shelf->flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(shelf->mixed, (std::vector<NrbfBox>{int32_t(1), std::string("Blue Drake"), NrbfBox(), Decimal::Parse("0.10")}));
    ASSERT_TRUE(shelf->next);
    EXPECT_TRUE(shelf->next->cards.empty());
    EXPECT_EQ(shelf->next->next, nullptr);

    // Written again, the graph gives the same bytes.
    EXPECT_EQ(Codec().Write(shelf), bytes);
}

// Each decimal comes back with its own scale and sign, as a member and boxed, small or needing
// more than 64 bits.
TEST(NrbfCodec, DecimalsComeBackAsWritten) {
    const char* texts[] = {"0",     "0.00",  "-0.05",  "1.50",  "18446744073709551615", "18446744073709551616",
                           "-79228162514264337593543950335", "0.0000000000000000000000000001", "-1.000"};
    auto shelf = std::make_shared<Shelf>();
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        shelf->prices[std::to_string(i)] = Decimal::Parse(texts[i]);
        shelf->mixed.emplace_back(Decimal::Parse(texts[i]));
    }
    const auto read = Codec().Read<std::shared_ptr<Shelf>>(Codec().Write(shelf));
    ASSERT_EQ(read->mixed.size(), std::size(texts));
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(read->prices.at(std::to_string(i)).ToString(), texts[i]);
        EXPECT_EQ(read->mixed[i].Get<Decimal>().ToString(), texts[i]);
    }
}

TEST(NrbfCodec, TheReaderMakesRecordsWithoutTheirFreshValues) {
    auto first = std::make_shared<Stamped>();
    first->next = std::make_shared<Stamped>();
    first->next->id = "second";
    const auto bytes = Codec().Write(first);
    const int before = Stamped::madeFresh;
    const auto back = Codec().Read<std::shared_ptr<Stamped>>(bytes);
    EXPECT_EQ(Stamped::madeFresh, before) << "the reader sets every member; nothing fresh is made for it";
    ASSERT_TRUE(back && back->next);
    EXPECT_EQ(back->id, first->id);
    EXPECT_EQ(back->next->id, "second");
    EXPECT_FALSE(back->next->next);
}

TEST(NrbfCodec, WritesTheStandardRecords) {
    auto tiny = std::make_shared<Tiny>(Tiny{5, "hi"});
    const auto expected = Bytes()
                              .Header()
                              .U8(12).I32(2).Str("TestLib, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null")
                              .TinyRecord(1, 5)
                              .U8(6).I32(3).Str("hi")
                              .U8(11)
                              .b;
    EXPECT_EQ(Codec().Write(tiny), expected);

    // Lists and dictionaries carry .NET's class names and members; decimals are invariant text.
    const auto bytes = Codec().Write(SampleShelf());
    const std::string text(bytes.begin(), bytes.end());
    for (const char* part :
         {"System.Collections.Generic.List`1[[Types+Card, TestLib, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null]]",
          "_items", "_size", "_version",
          "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
          "PublicKeyToken=b77a5c561934e089],[System.Decimal, mscorlib",
          "System.Collections.Generic.GenericEqualityComparer`1[[System.String, mscorlib", "KeyValuePairs", "HashSize",
          "System.Collections.Generic.KeyValuePair`2[[System.Int32, mscorlib", "Types+Card[]", "\x06" "12.345"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(bytes.back(), 11);  // the end record, and nothing after it
}

TEST(NrbfCodec, AnArrayOfArraysIsWrittenJagged) {
    auto grid = std::make_shared<Grid>();
    grid->rows = {{1, 2}, {3}};
    const auto stream = [](uint8_t shape) {
        return Bytes()
            .Header()
            .U8(12).I32(2).Str("TestLib, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null")
            .U8(5).I32(1).Str("Grid").I32(1).Str("rows").U8(3).Str("System.Int32[][]").I32(2)
            .U8(9).I32(3)
            // BinaryArray of that shape, rank 1, length 2, of Int32 arrays
            .U8(7).I32(3).U8(shape).I32(1).I32(2).U8(7).U8(8)
            .U8(9).I32(4).U8(9).I32(5)
            .U8(15).I32(4).I32(2).U8(8).I32(1).I32(2)
            .U8(15).I32(5).I32(1).U8(8).I32(3)
            .U8(11)
            .b;
    };
    EXPECT_EQ(Codec().Write(grid), stream(1));
    EXPECT_EQ(Codec().Read<std::shared_ptr<Grid>>(stream(1))->rows, grid->rows);
    // Streams written before, with the arrays of arrays marked single, still read.
    EXPECT_EQ(Codec().Read<std::shared_ptr<Grid>>(stream(0))->rows, grid->rows);
}

TEST(NrbfCodec, EnumerationMembersReadInTheFormDotNetWrites) {
    // .NET types an enumeration member by its class and writes each value inline as a record
    // with the one member "value__", the second one reusing the first one's metadata.
    struct Form {
        uint8_t memberType = 4;  // Class (3: SystemClass)
        std::string declared = "Shop+Colour";
        uint8_t recordKind = 5;  // ClassWithMembersAndTypes (4: the system form)
        std::string recordName = "Shop+Colour";
        std::string memberName = "value__";
        uint8_t valueType = 8;  // Int32
    };
    const auto stream = [](const Form& f) {
        Bytes b;
        b.Header().Library().U8(5).I32(1).Str("Shop+Swatch").I32(2).Str("colour").Str("second");
        b.U8(f.memberType).U8(f.memberType);
        for (int i = 0; i < 2; ++i) {
            b.Str(f.declared);
            if (f.memberType == 4) b.I32(2);
        }
        b.I32(2);
        b.U8(f.recordKind).I32(-3).Str(f.recordName).I32(1).Str(f.memberName).U8(0).U8(f.valueType);
        if (f.recordKind == 5) b.I32(2);
        if (f.valueType == 8) b.I32(2);
        else b.I32(2).I32(0);
        b.U8(1).I32(-4).I32(-3).I32(1);
        if (f.valueType != 8) b.I32(0);
        return b.U8(11).b;
    };
    for (const Form& f : {Form{}, Form{3, "Shop+Colour", 4, "Shop+Colour", "value__", 8}}) {
        const auto swatch = Codec().Read<std::shared_ptr<Swatch>>(stream(f));
        ASSERT_TRUE(swatch);
        EXPECT_EQ(swatch->colour, Colour::Yellow);
        EXPECT_EQ(swatch->second, Colour::Blue);
    }
    // What we write stays the plain 32-bit value, and reads back.
    const auto plain = Codec().Write(std::make_shared<Swatch>(Swatch{Colour::Blue, Colour::Yellow}));
    EXPECT_EQ(std::string(plain.begin(), plain.end()).find("value__"), std::string::npos);
    EXPECT_EQ(Codec().Read<std::shared_ptr<Swatch>>(plain)->second, Colour::Yellow);

    struct Case {
        const char* name;
        Form form;
    };
    const Case cases[] = {
        {"record of a class no member declared", {4, "Shop+Colour", 5, "Shop+Other", "value__", 8}},
        {"record of a class the stream's types hold", {4, "Shop+Swatch", 5, "Shop+Swatch", "value__", 8}},
        {"member named otherwise", {4, "Shop+Colour", 5, "Shop+Colour", "value", 8}},
        {"64-bit value", {4, "Shop+Colour", 5, "Shop+Colour", "value__", 9}},
        {"system class declared, user record", {3, "Shop+Colour", 5, "Shop+Colour", "value__", 8}},
        {"user class declared, system record", {4, "Shop+Colour", 4, "Shop+Colour", "value__", 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(Codec().Read<std::shared_ptr<Swatch>>(stream(c.form)), NrbfException);
    }
    // Only enumeration members may be typed as a class.
    const auto classTypedNumber = Bytes()
                                      .Header()
                                      .Library()
                                      .U8(5).I32(1).Str("Tiny").I32(2).Str("n").Str("s").U8(4).U8(1).Str("Shop+Colour").I32(2).I32(2)
                                      .U8(5).I32(-3).Str("Shop+Colour").I32(1).Str("value__").U8(0).U8(8).I32(2).I32(5)
                                      .U8(6).I32(3).Str("hi")
                                      .U8(11)
                                      .b;
    EXPECT_THROW(Codec().Read<std::shared_ptr<Tiny>>(classTypedNumber), NrbfException);
}

TEST(NrbfCodec, BoxedValuesInADictionary) {
    using Prefs = std::map<std::string, NrbfBox>;
    const Prefs prefs{{"volume", int32_t(5)},
                      {"gamma", 0.9f},
                      {"name", std::string("Zoë")},
                      {"lines", NrbfBox::StringList{"a=1", "b=2"}},
                      {"nothing", NrbfBox()},
                      {"money", Decimal::Parse("2.50")},
                      {"flag", true}};
    EXPECT_EQ(Codec().Read<Prefs>(Codec().Write(prefs)), prefs);
    EXPECT_EQ(Codec().Read<Prefs>(Codec().Write(Prefs{})), Prefs{});
}

TEST(NrbfCodec, GraphDepthIsBounded) {
    auto chain = [](int n) {
        auto head = std::make_shared<Shelf>();
        auto cur = head;
        for (int i = 1; i < n; ++i) cur = cur->next = std::make_shared<Shelf>();
        return head;
    };
    // The writer needs no recursion; the reader walks at most the limit deep.
    EXPECT_NO_THROW(Codec().Read<std::shared_ptr<Shelf>>(Codec().Write(chain(40))));
    EXPECT_THROW(Codec().Read<std::shared_ptr<Shelf>>(Codec().Write(chain(500))), NrbfException);
    engine::NrbfLimits deep;
    deep.maxDepth = 2000;
    EXPECT_NO_THROW(Codec().Read<std::shared_ptr<Shelf>>(Codec().Write(chain(500)), deep));
}

TEST(NrbfCodec, EveryTruncationFailsCleanly) {
    const auto bytes = Codec().Write(SampleShelf());
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const std::span<const uint8_t> cut(bytes.data(), n);
        EXPECT_THROW(Codec().Read<std::shared_ptr<Shelf>>(cut), NrbfException) << "cut at " << n;
    }
}

TEST(NrbfCodec, MalformedStreamsFailCleanly) {
    const auto tail = [](Bytes b) { return b.U8(6).I32(3).Str("hi").U8(11).b; };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"valid for reference", tail(Bytes().Header().Library().TinyRecord(1, 5))},
        {"empty", {}},
        {"no header", Bytes().U8(11).b},
        {"version 2", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).U8(11).b},
        {"root missing", tail(Bytes().Header(9).Library().TinyRecord(1, 5))},
        {"reference to a missing id",
         Bytes().Header().Library().TinyRecord(1, 5).U8(9).I32(42).U8(11).b},
        {"unknown record kind", Bytes().Header().U8(0x30).U8(11).b},
        {"method call record", Bytes().Header().U8(21).U8(11).b},
        {"class without member types", Bytes().Header().Library().U8(3).I32(1).Str("Tiny").I32(0).I32(2).U8(11).b},
        {"null at top level", Bytes().Header().U8(10).U8(11).b},
        {"undefined library", tail(Bytes().Header().TinyRecord(1, 5))},
        {"unregistered class",
         Bytes().Header().Library().U8(5).I32(1).Str("Evil").I32(0).I32(2).U8(11).b},
        {"registered name, other members",
         Bytes().Header().Library().U8(5).I32(1).Str("Tiny").I32(1).Str("n").U8(0).U8(8).I32(2).I32(5).U8(11).b},
        {"member of another type",
         Bytes().Header().Library().U8(5).I32(1).Str("Tiny").I32(2).Str("n").Str("s").U8(0).U8(1).U8(9).I32(2).b},
        {"duplicate object id", Bytes().Header().Library().TinyRecord(1, 5).U8(6).I32(1).Str("hi").U8(11).b},
        {"metadata used before defined", Bytes().Header().U8(1).I32(1).I32(7).U8(11).b},
        {"data after the end", [&] { auto b = tail(Bytes().Header().Library().TinyRecord(1, 5)); b.push_back(0); return b; }()},
        {"huge string length", Bytes().Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07).U8(11).b},
        {"string length of six bytes", Bytes().Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x01).b},
        {"huge primitive array", Bytes().Header().U8(15).I32(1).I32(0x7FFFFFFF).U8(8).U8(11).b},
        {"negative array length", Bytes().Header().U8(16).I32(1).I32(-1).U8(11).b},
        {"huge member count", Bytes().Header().Library().U8(5).I32(1).Str("Tiny").I32(0x7FFFFFFF).U8(11).b},
        {"null run past the end", Bytes().Header().U8(16).I32(1).I32(2).U8(13).U8(3).U8(11).b},
        {"huge null run", Bytes().Header().U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).U8(11).b},
        {"multidimensional array", Bytes().Header().U8(7).I32(1).U8(2).I32(2).I32(1).I32(1).U8(0).U8(8).I32(0).U8(11).b},
        {"boolean 2", Bytes().Header().U8(15).I32(1).I32(1).U8(1).U8(2).U8(11).b},
        {"decimal not a number", Bytes().Header().U8(15).I32(1).I32(1).U8(5).Str("1e5").U8(11).b},
        {"unknown primitive", Bytes().Header().U8(15).I32(1).I32(1).U8(17).U8(11).b},
        {"root of another type", Bytes().Header().U8(6).I32(1).Str("hi").U8(11).b},
        {"string member holding a number",
         Bytes().Header().Library().TinyRecord(1, 5).U8(8).U8(8).I32(3).U8(11).b},
        {"string member referring to a record",
         Bytes().Header().Library().TinyRecord(1, 5).U8(9).I32(1).U8(11).b},
    };
    const auto& valid = cases[0].bytes;
    const auto read = Codec().Read<std::shared_ptr<Tiny>>(valid);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->s, "hi");
    for (std::size_t i = 1; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_THROW(Codec().Read<std::shared_ptr<Tiny>>(cases[i].bytes), NrbfException);
    }
    // A record that reaches itself again: shared ownership could never free it.
    auto loop = std::make_shared<Shelf>();
    loop->next = std::make_shared<Shelf>();
    loop->next->next = loop;
    const auto cyclic = Codec().Write(loop);
    loop->next->next.reset();
    EXPECT_THROW(Codec().Read<std::shared_ptr<Shelf>>(cyclic), NrbfException);

    // A valid stream whose root is another registered record.
    auto ability = std::make_shared<Ability>(Ability{1, "x"});
    EXPECT_THROW(Codec().Read<std::shared_ptr<Card>>(Codec().Write(ability)), NrbfException);
    using Prefs = std::map<std::string, NrbfBox>;
    EXPECT_THROW(Codec().Read<Prefs>(Codec().Write(ability)), NrbfException);
}

// Writers number objects from 1, but any id but 0 is valid: far apart, negative, or past what
// the stream's length could number.
TEST(NrbfCodec, ObjectIdsAnywhereInTheirRange) {
    const int32_t far = 1'000'000'000;
    // A Tiny with id `far` (its string inline, id 1000), then the root: a Tiny by that class's
    // metadata, whose string refers to a string record further on.
    const auto stream = [&](int32_t metadata, int32_t lastStringId) {
        return Bytes()
            .Header(-3)
            .Library()
            .TinyRecord(far, 5)
            .U8(6).I32(1000).Str("near")
            .U8(1).I32(-3).I32(metadata).I32(8).U8(9).I32(-7)
            .U8(6).I32(-7).Str("far")
            .U8(6).I32(lastStringId).Str("last")
            .U8(11)
            .b;
    };
    const auto root = Codec().Read<std::shared_ptr<Tiny>>(stream(far, 2 * far));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->n, 8);
    EXPECT_EQ(root->s, "far");
    for (const auto& [what, bytes] : {std::pair{"an id defined twice far out", stream(far, far)},
                                      std::pair{"a negative id defined twice", stream(far, -3)},
                                      std::pair{"an id defined twice near", stream(far, 1000)},
                                      std::pair{"metadata never defined", stream(far + 1, 2 * far)},
                                      std::pair{"metadata of a string record", stream(1000, 2 * far)}}) {
        SCOPED_TRACE(what);
        EXPECT_THROW(Codec().Read<std::shared_ptr<Tiny>>(bytes), NrbfException);
    }
}

TEST(NrbfCodec, SharedContainersCannotExpandTheGraphWithoutBound) {
    auto grid = std::make_shared<Grid>();
    grid->rows.assign(3, std::vector<int32_t>{1, 2, 3});
    EXPECT_EQ(Codec().Read<std::shared_ptr<Grid>>(Codec().Write(grid))->rows, grid->rows);

    // One row of 1000 numbers, referred to 1000 times: a few kilobytes that would copy a million.
    engine::NrbfWriter w("TestLib");
    const auto& shape = Codec().LayoutOf(typeid(Grid)).shape;
    ASSERT_EQ(shape.memberTypes.size(), 1u);
    w.BeginClass(1, shape);
    w.Reference(3);
    w.BeginBinaryArray(
        3, 1000, engine::NrbfBinaryArrayType::Jagged,
        engine::NrbfType::Wire(engine::NrbfBinaryType::PrimitiveArray, engine::NrbfPrimitiveType::Int32));
    for (int i = 0; i < 1000; ++i) w.Reference(4);
    w.BeginPrimitiveArray(4, 1000, engine::NrbfPrimitiveType::Int32);
    for (int i = 0; i < 1000; ++i) w.Raw({engine::NrbfPrimitiveType::Int32, int64_t(i)});
    const auto bytes = w.Finish(1);
    EXPECT_THROW(Codec().Read<std::shared_ptr<Grid>>(bytes), NrbfException);
}

// Past the first few thousand strings and shared records the writer's tables grow: each is still
// written once and every later sight of it is a member reference (five bytes).
TEST(NrbfCodec, ManyStringsAndRecordsAreEachWrittenOnce) {
    constexpr std::size_t kCount = 10000;
    std::vector<std::string> texts;
    std::vector<std::shared_ptr<Tiny>> records;
    for (std::size_t i = 0; i < kCount; ++i) {
        texts.push_back("text " + std::to_string(i));
        records.push_back(std::make_shared<Tiny>(Tiny{static_cast<int32_t>(i), {}}));
    }
    auto textsTwice = texts;  // copies: equal strings are written once whatever their address
    textsTwice.insert(textsTwice.end(), texts.begin(), texts.end());
    auto recordsTwice = records;
    recordsTwice.insert(recordsTwice.end(), records.begin(), records.end());

    EXPECT_EQ(Codec().Write(textsTwice).size(), Codec().Write(texts).size() + 5 * kCount);
    const auto bytes = Codec().Write(recordsTwice);
    EXPECT_EQ(bytes.size(), Codec().Write(records).size() + 5 * kCount);
    const auto back = Codec().Read<std::vector<std::shared_ptr<Tiny>>>(bytes);
    ASSERT_EQ(back.size(), 2 * kCount);
    EXPECT_EQ(back[kCount + 4321].get(), back[4321].get());
    EXPECT_EQ(back[4321]->n, 4321);
}

// Class metadata is found again by the shape's address, but only while the name there is the
// same: a shape changed in place is a new class, and changed back is the first one again.
TEST(NrbfCodec, AShapeChangedInPlaceIsKnownByItsName) {
    engine::NrbfWriter w("TestLib");
    engine::NrbfWriter::ClassShape shape{"A", true, {}, {}};
    w.BeginClass(1, shape);
    shape.name = "B";
    w.BeginClass(2, shape);
    shape.name = "A";
    w.BeginClass(3, shape);
    const auto bytes = w.Finish(1);
    const std::vector<uint8_t> records = {4, 1, 0, 0, 0, 1, 'A', 0, 0, 0, 0,  // A with its metadata
                                          4, 2, 0, 0, 0, 1, 'B', 0, 0, 0, 0,  // B, likewise
                                          1, 3, 0, 0, 0, 1, 0, 0, 0,          // A again, by id 1
                                          11};
    ASSERT_GT(bytes.size(), 17u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 17, bytes.end()), records);
}

TEST(NrbfCodec, WritingRefusesWhatCannotBeRead) {
    EXPECT_THROW(Codec().Write(std::shared_ptr<Tiny>()), std::invalid_argument);
    struct Unknown {};
    EXPECT_THROW(Codec().Write(std::make_shared<Unknown>()), std::invalid_argument);
}

namespace {
// A record that gained members after files of it were written.
struct Note {
    int32_t n = 0;
    std::string s;
    std::vector<bool> seen;
    int32_t rank = -1;
};

constexpr const char* kNoteLibrary = "TestLib, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

void RegisterNote(NrbfCodec& c, int optionalMembers) {
    auto note = c.Record<Note>("Note").Member("n", &Note::n).Member("s", &Note::s);
    if (optionalMembers > 0) note.OptionalMember("seen", &Note::seen);
    if (optionalMembers > 1) note.OptionalMember("rank", &Note::rank);
}
}  // namespace

// A class may end before its optional members (a file from before they were added); it may not
// lack a required member, nor carry one the reader does not know.
TEST(NrbfCodec, AClassMayEndBeforeItsOptionalMembers) {
    auto note = std::make_shared<Note>(Note{4, "kept", {true, false, true}, 9});
    NrbfCodec first(kNoteLibrary), second(kNoteLibrary), newest(kNoteLibrary);
    RegisterNote(first, 0);
    RegisterNote(second, 1);
    RegisterNote(newest, 2);

    const auto fromFirst = newest.Read<std::shared_ptr<Note>>(first.Write(note));
    EXPECT_EQ(fromFirst->n, 4);
    EXPECT_EQ(fromFirst->s, "kept");
    EXPECT_TRUE(fromFirst->seen.empty());
    EXPECT_EQ(fromFirst->rank, -1) << "as the record's constructor made it";
    const auto fromSecond = newest.Read<std::shared_ptr<Note>>(second.Write(note));
    EXPECT_EQ(fromSecond->seen, note->seen);
    EXPECT_EQ(fromSecond->rank, -1);
    const auto whole = newest.Read<std::shared_ptr<Note>>(newest.Write(note));
    EXPECT_EQ(whole->seen, note->seen);
    EXPECT_EQ(whole->rank, 9);

    EXPECT_THROW(first.Read<std::shared_ptr<Note>>(newest.Write(note)), NrbfException) << "a member it does not know";
    NrbfCodec shorter(kNoteLibrary);
    shorter.Record<Note>("Note").Member("n", &Note::n);
    EXPECT_THROW(newest.Read<std::shared_ptr<Note>>(shorter.Write(note)), NrbfException) << "a required member missing";
    NrbfCodec misplaced(kNoteLibrary);
    auto record = misplaced.Record<Note>("Note").OptionalMember("seen", &Note::seen);
    EXPECT_THROW(record.Member("n", &Note::n), std::invalid_argument) << "required members come first";
}
