#pragma once
#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Decimal.h"

namespace Types {
enum class CardColour : std::int32_t;
enum class CardRarity : std::int32_t;
}  // namespace Types

// Text helpers that give the game its look: money with the currency glyph, percentages,
// ordinals, the day unit and the text colours.
class ToTextUtilities {
public:
    static inline const std::string turnUnit = "Day";
    static inline const std::string turnUnitPlural = "Days";
    static inline const std::string positiveColourHex = "#00C2AD";
    static inline const std::string negativeColourHex = "#FF0054";
    static inline const std::string neutralColourHex = "#7D7D7D";

    static std::string GetMoneyToString(const engine::Decimal& money, bool justDollars = false,
                                        bool includeDollarSign = true);
    static std::string GetPercentage(const engine::Decimal& amount);
    static std::string GetOrdinal(std::int32_t num);
    static std::string GetTurnUnit(bool plural);
    static engine::Color GetPositiveColour();
    static engine::Color GetNegativeColour();
    static engine::Color GetNeutralColour();
    static engine::Color GetCardColourTextColour(Types::CardColour colour, bool lightVariant);
    static engine::Color GetRarityTextColour(Types::CardRarity rarity, bool darkVariant);
    static std::string StripRichTagsFromStr(const std::string& text);
    // Every occurrence of the placeholder replaced, left to right; the inserted text is not searched again.
    static std::string ReplaceAll(std::string text, const std::string& placeholder, const std::string& value);

    // Digit grouping of the neutral number format: a comma every three digits.
    static std::string GroupDigits(const std::string& plainNumber);
};
