#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ProfilerCounters.h"
#include "qblib/Log/QBLog.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// One row of the performance overlay: the counter's name, its value and its unit.
class QBGamePerfStatsField : public engine::Component {
public:
    engine::Text* FieldName = nullptr;
    engine::Text* FieldData = nullptr;
    engine::Text* FieldMetric = nullptr;
};

// An overlay of live engine counters: one row per tracked counter the engine offers, its value
// refreshed every frame (times in milliseconds, bytes in whole mebibytes).
class QBGamePerfStats : public engine::Component {
public:
    struct StatInfo {
        std::string Cat;
        std::string Name;
        engine::CounterUnit Unit = engine::CounterUnit::Undefined;
    };
    struct QBGameStatsRecorderAndField {
        engine::CounterRecorder Recorder;
        QBGamePerfStatsField* Field = nullptr;
        engine::CounterUnit Unit = engine::CounterUnit::Undefined;
    };
    // Builds one row under the given parent (the template's parent).
    using FieldTemplate = std::function<QBGamePerfStatsField*(engine::GameObject* parent)>;

    static inline QBLog<QBGamePerfStats> Log;
    std::int32_t MB = 1048576;
    // The row hidden once the rows are made, and how a row is made.
    QBGamePerfStatsField* GameStatsFieldTemplate = nullptr;
    FieldTemplate makeField;
    static inline std::vector<StatInfo> availableStats;
    std::vector<std::string> statsToTrack = DefaultStatsToTrack();
    std::vector<QBGameStatsRecorderAndField> actualStats;

    static std::vector<std::string> DefaultStatsToTrack();
    // The value text of a row: "16.67" for 16,666,667 ns, "3072" for 3 GiB with MB = 1 MiB.
    static std::string FormatValue(engine::CounterUnit unit, std::int64_t value, std::int32_t mb);
    static std::string UnitText(engine::CounterUnit unit);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};
