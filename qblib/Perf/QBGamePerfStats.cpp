#include "qblib/Perf/QBGamePerfStats.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

std::vector<std::string> QBGamePerfStats::DefaultStatsToTrack() {
    // The 24 roles in order; the engine offers those it measures, the rest make no row.
    return {"GC.Collect",
            engine::counters::kUpdateLoop,
            engine::counters::kMainThreadFrame,
            "Render Thread",
            "WaitForTargetFPS",
            "Gfx.WaitForRenderThread",
            "Gfx.WaitForGfxCommandsFromMainThread",
            engine::counters::kDraw,
            "Gfx.PresentFrame",
            "RebuildOnCreate",
            "AsyncSceneIntegrate",
            "AwakeAndEnable",
            "Instantiate",
            "Instantiate.Awake",
            "Video Memory Reserved",
            "Video Memory Used",
            engine::counters::kSystemUsedMemory,
            engine::counters::kTotalUsedMemory,
            "Total Reserved Memory",
            engine::counters::kComponentCount,
            "AnimationClip Count",
            "Shadow Casters Count",
            "Draw Calls Count",
            "Render Textures Changes Count"};
}

std::string QBGamePerfStats::UnitText(engine::CounterUnit unit) {
    switch (unit) {
        case engine::CounterUnit::TimeNanoseconds: return "ms";
        case engine::CounterUnit::Bytes: return "MB";
        default: return engine::CounterUnitName(unit);
    }
}

std::string QBGamePerfStats::FormatValue(engine::CounterUnit unit, std::int64_t value, std::int32_t mb) {
    if (unit == engine::CounterUnit::TimeNanoseconds) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value) * 0.000001);
        return text;
    }
    if (unit == engine::CounterUnit::Bytes) return std::to_string(mb > 0 ? value / mb : value);
    return std::to_string(value);
}

void QBGamePerfStats::Awake() {
    availableStats.clear();
    for (const auto& c : engine::ProfilerCounters::Available()) availableStats.push_back({c.category, c.name, c.unit});
    std::stable_sort(availableStats.begin(), availableStats.end(), [](const StatInfo& a, const StatInfo& b) {
        return a.Cat != b.Cat ? a.Cat < b.Cat : a.Name < b.Name;
    });
}

void QBGamePerfStats::OnEnable() {
    actualStats.clear();
    engine::GameObject* parent = GameStatsFieldTemplate ? GameStatsFieldTemplate->gameObject()->parent() : gameObject();
    for (const auto& name : statsToTrack) {
        const auto found = std::find_if(availableStats.begin(), availableStats.end(),
                                        [&](const StatInfo& s) { return s.Name == name; });
        if (found == availableStats.end() || !makeField) continue;
        QBGamePerfStatsField* row = makeField(parent);
        if (!row) continue;
        if (row->FieldName) row->FieldName->SetText(found->Name);
        if (row->FieldMetric) row->FieldMetric->SetText(UnitText(found->Unit));
        actualStats.push_back({engine::CounterRecorder(found->Cat, found->Name), row, found->Unit});
        row->gameObject()->SetActive(true);
    }
    if (GameStatsFieldTemplate) GameStatsFieldTemplate->gameObject()->SetActive(false);
}

void QBGamePerfStats::Update() {
    for (auto& stat : actualStats)
        if (stat.Field && stat.Field->FieldData)
            stat.Field->FieldData->SetText(FormatValue(stat.Unit, stat.Recorder.LastValue(), MB));
}

void QBGamePerfStats::OnDisable() {
    for (auto& stat : actualStats) {
        stat.Recorder.Stop();
        if (stat.Field) engine::Destroy(stat.Field->gameObject());
    }
    actualStats.clear();
}
