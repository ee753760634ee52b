#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::dialogue {

// Line id to display text for one program in one language, in the order the ids were written.
// On disk: CSV with a header row and the columns "id" and "text" (other columns are ignored).
class StringTable {
public:
    struct Entry {
        std::string id;
        std::string text;
    };

    static constexpr const char* kBaseLanguage = "en-AU";
    static constexpr std::array<const char*, 6> kLanguages = {"en-AU", "fr-FR", "es-ES", "ru-RU", "zh-Hans", "ja-JP"};
    static bool IsLanguage(std::string_view tag);

    // A line's text is at most this long: far more than a dialogue box shows, far less than
    // what would stall the screen that lays the lines out.
    static constexpr std::size_t kMaxTextBytes = 4096;

    // Reads a table through the CSV reader; fails (CsvError) on malformed CSV, a missing "id" or
    // "text" column, an empty id, an id given twice or a text longer than kMaxTextBytes.
    // sourceName labels the messages.
    static StringTable FromCsv(std::string_view csv, const std::string& sourceName);
    std::string ToCsv() const;

    // Fails (std::invalid_argument) when the id is already present.
    void Add(std::string id, std::string text);

    bool Contains(std::string_view id) const;
    // The text for the id; nullptr when the table has no such id.
    const std::string* Find(std::string_view id) const;
    const std::vector<Entry>& Entries() const { return entries_; }
    std::size_t Size() const { return entries_.size(); }

    // This table read as a translation of base: base's ids in base's order, each with this table's
    // text, or base's text where this one has none or an empty one.
    StringTable WithFallbackTo(const StringTable& base) const;

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace engine::dialogue
