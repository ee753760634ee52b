#pragma once
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"

// The shop's named tuning values: authored lists gathered into three process-wide tables.
class BalanceUtility : public engine::Component {
public:
    enum class GameBalanceValueType { Integer = 0, IntegerRange = 1, Float = 2, FloatRange = 3, String = 4 };

    struct GameBalanceEntry {
        std::string description;
        std::int32_t integerValue = 0;
        std::int32_t integerRangeValue = 0;
        float floatValue = 0.0f;
        float floatRangeValue = 0.0f;
        std::string stringValue;
        std::string name;
        GameBalanceValueType type = GameBalanceValueType::Integer;
        float floatMin = 0.0f, floatMax = 0.0f;
        std::int32_t intMin = 0, intMax = 0;
    };

    class DuplicateKey : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    class MissingKey : public std::out_of_range {
    public:
        using std::out_of_range::out_of_range;
    };

    std::vector<GameBalanceEntry> cardValues, startingValues, customerValues, marketplaceValues,
        tournamentValues, requestValues, trendValues, newsEventValues;
    // The file the lists were read from (empty when authored in code); a missing value names it.
    std::string listsSource;

    static inline std::map<std::string, std::int32_t> integerEntries;
    static inline std::map<std::string, float> floatEntries;
    static inline std::map<std::string, std::string> stringEntries;

    // Runs at scene start, before the shop's other managers read any value.
    void Awake() override { Initialize(); }
    void Initialize();
    // Fills the eight authored lists from the scene's balance file: an object with one array per
    // list name ("cardValues", ...), each entry an object with the entry's field names; "type" is
    // the type's name ("Integer", "IntegerRange", "Float", "FloatRange", "String"). A number that
    // does not fit its field is a FormatException naming the file, the entry and the field.
    void LoadListsFromJson(const std::string& json, const std::string& source = "balance values");

    static std::int32_t GetIntegerValue(const std::string& key);
    static float GetFloatValue(const std::string& key);
    static std::string GetStringValue(const std::string& key);

    // Order of the scene-start build relative to the readers.
    static constexpr int kExecutionOrder = -30000;
};
