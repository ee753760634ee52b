#pragma once
// Card side of the shared records: catalogue cards and abilities, owned copies, sets, boosters,
// data-file rows, deck evaluations, legendary cards, sale tags and stand listings.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Decimal.h"
#include "game/core/EnumHelper.h"
#include "game/core/ObjectUtilities.h"
#include "game/core/OrderedMap.h"

namespace engine {
class GameObject;
class Texture;
class Sprite;
}  // namespace engine
class SaveUtility;  // stores the private fields of the storable records

namespace Types {

using Decimal = engine::Decimal;

enum class CardRarity : std::int32_t { Common = 0, Uncommon = 1, Rare = 2 };
enum class CardColour : std::int32_t { Green = 0, Blue = 1, Yellow = 2, Purple = 3, Black = 4 };
enum class CardCondition : std::int32_t { Used = 0, Mint = 1 };
enum class LegendaryCardUnlock : std::int32_t {
    GivenByPhantomMask = 0,
    TalkToRarire = 1,
    FillAllDecorationSlots = 2,
    MakeLotsOfMoney = 3,
    MakeLotsOfTradesAndHaveAValuableCard = 4,
    GenerouslyFillARequest = 5,
};
enum class TagEffect : std::int32_t { None = 0, CustomerAttractor = 1, AlwaysBuy = 2, CustomerCreator = 3 };
enum class TagRarity : std::int32_t { Common = 0, Rare = 1 };

std::string EnumName(CardRarity v);
std::string EnumName(CardColour v);
std::string EnumName(CardCondition v);
std::string EnumName(LegendaryCardUnlock v);
std::string EnumName(TagEffect v);
std::string EnumName(TagRarity v);

class CardAbility {
public:
    std::int32_t id = 0;
    std::string name;
    std::int32_t counteredById = 0;
    std::int32_t counterableId = 0;

    std::string LocalisedName() const;
};

class Card {
public:
    std::int32_t id = 0;
    std::string name;
    std::int32_t power = 0;
    std::string description;
    CardRarity rarity = CardRarity::Common;
    CardColour colour = CardColour::Green;
    std::shared_ptr<CardAbility> ability;
    float artSize = 0.0f;
    float artXPosition = 0.0f;
    float artYPosition = 0.0f;
    std::string artistName;

    // Same catalogue id; a missing other card is not equal.
    bool Equals(const std::shared_ptr<const Card>& other) const { return other && other->id == id; }
    std::string LocalisedName() const;
    std::string LocalisedDescription() const;
    std::string LocalisedArtistName() const;
};

class PhysicalCard {
public:
    std::shared_ptr<Card> card;
    std::string serialNumber;
    CardCondition condition = CardCondition::Used;
    Decimal purchasedAt;
    std::int32_t turnPurchased = 0;
    bool fromBooster = false;
    bool shiny = false;

    // Same serial number; containers compare copies by identity instead.
    bool Equals(const std::shared_ptr<const PhysicalCard>& other) const {
        return other && other->serialNumber == serialNumber;
    }
};

class LegendaryCard {
public:
    std::string name;
    bool unlocked = false;
    LegendaryCardUnlock unlockCondition = LegendaryCardUnlock::GivenByPhantomMask;

    std::string LocalisedName() const;
    void Localise() { localisedName = LocalisedName(); }
    const std::string& CachedLocalisedName() const { return localisedName; }

private:
    friend class ::SaveUtility;
    std::string localisedName;  // stored with the record
};

// One row of the card file.
struct JsonCard {
    std::int32_t id = 0;
    std::string name;
    std::string artistName;
    std::int32_t power = 0;
    std::int32_t ability = 0;
    std::int32_t rarity = 0;
    std::int32_t colour = 0;
    std::string description;
    std::string image;
    float artSize = 1.0f;  // a row without art placement shows its art unscaled
    float artXPosition = 0.0f;
    float artYPosition = 0.0f;
};

// One row of the set file.
struct SetJson {
    std::int32_t id = 0;
    std::string name;
    std::string symbol;
    std::string boosterImage;
    std::vector<std::int32_t> cards;
    std::string setBoosterColour;
};

// One row of the set description file.
struct SetDescription {
    std::int32_t id = 0;
    std::string description;
};

class Set {
public:
    std::int32_t id = 0;
    std::string name;  // first character: the set's symbol glyph
    std::vector<std::int32_t> cards;
    bool released = false;
    std::string setBoosterColour;

