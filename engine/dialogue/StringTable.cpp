#include "engine/dialogue/StringTable.h"

#include <stdexcept>

#include "engine/format/CsvReader.h"

namespace engine::dialogue {
namespace {

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

bool StringTable::IsLanguage(std::string_view tag) {
    for (const char* language : kLanguages) {
        if (tag == language) return true;
    }
    return false;
}

StringTable StringTable::FromCsv(std::string_view csv, const std::string& sourceName) {
    CsvReader reader(csv, sourceName);
    reader.ReadHeader();
    for (const char* column : {"id", "text"}) {
        if (!reader.HasColumn(column)) throw CsvError(sourceName, 1, "no column \"" + std::string(column) + "\"");
    }
    StringTable table;
    while (reader.Read()) {
        const std::string& id = reader.Get("id");
        if (id.empty()) throw CsvError(sourceName, reader.RecordLine(), "empty line id");
        if (table.Contains(id)) throw CsvError(sourceName, reader.RecordLine(), "line id \"" + id + "\" appears twice");
        const std::string& text = reader.Get("text");
        if (text.size() > kMaxTextBytes)
            throw CsvError(sourceName, reader.RecordLine(),
                           "the text of line id \"" + id + "\" is " + std::to_string(text.size()) + " bytes long, more than the " +
                               std::to_string(kMaxTextBytes) + " a line may hold");
        table.Add(id, text);
    }
    return table;
}

std::string StringTable::ToCsv() const {
    std::string csv = "id,text\n";
    for (const Entry& entry : entries_) csv += CsvField(entry.id) + "," + CsvField(entry.text) + "\n";
    return csv;
}

void StringTable::Add(std::string id, std::string text) {
    if (Contains(id)) throw std::invalid_argument("line id \"" + id + "\" is already in the table");
    index_.emplace(id, entries_.size());
    entries_.push_back(Entry{std::move(id), std::move(text)});
}

bool StringTable::Contains(std::string_view id) const { return index_.count(std::string(id)) != 0; }

const std::string* StringTable::Find(std::string_view id) const {
    const auto it = index_.find(std::string(id));
    return it == index_.end() ? nullptr : &entries_[it->second].text;
}

StringTable StringTable::WithFallbackTo(const StringTable& base) const {
    StringTable result;
    for (const Entry& entry : base.entries_) {
        const std::string* translated = Find(entry.id);
        result.Add(entry.id, translated && !translated->empty() ? *translated : entry.text);
    }
    return result;
}

}  // namespace engine::dialogue
