#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// JSON documents are nlohmann::json values; this is the engine's one way in, so that every
// reader reports bad text the same way.
class Json {
public:
    using Value = nlohmann::json;

    // Throws FormatException naming the source and the position of the first error.
    static Value Parse(std::string_view text, const std::string& source = "JSON text");
    static std::string Dump(const Value& value, int indent = -1);

    // A JSON number as the type of the field it fills, or FormatException naming `where` (the
    // file, the record and the field) when it does not fit: an integer must be whole and within
    // the type's range, a float finite and within float's range. Readers of numbers in data
    // files go through these rather than the library's unchecked conversions.
    static std::int32_t ToInt32(const Value& value, const std::string& where);
    static float ToFloat(const Value& value, const std::string& where);
    // The same for a number the reader uses as a count, an index or an enumeration: whole and
    // from `min` to `max`, both included.
    static std::int32_t ToInt32(const Value& value, const std::string& where, std::int32_t min, std::int32_t max);
    // A JSON boolean, or FormatException naming `where`.
    static bool ToBool(const Value& value, const std::string& where);
};

}  // namespace engine
