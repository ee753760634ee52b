#include "game/core/BalanceUtility.h"

#include "engine/core/ExecutionOrder.h"
#include "engine/format/FormatException.h"
#include "engine/format/Json.h"

namespace {
const bool kOrderRegistered = [] {
    engine::ExecutionOrder::Set<BalanceUtility>(BalanceUtility::kExecutionOrder);
    return true;
}();

template <class Map, class V>
void AddUnique(Map& map, const std::string& key, const V& value) {
    if (!map.emplace(key, value).second)
        throw BalanceUtility::DuplicateKey("An item with the same key has already been added. Key: " + key);
}

// Where the tables came from, for the messages of a value that is not there.
std::string& TablesSource() {
    static std::string source;
    return source;
}

template <class Map>
const typename Map::mapped_type& Find(const Map& map, const std::string& key, const char* table) {
    auto it = map.find(key);
    if (it == map.end()) {
        const std::string& source = TablesSource();
        throw BalanceUtility::MissingKey("No " + std::string(table) + " value named '" + key + "' in " +
                                         (source.empty() ? std::string("the balance values") : source) +
                                         ": the given key '" + key + "' was not present in the " + table + " table.");
    }
    return it->second;
}

std::int32_t IntegerMember(const nlohmann::json& entry, const char* name, const std::string& where) {
    const auto it = entry.find(name);
    return it == entry.end() ? 0 : engine::Json::ToInt32(*it, where + ", field " + name);
}

float FloatMember(const nlohmann::json& entry, const char* name, const std::string& where) {
    const auto it = entry.find(name);
    return it == entry.end() ? 0.0f : engine::Json::ToFloat(*it, where + ", field " + name);
}

std::string TextMember(const nlohmann::json& entry, const char* name, const std::string& where, bool required) {
    const auto it = entry.find(name);
    if (it == entry.end()) {
        if (required) throw engine::FormatException(where + ": the entry has no field " + name);
        return {};
    }
    if (!it->is_string()) throw engine::FormatException(where + ", field " + name + ": expected a text, found " + it->dump());
    return it->get<std::string>();
}
}  // namespace

void BalanceUtility::Initialize() {
    (void)kOrderRegistered;
    integerEntries = {};
    floatEntries = {};
    stringEntries = {};
    TablesSource() = listsSource;
    // A duplicate key ends the build at that entry, as an authoring error.
    for (const auto* list : {&cardValues, &startingValues, &customerValues, &marketplaceValues, &tournamentValues,
                             &requestValues, &trendValues, &newsEventValues}) {
        for (const auto& e : *list) {
            switch (e.type) {
                case GameBalanceValueType::Integer: AddUnique(integerEntries, e.name, e.integerValue); break;
                case GameBalanceValueType::IntegerRange: AddUnique(integerEntries, e.name, e.integerRangeValue); break;
                case GameBalanceValueType::Float: AddUnique(floatEntries, e.name, e.floatValue); break;
                case GameBalanceValueType::FloatRange: AddUnique(floatEntries, e.name, e.floatRangeValue); break;
                case GameBalanceValueType::String: AddUnique(stringEntries, e.name, e.stringValue); break;
                default: break;
            }
        }
    }
}

std::int32_t BalanceUtility::GetIntegerValue(const std::string& key) { return Find(integerEntries, key, "integer"); }
float BalanceUtility::GetFloatValue(const std::string& key) { return Find(floatEntries, key, "float"); }
std::string BalanceUtility::GetStringValue(const std::string& key) { return Find(stringEntries, key, "text"); }

void BalanceUtility::LoadListsFromJson(const std::string& json, const std::string& source) {
    static const char* const typeNames[] = {"Integer", "IntegerRange", "Float", "FloatRange", "String"};
    const auto doc = engine::Json::Parse(json, source);
    if (!doc.is_object()) throw engine::FormatException(source + ": expected an object of lists");
    const std::pair<const char*, std::vector<GameBalanceEntry>*> lists[] = {
        {"cardValues", &cardValues},         {"startingValues", &startingValues}, {"customerValues", &customerValues},
        {"marketplaceValues", &marketplaceValues}, {"tournamentValues", &tournamentValues},
        {"requestValues", &requestValues},   {"trendValues", &trendValues},       {"newsEventValues", &newsEventValues}};
    for (const auto& [name, list] : lists) {
        list->clear();
        if (!doc.contains(name)) continue;
        const auto& items = doc.at(name);
        if (!items.is_array()) throw engine::FormatException(source + ", " + name + ": expected a list of entries");
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto& item = items[i];
            std::string where = source + ", " + name + "[" + std::to_string(i) + "]";
            if (!item.is_object()) throw engine::FormatException(where + ": expected an entry, found " + item.dump());
            GameBalanceEntry e;
            e.name = TextMember(item, "name", where, true);
            where += " (" + e.name + ")";
            e.description = TextMember(item, "description", where, false);
            const auto type = TextMember(item, "type", where, true);
            bool known = false;
            for (int t = 0; t < 5; ++t)
                if (type == typeNames[t]) {
                    e.type = static_cast<GameBalanceValueType>(t);
                    known = true;
                }
            if (!known) throw engine::FormatException(where + ", field type: unknown type " + type);
            e.integerValue = IntegerMember(item, "integerValue", where);
            e.integerRangeValue = IntegerMember(item, "integerRangeValue", where);
            e.floatValue = FloatMember(item, "floatValue", where);
            e.floatRangeValue = FloatMember(item, "floatRangeValue", where);
            e.stringValue = TextMember(item, "stringValue", where, false);
            e.floatMin = FloatMember(item, "floatMin", where);
            e.floatMax = FloatMember(item, "floatMax", where);
            e.intMin = IntegerMember(item, "intMin", where);
            e.intMax = IntegerMember(item, "intMax", where);
            list->push_back(std::move(e));
        }
    }
    listsSource = source;
}
