#include "engine/math/Decimal.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using engine::Decimal;

namespace {
Decimal D(const char* text) { return Decimal::Parse(text); }

// Money to the nearest 0.05: x * 20, halves to even, / 20.
Decimal ToFiveCents(const Decimal& money) { return Decimal::Round(money * 20) / 20; }
}  // namespace

TEST(Decimal, FiveCentRoundingIsHalfToEvenOnExactDecimals) {
    struct Case { const char* in; const char* out; };
    for (const Case c : {Case{"1.025", "1.00"}, {"1.075", "1.10"}, {"1.125", "1.10"}, {"1.126", "1.15"},
                         {"-1.025", "-1.00"}, {"1.23", "1.25"}, {"0.024", "0.00"}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(ToFiveCents(D(c.in)), D(c.out));
    }
    // A binary float could not tell 1.025 from its neighbours; this is why money is decimal.
    EXPECT_EQ(ToFiveCents(Decimal::FromFloat(1.23f)).ToString(), "1.25");
}

TEST(Decimal, FloatConversionKeepsSevenSignificantDigits) {
    struct Case { float in; const char* out; };
    for (const Case c : {Case{0.9f, "0.9"}, {1.23f, "1.23"}, {0.1f, "0.1"}, {100.0f, "100"}, {-2.5f, "-2.5"},
                         {16777216.0f, "16777220"}, {1.0e-7f, "0.0000001"}, {0.0f, "0"}, {123456.7f, "123456.7"}}) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(Decimal::FromFloat(c.in).ToString(), c.out);
    }
    EXPECT_EQ(D("1.75") * Decimal::FromFloat(0.9f), D("1.575"));
    EXPECT_EQ((D("1.75") * Decimal::FromFloat(0.9f)).ToString(), "1.575");
    EXPECT_THROW(Decimal::FromFloat(std::numeric_limits<float>::infinity()), std::overflow_error);
    EXPECT_THROW(Decimal::FromFloat(std::numeric_limits<float>::quiet_NaN()), std::overflow_error);
    EXPECT_THROW(Decimal::FromFloat(1e30f), std::overflow_error);
    EXPECT_EQ(Decimal::FromFloat(1e-30f), Decimal(0));
}

TEST(Decimal, ToFloatIsTheNearestFloat) {
    EXPECT_EQ(D("1.25").ToFloat(), 1.25f);
    EXPECT_EQ(D("0.9").ToFloat(), 0.9f);
    EXPECT_EQ(D("-1234.56").ToFloat(), -1234.56f);
    // float -> decimal -> float is the identity for the values a save file holds
    for (float f : {0.05f, 19.95f, 1234567.0f, 0.3f}) EXPECT_EQ(Decimal::FromFloat(f).ToFloat(), f);
}

