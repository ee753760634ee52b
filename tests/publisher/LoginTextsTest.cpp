/*
 * Checks the translation table as data and then the lookup built on it. The first test reads the
 * file directly, where the first cell of a line is both the English text and the key. The second
 * goes through LoginTexts, whose Initialize picks the language from the game's setting or the
 * environment's locale.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/Assets.h"
#include "game/core/LocalisationUtility.h"
#include "publisher/LoginTexts.h"

namespace {

TEST(LoginTexts, EveryLineOfTheTableHasSixLanguagesAndThePlaceholderStays) {
    std::ifstream in(std::string(CARDSHOP_DATA_DIR) + "/publisher/loginTexts.csv");
    ASSERT_TRUE(in);
    std::string line;
    std::set<std::string> seen;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::stringstream row(line);
        // No cell is read after a final semicolon, so an empty last translation shows up as five
        // cells and fails the count.
        for (std::string cell; std::getline(row, cell, ';');) cells.push_back(cell);
        ASSERT_EQ(cells.size(), 6u) << line;
        EXPECT_TRUE(seen.insert(cells[0]).second) << "twice: " << cells[0];
        for (const auto& cell : cells) {
            EXPECT_FALSE(cell.empty()) << line;
            // A translation has the placeholder exactly when its key does; without it the number
            // would be missing from the text.
            EXPECT_EQ(cell.find("{0}") != std::string::npos, cells[0].find("{0}") != std::string::npos) << line;
        }
    }
    // An empty or shortened table would pass the loop without complaint, so a minimum size is
    // required as well.
    EXPECT_GT(seen.size(), 40u);
}

TEST(LoginTexts, TheGamesChoiceOrTheSystemLocalePicksTheLanguage) {
    struct Case {
        const char* locale;
        int language;
    } cases[] = {{"fr_FR.UTF-8", 1}, {"es_ES", 2}, {"ru_RU.UTF-8", 3}, {"zh_CN.UTF-8", 4}, {"ja_JP", 5}, {"C", 0}, {"de_DE", 0}};
    for (const auto& c : cases) EXPECT_EQ(LoginTexts::LanguageOfLocale(c.locale), c.language) << c.locale;

    engine::Assets::SetRoot(CARDSHOP_DATA_DIR);
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    LocalisationUtility::currentLanguage = LocalisationUtility::Language::French;  // the game chose
    LoginTexts::Initialize();
    EXPECT_EQ(LoginTexts::Get("Back"), "Retour");
    EXPECT_EQ(LoginTexts::Get("Resend in {0}", 12), "Renvoyer dans 12");
    EXPECT_EQ(LoginTexts::Get("A text the table lacks"), "A text the table lacks");
    // English counts as no choice, so this time the locale decides and the text is Japanese,
    // whereas French above took precedence over the same locale.
    LocalisationUtility::currentLanguage = LocalisationUtility::Language::English;
    LoginTexts::Initialize();
    EXPECT_EQ(LoginTexts::Get("Back"), "戻る");
    unsetenv("LC_ALL");
    LoginTexts::SetLanguage(0);
    EXPECT_EQ(LoginTexts::Get("Resend in {0}", 30), "Resend in 30");
}

}  // namespace
