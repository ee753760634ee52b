#include <gtest/gtest.h>

#include <set>

#include "engine/math/Random.h"
#include "game/core/RandomUtility.h"

namespace {
enum class Three { A = 0, B = 1, C = 2 };
enum class Single { Only = 0 };
// Declared out of value order, with gaps and a negative value.
enum class Gapped { Late = 40, Early = 3, Negative = -2, Middle = 17 };
}  // namespace
GAME_ENUM_COUNT(Three, 3);
GAME_ENUM_COUNT(Single, 1);
GAME_ENUM_VALUES(Gapped, Late, Early, Negative, Middle);

namespace {
// Counts the draws made on the engine generator by comparing states with a replay.
struct RandomFixture : ::testing::Test {
    void SetUp() override { RandomUtility::ResetForTests(true, 1234); }
    void TearDown() override { RandomUtility::ResetForTests(false, 96826309); }
    // Number of int draws in [0, bound) that replay the generator's state from seed 1234.
    static int DrawsSinceSeed(engine::Random::State now, std::vector<int> bounds) {
        engine::Random::InitState(1234);
        int draws = 0;
        for (int b : bounds) {
            if (engine::Random::GetState() == now) return draws;
            engine::Random::Range(0, b);
            ++draws;
        }
        return engine::Random::GetState() == now ? draws : -1;
    }
};
}  // namespace

TEST_F(RandomFixture, FirstOperationSeedsOnceWhicheverItIs) {
    std::vector<int> list{1, 2, 3};
    ListUtility::Shuffle(list);
    EXPECT_TRUE(RandomUtility::intialized);
    EXPECT_EQ(RandomUtility::seed, 1234);
    const auto after = engine::Random::GetState();
    RandomUtility::Range(0, 10);
    EXPECT_NE(engine::Random::GetState(), after);
    EXPECT_EQ(RandomUtility::seed, 1234) << "never reseeded";

    RandomUtility::ResetForTests(false, 0);
    RandomUtility::Range(0.0f, 1.0f);
    EXPECT_GE(RandomUtility::seed, 0);
    EXPECT_LT(RandomUtility::seed, 100000000);
}

TEST_F(RandomFixture, RangeBounds) {
    EXPECT_EQ(RandomUtility::Range(5, 5), 5);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(RandomUtility::Range(0, 1), 0);
        const int v = RandomUtility::Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        seen.insert(v);
        const float f = RandomUtility::Range(-8.0f, 8.0f);
        ASSERT_GE(f, -8.0f);
        ASSERT_LE(f, 8.0f);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(RandomFixture, ShuffleDrawsOncePerPositionFromTheEndAndRepeatsWithTheSeed) {
    for (std::size_t n : {0u, 1u, 2u, 7u}) {
        RandomUtility::ResetForTests(true, 1234);
        std::vector<int> list(n);
        for (std::size_t i = 0; i < n; ++i) list[i] = static_cast<int>(i);
        RandomUtility::Initialize();
        ListUtility::Shuffle(list);
        std::vector<int> bounds;
        for (int b = static_cast<int>(n); b > 1; --b) bounds.push_back(b);
        EXPECT_EQ(DrawsSinceSeed(engine::Random::GetState(), bounds), n > 1 ? static_cast<int>(n) - 1 : 0) << n;
        std::multiset<int> same(list.begin(), list.end());
        EXPECT_EQ(same.size(), n);
    }
    RandomUtility::ResetForTests(true, 99);
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    ListUtility::Shuffle(a);
    RandomUtility::ResetForTests(true, 99);
    ListUtility::Shuffle(b);
    EXPECT_EQ(a, b);
}

TEST_F(RandomFixture, PopRemovesTheDrawnElementKeepingOrder) {
    RandomUtility::Initialize();
    // Find a state where the first draw in [0, 3) is 1.
    for (int s = 0; s < 1000; ++s) {
        RandomUtility::ResetForTests(true, s);
        RandomUtility::Initialize();
        const auto state = engine::Random::GetState();
        if (engine::Random::Range(0, 3) != 1) continue;
        engine::Random::SetState(state);
        std::vector<std::string> list{"a", "b", "c"};
        EXPECT_EQ(RandomUtility::PopRandomElementFromList(list), "b");
        EXPECT_EQ(list, (std::vector<std::string>{"a", "c"}));
        return;
    }
    FAIL() << "no seed drew 1";
}

TEST_F(RandomFixture, EmptyListsAreCallerErrors) {
    std::vector<int> empty;
    EXPECT_THROW(RandomUtility::SelectRandomElementFromList(empty), std::out_of_range);
    EXPECT_THROW(RandomUtility::PopRandomElementFromList(empty), std::out_of_range);
}

TEST_F(RandomFixture, EnumValuesNextAndRandomValue) {
    EXPECT_EQ(EnumHelper::GetListOfEnumValues<Three>(), (std::vector<Three>{Three::A, Three::B, Three::C}));
    EXPECT_EQ(EnumHelper::Next(Three::A), Three::B);
    EXPECT_EQ(EnumHelper::Next(Three::C), Three::A);
    EXPECT_EQ(EnumHelper::Next(static_cast<Three>(9)), Three::A);
    RandomUtility::Initialize();
    const auto before = engine::Random::GetState();
    EXPECT_EQ(RandomUtility::RandomEnumValue<Single>(), Single::Only);
    EXPECT_NE(engine::Random::GetState(), before) << "a single-valued enumeration still draws";
}

TEST_F(RandomFixture, EnumValuesOfAnOutOfOrderGappedEnumeration) {
    EXPECT_EQ(EnumHelper::GetListOfEnumValues<Gapped>(),
              (std::vector<Gapped>{Gapped::Negative, Gapped::Early, Gapped::Middle, Gapped::Late}));
    const struct {
        Gapped value, next;
    } steps[] = {{Gapped::Negative, Gapped::Early},
                 {Gapped::Early, Gapped::Middle},
                 {Gapped::Middle, Gapped::Late},
                 {Gapped::Late, Gapped::Negative},
                 {static_cast<Gapped>(0), Gapped::Negative},
                 {static_cast<Gapped>(18), Gapped::Negative}};
    for (const auto& s : steps)
        EXPECT_EQ(EnumHelper::Next(s.value), s.next) << "after " << static_cast<int>(s.value);
    EXPECT_TRUE(EnumHelper::IsDefined(Gapped::Middle));
    EXPECT_FALSE(EnumHelper::IsDefined(static_cast<Gapped>(1))) << "a gap is not a value";
    EXPECT_FALSE(EnumHelper::IsDefined(static_cast<Three>(3)));
    std::set<Gapped> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(RandomUtility::RandomEnumValue<Gapped>());
    EXPECT_EQ(drawn, (std::set<Gapped>{Gapped::Negative, Gapped::Early, Gapped::Middle, Gapped::Late}));
}
