/*
 * Builds the card catalogue from JSON text and picture assets, then answers lookups on cards,
 * sets, art and prices, and creates physical copies of cards. Loading runs once and in a fixed
 * order, because cards point at abilities and sets refer to cards by id. Release state is kept
 * apart from the catalogue as lists of ids that stay unset until sets are locked or cards
 * released. Most queries about released cards start from those ids and read the shared card
 * objects. Several lookups treat a card's id as its position in the card list, so code that
 * changes the list must keep the two equal.
 */
#include "game/cards/CardLibraryManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/render/ImageImporters.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "qblib/Utils/QBUtils.h"
#include "game/core/BalanceUtility.h"
#include "game/core/JsonHelper.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/TextAccessor.h"
#include "game/core/types/MarketTypes.h"
#include "game/events/BanlistUtility.h"
#include "game/market/CardPriceManager.h"

using Types::CardRarity;

namespace {
// Being noreturn, this lets a lookup end in the failure call without a return value after its
// search loop.
[[noreturn]] void NoElement(const std::string& what) {
    throw std::runtime_error("Sequence contains no matching element: " + what);
}
bool Contains(const std::vector<std::int32_t>& list, std::int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}
}  // namespace

namespace {
using SpriteRef = CardLibraryManager::SpriteRef;
using TextureRef = CardLibraryManager::TextureRef;

// The picture's pixels as a texture: a sprite over a whole texture gives that texture.
TextureRef TextureOf(const SpriteRef& sprite) {
    // Null means either no sprite or a texture that is not a Texture2D; RequirePicture treats both
    // as a failed load.
    if (!sprite) return nullptr;
    return std::dynamic_pointer_cast<engine::Texture2D>(sprite->texture());
}

SpriteRef LoadPicture(const std::string& key) { return QBUtils::LoadAssetSync<engine::Sprite>(key); }

// A picture the card faces cannot do without: its texture must be readable.
SpriteRef RequirePicture(const std::string& key) {
    SpriteRef sprite = LoadPicture(key);
    if (!TextureOf(sprite)) throw std::runtime_error("The picture '" + key + "' could not be loaded");
    return sprite;
}

template <class T>
void PlaceAt(std::vector<T>& list, std::int32_t index, T value, const std::string& where) {
    // The negative test comes first because the cast would turn -1 into a huge number. An index
    // equal to the size appends: with two entries, 2 is accepted and 3 throws.
    if (index < 0 || static_cast<std::size_t>(index) > list.size())
        throw std::out_of_range(where + ", field id: " + std::to_string(index) +
                                " is out of order (ids count 0, 1, 2, ... in file order)");
    list.insert(list.begin() + index, std::move(value));
}

// The data files by the names they ship under; messages name the file, the row and the field.
constexpr const char* kAbilityFile = "abilities.json";
constexpr const char* kCardFile = "cardList.json";
constexpr const char* kSetFile = "setList.json";
constexpr const char* kSetDescriptionFile = "setDesciption.json";

// Positions count from 0, so the first entry of a file is reported as row 0.
std::string Row(const char* file, std::size_t position) { return std::string(file) + ", row " + std::to_string(position); }

// The trailing space is part of the key: "Rare " and "Blue" join to "Rare Blue", the same text
// GetTemplateKey builds.
const char* const kRarityWords[] = {"Common ", "Uncommon ", "Rare "};
// This order differs from the colour enum's, which does no harm because the frames are stored by
// key text and not by index. The spelling has to match the words in GetTemplateKey.
const char* const kFrameColourOrder[] = {"Blue", "Green", "Yellow", "Purple", "Black"};
}  // namespace

