/*
 * Loads the shop scene, looks up the English text of its LocalisedText objects in each language
 * from 0 up to Japanese, and collects those whose lookup comes back empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopSceneFixture.h"
#include "engine/core/GameObject.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/LocalisedText.h"

// Every label of the shop scene that translates itself has its text in all six languages.
TEST_F(ShopSceneFixture, EverySelfTranslatingLabelOfTheShopHasItsTranslations) {
    LoadShop(0, false);
    const auto labels = engine::GameObject::FindObjectsOfType<LocalisedText>(true);
    ASSERT_FALSE(labels.empty());
    // Gaps are gathered rather than asserted singly, so one failure lists them together, each with
    // its language number.
    std::vector<std::string> missing;
    for (const LocalisedText* label : labels)
        for (int l = 0; l <= static_cast<int>(LocalisationUtility::Language::Japanese); ++l) {
            LocalisationUtility::SetLanguage(static_cast<LocalisationUtility::Language>(l));
            if (LocalisationUtility::GetLocalisation(label->englishText).empty())
                missing.push_back(label->englishText + " [" + std::to_string(l) + "]");
        }
    // SetLanguage is static, so the last language tried would otherwise stay set after the loop.
    LocalisationUtility::SetLanguage(LocalisationUtility::Language::English);
    EXPECT_EQ(missing, std::vector<std::string>{});
}
