#include "engine/format/Json.h"

#include <cmath>
#include <limits>

#include "engine/format/FormatException.h"

namespace engine {

Json::Value Json::Parse(std::string_view text, const std::string& source) {
    try {
        return Value::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        throw FormatException(source + ": " + e.what());
    }
}

std::string Json::Dump(const Value& value, int indent) {
    // Invalid UTF-8 in a string is replaced rather than thrown on: writing must not fail.
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::int32_t Json::ToInt32(const Value& value, const std::string& where) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    const auto refuse = [&] {
        throw FormatException(where + ": " + value.dump() + " is not a whole number from " + std::to_string(kMin) +
                              " to " + std::to_string(kMax));
    };
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(kMax)) refuse();
        return static_cast<std::int32_t>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < kMin || v > kMax) refuse();
        return static_cast<std::int32_t>(v);
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // Compared as doubles before any conversion: converting a double out of range is undefined.
        if (!std::isfinite(v) || v != std::trunc(v) || v < static_cast<double>(kMin) || v > static_cast<double>(kMax))
            refuse();
        return static_cast<std::int32_t>(v);
    }
    throw FormatException(where + ": expected a number, found " + value.dump());
}

std::int32_t Json::ToInt32(const Value& value, const std::string& where, std::int32_t min, std::int32_t max) {
    const std::int32_t v = ToInt32(value, where);
    if (v < min || v > max)
        throw FormatException(where + ": " + std::to_string(v) + " is not from " + std::to_string(min) + " to " +
                              std::to_string(max));
    return v;
}

bool Json::ToBool(const Value& value, const std::string& where) {
    if (!value.is_boolean()) throw FormatException(where + ": expected true or false, found " + value.dump());
    return value.get<bool>();
}

float Json::ToFloat(const Value& value, const std::string& where) {
    if (value.is_number_integer() || value.is_number_unsigned()) return value.get<float>();
    if (value.is_number_float()) {
        const double v = value.get<double>();
        constexpr double kMax = std::numeric_limits<float>::max();
        if (!std::isfinite(v) || std::fabs(v) > kMax)
            throw FormatException(where + ": " + value.dump() + " is beyond the range of a float");
        return static_cast<float>(v);
    }
    throw FormatException(where + ": expected a number, found " + value.dump());
}

}  // namespace engine