// The order of the loaders matters: cards take their ability pointers from the loaded abilities,
// and sets size their card mapping from the loaded card list. The importers are registered before
// the first picture is requested.
void CardLibraryManager::GenerateLibraryFromFile(const TextAccessor& data) {
    if (libraryLoaded) return;
    engine::RegisterImageImporters();
    LoadAbilitiesFromFile(data.abilities);
    LoadCardsFromFile(data.cardList);
    LoadSetsFromFile(data.setList);
    LoadSetDescriptionsFromFile(data.setDesciption);
    LoadImagesFromFile();
    cardColourMapping = {
        {Types::CardColour::Black, engine::Color(0, 0, 0, 1)},
        {Types::CardColour::Blue, engine::Color(0, 0, 1, 1)},
        {Types::CardColour::Green, engine::Color(0, 1, 0, 1)},
        {Types::CardColour::Purple, engine::Color(1, 0, 1, 1)},
        {Types::CardColour::Yellow, engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f)},
    };
    // Set last, so a loader that throws leaves the flag false and a later call runs all the
    // loaders again; each one clears or replaces what it fills.
    libraryLoaded = true;
}

// Sprites and textures are kept as parallel lists under the same index. An ability whose icon
// cannot be loaded stops the whole load.
void CardLibraryManager::LoadAbilitiesFromFile(const std::string& json) {
    abilities.clear();
    abilitySprites.clear();
    abilityTextures.clear();
    const auto rows = JsonHelper::FromJson<Types::CardAbility>(json, kAbilityFile);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        abilities.push_back(std::make_shared<Types::CardAbility>(row));
        // Icons are placed at the ability's id, so ids must run 0, 1, 2, ...
        SpriteRef icon = RequirePicture("CardAbilities/" + row.name);
        PlaceAt(abilitySprites, row.id, icon, Row(kAbilityFile, i));
        PlaceAt(abilityTextures, row.id, TextureOf(icon), Row(kAbilityFile, i));
    }
}

// Drops every backslash and keeps the character after it, so the text Queen\'s becomes Queen's. An
// escape that reaches this point is not interpreted: a backslash followed by n leaves a plain n.
std::string CardLibraryManager::ProcessString(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\\') out += c;
    return out;
}

void CardLibraryManager::LoadCardsFromFile(const std::string& json) {
    const auto rows = JsonHelper::FromJson<Types::JsonCard>(json, kCardFile);
    std::vector<CardRef> cards;
    cards.reserve(rows.size());
    // All the art is fetched once, before the rows, because MapLoadedCardArt searches this
    // collection by name for each card.
    auto art = QBUtils::LoadAssetsSync<engine::Sprite>("CardArt/Production");
    if (!art) throw std::runtime_error("The card art under 'CardArt/Production' could not be found");
    cardArt = std::move(*art);
    cardArtSpriteMapping.clear();
    cardArtTextureMapping.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        const std::string where = Row(kCardFile, i);
        // Lookups by id read the card list by position, and prices and frames go by rarity and
        // colour: a row that breaks either fails here, named, rather than at a later lookup.
        if (row.id != static_cast<std::int32_t>(i))
            throw std::out_of_range(where + ", field id: " + std::to_string(row.id) +
                                    " is not the row's position (card ids count 0, 1, 2, ... in file order)");
        if (row.rarity < 0 || row.rarity >= EnumCount<CardRarity>::value)
            throw std::out_of_range(where + ", field rarity: " + std::to_string(row.rarity) +
                                    " is not a rarity (0 Common, 1 Uncommon, 2 Rare)");
        if (row.colour < 0 || row.colour >= EnumCount<Types::CardColour>::value)
            throw std::out_of_range(where + ", field colour: " + std::to_string(row.colour) +
                                    " is not a colour (0 Green, 1 Blue, 2 Yellow, 3 Purple, 4 Black)");
        // The art is scaled by the size and the 3D crop divides by it.
        if (!std::isfinite(row.artSize) || row.artSize == 0.0f)
            throw std::out_of_range(where + ", field artSize: " + std::to_string(row.artSize) +
                                    " is not a scale of the card's art (the art would vanish)");
        MapLoadedCardArt(row);
        auto card = std::make_shared<Types::Card>();
        card->id = row.id;
        card->power = row.power;
        card->rarity = static_cast<CardRarity>(row.rarity);
        card->colour = static_cast<Types::CardColour>(row.colour);
        card->artSize = row.artSize;
        card->artXPosition = row.artXPosition;
        card->artYPosition = row.artYPosition;
        // The ability number is used as a position in the ability list, so it is checked at both
        // ends before the cast.
        if (row.ability < 0 || static_cast<std::size_t>(row.ability) >= abilities.size())
            throw std::out_of_range(where + ", field ability: " + std::to_string(row.ability) + " is not in " +
                                    kAbilityFile);
        card->ability = abilities[static_cast<std::size_t>(row.ability)];
        card->name = ProcessString(row.name);
        card->description = ProcessString(row.description);
        card->artistName = ProcessString(row.artistName);
        cards.push_back(card);
    }
    // The new list replaces the old one only after every row has passed its checks; a throwing row
    // leaves the previous list in place.
    cardList = std::move(cards);
}

