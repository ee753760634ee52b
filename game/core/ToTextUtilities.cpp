#include "game/core/ToTextUtilities.h"

#include "game/core/LocalisationUtility.h"
#include "game/core/Types.h"

namespace {
using engine::Color;
using engine::Decimal;

Color Parse(const std::string& hex) {
    Color c;
    Color::TryParseHtmlString(hex, c);
    return c;
}
Color Rgb255(int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }
}  // namespace

std::string ToTextUtilities::GroupDigits(const std::string& plain) {
    const auto point = plain.find('.');
    std::string whole = plain.substr(0, point);
    const std::string rest = point == std::string::npos ? "" : plain.substr(point);
    std::string sign;
    if (!whole.empty() && whole[0] == '-') {
        sign = "-";
        whole.erase(0, 1);
    }
    std::string grouped;
    const int n = static_cast<int>(whole.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) grouped += ',';
        grouped += whole[static_cast<std::size_t>(i)];
    }
    return sign + grouped + rest;
}

std::string ToTextUtilities::GetMoneyToString(const Decimal& money, bool justDollars, bool includeDollarSign) {
    const std::string glyph = includeDollarSign ? "@" : "";
    if (justDollars) return glyph + GroupDigits(money.ToString(0));
    // The sign is decided before the two-place formatting, so -0.004 reads as minus 0.00.
    if (money < Decimal(0)) return "-" + glyph + GroupDigits((-money).ToString(2));
    return glyph + GroupDigits(money.ToString(2));
}

std::string ToTextUtilities::GetPercentage(const Decimal& amount) { return amount.ToString(0) + "%"; }

std::string ToTextUtilities::GetOrdinal(std::int32_t num) {
    const std::string n = std::to_string(num);
    if (num < 1) return n;
    switch (num % 100) {
        case 11:
        case 12:
        case 13: return n + "th";
    }
    switch (num % 10) {
        case 1: return n + "st";
        case 2: return n + "nd";
        case 3: return n + "rd";
        default: return n + "th";
    }
}

std::string ToTextUtilities::GetTurnUnit(bool plural) {
    return LocalisationUtility::GetLocalisation(plural ? turnUnitPlural : turnUnit);
}

Color ToTextUtilities::GetPositiveColour() { return Parse(positiveColourHex); }
Color ToTextUtilities::GetNegativeColour() { return Parse(negativeColourHex); }
Color ToTextUtilities::GetNeutralColour() { return Parse(neutralColourHex); }

Color ToTextUtilities::GetCardColourTextColour(Types::CardColour colour, bool lightVariant) {
    using C = Types::CardColour;
    switch (colour) {
        case C::Green: return Rgb255(28, 185, 128);
        case C::Blue: return lightVariant ? Rgb255(117, 227, 255) : Color(0.0f, 0.0f, 0.85f, 1.0f);
        case C::Yellow: return Rgb255(255, 221, 121);
        case C::Purple: return lightVariant ? Rgb255(178, 93, 255) : Color(0.62f, 0.0f, 1.0f, 1.0f);
        case C::Black: return lightVariant ? Color::white() : Color::black();
    }
    return Color(1.0f, 0.0f, 1.0f, 1.0f);
}

Color ToTextUtilities::GetRarityTextColour(Types::CardRarity rarity, bool darkVariant) {
    using R = Types::CardRarity;
    switch (rarity) {
        case R::Common: return darkVariant ? Color(0.7f, 0.7f, 0.7f, 1.0f) : Color::white();
        case R::Uncommon: return Color(1.0f, 0.814f, 0.25f, 1.0f);
        case R::Rare: return Color(0.66f, 0.0f, 1.0f, 1.0f);
    }
    return Color(0.47f, 0.2f, 0.13f, 1.0f);
}

std::string ToTextUtilities::StripRichTagsFromStr(const std::string& text) {
    std::string out;
    bool inside = false;
    for (char c : text) {
        if (inside) {
            if (c == '>') inside = false;
        } else if (c == '<') {
            inside = true;
        } else {
            out += c;
        }
    }
    return out;
}

std::string ToTextUtilities::ReplaceAll(std::string text, const std::string& placeholder, const std::string& value) {
    if (placeholder.empty()) return text;
    for (auto pos = text.find(placeholder); pos != std::string::npos; pos = text.find(placeholder, pos + value.size()))
        text.replace(pos, placeholder.size(), value);
    return text;
}
