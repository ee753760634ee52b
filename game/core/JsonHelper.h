#pragma once
#include <cstddef>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/format/FormatException.h"
#include "engine/format/Json.h"
#include "game/core/types/CardTypes.h"

// The members of a data file's row, by name, in file order: JsonRow<T>::fields is a tuple of
// (name, member pointer) pairs. Reading and writing both go through this one list.
template <class T>
struct JsonRow;

// Reads and writes the data files' wrapped arrays: an object whose one member "Items" holds
// the array. Rows name their members as the row records name their fields; a missing member
// leaves the field at its default and unknown members are ignored. Numbers go through the
// engine's checked conversions: a value that does not fit its field is an error naming the
// file, the row and the field.
class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
    };

    template <class T>
    static std::vector<T> FromJson(const std::string& json, const std::string& source = "data file") {
        const auto doc = engine::Json::Parse(json, source);
        if (!doc.is_object() || !doc.contains("Items") || !doc.at("Items").is_array())
            throw engine::FormatException(source + ": expected an object with an \"Items\" array");
        const auto& items = doc.at("Items");
        std::vector<T> out;
        out.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) out.push_back(ReadItem<T>(items[i], source + ", row " + std::to_string(i)));
        return out;
    }

    template <class T>
    static std::string ToJson(const std::vector<T>& items, bool prettyPrint = true) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& item : items) list.push_back(WriteItem(item));
        nlohmann::json doc;
        doc["Items"] = std::move(list);
        return engine::Json::Dump(doc, prettyPrint ? 4 : -1);
    }

    // "*Turn*"/"*turn*" become the singular day unit, "*Turns*"/"*turns*" the plural one.
    static std::string ReplaceGameSpecificTerms(std::string text);

    // One member's value into its field; `where` names the file, the row and the field.
    static void ReadValue(const nlohmann::json& value, std::int32_t& field, const std::string& where);
    static void ReadValue(const nlohmann::json& value, float& field, const std::string& where);
    static void ReadValue(const nlohmann::json& value, std::string& field, const std::string& where);
    static void ReadValue(const nlohmann::json& value, std::vector<std::int32_t>& field, const std::string& where);

private:
    template <class T>
    static T ReadItem(const nlohmann::json& item, const std::string& where) {
        T row{};
        if constexpr (requires { JsonRow<T>::fields; }) {
            if (!item.is_object()) throw engine::FormatException(where + ": expected an object, found " + item.dump());
            std::apply(
                [&](const auto&... field) {
                    (ReadMember(item, field.first, row.*(field.second), where), ...);
                },
                JsonRow<T>::fields);
        } else {
            ReadValue(item, row, where);
        }
        return row;
    }

    template <class V>
    static void ReadMember(const nlohmann::json& item, const char* name, V& field, const std::string& where) {
        const auto it = item.find(name);
        if (it != item.end()) ReadValue(*it, field, where + ", field " + name);
    }

    template <class T>
    static nlohmann::json WriteItem(const T& row) {
        if constexpr (requires { JsonRow<T>::fields; }) {
            nlohmann::json out = nlohmann::json::object();
            std::apply([&](const auto&... field) { ((out[field.first] = row.*(field.second)), ...); }, JsonRow<T>::fields);
            return out;
        } else {
            return nlohmann::json(row);
        }
    }
};

template <>
struct JsonRow<Types::JsonCard> {
    using R = Types::JsonCard;
    static constexpr auto fields = std::make_tuple(
        std::pair{"id", &R::id}, std::pair{"name", &R::name}, std::pair{"artistName", &R::artistName},
        std::pair{"power", &R::power}, std::pair{"ability", &R::ability}, std::pair{"rarity", &R::rarity},
        std::pair{"colour", &R::colour}, std::pair{"description", &R::description}, std::pair{"image", &R::image},
        std::pair{"artSize", &R::artSize}, std::pair{"artXPosition", &R::artXPosition},
        std::pair{"artYPosition", &R::artYPosition});
};

template <>
struct JsonRow<Types::SetJson> {
    using R = Types::SetJson;
    static constexpr auto fields =
        std::make_tuple(std::pair{"id", &R::id}, std::pair{"name", &R::name}, std::pair{"symbol", &R::symbol},
                        std::pair{"boosterImage", &R::boosterImage}, std::pair{"cards", &R::cards},
                        std::pair{"setBoosterColour", &R::setBoosterColour});
};

template <>
struct JsonRow<Types::SetDescription> {
    using R = Types::SetDescription;
    static constexpr auto fields = std::make_tuple(std::pair{"id", &R::id}, std::pair{"description", &R::description});
};

template <>
struct JsonRow<Types::CardAbility> {
    using R = Types::CardAbility;
    static constexpr auto fields = std::make_tuple(std::pair{"id", &R::id}, std::pair{"name", &R::name},
                                                   std::pair{"counteredById", &R::counteredById},
                                                   std::pair{"counterableId", &R::counterableId});
};