// Links a card to the first loaded sprite whose name equals the row's image. Without a match
// neither art map gets an entry and loading goes on; the art getters then throw for that card when
// asked.
void CardLibraryManager::MapLoadedCardArt(const Types::JsonCard& row) {
    SpriteRef picture;
    for (const auto& s : cardArt)
        if (s && s->name == row.image) {
            picture = s;
            break;
        }
    if (!picture) return;  // the card has no art entry
    const auto& place = picture->rect();
    const float width = place.width, height = place.height;
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    // The copy (and the picture under it) is made when the card is first drawn.
    auto copy = engine::Texture2D::CreateDeferred(
        std::max(1, w), std::max(1, h), [source = TextureOf(picture), place, w, h](engine::Texture2D& out) {
            // The capture holds its own reference to the source texture and its own copy of the
            // rectangle, so both are still there when this runs later. Without a source no pixels
            // are written.
            if (!source) return;
            // Target pixels count from 0 while source pixels are offset by the sprite's corner:
            // with a rectangle at (64, 32), target (5, 1) is read from (69, 33). A rectangle of
            // zero width or height copies nothing, though the texture is still at least 1 by 1.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    out.SetPixel32(x, y,
                                   source->GetPixel32(static_cast<int>(place.x) + x, static_cast<int>(place.y) + y));
        });
    // emplace does not overwrite, so a second entry for an id is reported instead of silently
    // replacing the first picture.
    if (!cardArtSpriteMapping.emplace(row.id, picture).second)
        throw std::runtime_error(std::string(kCardFile) + ": two cards have the id " + std::to_string(row.id));
    // The stored width and height are the rectangle's own float values, not the whole numbers used
    // for the copy.
    cardArtTextureMapping.emplace(row.id, Types::CardArtTexture{copy, width, height});
}

void CardLibraryManager::LoadSetsFromFile(const std::string& json) {
    const auto rows = JsonHelper::FromJson<Types::SetJson>(json, kSetFile);
    setList.clear();
    setIcons.clear();
    // One slot per loaded card, null until a set claims it; a card that no set lists stays null
    // and GetSetForCard returns that.
    cardSetMapping.assign(cardList.size(), nullptr);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        const std::string where = Row(kSetFile, i);
        // One set is added per row, so the list's size is the highest id this row may have: the
        // third row may carry at most 2.
        if (row.id < 0 || static_cast<std::size_t>(row.id) > setList.size())
            throw std::out_of_range(where + ", field id: " + std::to_string(row.id) + " is out of order");
        auto set = std::make_shared<Types::Set>();
        set->id = row.id;
        set->name = row.name;
        set->setBoosterColour = row.setBoosterColour;
        // A set without a symbol has no icon (the bare folder key would name every icon).
        PlaceAt(setIcons, row.id, row.symbol.empty() ? nullptr : LoadPicture("Set Icons/" + row.symbol), where);
        for (std::int32_t cardId : row.cards) {
            if (cardId < 0 || static_cast<std::size_t>(cardId) >= cardSetMapping.size())
                throw std::out_of_range(where + " (set " + row.name + "), field cards: card " + std::to_string(cardId) +
                                        " is not in " + kCardFile);
            // The set being read joins setList after its cards are done, so this compares against
            // the sets of earlier rows. It keeps a card from belonging to two sets, which the
            // one-set-per-card mapping could not express.
            for (const auto& earlier : setList)
                if (Contains(earlier->cards, cardId))
                    throw std::runtime_error("The set " + set->name + " contains the card " + GetCardById(cardId)->name +
                                             " from another set named " + earlier->name);
            set->cards.push_back(cardId);
            cardSetMapping[static_cast<std::size_t>(cardId)] = set;
        }
        setList.push_back(set);
    }
}

