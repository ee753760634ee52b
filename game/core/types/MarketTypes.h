/*
 * Mostly plain records with public fields, plus short tests that derive an answer from those
 * fields instead of storing it. A news event exists in several forms: GlobalEventTemplate holds
 * how many things to select and a price range, GlobalEvent holds the affected cards and the
 * resulting changes, and GlobalEventDto holds much of the same data without the image and the seen
 * flag. Cards, sets and sprites are held by shared pointers that start out null, so code that
 * reads a fresh record has to check them.
 */
#pragma once
// Market side of the shared records: laptop listings and shops, mail, letters, market news,
// the price history, trends, requests and shop tournaments.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/format/NrbfFormat.h"
#include "engine/math/Decimal.h"
#include "game/core/EnumHelper.h"
#include "game/core/SaveUtility.h"
#include "game/core/types/CardTypes.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace Types {

enum class LetterCategory : std::int32_t { None = 0, DecorationAdoringFan = 1, QueenLetter = 2 };
enum class NewsAccountCategory : std::int32_t {
    DezadazAdivAdiruzi = 0,
    DudezovOvizorErodavi = 1,
    YoungsterRizir = 2,
    Zoduzud = 3,
    ExtraAccount = 4,
};
enum class GlobalEventCategory : std::int32_t {
    TrendingCards = 0,
    PriceChanges = 1,
    ProTournament = 2,
    BanList = 3,
    ShopTournamentCreated = 4,
    ShopTournamentFinished = 5,
    DominoEvent = 6,
};

// A new GUID in its usual text form (lower-case hex, 8-4-4-4-12), from the system's secure
// random source (drawn a few kilobytes at a time). Serial numbers and listing ids are made with it.
std::string NewGuidText();

// One type serves for cards, boosters, decorations and airline tickets. The kind is not stored:
// the Is...Ad tests work it out from the filled members, each on its own, so nothing here stops
// two of them from being true at once.
class MarketplaceListing {
public:
    // Gives the listing a new id and its own decoration record. The reader's constructor below
    // leaves the id empty and the decoration null until the reader sets them.
    MarketplaceListing();
    // Made by the save file's reader, which sets every member: no id is made for it.
    explicit MarketplaceListing(engine::NrbfFilledByReader) {}

    std::string id;
    std::shared_ptr<PhysicalCard> card;
    std::shared_ptr<Booster> booster;
    std::shared_ptr<SaveUtility::SavedDecoration> decoration;
    bool airlineTicket = false;
    std::int32_t shopId = 0;
    engine::Decimal price;
    engine::Decimal marketPrice;
    bool discount = false;
    std::int32_t turnCreated = 0;
    std::int32_t turnsUntilExpiry = 0;
    bool seen = false;
    bool legendaryCard = false;
    // The default is a real condition, not a "none" value, so this member alone does not tell
    // whether the listing is for a legendary card; legendaryCard does.
    LegendaryCardUnlock legendaryCardUnlockCondition = LegendaryCardUnlock::GivenByPhantomMask;

    // Identity goes by id alone: two listings with the same card and price are still different,
    // and a copy equals its source. A null argument gives false.
    bool Equals(const std::shared_ptr<const MarketplaceListing>& other) const { return other && other->id == id; }
    // A card object with an empty name does not count, so a filled pointer alone does not make a
    // card ad.
    bool IsCardAd() const { return card && card->card && !card->card->name.empty(); }
    bool IsBoosterAd() const { return booster != nullptr; }
    // An id of -1 marks an empty decoration record, which lets the pointer stay set on listings
    // for other goods.
    bool IsDecorationAd() const { return !decoration || decoration->id != -1; }
    bool IsAirlineAd() const { return airlineTicket; }
};

class MarketplaceShop {
public:
    enum class CardRange : std::int32_t { All = 0, Vintage = 1, Latest = 2 };

    std::string name;
    bool decorationShop = false;
    bool airlineShop = false;
    std::int32_t minAds = 0;
    std::int32_t maxAds = 0;
    float chanceOfMintCondition = 0.0f;
    float chanceOfShiny = 0.1f;
    float chanceOfBooster = 0.0f;
    CardRange cardRange = CardRange::All;
    std::int32_t minTimeToDeliver = 0;
    std::shared_ptr<engine::Sprite> shopSprite;
    std::shared_ptr<engine::Sprite> shopHeaderSprite;
    engine::Color shopNameColour;
    bool debugShop = false;

