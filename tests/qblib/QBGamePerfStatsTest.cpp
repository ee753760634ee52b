#include "qblib/Perf/QBGamePerfStats.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ProfilerCounters.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/Text.h"

namespace {

struct Row {
    const char* unit;
    engine::CounterUnit counterUnit;
    std::int64_t value;
    const char* shown;
};

// A row made of three labels under the parent.
QBGamePerfStatsField* MakeRow(engine::GameObject* parent) {
    auto* row = engine::GameObject::CreateChild(parent, "Field");
    auto& field = row->AddComponent<QBGamePerfStatsField>();
    field.FieldName = &engine::GameObject::CreateChild(row, "Name")->AddComponent<engine::Text>();
    field.FieldData = &engine::GameObject::CreateChild(row, "Data")->AddComponent<engine::Text>();
    field.FieldMetric = &engine::GameObject::CreateChild(row, "Metric")->AddComponent<engine::Text>();
    return &field;
}

}  // namespace

TEST(PerfOverlayFormatting, TimesShowInMillisecondsBytesInWholeMebibytesAndTheRestAsIntegers) {
    const Row rows[] = {
        {"ms", engine::CounterUnit::TimeNanoseconds, 16666667, "16.67"},
        {"ms", engine::CounterUnit::TimeNanoseconds, 0, "0.00"},
        {"MB", engine::CounterUnit::Bytes, 3221225472, "3072"},
        {"MB", engine::CounterUnit::Bytes, 1048575, "0"},  // toward zero
        {"Count", engine::CounterUnit::Count, 1234, "1234"},
        {"Percent", engine::CounterUnit::Percent, 42, "42"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(QBGamePerfStats::FormatValue(r.counterUnit, r.value, 1048576), r.shown) << r.value;
        EXPECT_EQ(QBGamePerfStats::UnitText(r.counterUnit), r.unit);
    }
}

TEST(PerfOverlay, ShowsARowPerOfferedCounterWithTheLoopsValuesAndRebuildsWithoutDuplicates) {
    engine::test::HeadlessGame game;
    auto& parent = game.Spawn("Panel");
    auto& holder = game.SpawnChild(parent, "Stats");
    holder.SetActive(false);
    auto& stats = holder.AddComponent<QBGamePerfStats>();
    stats.GameStatsFieldTemplate = MakeRow(&parent);
    stats.makeField = MakeRow;
    stats.statsToTrack = {"No Such Counter", engine::counters::kMainThreadFrame, engine::counters::kTotalUsedMemory};
    holder.SetActive(true);
    game.Start();
    game.Step(2);

    ASSERT_EQ(stats.actualStats.size(), 2u);  // the unknown name makes no row
    EXPECT_FALSE(stats.GameStatsFieldTemplate->gameObject()->activeSelf());
    EXPECT_EQ(stats.actualStats[0].Field->FieldName->text(), engine::counters::kMainThreadFrame);
    EXPECT_EQ(stats.actualStats[0].Field->FieldMetric->text(), "ms");
    EXPECT_EQ(stats.actualStats[1].Field->FieldMetric->text(), "MB");
    // The loop measured a frame and the process's memory: not the zero of an unset counter.
    EXPECT_NE(stats.actualStats[1].Field->FieldData->text(), "0");
    EXPECT_GT(engine::CounterRecorder("Internal", engine::counters::kMainThreadFrame).LastValue(), 0);

    holder.SetActive(false);
    holder.SetActive(true);
    game.Step();
    EXPECT_EQ(stats.actualStats.size(), 2u);
    EXPECT_EQ(parent.childCount(), 4u);  // the template, the stats object and two rows
}

TEST(PerfOverlay, TheCounterListIsSortedByCategoryThenName) {
    engine::test::HeadlessGame game;
    engine::ProfilerCounters::Register("Audio", "Voices", engine::CounterUnit::Count);
    auto& holder = game.Spawn("Stats");
    holder.AddComponent<QBGamePerfStats>();
    game.Start();
    const auto& all = QBGamePerfStats::availableStats;
    ASSERT_GE(all.size(), 7u);
    EXPECT_EQ(all.front().Cat, "Audio");
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_TRUE(all[i - 1].Cat < all[i].Cat || (all[i - 1].Cat == all[i].Cat && all[i - 1].Name < all[i].Name));
}

// The memory counters read the process's resident size: memory the process writes to shows.
TEST(PerfOverlay, TheResidentSizeFollowsMemoryInUse) {
    const std::int64_t before = engine::ProfilerCounters::ResidentBytes();
    EXPECT_GT(before, 1 << 20);
    std::vector<char> block(64u << 20);
    volatile char* bytes = block.data();  // (written for real, not folded away)
    for (std::size_t i = 0; i < block.size(); i += 4096) bytes[i] = 1;
    EXPECT_GE(engine::ProfilerCounters::ResidentBytes(), before + (48 << 20));
}