// Descriptions are matched by id when asked for, so their order in the file has no meaning.
void CardLibraryManager::LoadSetDescriptionsFromFile(const std::string& json) {
    setDescriptions = JsonHelper::FromJson<Types::SetDescription>(json, kSetDescriptionFile);
}

// Three rarities times five colours make 15 required frames, and a missing one fails the load.
// Having them all here means GetCardTemplateSprite finds a frame for any valid rarity and colour.
void CardLibraryManager::LoadImagesFromFile() {
    cardTemplateSprites.clear();
    cardTemplateTextures.clear();
    for (const char* rarity : kRarityWords)
        for (const char* colour : kFrameColourOrder) {
            const std::string key = std::string(rarity) + colour;
            SpriteRef frame = RequirePicture("CardTemplates/" + key);
            cardTemplateSprites[key] = frame;
            cardTemplateTextures[key] = TextureOf(frame);
        }
    powerSprites.clear();
    powerTextures.clear();
    // Numbers are added in order so that a power is its own index: 0 to 10 gives 11 pictures, and
    // asking for 11 throws in GetPowerSprite.
    for (int value = 0; value <= 10; ++value) {
        SpriteRef number = RequirePicture("CardNumbers/" + std::to_string(value));
        powerSprites.push_back(number);
        powerTextures.push_back(TextureOf(number));
    }
}

// Throws for a card without an art entry, so a returned value always comes from the map and no
// empty entry is created by the lookup.
CardLibraryManager::SpriteRef CardLibraryManager::GetCardArtSprite(const Types::Card& card) {
    auto it = cardArtSpriteMapping.find(card.id);
    if (it == cardArtSpriteMapping.end()) throw std::out_of_range("card " + std::to_string(card.id) + " has no art");
    return it->second;
}

Types::CardArtTexture CardLibraryManager::GetCardArtTexture(const Types::Card& card) {
    auto it = cardArtTextureMapping.find(card.id);
    if (it == cardArtTextureMapping.end()) throw std::out_of_range("card " + std::to_string(card.id) + " has no art");
    return it->second;
}

// Adds or replaces the sprite entry; the texture map is separate and is left as it was.
void CardLibraryManager::SetCardArtSprite(const Types::Card& card, SpriteRef sprite) {
    cardArtSpriteMapping[card.id] = std::move(sprite);
}

// A negative id becomes a very large index in the cast, so `at` rejects it along with ids past the
// end. The texture and power getters below rely on the same check.
CardLibraryManager::SpriteRef CardLibraryManager::GetAbilitySprite(std::int32_t id) {
    return abilitySprites.at(static_cast<std::size_t>(id));
}
CardLibraryManager::TextureRef CardLibraryManager::GetAbilityTexture(std::int32_t id) {
    return abilityTextures.at(static_cast<std::size_t>(id));
}
CardLibraryManager::SpriteRef CardLibraryManager::GetPowerSprite(std::int32_t power) {
    return powerSprites.at(static_cast<std::size_t>(power));
}
CardLibraryManager::TextureRef CardLibraryManager::GetPowerTexture(std::int32_t power) {
    return powerTextures.at(static_cast<std::size_t>(power));
}
CardLibraryManager::SpriteRef CardLibraryManager::GetCardTemplateSprite(const Types::Card& card) {
    return cardTemplateSprites.at(GetTemplateKey(card));
}
CardLibraryManager::TextureRef CardLibraryManager::GetCardTemplateTexture(const Types::Card& card) {
    return cardTemplateTextures.at(GetTemplateKey(card));
}

