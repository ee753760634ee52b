#pragma once
#include <map>
#include <string>
#include <vector>

// The login scene's texts in the six languages. The login comes before the game's language
// choice, so the language is the one the game chose when there is one, else the system's
// (LANG); the table is the data asset "publisher/loginTexts" (semicolon-separated, the English
// text first, then French, Spanish, Russian, Chinese, Japanese). A text missing from the table,
// or empty in a column, is shown in English.
class LoginTexts {
public:
    // 0 English, 1 French, 2 Spanish, 3 Russian, 4 Chinese, 5 Japanese.
    static int Language();
    static void SetLanguage(int language);
    // Picks the language from the game's choice or the system locale, and loads the table.
    static void Initialize();
    static void LoadTable(const std::string& tableText);
    static std::string Get(const std::string& english);
    // The text with "{0}" replaced by the value.
    static std::string Get(const std::string& english, long long value);
    // The language a locale name ("fr_FR.UTF-8", "ja", "C") stands for.
    static int LanguageOfLocale(const std::string& locale);

private:
    static inline int language_ = 0;
    static inline std::map<std::string, std::vector<std::string>> table_;
};
