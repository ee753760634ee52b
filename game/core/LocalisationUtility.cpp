#include "game/core/LocalisationUtility.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {
const std::array<const char*, 6> kLanguageNames = {"English", "French", "Spanish", "Russian", "Chinese", "Japanese"};

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::string::size_type start = 0;
    for (;;) {
        const auto pos = text.find(separator, start);
        out.push_back(text.substr(start, pos - start));
        if (pos == std::string::npos) return out;
        start = pos + 1;
    }
}

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\n\v\f\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\n\v\f\r");
    return s.substr(b, e - b + 1);
}

// The language of a header cell, or false when the column is not a language column.
bool ColumnLanguage(const std::string& cell, LocalisationUtility::Language& out) {
    if (cell == "English(Corrected)") {
        out = LocalisationUtility::Language::English;
        return true;
    }
    bool containsAny = false;
    for (const char* name : kLanguageNames)
        if (cell.find(name) != std::string::npos) containsAny = true;
    if (!containsAny) return false;
    const std::string trimmed = Trim(cell);
    for (std::size_t i = 0; i < kLanguageNames.size(); ++i)
        if (trimmed == kLanguageNames[i]) {
            out = static_cast<LocalisationUtility::Language>(i);
            return true;
        }
    out = LocalisationUtility::Language::English;  // a name with a note beside it
    return true;
}

bool IsBlank(const std::string& s) {
    for (unsigned char c : s)
        if (!std::isspace(c)) return false;
    return true;
}
}  // namespace

void LocalisationUtility::Initialize(const std::string& tableText) {
    if (initialized) return;
    std::string text;
    text.reserve(tableText.size());
    for (char c : tableText)
        if (c != '\r') text += c;
    const auto lines = Split(text, '\n');
    if (!lines.empty()) {
        languageIndex = Split(lines[0], ';');
        std::vector<std::pair<bool, Language>> columns(languageIndex.size(), {false, Language::English});
        for (std::size_t j = 1; j < languageIndex.size(); ++j)
            columns[j].first = ColumnLanguage(languageIndex[j], columns[j].second);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const auto cells = Split(lines[i], ';');
            for (std::size_t j = 1; j < cells.size() && j < columns.size(); ++j) {
                if (!columns[j].first) continue;
                localisations.emplace(LanguageMap{columns[j].second, cells[0]}, cells[j]);
            }
        }
    }
    initialized = true;
}

std::string LocalisationUtility::GetLocalisedString(const std::string& input) {
    if (input.empty() || IsBlank(input)) return {};
    if (auto it = localisations.find({currentLanguage, input}); it != localisations.end()) return it->second;
    std::string unquoted = input;
    if (!unquoted.empty() && unquoted.front() == '"') unquoted.erase(0, 1);
    if (!unquoted.empty() && unquoted.back() == '"') unquoted.pop_back();
    if (auto it = localisations.find({currentLanguage, unquoted}); it != localisations.end()) return it->second;
    if (writeMissingStringsToFile) WriteMissingStringToFile(unquoted);
    return {};
}

std::string LocalisationUtility::GetLocalisation(const std::string& input, bool leadingSpace, bool trailingSpace) {
    std::string result = GetLocalisedString(input);
    const bool spaced = currentLanguage != Language::Chinese && currentLanguage != Language::Japanese;
    if (leadingSpace && spaced) result = " " + result;
    if (trailingSpace && spaced) result += " ";
    return result;
}

std::string LocalisationUtility::GetKey(const std::string& input) {
    std::string out;
    for (unsigned char c : input)
        if (!std::isspace(c)) out += static_cast<char>(c);
    return out;
}

namespace {
bool AppendMissingString(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::app);
    return out && (out << '\n' << text << ';') && out.flush();
}
}  // namespace

// Developer aid: collects texts missing from the table into a file beside the data, so they can
// be added to the translation table; when that file cannot be written (a read-only install), the
// copy in the player's data folder is used, which a first run may not have made yet. Each text is
// tried once. Off in the shipped configuration.
void LocalisationUtility::WriteMissingStringToFile(const std::string& input) {
    for (const auto& s : addedStrings)
        if (s == input) return;
    addedStrings.push_back(input);
    if (AppendMissingString(engine::Assets::Root() + "/localisedStrings.csv", input)) return;
    const std::string playerFolder = engine::Application::persistentDataPath();
    std::error_code ec;
    std::filesystem::create_directories(playerFolder, ec);
    if (AppendMissingString(playerFolder + "/localisedStrings.csv", input)) return;
    engine::Log::Warning("The missing text \"" + input + "\" could not be written beside the data or in " +
                         playerFolder);
}

std::string EnumName(LocalisationUtility::Language value) {
    const auto i = static_cast<std::size_t>(value);
    return i < kLanguageNames.size() ? kLanguageNames[i] : std::to_string(static_cast<int>(value));
}

void LocalisationUtility::ResetForTests() {
    writeMissingStringsToFile = false;
    initialized = false;
    localisations.clear();
    languageIndex.clear();
    currentLanguage = Language::English;
    addedStrings.clear();
}