// Unlike the ability and power getters, this returns null instead of throwing, both for an id out
// of range and for a set without a symbol. Callers have to expect null.
CardLibraryManager::SpriteRef CardLibraryManager::GetSetIcon(const Types::Set& set) {
    if (set.id < 0 || static_cast<std::size_t>(set.id) >= setIcons.size()) return nullptr;
    return setIcons[static_cast<std::size_t>(set.id)];
}

// The card keeps the id it came with, and GetReleasedCards reads by position, so that id must
// equal the list's size before the call: with 200 cards, it must be 200. The set mapping is not
// extended, so GetSetForCard returns null for an id beyond it.
void CardLibraryManager::AddNewCardToLibrary(const CardRef& card, SpriteRef art) {
    cardList.push_back(card);
    cardArtSpriteMapping[card->id] = std::move(art);
}

// The id is written into the shared card object, so everyone holding it sees the change. Sets and
// release lists store ids, so the new card takes over the old one's set and release state. The id
// must be an existing position, or `at` throws.
void CardLibraryManager::OverrideCardInLibrary(const CardRef& card, std::int32_t idToReplace, SpriteRef art) {
    cardArtSpriteMapping[idToReplace] = std::move(art);
    card->id = idToReplace;
    cardList.at(static_cast<std::size_t>(idToReplace)) = card;
}

// The word list follows the numeric order of the colour enum, so a Rare card of colour 3 gives
// "Rare Purple". Reordering the enum means reordering these words.
std::string CardLibraryManager::GetTemplateKey(const Types::Card& card) {
    std::string key;
    switch (card.rarity) {
        case CardRarity::Common: key = "Common "; break;
        case CardRarity::Uncommon: key = "Uncommon "; break;
        case CardRarity::Rare: key = "Rare "; break;
    }
    const auto colour = static_cast<std::size_t>(card.colour);
    static const char* const words[] = {"Green", "Blue", "Yellow", "Purple", "Black"};
    // A colour outside the list leaves just the rarity in the key, which matches no frame, and the
    // template getters then throw.
    if (colour < 5) key += words[colour];
    return key;
}

// The mapping is filled while the library is generated; before that, `at` throws for every colour.
engine::Color CardLibraryManager::GetCardColourMapping(Types::CardColour colour) { return cardColourMapping.at(colour); }

// The stored text goes through localisation on each call and the result is not kept here. A set
// without a description throws.
std::string CardLibraryManager::GetSetDescription(std::int32_t setId) {
    for (const auto& d : setDescriptions)
        if (d.id == setId) return LocalisationUtility::GetLocalisation(d.description);
    NoElement("set description " + std::to_string(setId));
}

// ---- release state ----

std::vector<std::int32_t>& CardLibraryManager::Required(IdList& list) {
    // An unset list means that the release state was never set up, which differs from an empty
    // list, where it is set up but nothing is released.
    if (!list) throw std::logic_error("The release state is not set up: lock all sets first");
    return *list;
}

// emplace replaces each list with an empty one, so this both sets up the release state and
// discards earlier releases.
void CardLibraryManager::LockAllSets() {
    for (auto& s : setList) s->released = false;
    releasedCardIds.emplace();
    releasedCommonIds.emplace();
    releasedRareIds.emplace();
    releasedLegendaryIds.emplace();
    releasedAbilityIds.emplace();
}