TEST(Decimal, ArithmeticKeepsTheScaleRules) {
    struct Case { Decimal got; const char* text; };
    for (const Case c : {Case{D("1.50") + D("2"), "3.50"}, {D("1.5") * D("2.0"), "3.00"}, {D("0.1") + D("0.2"), "0.3"},
                         {D("22") / D("20"), "1.1"}, {D("1.00") / D("1"), "1.00"}, {D("10") / D("4"), "2.5"},
                         {D("1") / D("3"), "0.3333333333333333333333333333"}, {D("2") / D("3"), "0.6666666666666666666666666667"},
                         {D("5") - D("7.25"), "-2.25"}, {D("-0.5") * D("0"), "0.0"}, {D("100") / D("0.25"), "400"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.got.ToString(), c.text);
    }
    EXPECT_THROW(D("1") / D("0"), std::domain_error);
}

TEST(Decimal, RangeEdges) {
    const Decimal max = D("79228162514264337593543950335");
    EXPECT_THROW(max + D("1"), std::overflow_error);
    EXPECT_THROW(max * D("2"), std::overflow_error);
    // A product that needs more places than fit is rounded, not refused.
    EXPECT_EQ((D("0.0000000000000001") * D("0.0000000000000001")).ToString(), "0.0000000000000000000000000000");
    EXPECT_EQ((max * D("0.5")).ToString(), "39614081257132168796771975168");  // .5 rounds to even
    EXPECT_FALSE(Decimal::TryParse("79228162514264337593543950336"));
}

TEST(Decimal, RoundingModes) {
    EXPECT_EQ(Decimal::Round(D("2.5")).ToString(), "2");
    EXPECT_EQ(Decimal::Round(D("3.5")).ToString(), "4");
    EXPECT_EQ(Decimal::Round(D("2.5"), 0, Decimal::MidpointRounding::AwayFromZero).ToString(), "3");
    EXPECT_EQ(Decimal::Round(D("1.005"), 2).ToString(), "1.00");
    EXPECT_EQ(Decimal::Round(D("-1.015"), 2).ToString(), "-1.02");
    EXPECT_EQ(Decimal::Floor(D("-1.1")).ToString(), "-2");
    EXPECT_EQ(Decimal::Ceiling(D("1.1")).ToString(), "2");
    EXPECT_EQ(Decimal::Truncate(D("-1.9")).ToString(), "-1");
    EXPECT_EQ(D("-7.9").ToInt32(), -7);
    EXPECT_THROW(D("2147483648").ToInt32(), std::overflow_error);
}

TEST(Decimal, InvariantTextAndComparison) {
    for (const char* text : {"0", "1.50", "-3", "0.05", "123456789.123456789", "0.0000000000000000000000000001"}) {
        EXPECT_EQ(D(text).ToString(), text);
    }
    EXPECT_EQ(D("+.5").ToString(), "0.5");
    EXPECT_EQ(D("-0").ToString(), "0");
    // More than 28 places rounds half to even.
    EXPECT_EQ(D("0.00000000000000000000000000025").ToString(), "0.0000000000000000000000000002");
    EXPECT_EQ(D("0.000000000000000000000000000250001").ToString(), "0.0000000000000000000000000003");
    for (const char* bad : {"", "-", ".", "1.2.3", "1,5", "1e5", " 1", "1 ", "abc", "--1", "0x10"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Decimal::TryParse(bad));
    }
    EXPECT_THROW(D("x"), std::invalid_argument);

    EXPECT_EQ(D("1.5"), D("1.50"));
    EXPECT_EQ(std::hash<Decimal>{}(D("1.5")), std::hash<Decimal>{}(D("1.500")));
    EXPECT_LT(D("-2"), D("-1.99"));
    EXPECT_GT(D("0.10"), D("0.09"));
    EXPECT_EQ(D("12.345").ToString(2), "12.35");  // fixed places round half away from zero
    EXPECT_EQ(D("-0.005").ToString(2), "-0.01");
    EXPECT_EQ(D("7").ToString(2), "7.00");
    EXPECT_EQ(D("0.5").ToString(0), "1");
}

// Ordering agrees with the sign of the difference, at every distance between the scales and at
// the edges of the coefficient's 96 bits.
TEST(Decimal, ComparisonAcrossScales) {
    const char* values[] = {"0", "-0.000", "1", "1.000000000", "1.0000000001", "0.9999999999", "-1", "-1.00000000000",
                            "79228162514264337593543950335", "-79228162514264337593543950335",
                            "7.9228162514264337593543950335", "79228162514.264337593543950335",
                            "7922816251426433759354395033.5", "0.0000000000000000000000000001",
                            "1000000000000000", "999999999999999.99999", "-12.5", "-12.50000000001"};
    for (const char* a : values) {
        for (const char* b : values) {
            SCOPED_TRACE(std::string(a) + " vs " + b);
            const Decimal x = D(a), y = D(b);
            // Of one sign, the difference cannot overflow; of two, the sign decides.
            int expected = x.IsNegative() ? -1 : 1;
            if (x.IsNegative() == y.IsNegative()) {
                const Decimal difference = x - y;
                expected = difference.IsZero() ? 0 : difference.IsNegative() ? -1 : 1;
            }
            EXPECT_EQ(Decimal::Compare(x, y), expected);
            EXPECT_EQ(Decimal::Compare(y, x), -expected);
        }
    }
}