    std::int32_t GetId() const { return id; }
    void SetId(std::int32_t v) { id = v; }
    std::string LocalisedName() const;
    // The fraction off for n listings bought together from this shop.
    engine::Decimal GetDiscount(std::int32_t nListings) const;

private:
    std::int32_t id = 0;
};

class MailItem {
public:
    std::vector<std::shared_ptr<MarketplaceListing>> contents;
    std::int32_t maxTurnsToArrive = 0;
    std::int32_t turnsToArrive = 0;
    // Starts at -1 because 0 is a possible letter id: a new HandwrittenLetter has id 0, and a new
    // mail item must not seem to carry it.
    std::int32_t handwrittenLetterId = -1;
    bool fromCgi = false;
};

class HandwrittenLetter {
public:
    LetterCategory letterCategory = LetterCategory::None;
    std::int32_t turnToArrive = 0;
    std::string letterMessage;
    std::string letterSigniature;
    std::string localisedLetterMessage;
    std::string localisedLetterSigniature;
    // Scene-set actions run in order when the player closes the letter.
    std::vector<std::function<void()>> eventsAfterLetterClose;
    bool arriveInMail = false;
    bool arriveAtStartOfTurn = false;
    bool showDefaultLetter = true;
    // These objects are not owned here: the letter does not keep them alive, so they have to exist
    // for as long as the list is used.
    std::vector<engine::GameObject*> toEnableForLetter;

    std::int32_t Id() const { return id; }
    void SetId(std::int32_t v) { id = v; }

private:
    std::int32_t id = 0;
};

class GlobalEventTemplate {
public:
    GlobalEventCategory category = GlobalEventCategory::TrendingCards;
    NewsAccountCategory newsAccount = NewsAccountCategory::DezadazAdivAdiruzi;
    std::int32_t nRaritiesToSelect = 0;
    std::int32_t nColoursToSelect = 0;
    std::int32_t nAbilitiesToSelect = 0;
    std::int32_t nSetsToSelect = 0;
    std::int32_t nSpecificCardsToSelect = 0;
    std::shared_ptr<engine::Sprite> newspaperImage;
    // Price changes are judged against 1.0: a value below it counts as negative, and 1.0 itself
    // does not.
    float minPriceChange = 0.0f;
    float maxPriceChange = 0.0f;
    std::string eventText;
    bool debugForceEvent = false;
    std::int32_t templateIndex = 0;

    // Tests the upper end of the range, so the event is negative only if the whole range is: 0.7
    // to 0.9 is, 0.8 to 1.2 is not. The category plays no part, unlike in
    // GlobalEvent::IsNegativeEvent.
    bool IsNegativeEvent() const { return maxPriceChange < 1.0f; }
    // A ban list event can go either way, and the price range tells which: a maximum of 0.6 means
    // cards are being added, while 1.2 gives false.
    bool CardsBeingAddedToBanList() const {
        return category == GlobalEventCategory::BanList && maxPriceChange < 1.0f;
    }
};

class NewsAccount {
public:
    NewsAccountCategory category = NewsAccountCategory::DezadazAdivAdiruzi;
    std::shared_ptr<engine::Sprite> accountImage;
    std::string accountTitle;
    std::string accountName;
    std::string LocalisedTitle() const;
    std::string LocalisedName() const;
};

struct EventPriceChange {
    float amount = 0.0f;
    std::shared_ptr<Card> card;
};

// The two flags are independent, so the bookies' pick need not be the winning deck.
struct ProTournamentDeck {
    std::shared_ptr<CardAbility> deckAbility;
    bool bookiesPick = false;
    bool winningDeck = false;
    std::int32_t power = 0;
};

class GlobalEvent {
public:
    GlobalEventCategory category = GlobalEventCategory::TrendingCards;
    NewsAccountCategory account = NewsAccountCategory::DezadazAdivAdiruzi;
    std::vector<CardRarity> cardRaritiesAffected;
    std::vector<CardColour> cardColoursAffected;
    std::vector<std::shared_ptr<CardAbility>> cardAbilitiesAffected;
    std::vector<std::shared_ptr<Card>> specificCardsAffected;
    std::vector<std::shared_ptr<Set>> setsAffected;
    std::vector<std::shared_ptr<ProTournamentDeck>> proTournamentDecks;
    std::shared_ptr<engine::Sprite> image;
    std::string eventText;
    std::string historyText;
    std::string calendarText;
    std::int32_t templateIndex = 0;
    std::int32_t turnNumber = 0;
    // Order matters: IsNegativeEvent looks at the first entry only, so that one decides for the
    // whole event.
    std::vector<std::shared_ptr<EventPriceChange>> priceChanges;
    bool seen = false;