// An unknown or already released set is ignored. The set is marked released last, after all its
// cards were found and added, so a missing card id throws and leaves it unmarked.
void CardLibraryManager::ReleaseSet(std::int32_t setId) {
    auto it = std::find_if(setList.begin(), setList.end(), [&](const SetRef& s) { return s->id == setId; });
    if (it == setList.end() || (*it)->released) return;
    std::vector<CardRef> cards;
    for (std::int32_t id : (*it)->cards) cards.push_back(GetCardById(id));
    ReleaseCards(cards);
    (*it)->released = true;
}

// Creates the lists that are still unset but keeps the contents of those that exist. Sets are not
// marked here, so releasing all cards of a set this way does not make it a released set.
void CardLibraryManager::ReleaseCards(const std::vector<CardRef>& cards) {
    for (IdList* l : {&releasedCardIds, &releasedCommonIds, &releasedRareIds, &releasedLegendaryIds, &releasedAbilityIds})
        if (!*l) l->emplace();
    for (const auto& card : cards) {
        // Skipping known ids keeps every list free of duplicates, even if the same card occurs
        // twice in one call.
        if (Contains(*releasedCardIds, card->id)) continue;
        if (card->ability && !Contains(*releasedAbilityIds, card->ability->id)) releasedAbilityIds->push_back(card->ability->id);
        // The lists' names are one step above the enum: Uncommon cards go to releasedRareIds and
        // Rare cards to releasedLegendaryIds. GetReleasedCardsByRarity uses the same pairing, so
        // the two switches have to change together.
        switch (card->rarity) {
            case CardRarity::Common: releasedCommonIds->push_back(card->id); break;
            case CardRarity::Uncommon: releasedRareIds->push_back(card->id); break;
            case CardRarity::Rare: releasedLegendaryIds->push_back(card->id); break;
        }
        releasedCardIds->push_back(card->id);
    }
}

std::vector<CardLibraryManager::SetRef> CardLibraryManager::GetReleasedSets() {
    std::vector<SetRef> out;
    for (const auto& s : setList)
        if (s->released) out.push_back(s);
    return out;
}

// With no sets loaded this is true, as all_of holds for an empty list.
bool CardLibraryManager::GetAllSetsReleased() {
    return std::all_of(setList.begin(), setList.end(), [](const SetRef& s) { return s->released; });
}

bool CardLibraryManager::CardIsReleased(const Types::Card& card) { return Contains(Required(releasedCardIds), card.id); }

// Returns the list itself, not a copy. A caller's edit changes the release state without updating
// the rarity and ability lists.
std::vector<std::int32_t>& CardLibraryManager::GetReleasedCardIds() { return Required(releasedCardIds); }

// ---- lookups ----

CardLibraryManager::CardRef CardLibraryManager::GetCardById(std::int32_t id) {
    // Searches by the stored id instead of indexing, so it does not depend on the card's position
    // but takes longer as the list grows.
    for (const auto& c : cardList)
        if (c->id == id) return c;
    NoElement("card " + std::to_string(id));
}

CardLibraryManager::AbilityRef CardLibraryManager::GetAbilityById(std::int32_t id) {
    for (const auto& a : abilities)
        if (a->id == id) return a;
    NoElement("ability " + std::to_string(id));
}

std::vector<CardLibraryManager::CardRef> CardLibraryManager::GetReleasedCards() {
    std::vector<CardRef> out;
    // Before the release state is set up this yields an empty result, where CardIsReleased throws.
    // The colour, ability and deck filters built on it therefore return empty lists too.
    if (!releasedCardIds) return out;
    for (std::int32_t id : *releasedCardIds) {
        // The id is used as a position, which holds because loading insists that the two are
        // equal; the range test covers ids added to the list in other ways.
        if (id < 0 || static_cast<std::size_t>(id) >= cardList.size())
            throw std::out_of_range("released card " + std::to_string(id) + " is not a position of the card list");
        out.push_back(cardList[static_cast<std::size_t>(id)]);
    }
    return out;
}

