/*
 * Translates the login's texts through a table keyed by the English text itself. Initialize picks
 * the language and loads the table, and Get then reads both from static state shared by all
 * callers. A text that cannot be found comes back as its English key, so without a table the login
 * still has its texts.
 */
#include "publisher/LoginTexts.h"

#include <cstdlib>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "game/core/LocalisationUtility.h"

int LoginTexts::Language() { return language_; }
// An index outside 0 to 5 becomes English, so Get can rely on `language_ - 1` being a column
// number.
void LoginTexts::SetLanguage(int language) { language_ = language >= 0 && language < 6 ? language : 0; }

int LoginTexts::LanguageOfLocale(const std::string& locale) {
    const std::string code = locale.substr(0, 2);
    static const char* kCodes[] = {"en", "fr", "es", "ru", "zh", "ja"};
    for (int i = 0; i < 6; ++i)
        if (code == kCodes[i]) return i;
    return 0;
}

void LoginTexts::Initialize() {
    int chosen = static_cast<int>(LocalisationUtility::currentLanguage);
    // A game language of 0 counts as no choice. The first variable that is set and not empty then
    // decides, even if its language is not in the list: with LC_ALL "de_DE" the result is English
    // although LANG says "fr_FR".
    if (chosen == 0)
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
            if (const char* value = std::getenv(name); value && *value) {
                chosen = LanguageOfLocale(value);
                break;
            }
    SetLanguage(chosen);
    auto handle = engine::Assets::LoadAsset<engine::TextAsset>("publisher/loginTexts");
    if (handle.result) LoadTable(handle.result->text());
}

void LoginTexts::LoadTable(const std::string& tableText) {
    table_.clear();
    std::istringstream in(tableText);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream row(line);
        while (std::getline(row, cell, ';')) cells.push_back(cell);
        if (cells.size() < 2) continue;
        // The key is left out of the stored row, so French (1) is at index 0. For a repeated key
        // the last row wins.
        table_[cells[0]] = std::vector<std::string>(cells.begin() + 1, cells.end());
    }
}

std::string LoginTexts::Get(const std::string& english) {
    if (language_ == 0) return english;
    const auto it = table_.find(english);
    // The row's length is tested before it is indexed: a row with two translations has no Japanese
    // (5), and since 2 < 5 the English text is returned.
    if (it == table_.end() || static_cast<int>(it->second.size()) < language_ || it->second[language_ - 1].empty())
        return english;
    return it->second[language_ - 1];
}

std::string LoginTexts::Get(const std::string& english, long long value) {
    std::string text = Get(english);
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}