    bool Equals(const std::shared_ptr<const Set>& other) const { return other && other->id == id; }
    std::string LocalisedName() const;
    // A set name's first character is its symbol glyph: one UTF-8 code point, often several bytes.
    static std::string SymbolOf(const std::string& setName);
    static std::string WithoutSymbol(const std::string& setName);
    // Transparent black when the text does not parse.
    engine::Color GetSetBoosterColour() const;
    // Saturation -0.1 and value +0.2, not clamped (may exceed 1).
    engine::Color GetSetLighterColour() const;
};

class Booster {
public:
    std::shared_ptr<Set> set;
    std::vector<std::shared_ptr<PhysicalCard>> cards;

    std::string GetLocalisedName() const;
};

struct CardArtTexture {
    std::shared_ptr<engine::Texture> texture;
    float width = 0.0f;
    float height = 0.0f;
};

// Maps keyed by the catalogue's ability objects compare them by identity.
using AbilityKey = std::shared_ptr<CardAbility>;
// Deck tallies list their keys in the order the deck's cards first brought them.
using AbilityTally = OrderedMap<AbilityKey, std::int32_t, ReferenceEqualityComparer>;

class DeckValue {
public:
    std::int32_t power = 0;
    std::int32_t cardCount = 0;
    std::vector<std::shared_ptr<Card>> cards;
    std::shared_ptr<CardAbility> majorityAbility;  // none when no card has an ability
    OrderedMap<CardColour, std::int32_t> colourCounts;
    AbilityTally abilityCounts;
    AbilityTally abilityPowerTotals;
};

struct DeckBattleOutcome {
    std::int32_t winningDeck = 0;
    std::int32_t winningMargin = 0;
};

struct DeckTournamentStat {
    std::shared_ptr<DeckValue> value;
    std::int32_t wins = 0;
};

struct CardTournamentStat {
    std::shared_ptr<Card> card;
    std::int32_t occurance = 0;
};

struct SetSymbol {
    std::string name;
    std::shared_ptr<engine::Sprite> image;
};

class SetObject {
public:
    std::string name;
    std::vector<engine::GameObject*> rares, uncommons, commons;
    std::shared_ptr<SetSymbol> setSymbol;
    std::string LocalisedName() const;
};

class ChangedCard {
public:
    std::shared_ptr<PhysicalCard> card;
    engine::GameObject* instantiatedCard = nullptr;
    Decimal oldPrice;
    Decimal newPrice;
    bool IsPositiveEvent() const { return oldPrice < newPrice; }
};

class Tag {
public:
    std::string name;
    std::string discountText;
    std::string descriptionText;
    float priceModifier = 0.0f;
    std::int32_t reputationAmount = 0;
    TagEffect effect = TagEffect::None;
    TagRarity rarity = TagRarity::Common;
    std::int32_t numberOfCopiesInPack = 0;
    float priceOfPack = 0.0f;
    bool startingTag = false;

    std::int32_t Id() const { return id; }
    void SetId(std::int32_t value) { id = value; }
    std::string LocalisedName() const;
    std::string LocalisedDescription() const;
    std::string GetReputationString() const;

private:
    friend class ::SaveUtility;
    std::int32_t id = 0;
};

class CardStoreListing {
public:
    std::shared_ptr<PhysicalCard> card;
    Decimal price;

    std::shared_ptr<Tag> GetTag() const { return tag; }
    // Stores the tag and re-prices the copy: market price × the tag's factor, to five cents.
    // Defined with the stands (game/shop/CardStoreListing.cpp), which reach the price model.
    void SetTag(std::shared_ptr<Tag> newTag);

private:
    std::shared_ptr<Tag> tag;
};

// Deep-copy hooks: replace the records a clone refers to by their copies.
class CardAbility;
void DeepCopyFields(CardAbility&, ObjectUtilities::CopyContext&);
void DeepCopyFields(Card& clone, ObjectUtilities::CopyContext& context);
void DeepCopyFields(DeckValue& clone, ObjectUtilities::CopyContext& context);

}  // namespace Types

GAME_ENUM_COUNT(Types::CardRarity, 3);
GAME_ENUM_COUNT(Types::CardColour, 5);
GAME_ENUM_COUNT(Types::CardCondition, 2);
GAME_ENUM_COUNT(Types::LegendaryCardUnlock, 6);
GAME_ENUM_COUNT(Types::TagEffect, 4);
GAME_ENUM_COUNT(Types::TagRarity, 2);