std::vector<CardLibraryManager::AbilityRef> CardLibraryManager::GetReleasedAbilities() {
    std::vector<AbilityRef> out;
    for (std::int32_t id : Required(releasedAbilityIds)) {
        auto it = std::find_if(abilities.begin(), abilities.end(), [&](const AbilityRef& a) { return a->id == id; });
        if (it == abilities.end()) throw std::out_of_range("released ability " + std::to_string(id) + " is not in the catalogue");
        out.push_back(*it);
    }
    return out;
}

std::vector<CardLibraryManager::CardRef> CardLibraryManager::GetReleasedCardsByRarity(CardRarity rarity) {
    IdList* list = nullptr;
    switch (rarity) {
        case CardRarity::Common: list = &releasedCommonIds; break;
        case CardRarity::Uncommon: list = &releasedRareIds; break;
        case CardRarity::Rare: list = &releasedLegendaryIds; break;
    }
    std::vector<CardRef> out;
    // No list was chosen if the value is none of the three rarities; the result is then empty.
    if (!list) return out;
    for (std::int32_t id : Required(*list)) out.push_back(GetCardById(id));
    return out;
}

std::vector<CardLibraryManager::CardRef> CardLibraryManager::GetReleasedCardsByColour(Types::CardColour colour) {
    std::vector<CardRef> out;
    for (const auto& c : GetReleasedCards())
        if (c->colour == colour) out.push_back(c);
    return out;
}

std::vector<CardLibraryManager::CardRef> CardLibraryManager::GetReleasedCardsByAbility(const Types::CardAbility& ability) {
    std::vector<CardRef> out;
    for (const auto& c : GetReleasedCards())
        if (c->ability && c->ability->id == ability.id) out.push_back(c);
    return out;
}

// The banlist is consulted on each call, so the result is not cached against later changes to it.
std::vector<CardLibraryManager::CardRef> CardLibraryManager::GetLegalCardsForDecks() {
    std::vector<CardRef> out;
    for (const auto& c : GetReleasedCards())
        if (!BanlistUtility::CardIsOnBanlist(c)) out.push_back(c);
    return out;
}

CardLibraryManager::CardRef CardLibraryManager::GetMedianCardByPrice(std::optional<CardRarity> rarity) {
    std::vector<CardRef> cards;
    for (const auto& c : GetReleasedCards())
        if (!rarity || c->rarity == *rarity) cards.push_back(c);
    // Sorts ascending by the price of a plain Mint copy, whatever copies exist. The stable sort
    // keeps equally priced cards in release order, so ties give a repeatable answer.
    std::stable_sort(cards.begin(), cards.end(), [](const CardRef& a, const CardRef& b) {
        return CardPriceManager::GetCardPrice(a->id, Types::CardCondition::Mint, false) <
               CardPriceManager::GetCardPrice(b->id, Types::CardCondition::Mint, false);
    });
    if (cards.empty()) throw std::out_of_range("no released card to take the median of");
    // An even count takes the upper of the two middle cards: prices 1, 2, 5, 9 give index 2, the
    // card at 5. Five cards also give index 2, the true middle.
    return cards[cards.size() / 2];
}

CardLibraryManager::CardRef CardLibraryManager::GetMostPowerfulReleasedCardOfColour(Types::CardColour colour) {
    std::vector<CardRef> cards;
    for (std::int32_t id : Required(releasedCardIds)) cards.push_back(GetCardById(id));
    // Sorted by falling power across all colours, so the first card of the wanted colour is its
    // strongest. On equal power the stable sort favours the card released earlier.
    std::stable_sort(cards.begin(), cards.end(), [](const CardRef& a, const CardRef& b) { return a->power > b->power; });
    for (const auto& c : cards)
        if (c->colour == colour) return c;
    NoElement("released card of colour " + Types::EnumName(colour));
}

// Returns the set's cards in the order the set lists them, released or not. An unknown set throws
// rather than giving an empty list.
std::vector<CardLibraryManager::CardRef> CardLibraryManager::GetCardsFromSet(std::int32_t setId) {
    auto it = std::find_if(setList.begin(), setList.end(), [&](const SetRef& s) { return s->id == setId; });
    if (it == setList.end()) NoElement("set " + std::to_string(setId));
    std::vector<CardRef> out;
    for (std::int32_t id : (*it)->cards) out.push_back(GetCardById(id));
    return out;
}

