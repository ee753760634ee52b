#include "game/core/JsonHelper.h"

#include "game/core/ToTextUtilities.h"

namespace {
std::string ReplaceAll(const std::string& text, const std::string& what, const std::string& with) {
    return ToTextUtilities::ReplaceAll(text, what, with);
}
}  // namespace

std::string JsonHelper::ReplaceGameSpecificTerms(std::string text) {
    const std::string one = ToTextUtilities::GetTurnUnit(false);
    const std::string many = ToTextUtilities::GetTurnUnit(true);
    text = ReplaceAll(text, "*Turn*", one);
    text = ReplaceAll(text, "*turn*", one);
    text = ReplaceAll(text, "*Turns*", many);
    return ReplaceAll(text, "*turns*", many);
}

void JsonHelper::ReadValue(const nlohmann::json& value, std::int32_t& field, const std::string& where) {
    field = engine::Json::ToInt32(value, where);
}

void JsonHelper::ReadValue(const nlohmann::json& value, float& field, const std::string& where) {
    field = engine::Json::ToFloat(value, where);
}

void JsonHelper::ReadValue(const nlohmann::json& value, std::string& field, const std::string& where) {
    if (!value.is_string()) throw engine::FormatException(where + ": expected a text, found " + value.dump());
    field = value.get<std::string>();
}

void JsonHelper::ReadValue(const nlohmann::json& value, std::vector<std::int32_t>& field, const std::string& where) {
    if (!value.is_array()) throw engine::FormatException(where + ": expected a list of numbers, found " + value.dump());
    field.clear();
    for (std::size_t i = 0; i < value.size(); ++i) field.push_back(engine::Json::ToInt32(value[i], where + "[" + std::to_string(i) + "]"));
}