    // Turns true one day before turnNumber and stays true afterwards: with turn 5 it is false on
    // day 3, true on day 4 and still true on day 9.
    bool IsOccurringToday(std::int32_t currentDay) const { return currentDay + 1 >= turnNumber; }
    bool IsNegativeEvent() const;
};

class GlobalEventDto {
public:
    GlobalEventCategory category = GlobalEventCategory::TrendingCards;
    NewsAccountCategory account = NewsAccountCategory::DezadazAdivAdiruzi;
    std::vector<CardRarity> cardRaritiesAffected;
    std::vector<CardColour> cardColoursAffected;
    std::vector<std::shared_ptr<CardAbility>> cardAbilitiesAffected;
    std::vector<std::shared_ptr<Card>> specificCardsAffected;
    std::vector<std::shared_ptr<ProTournamentDeck>> proTournamentDecks;
    std::vector<std::shared_ptr<Set>> setsAffected;
    std::string eventText;
    std::string shortText;
    std::string calendarText;
    // Corresponds to templateIndex in GlobalEvent; the differing names matter when members are
    // copied across.
    std::int32_t eventTemplateIndex = 0;
    std::int32_t turnNumber = 0;
    std::vector<std::shared_ptr<EventPriceChange>> priceChanges;
};

class CardPriceChangesDto {
public:
    std::vector<std::shared_ptr<GlobalEventDto>> ongoingEvents;
    std::vector<std::shared_ptr<GlobalEventDto>> pastEvents;
    std::vector<std::int32_t> availableEventIndices;
    std::int32_t eventsSinceNegativeEvent = 0;
};

class CardPriceEvent {
public:
    // The card is named by number, so a history entry does not keep the card object alive.
    std::int32_t cardId = 0;
    std::int32_t eventTurn = 0;
    engine::Decimal priceAfterEvent;
    engine::Decimal priceChangeAmount;
    std::int32_t changeEventOrder = 0;
    std::string eventDescription;
    bool highlightOnGraph = false;
    bool trending = false;
};

struct ChartPoint {
    float coordinates[2] = {0.0f, 0.0f};
    // A list, because several price events can fall on the same point of the chart.
    std::vector<std::shared_ptr<CardPriceEvent>> priceEventsOnPoint;
    bool purchasedAtPoint = false;
};

struct CardTrend {
    std::int32_t CardId = 0;
    std::int32_t FinalTurnForTrend = 0;
};

// Asks for particular physical cards, whereas AttributeBounty below describes the wanted card by
// its properties.
class Bounty {
public:
    std::vector<std::shared_ptr<PhysicalCard>> requiredCards;
    std::int32_t bountyId = 0;
    std::int32_t maxTurnLimit = 0;
    std::int32_t turnsUntilLimit = 0;
    engine::Decimal reward;
};

class AttributeBounty {
public:
    // Draws nothing: the time limit stays 0 until it is set.
    AttributeBounty() = default;
    // Draws the time limit from minTurns to maxTurns, both included.
    AttributeBounty(std::int32_t bountyId, std::int32_t minTurnsForBounty, std::int32_t maxTurnsForBounty);

    std::int32_t bountyId = 0;
    std::int32_t minPower = 0;
    std::int32_t maxPower = 0;
    std::vector<CardRarity> rarities;
    std::vector<CardCondition> conditions;
    std::vector<std::int32_t> abilityIds;
    std::vector<CardColour> colours;
    bool shiny = false;
    // Null in a new bounty, so check it before reading the set.
    std::shared_ptr<Set> set;
    std::int32_t timeLimit = 0;
    engine::Decimal reward;
};

class Tournament {
public:
    std::int32_t turnNumber = 0;
    std::vector<std::shared_ptr<Set>> legalSets;
};

}  // namespace Types

// The enumerators run from 0 without gaps, so a count is the last value plus one: QueenLetter is
// 2, which gives 3. A new enumerator needs its count raised here.
GAME_ENUM_COUNT(Types::LetterCategory, 3);
GAME_ENUM_COUNT(Types::NewsAccountCategory, 5);
GAME_ENUM_COUNT(Types::GlobalEventCategory, 7);
GAME_ENUM_COUNT(Types::MarketplaceShop::CardRange, 3);