std::vector<CardLibraryManager::CardRef> CardLibraryManager::GetCardsFromSetByRarity(CardRarity rarity, std::int32_t setId) {
    std::vector<CardRef> out;
    for (const auto& c : GetCardsFromSet(setId))
        if (c->rarity == rarity) out.push_back(c);
    return out;
}

// Null covers both a card that no set lists and an id outside the mapping made at load time.
CardLibraryManager::SetRef CardLibraryManager::GetSetForCard(const Types::Card& card) {
    if (card.id < 0 || static_cast<std::size_t>(card.id) >= cardSetMapping.size()) return nullptr;
    return cardSetMapping[static_cast<std::size_t>(card.id)];
}

// Takes the first Rare card in the set's own order, so that order decides the booster's picture.
CardLibraryManager::CardRef CardLibraryManager::GetBoosterCardImageForSet(const Types::Set& set) {
    for (std::int32_t id : set.cards) {
        auto card = GetCardById(id);
        if (card->rarity == CardRarity::Rare) return card;
    }
    throw std::out_of_range("the set " + set.name + " has no Rare card");
}

// ---- copies ----

std::shared_ptr<Types::PhysicalCard> CardLibraryManager::GeneratePhysicalCard(const CardRef& card,
                                                                             Types::CardCondition condition,
                                                                             const engine::Decimal& purchasedAt,
                                                                             bool fromBooster, bool shiny,
                                                                             std::int32_t turnPurchased) {
    auto copy = std::make_shared<Types::PhysicalCard>();
    // The copy points at the shared catalogue card, while the serial number is generated anew, so
    // two copies of one card can be told apart. The copy is only returned; storing it is up to the
    // caller.
    copy->card = card;
    copy->serialNumber = Types::NewGuidText();
    copy->condition = condition;
    copy->purchasedAt = purchasedAt;
    copy->fromBooster = fromBooster;
    copy->shiny = shiny;
    copy->turnPurchased = turnPurchased;
    return copy;
}

bool CardLibraryManager::IsNewCardShiny() {
    const auto chance = static_cast<float>(BalanceUtility::GetIntegerValue("chanceOfShiny"));
    // The balance value is a percentage: with 5, a roll of 3.2 gives a shiny card and 5.1 does
    // not.
    return RandomUtility::Range(0.0f, 100.0f) <= chance;
}

Types::CardCondition CardLibraryManager::RandomlySelectCardCondition() {
    const auto chance = static_cast<float>(BalanceUtility::GetIntegerValue("chanceOfDamaged"));
    // Uses the same percentage test as the shiny roll; Used and Mint are the two conditions it can
    // give.
    return RandomUtility::Range(0.0f, 100.0f) <= chance ? Types::CardCondition::Used : Types::CardCondition::Mint;
}

void CardLibraryManager::ResetForTests() {
    abilities.clear();
    cardList.clear();
    setList.clear();
    setDescriptions.clear();
    cardSetMapping.clear();
    // The lists go back to unset, not to empty, so Required throws again until sets are locked or
    // cards released.
    for (IdList* l : {&releasedCardIds, &releasedCommonIds, &releasedRareIds, &releasedLegendaryIds, &releasedAbilityIds})
        l->reset();
    cardColourMapping.clear();
    cardArtSpriteMapping.clear();
    cardArtTextureMapping.clear();
    cardArt.clear();
    setIcons.clear();
    abilitySprites.clear();
    powerSprites.clear();
    cardTemplateSprites.clear();
    abilityTextures.clear();
    powerTextures.clear();
    cardTemplateTextures.clear();
    // Clearing the flag is what allows GenerateLibraryFromFile to load again; otherwise it would
    // return at once and leave the catalogue empty.
    libraryLoaded = false;
}
