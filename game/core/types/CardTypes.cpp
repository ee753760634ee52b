#include "game/core/types/CardTypes.h"

#include <array>

#include "game/core/LocalisationUtility.h"
#include "game/core/MathUtilities.h"
#include "game/core/ToTextUtilities.h"

namespace Types {
namespace {
std::string Loc(const std::string& s) { return LocalisationUtility::GetLocalisation(s); }

template <std::size_t N, class E>
std::string NameOf(const std::array<const char*, N>& names, E v) {
    const auto i = static_cast<std::size_t>(v);
    return i < N ? names[i] : std::to_string(static_cast<std::int32_t>(v));
}
}  // namespace

std::string EnumName(CardRarity v) { return NameOf(std::array{"Common", "Uncommon", "Rare"}, v); }
std::string EnumName(CardColour v) { return NameOf(std::array{"Green", "Blue", "Yellow", "Purple", "Black"}, v); }
std::string EnumName(CardCondition v) { return NameOf(std::array{"Used", "Mint"}, v); }
std::string EnumName(LegendaryCardUnlock v) {
    return NameOf(std::array{"GivenByPhantomMask", "TalkToRarire", "FillAllDecorationSlots", "MakeLotsOfMoney",
                             "MakeLotsOfTradesAndHaveAValuableCard", "GenerouslyFillARequest"},
                  v);
}
std::string EnumName(TagEffect v) {
    return NameOf(std::array{"None", "CustomerAttractor", "AlwaysBuy", "CustomerCreator"}, v);
}
std::string EnumName(TagRarity v) { return NameOf(std::array{"Common", "Rare"}, v); }

std::string CardAbility::LocalisedName() const { return Loc(name); }
std::string Card::LocalisedName() const { return Loc(name); }
std::string Card::LocalisedDescription() const { return Loc(description); }
std::string Card::LocalisedArtistName() const { return Loc(artistName); }
std::string LegendaryCard::LocalisedName() const { return Loc(name); }
std::string Set::LocalisedName() const { return Loc(name); }

namespace {
// Bytes of the code point that starts the text: a lead byte and its continuation bytes.
std::size_t FirstCodePointLength(const std::string& text) {
    std::size_t n = text.empty() ? 0 : 1;
    while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
    return n;
}
}  // namespace

std::string Set::SymbolOf(const std::string& setName) { return setName.substr(0, FirstCodePointLength(setName)); }
std::string Set::WithoutSymbol(const std::string& setName) { return setName.substr(FirstCodePointLength(setName)); }
std::string SetObject::LocalisedName() const { return Loc(name); }
std::string Tag::LocalisedName() const { return Loc(name); }
std::string Tag::LocalisedDescription() const { return Loc(descriptionText); }

engine::Color Set::GetSetBoosterColour() const {
    engine::Color c(0.0f, 0.0f, 0.0f, 0.0f);
    if (!engine::Color::TryParseHtmlString(setBoosterColour, c)) return engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    return c;
}

engine::Color Set::GetSetLighterColour() const {
    float h = 0, s = 0, v = 0;
    engine::Color::RGBToHSV(GetSetBoosterColour(), h, s, v);
    engine::Color lighter = engine::Color::HSVToRGB(h, s - 0.1f, v + 0.2f);
    lighter.a = 1.0f;
    return lighter;
}

std::string Booster::GetLocalisedName() const {
    return (set ? set->LocalisedName() : std::string()) + LocalisationUtility::GetLocalisation("Booster", true);
}

std::string Tag::GetReputationString() const {
    std::string mark = std::string("<b>") + (reputationAmount > 0 ? ">" : "<");
    if (reputationAmount > 0) mark = "<" + ToTextUtilities::positiveColourHex + ">" + mark;
    else if (reputationAmount < 0) mark = "<" + ToTextUtilities::negativeColourHex + ">" + mark;
    return mark + "</b>";
}

void DeepCopyFields(CardAbility&, ObjectUtilities::CopyContext&) {}

void DeepCopyFields(Card& clone, ObjectUtilities::CopyContext& context) { clone.ability = context.Copy(clone.ability); }

void DeepCopyFields(DeckValue& clone, ObjectUtilities::CopyContext& context) {
    for (auto& card : clone.cards) card = context.Copy(card);
    clone.majorityAbility = context.Copy(clone.majorityAbility);
    auto remap = [&](AbilityTally& table) {
        AbilityTally copied;
        for (const auto& [ability, n] : table) copied.emplace(context.Copy(ability), n);
        table = std::move(copied);
    };
    remap(clone.abilityCounts);
    remap(clone.abilityPowerTotals);
}

}  // namespace Types
