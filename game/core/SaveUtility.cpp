/*
 * Turns the game's progress into one binary save file with three slots and back. RegisterRecords
 * fixes the stored layout, the codec turns bytes into an AllSaves root, and Validate decides
 * whether that root is fit to use, both after a read and before a write. A save reads the current
 * file, puts the caller's slot into a copy of its root and writes the whole root again, so the
 * other two slots travel through every save. A file that cannot be decoded is moved aside before a
 * new one is written, while one that cannot be read at all is left untouched. GetStoredSlot and
 * SaveGame share one kept, already decoded root under a mutex, and its lent flags tell which slots
 * callers may have changed since.
 */
#include "game/core/SaveUtility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <filesystem>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/format/NrbfCodec.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/IOException.h"
#include "engine/storage/Path.h"
#include "game/core/MathUtilities.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/Types.h"

using engine::NrbfAs;

// Flattens a live copy into its stored form: the catalogue card becomes an id, the decimal price a
// float, and the condition a single flag, so two conditions that are both not Mint are saved
// alike. displayIndex is not taken from the copy and keeps its default.
SaveUtility::SavedPhysicalCard::SavedPhysicalCard(const Types::PhysicalCard& copy)
    : serialNumber(copy.serialNumber),
      shiny(copy.shiny),
      mintCondition(copy.condition == Types::CardCondition::Mint),
      purchasedAt(copy.purchasedAt.ToFloat()),
      turnPurchased(copy.turnPurchased),
      fromBooster(copy.fromBooster) {
    // The id is the stored record's only link to the catalogue, so a copy without a card would
    // have nothing to be restored from.
    if (!copy.card) throw std::invalid_argument("A card copy without its catalogue card cannot be saved");
    cardId = copy.card->id;
}

// A new record starts with an island state, so code filling it in need not create one. A record
// decoded from a file may still hold null there, which is why CheckSlot tests the pointer.
SaveUtility::SaveData::SaveData() : cardGameIslandSavedState(std::make_shared<CardGameIslandSavedState>()) {}

// ---- the codec -----------------------------------------------------------------------------

const engine::NrbfCodec& SaveUtility::Codec() {
    // Built on first use and kept until the process ends. The initialiser of a local static runs
    // once even if several threads arrive together, so no caller sees a codec with half its
    // records registered.
    static const engine::NrbfCodec* codec = [] {
        auto* c = new engine::NrbfCodec(kLibraryName);
        RegisterRecords(*c);
        return c;
    }();
    return *codec;
}

// Member order is the file's: a reader accepts a class only with exactly these members.
void SaveUtility::RegisterRecords(engine::NrbfCodec& c) {
    using namespace Types;

    // The strings are the names stored in the file and the member pointers are the fields they
    // fill. A C++ field can be renamed freely as long as its string stays; changing a string
    // changes the format.
    c.Record<CardAbility>("Types+CardAbility")
        .Member("id", &CardAbility::id)
        .Member("name", &CardAbility::name)
        .Member("counteredById", &CardAbility::counteredById)
        .Member("counterableId", &CardAbility::counterableId);
    c.Record<Card>("Types+Card")
        .Member("id", &Card::id)
        .Member("name", &Card::name)
        .Member("power", &Card::power)
        .Member("description", &Card::description)
        .Member("rarity", &Card::rarity)
        .Member("colour", &Card::colour)
        .Member("ability", &Card::ability)
        .Member("artSize", &Card::artSize)
        .Member("artXPosition", &Card::artXPosition)
        .Member("artYPosition", &Card::artYPosition)
        .Member("artistName", &Card::artistName);
    c.Record<PhysicalCard>("Types+PhysicalCard")
        .Member("card", &PhysicalCard::card)
        .Member("serialNumber", &PhysicalCard::serialNumber)
        .Member("condition", &PhysicalCard::condition)
        .Member("purchasedAt", &PhysicalCard::purchasedAt)
        .Member("turnPurchased", &PhysicalCard::turnPurchased)
        .Member("fromBooster", &PhysicalCard::fromBooster)
        .Member("shiny", &PhysicalCard::shiny);
    // NrbfAs::List has to be given by hand because the C++ type does not settle the stored form:
    // cards here and releasedSetIds in SaveData are both vectors of int, yet only this one is
    // registered as a list.
    c.Record<Set>("Types+Set")
        .Member("id", &Set::id)
        .Member("name", &Set::name)
        .Member("cards", &Set::cards, NrbfAs::List)
        .Member("released", &Set::released)
        .Member("setBoosterColour", &Set::setBoosterColour);
    c.Record<Booster>("Types+Booster")
        .Member("set", &Booster::set)
        .Member("cards", &Booster::cards, NrbfAs::List);
    c.Record<LegendaryCard>("Types+LegendaryCard")
        .Member("name", &LegendaryCard::name)
        .Member("unlocked", &LegendaryCard::unlocked)
        .Member("unlockCondition", &LegendaryCard::unlockCondition)
        .Member("localisedName", &LegendaryCard::localisedName);
    c.Record<Tag>("Types+Tag")
        .Member("name", &Tag::name)
        .Member("discountText", &Tag::discountText)
        .Member("descriptionText", &Tag::descriptionText)
        .Member("priceModifier", &Tag::priceModifier)
        .Member("reputationAmount", &Tag::reputationAmount)
        .Member("effect", &Tag::effect)
        .Member("rarity", &Tag::rarity)
        .Member("numberOfCopiesInPack", &Tag::numberOfCopiesInPack)
        .Member("priceOfPack", &Tag::priceOfPack)
        .Member("startingTag", &Tag::startingTag)
        .Member("id", &Tag::id);
    // An offer keeps the whole card, booster or decoration it sells, not an id. Its decoration is
    // a SavedDecoration, registered further down, so the records here are not sorted by which one
    // uses which.
    c.Record<MarketplaceListing>("Types+MarketplaceListing")
        .Member("id", &MarketplaceListing::id)
        .Member("card", &MarketplaceListing::card)
        .Member("booster", &MarketplaceListing::booster)
        .Member("decoration", &MarketplaceListing::decoration)
        .Member("airlineTicket", &MarketplaceListing::airlineTicket)
        .Member("shopId", &MarketplaceListing::shopId)
        .Member("price", &MarketplaceListing::price)
        .Member("marketPrice", &MarketplaceListing::marketPrice)
        .Member("discount", &MarketplaceListing::discount)
        .Member("turnCreated", &MarketplaceListing::turnCreated)
        .Member("turnsUntilExpiry", &MarketplaceListing::turnsUntilExpiry)
        .Member("seen", &MarketplaceListing::seen)
        .Member("legendaryCard", &MarketplaceListing::legendaryCard)
        .Member("legendaryCardUnlockCondition", &MarketplaceListing::legendaryCardUnlockCondition);
    // The contents of a parcel are marketplace listings, so the Checker runs the same listing
    // checks on the post as on the market.
    c.Record<MailItem>("Types+MailItem")
        .Member("contents", &MailItem::contents, NrbfAs::List)
        .Member("maxTurnsToArrive", &MailItem::maxTurnsToArrive)
        .Member("turnsToArrive", &MailItem::turnsToArrive)
        .Member("handwrittenLetterId", &MailItem::handwrittenLetterId)
        .Member("fromCgi", &MailItem::fromCgi);
    c.Record<AttributeBounty>("Types+AttributeBounty")
        .Member("bountyId", &AttributeBounty::bountyId)
        .Member("minPower", &AttributeBounty::minPower)
        .Member("maxPower", &AttributeBounty::maxPower)
        .Member("rarities", &AttributeBounty::rarities, NrbfAs::List)
        .Member("conditions", &AttributeBounty::conditions, NrbfAs::List)
        .Member("abilityIds", &AttributeBounty::abilityIds, NrbfAs::List)
        .Member("colours", &AttributeBounty::colours, NrbfAs::List)
        .Member("shiny", &AttributeBounty::shiny)
        .Member("set", &AttributeBounty::set)
        .Member("timeLimit", &AttributeBounty::timeLimit)
        .Member("reward", &AttributeBounty::reward);
    c.Record<Tournament>("Types+Tournament")
        .Member("turnNumber", &Tournament::turnNumber)
        .Member("legalSets", &Tournament::legalSets, NrbfAs::List);
    c.Record<EventPriceChange>("Types+EventPriceChange")
        .Member("amount", &EventPriceChange::amount)
        .Member("card", &EventPriceChange::card);
    c.Record<ProTournamentDeck>("Types+ProTournamentDeck")
        .Member("deckAbility", &ProTournamentDeck::deckAbility)
        .Member("bookiesPick", &ProTournamentDeck::bookiesPick)
        .Member("winningDeck", &ProTournamentDeck::winningDeck)
        .Member("power", &ProTournamentDeck::power);
    // News keeps full ability, card and set records next to its own texts, so one event can bring
    // in much of the catalogue. The Checker follows each of these references.
    c.Record<GlobalEventDto>("Types+GlobalEventDto")
        .Member("category", &GlobalEventDto::category)
        .Member("account", &GlobalEventDto::account)
        .Member("cardRaritiesAffected", &GlobalEventDto::cardRaritiesAffected)
        .Member("cardColoursAffected", &GlobalEventDto::cardColoursAffected)
        .Member("cardAbilitiesAffected", &GlobalEventDto::cardAbilitiesAffected)
        .Member("specificCardsAffected", &GlobalEventDto::specificCardsAffected)
        .Member("proTournamentDecks", &GlobalEventDto::proTournamentDecks)
        .Member("setsAffected", &GlobalEventDto::setsAffected)
        .Member("eventText", &GlobalEventDto::eventText)
        .Member("shortText", &GlobalEventDto::shortText)
        .Member("calendarText", &GlobalEventDto::calendarText)
        .Member("eventTemplateIndex", &GlobalEventDto::eventTemplateIndex)
        .Member("turnNumber", &GlobalEventDto::turnNumber)
        .Member("priceChanges", &GlobalEventDto::priceChanges);
    c.Record<CardPriceChangesDto>("Types+CardPriceChangesDto")
        .Member("ongoingEvents", &CardPriceChangesDto::ongoingEvents)
        .Member("pastEvents", &CardPriceChangesDto::pastEvents)
        .Member("availableEventIndices", &CardPriceChangesDto::availableEventIndices)
        .Member("eventsSinceNegativeEvent", &CardPriceChangesDto::eventsSinceNegativeEvent);
    c.Record<CardPriceEvent>("Types+CardPriceEvent")
        .Member("cardId", &CardPriceEvent::cardId)
        .Member("eventTurn", &CardPriceEvent::eventTurn)
        .Member("priceAfterEvent", &CardPriceEvent::priceAfterEvent)
        .Member("priceChangeAmount", &CardPriceEvent::priceChangeAmount)
        .Member("changeEventOrder", &CardPriceEvent::changeEventOrder)
        .Member("eventDescription", &CardPriceEvent::eventDescription)
        .Member("highlightOnGraph", &CardPriceEvent::highlightOnGraph)
        .Member("trending", &CardPriceEvent::trending);
    // These two stored names begin with a capital, unlike nearly all the others. The spelling is
    // part of the format and must not be evened out.
    c.Record<CardTrend>("Types+CardTrend")
        .Member("CardId", &CardTrend::CardId)
        .Member("FinalTurnForTrend", &CardTrend::FinalTurnForTrend);

    // The stored name puts this record inside GoalManager, while the C++ type lives in
    // SavedRecords. The same holds for the two records after it: only the string matters to the
    // file.
    c.Record<SavedRecords::WeeklyGoalDto>("GoalManager+WeeklyGoalDto")
        .Member("type", &SavedRecords::WeeklyGoalDto::type)
        .Member("goalAmount", &SavedRecords::WeeklyGoalDto::goalAmount)
        .Member("goalProgress", &SavedRecords::WeeklyGoalDto::goalProgress)
        .Member("turnLimit", &SavedRecords::WeeklyGoalDto::turnLimit)
        .Member("title", &SavedRecords::WeeklyGoalDto::title)
        .Member("description", &SavedRecords::WeeklyGoalDto::description)
        .Member("decorationName", &SavedRecords::WeeklyGoalDto::decorationName)
        .Member("decorationId", &SavedRecords::WeeklyGoalDto::decorationId)
        .Member("complete", &SavedRecords::WeeklyGoalDto::complete)
        .Member("boosterReward", &SavedRecords::WeeklyGoalDto::boosterReward)
        .Member("currentStreak", &SavedRecords::WeeklyGoalDto::currentStreak);
    c.Record<SavedRecords::TurnRank>("RankingManager+TurnRank")
        .Member("turnNumber", &SavedRecords::TurnRank::turnNumber)
        .Member("score", &SavedRecords::TurnRank::score);
    c.Record<SavedRecords::TaxPeriod>("TaxManager+TaxPeriod")
        .Member("amount", &SavedRecords::TaxPeriod::amount)
        .Member("turnDue", &SavedRecords::TaxPeriod::turnDue);

    // The compact form of a card copy, used for owned, binder and favourite cards, the stands and
    // the island deck. It names its card by id, where Types+PhysicalCard carries the whole
    // catalogue record.
    c.Record<SavedPhysicalCard>("SaveUtility+SavedPhysicalCard")
        .Member("cardId", &SavedPhysicalCard::cardId)
        .Member("serialNumber", &SavedPhysicalCard::serialNumber)
        .Member("shiny", &SavedPhysicalCard::shiny)
        .Member("mintCondition", &SavedPhysicalCard::mintCondition)
        .Member("purchasedAt", &SavedPhysicalCard::purchasedAt)
        .Member("turnPurchased", &SavedPhysicalCard::turnPurchased)
        .Member("fromBooster", &SavedPhysicalCard::fromBooster)
        .Member("displayIndex", &SavedPhysicalCard::displayIndex);
    c.Record<SavedDecoration>("SaveUtility+SavedDecoration")
        .Member("id", &SavedDecoration::id)
        .Member("name", &SavedDecoration::name)
        .Member("decorSpotIndex", &SavedDecoration::decorSpotIndex)
        .Member("decorationCategory", &SavedDecoration::decorationCategory)
        .Member("inRoom", &SavedDecoration::inRoom);
    c.Record<SavedCardStand>("SaveUtility+SavedCardStand")
        .Member("standIndex", &SavedCardStand::standIndex)
        .Member("card", &SavedCardStand::card)
        .Member("tag", &SavedCardStand::tag);
    c.Record<SavedNpc>("SaveUtility+SavedNpc")
        .Member("id", &SavedNpc::id)
        .Member("lastFlavourTextIndex", &SavedNpc::lastFlavourTextIndex)
        .Member("nHearts", &SavedNpc::nHearts)
        .Member("customerType", &SavedNpc::customerType);
    // nextNodes holds the ids of the following nodes and not the nodes themselves, so the island's
    // map is stored as a flat array with links by number.
    c.Record<SavedCardGameIslandNode>("SaveUtility+SavedCardGameIslandNode")
        .Member("nodeType", &SavedCardGameIslandNode::nodeType)
        .Member("nextNodes", &SavedCardGameIslandNode::nextNodes)
        .Member("startingNode", &SavedCardGameIslandNode::startingNode)
        .Member("id", &SavedCardGameIslandNode::id)
        .Member("mysteryNode", &SavedCardGameIslandNode::mysteryNode)
        .Member("firstBattle", &SavedCardGameIslandNode::firstBattle);
    c.Record<CardGameIslandSavedState>("SaveUtility+CardGameIslandSavedState")
        .Member("onCardGameIsland", &CardGameIslandSavedState::onCardGameIsland)
        .Member("playerDeck", &CardGameIslandSavedState::playerDeck)
        .Member("islandNodes", &CardGameIslandSavedState::islandNodes)
        .Member("playerAtNodeId", &CardGameIslandSavedState::playerAtNodeId)
        .Member("coins", &CardGameIslandSavedState::coins)
        .Member("warlockTokens", &CardGameIslandSavedState::warlockTokens)
        .Member("legendary", &CardGameIslandSavedState::legendary);

    using S = SaveData;
    // One slot's complete progress. Spellings such as recievedMail and NTipsSeen are stored names
    // and have to stay. previouslyOwnedCards is the one member registered as optional; a new field
    // added with plain Member would fall under the exact-match rule above.
    c.Record<SaveData>("SaveUtility+SaveData")
        .Member("saveSlotIndex", &S::saveSlotIndex)
        .Member("tagsUnlocked", &S::tagsUnlocked)
        .Member("binderUnlocked", &S::binderUnlocked)
        .Member("twitterUnlocked", &S::twitterUnlocked)
        .Member("twitterTournamentEventsUnlocked", &S::twitterTournamentEventsUnlocked)
        .Member("setReleasesUnlocked", &S::setReleasesUnlocked)
        .Member("boosterDraftUnlocked", &S::boosterDraftUnlocked)
        .Member("clearanceSaleUnlocked", &S::clearanceSaleUnlocked)
        .Member("calendarUnlocked", &S::calendarUnlocked)
        .Member("tournamentsUnlocked", &S::tournamentsUnlocked)
        .Member("trendingUnlocked", &S::trendingUnlocked)
        .Member("collectionUnlocked", &S::collectionUnlocked)
        .Member("decorationsUnlocked", &S::decorationsUnlocked)
        .Member("requestsUnlocked", &S::requestsUnlocked)
        .Member("magazineUnlocked", &S::magazineUnlocked)
        .Member("allCardsCollected", &S::allCardsCollected)
        .Member("bargainBinUnlocked", &S::bargainBinUnlocked)
        .Member("showMagazineStack", &S::showMagazineStack)
        .Member("boosterDraftOccurred", &S::boosterDraftOccurred)
        .Member("trendingEventOccurred", &S::trendingEventOccurred)
        .Member("gameTurn", &S::gameTurn)
        .Member("balance", &S::balance)
        .Member("reputation", &S::reputation)
        .Member("reputationBracket", &S::reputationBracket)
        .Member("ownedCards", &S::ownedCards)
        .Member("binderCards", &S::binderCards)
        .Member("favouriteCards", &S::favouriteCards)
        .Member("marketplaceListings", &S::marketplaceListings)
        .Member("requests", &S::requests)
        .Member("incomingMail", &S::incomingMail)
        .Member("recievedMail", &S::recievedMail)
        .Member("cardPrices", &S::cardPrices)
        .Member("releasedSetIds", &S::releasedSetIds)
        .Member("upcomingTournament", &S::upcomingTournament)
        .Member("upcomingBoosterDraftTurn", &S::upcomingBoosterDraftTurn)
        .Member("upcomingBoosterDraftSet", &S::upcomingBoosterDraftSet)
        .Member("lastBoosterDraftSetId", &S::lastBoosterDraftSetId)
        .Member("upcomingClearanceSaleTurn", &S::upcomingClearanceSaleTurn)
        .Member("upcomingClearanceSaleNCards", &S::upcomingClearanceSaleNCards)
        .Member("nextSetReleaseIndex", &S::nextSetReleaseIndex)
        .Member("currentWeeklyGoal", &S::currentWeeklyGoal)
        .Member("cardPriceChanges", &S::cardPriceChanges)
        .Member("cardPriceEvents", &S::cardPriceEvents)
        .Member("ownedDecorations", &S::ownedDecorations)
        .Member("ownedTags", &S::ownedTags)
        .Member("cardsOnStands", &S::cardsOnStands)
        .Member("birdInStore", &S::birdInStore)
        .Member("zeridodaServingOnWeekends", &S::zeridodaServingOnWeekends)
        .Member("savedNpcs", &S::savedNpcs)
        .Member("legendaryCards", &S::legendaryCards)
        .Member("devevoDayIndex", &S::devevoDayIndex)
        .Member("NTipsSeen", &S::NTipsSeen)
        .Member("nNewsEventsSeen", &S::nNewsEventsSeen)
        .Member("nTradesCompleted", &S::nTradesCompleted)
        .Member("currentTrends", &S::currentTrends)
        .Member("currentBanlist", &S::currentBanlist)
        .Member("nextDayForRushHour", &S::nextDayForRushHour)
        .Member("generouslyFilledRequest", &S::generouslyFilledRequest)
        .Member("setOrder", &S::setOrder)
        .Member("beachSceneCount", &S::beachSceneCount)
        .Member("daysSinceBeachScene", &S::daysSinceBeachScene)
        .Member("turnRanks", &S::turnRanks)
        .Member("cardGameIslandSavedState", &S::cardGameIslandSavedState)
        .Member("vuriVaZuzezEnabled", &S::vuriVaZuzezEnabled)
        .Member("currentTaxPeriod", &S::currentTaxPeriod)
        .Member("legendariesUsedToCompleteIsland", &S::legendariesUsedToCompleteIsland)
        .Member("legendariesBroughtToIsland", &S::legendariesBroughtToIsland)
        .Member("charactersEncounteredOnIsland", &S::charactersEncounteredOnIsland)
        .Member("cgiTutorialSeen", &S::cgiTutorialSeen)
        .Member("cgiFailureSeen", &S::cgiFailureSeen)
        .Member("currentPassingRankStreak", &S::currentPassingRankStreak)
        .Member("longestPassingRankStreak", &S::longestPassingRankStreak)
        .OptionalMember("previouslyOwnedCards", &S::previouslyOwnedCards);

    // The root of the file. vuriVaZuzezUnlocked sits here, outside the slots, and so applies to
    // the file as a whole, while vuriVaZuzezEnabled is stored in each slot.
    c.Record<AllSaves>("SaveUtility+AllSaves")
        .Member("saveSlots", &AllSaves::saveSlots, NrbfAs::List)
        .Member("vuriVaZuzezUnlocked", &AllSaves::vuriVaZuzezUnlocked);
}

// ---- checks on what a file holds -------------------------------------------------------------

namespace {

// A stored amount the loader can turn into money: to a decimal, then to five cents (which
// multiplies by 20 on the way, so the limit is a twentieth of the decimal's).
bool IsMoney(float v) {
    // NaN and the infinities go first, since they have no decimal value to convert to.
    if (!std::isfinite(v)) return false;
    // Far inside the decimal's range (about 7.9e28) nothing can overflow on the way.
    if (std::fabs(v) < 1e20f) return true;
    // Overflow shows itself as an exception, so the result is thrown away and only the fact that
    // it was reached counts. For example, 3e27 times 20 is 6e28 and fits, while 5e27 times 20 is
    // 1e29 and is refused.
    try {
        (void)MathUtilities::RoundToFiveCents(engine::Decimal::FromFloat(v));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Amounts already held as decimals need no trial conversion, only a bound. The limit is built
// once, applies to both signs and is itself still allowed.
bool IsMoney(const engine::Decimal& v) {
    static const engine::Decimal limit(SaveUtility::kMaxMoney);
    return engine::Decimal::Abs(v) <= limit;
}

// Both ends are compared directly instead of taking the absolute value, because the lowest int has
// no positive counterpart and std::abs of it is undefined. Days may be negative within the same
// bound.
bool IsDay(std::int32_t v) { return v >= -SaveUtility::kMaxStoredDays && v <= SaveUtility::kMaxStoredDays; }
// For numbers that cannot go below zero, such as coins, hearts or streaks. The upper bound leaves
// room to add to them without overflow as long as it stays well under the int maximum.
bool IsCount(std::int32_t v) { return v >= 0 && v <= SaveUtility::kMaxCount; }
// Like IsCount, but -1 passes too, so a field can hold -1 where it names nothing in particular.
bool IsId(std::int32_t v) { return v >= -1 && v <= SaveUtility::kMaxCount; }
// For values that may truly be negative, such as reputation and the ids of generated customers.
bool IsSigned(std::int32_t v) { return v >= -SaveUtility::kMaxCount && v <= SaveUtility::kMaxCount; }
// An empty list passes, as std::all_of is true for no elements.
bool AllIds(const std::vector<std::int32_t>& ids) {
    return std::all_of(ids.begin(), ids.end(), [](std::int32_t v) { return IsId(v); });
}

// An enum decoded from a file can hold a number that none of its enumerators has, so it is checked
// before game code switches on it or uses it as an index.
template <class E>
bool InRange(E value) {
    return EnumHelper::IsDefined(value);
}
// The same test for a list of enum values; an empty list passes here too.
template <class E>
bool AllInRange(const std::vector<E>& values) {
    return std::all_of(values.begin(), values.end(), [](E v) { return InRange(v); });
}

// The first problem found; later ones are not looked for.
class Checker {
public:
    // Only records the problem and does not leave the caller, which runs on to its next line. A
    // check for null therefore has to be followed by its own test before the pointer is used. The
    // text must not be empty, because an empty problem means that none was found.
    void Require(bool ok, const char* what) {
        if (!ok && problem.empty()) problem = what;
    }
    // Works for lists of any pointer type. It reports a null entry but leaves the list alone, so
    // the loops that follow still have to skip nulls themselves.
    template <class V>
    void NoAbsentEntries(const std::vector<V>& list, const char* what) {
        for (const auto& e : list) Require(e != nullptr, what);
    }
    // Checks the compact card record. Its price is the float made by the SavedPhysicalCard
    // constructor, so this goes through the trial conversion, while Copy below checks a decimal
    // against kMaxMoney.
    void Card(const SaveUtility::SavedPhysicalCard& c) {
        Require(IsId(c.cardId), "a saved card with an id out of range");
        // -1 is accepted besides the stand positions from 0 up.
        Require(c.displayIndex >= -1 && c.displayIndex <= SaveUtility::kMaxCount, "a saved card on a stand out of range");
        Require(IsMoney(c.purchasedAt), "a saved card with a price paid that is not an amount of money");
        Require(IsDay(c.turnPurchased), "a saved card bought on a day out of range");
    }
    // Null entries are reported with the caller's own text, so the message names the list they
    // came from, and are then skipped.
    void Cards(const std::vector<std::shared_ptr<SaveUtility::SavedPhysicalCard>>& cards, const char* absent) {
        NoAbsentEntries(cards, absent);
        for (const auto& c : cards)
            if (c) Card(*c);
    }
    // Tags reach this check both from the owned tags and from the stands, so the two places accept
    // the same tags.
    void Tag(const Types::Tag& t) {
        Require(t.Id() >= 0, "a tag with a negative id");
        // The upper bound applies only once the number of tag kinds is known. With 12 kinds, ids 0
        // to 11 pass and 12 is refused; with none set, any id from 0 up passes. The verdict on the
        // same bytes can thus change during a run, which is why KeptFile remembers the number it
        // was checked with.
        Require(!SaveUtility::definedTagKinds || t.Id() < *SaveUtility::definedTagKinds,
                "a tag whose id has no definition in the shop");
        Require(InRange(t.effect) && InRange(t.rarity), "a tag with an unknown effect or rarity");
        // The two float fields only have to be finite here, with no bound as money. The reputation
        // amount may be negative, as a tag can take reputation away.
        Require(std::isfinite(t.priceModifier) && std::isfinite(t.priceOfPack) && IsCount(t.numberOfCopiesInPack) &&
                    IsSigned(t.reputationAmount),
                "a tag with a number out of range");
    }
    // The catalogue records a listing, a parcel, a request or the news keep whole.
    void Ability(const std::shared_ptr<Types::CardAbility>& a) {
        // A missing ability is allowed. The two countering ids may be -1, since IsId accepts it.
        if (a) Require(IsId(a->id) && IsId(a->counteredById) && IsId(a->counterableId), "an ability with an id out of range");
    }
    // Does nothing for null, so callers can pass optional references straight in. The same goes
    // for Ability, Set, Copy and Booster, and it keeps the null tests out of Listing and News.
    void CatalogueCard(const std::shared_ptr<Types::Card>& c) {
        if (!c) return;
        Require(IsId(c->id) && IsCount(c->power), "a card record with a number out of range");
        Require(InRange(c->rarity) && InRange(c->colour), "a card record of an unknown rarity or colour");
        // Comparisons with NaN are false, so a bad size or position could slip past later bounds
        // tests; it is stopped here instead.
        Require(std::isfinite(c->artSize) && std::isfinite(c->artXPosition) && std::isfinite(c->artYPosition),
                "a card record whose art is placed at no number");
        Ability(c->ability);
    }
    void Set(const std::shared_ptr<Types::Set>& s) {
        if (s) Require(IsId(s->id) && AllIds(s->cards), "a set record with an id out of range");
    }
    // Checks the full form of a card copy, down through its catalogue card to that card's ability.
    void Copy(const std::shared_ptr<Types::PhysicalCard>& c) {
        if (!c) return;
        CatalogueCard(c->card);
        Require(InRange(c->condition), "a card copy of an unknown condition");
        Require(IsMoney(c->purchasedAt), "a card copy with a price paid out of range");
        Require(IsDay(c->turnPurchased), "a card copy bought on a day out of range");
    }
    // A booster carries its set and its cards whole, so both are followed. The contents go through
    // Copy and get the same checks as a single card on offer.
    void Booster(const std::shared_ptr<Types::Booster>& b) {
        if (!b) return;
        Set(b->set);
        for (const auto& c : b->cards) Copy(c);
    }
    void Decoration(const SaveUtility::SavedDecoration& d) {
        Require(InRange(d.decorationCategory), "a decoration of an unknown category");
        Require(IsId(d.id) && IsId(d.decorSpotIndex), "a decoration with an id or spot out of range");
    }
    // Card, booster and decoration are each looked at only when present, so one routine serves
    // offers of different kinds.
    void Listing(const Types::MarketplaceListing& l) {
        Copy(l.card);
        Booster(l.booster);
        if (l.decoration) Decoration(*l.decoration);
        Require(IsId(l.shopId), "an offer of a shop out of range");
        // Both prices are judged before anything is calculated from them, so later sums start from
        // values inside the money range.
        Require(IsMoney(l.price) && IsMoney(l.marketPrice), "an offer whose price is out of range");
        Require(IsDay(l.turnCreated) && IsDay(l.turnsUntilExpiry), "an offer whose days are out of range");
        Require(InRange(l.legendaryCardUnlockCondition), "an offer of an unknown legendary card");
    }
    // Used for the market and for the contents of parcels; the caller passes the text that tells
    // the two apart.
    void Listings(const std::vector<std::shared_ptr<Types::MarketplaceListing>>& listings, const char* absent) {
        NoAbsentEntries(listings, absent);
        for (const auto& l : listings)
            if (l) Listing(*l);
    }
    // The night's post counts a parcel on its way down by one and delivers it at 0 or below; a
    // letter sent back from the mailbox goes up by one first. Either way the count stays in range.
    void Parcels(const std::vector<std::shared_ptr<Types::MailItem>>& items, bool onItsWay) {
        NoAbsentEntries(items, "an absent parcel");
        // Leaves one step of room in the direction the count will move. With a limit of 1000, a
        // parcel on its way may hold -999 to 1000, so the night's step down ends at -1000 at the
        // lowest. One in the mailbox may hold -1000 to 999, so a step up ends at 1000 at the
        // highest.
        const std::int32_t lowest = -SaveUtility::kMaxStoredDays + (onItsWay ? 1 : 0);
        const std::int32_t highest = SaveUtility::kMaxStoredDays - (onItsWay ? 0 : 1);
        for (const auto& m : items) {
            if (!m) continue;
            Listings(m->contents, "an absent item in a parcel");
            Require(m->turnsToArrive >= lowest && m->turnsToArrive <= highest && IsDay(m->maxTurnsToArrive),
                    "a parcel whose days are out of range");
            Require(IsId(m->handwrittenLetterId), "a letter with an id out of range");
        }
    }
    // Checks a request field by field. Empty lists of rarities, conditions, colours or abilities
    // pass.
    void Request(const Types::AttributeBounty& r) {
        Require(IsId(r.bountyId) && AllIds(r.abilityIds), "a request with an id out of range");
        Require(IsId(r.minPower) && IsId(r.maxPower), "a request for a power out of range");  // -1: any
        Require(AllInRange(r.rarities) && AllInRange(r.conditions) && AllInRange(r.colours),
                "a request for an unknown rarity, condition or colour");
        Set(r.set);
        // The time left counts down to 1, the last day, and the request leaves the board at 0.
        Require(r.timeLimit >= 1 && r.timeLimit <= SaveUtility::kMaxStoredDays, "a request whose time limit is out of range");
        Require(IsMoney(r.reward), "a request whose reward is out of range");
    }
    // Follows every catalogue record that an event carries. The first three loops need no null
    // test because the helpers they call return on null; decks and price changes are read directly
    // and so have one.
    void News(const Types::GlobalEventDto& e) {
        Require(InRange(e.category) && InRange(e.account) && AllInRange(e.cardRaritiesAffected) &&
                    AllInRange(e.cardColoursAffected),
                "a news event of an unknown kind");
        for (const auto& a : e.cardAbilitiesAffected) Ability(a);
        for (const auto& c : e.specificCardsAffected) CatalogueCard(c);
        for (const auto& s : e.setsAffected) Set(s);
        for (const auto& d : e.proTournamentDecks)
            if (d) {
                Ability(d->deckAbility);
                Require(IsCount(d->power), "a tournament deck whose power is out of range");
            }
        Require(IsId(e.eventTemplateIndex) && IsDay(e.turnNumber), "a news event with a number out of range");
        for (const auto& p : e.priceChanges)
            if (p) {
                // The amount only has to be finite and is not held to the money limit.
                Require(std::isfinite(p->amount), "a news event's price change that is no number");
                CatalogueCard(p->card);
            }
    }
    // Empty as long as every check has passed. Validate uses it both as its stop signal and as its
    // result.
    std::string problem;
};

// Walks through one slot and reports into the Checker. It does not stop at the first problem but
// runs to the end, so each pointer is tested before use even after a failure was recorded. A new
// field in SaveData that game code relies on needs its check added here.
void CheckSlot(Checker& k, const SaveUtility::SaveData& s) {
    // The day on which play continues: the day just ended plus 1, so day 1 at the earliest.
    k.Require(s.gameTurn >= 1 && s.gameTurn <= SaveUtility::kMaxGameTurn, "a day out of the range of the game");
    k.Require(IsMoney(s.balance), "a balance that is not an amount of money");
    k.Require(IsSigned(s.reputation), "a reputation out of range");
    // The three lists are checked on their own, so a card that appears in several of them is
    // simply checked again.
    k.Cards(s.ownedCards, "an absent owned card");
    k.Cards(s.binderCards, "an absent binder card");
    k.Cards(s.favouriteCards, "an absent favourite card");
    k.Listings(s.marketplaceListings, "an absent marketplace listing");
    k.NoAbsentEntries(s.requests, "an absent request");
    for (const auto& r : s.requests)
        if (r) k.Request(*r);
    // The flag picks the range for the day count: true for parcels that will still count down,
    // false for those already in the mailbox.
    k.Parcels(s.incomingMail, true);
    k.Parcels(s.recievedMail, false);
    for (const auto& [card, price] : s.cardPrices) k.Require(IsMoney(price), "a card price out of range");
    k.Require(AllIds(s.releasedSetIds), "a released set with an id out of range");
    // No tournament booked is a valid state, so null is passed over in silence. The goal, the
    // news, the island and the tax period below are treated the same way.
    if (s.upcomingTournament) {
        k.Require(IsDay(s.upcomingTournament->turnNumber), "a tournament booked for a day out of range");
        for (const auto& set : s.upcomingTournament->legalSets) k.Set(set);
    }
    // The lowest int is the managers' own mark for nothing booked.
    for (std::int32_t booked : {s.upcomingBoosterDraftTurn, s.upcomingClearanceSaleTurn})
        k.Require(booked == std::numeric_limits<std::int32_t>::min() || IsDay(booked), "an event booked for a day out of range");
    k.Set(s.upcomingBoosterDraftSet);
    k.Require(IsId(s.lastBoosterDraftSetId) && IsCount(s.upcomingClearanceSaleNCards) && IsCount(s.nextSetReleaseIndex),
              "a booking with a number out of range");
    // The goal's reward is a full booster record and gets the same checks as a booster on offer.
    if (const auto& goal = s.currentWeeklyGoal) {
        k.Require(InRange(goal->type), "a weekly goal of an unknown type");
        k.Require(IsMoney(goal->goalAmount) && IsMoney(goal->goalProgress), "a weekly goal whose amounts are out of range");
        k.Require(IsDay(goal->turnLimit) && IsId(goal->decorationId) && IsCount(goal->currentStreak),
                  "a weekly goal with a number out of range");
        k.Booster(goal->boosterReward);
    }
    if (const auto& news = s.cardPriceChanges) {
        // Loops over pointers to the two lists, so ongoing and past events get the same checks
        // without copying either list.
        for (const auto* events : {&news->ongoingEvents, &news->pastEvents}) {
            k.NoAbsentEntries(*events, "an absent news event");
            for (const auto& e : *events)
                if (e) k.News(*e);
        }
        k.Require(AllIds(news->availableEventIndices) && IsCount(news->eventsSinceNegativeEvent),
                  "the news with a number out of range");
    }
    k.NoAbsentEntries(s.cardPriceEvents, "an absent price event");
    for (const auto& e : s.cardPriceEvents)
        if (e)
            k.Require(IsId(e->cardId) && IsDay(e->eventTurn) && IsCount(e->changeEventOrder) &&
                          IsMoney(e->priceAfterEvent) && IsMoney(e->priceChangeAmount),
                      "a price event with a number out of range");
    k.NoAbsentEntries(s.ownedDecorations, "an absent decoration");
    for (const auto& d : s.ownedDecorations)
        if (d) k.Decoration(*d);
    k.NoAbsentEntries(s.ownedTags, "an absent tag");
    for (const auto& t : s.ownedTags)
        if (t) k.Tag(*t);
    // Null entries are allowed in this list, unlike in the others, so NoAbsentEntries is not
    // called for it.
    for (const auto& stand : s.cardsOnStands) {
        if (!stand) continue;  // an empty stand
        k.Require(IsCount(stand->standIndex), "a stand with an index out of range");
        // A stand record exists to show a card, so one without a card is refused. The tag beside
        // it may be missing.
        k.Require(stand->card != nullptr, "a stand without its card");
        if (stand->card) k.Card(*stand->card);
        if (stand->tag) k.Tag(*stand->tag);
    }
    k.NoAbsentEntries(s.savedNpcs, "an absent character");
    for (const auto& n : s.savedNpcs)
        if (n) {
            k.Require(InRange(n->customerType), "a character of an unknown customer type");
            // Hearts never fall below 0 and the flavour count only grows; a negative one would
            // pick a conversation before the first.
            // Generated customers have ids of their own below zero.
            k.Require(IsSigned(n->id) && IsCount(n->nHearts) && IsCount(n->lastFlavourTextIndex),
                      "a character with negative hearts or flavour count, or a number out of range");
        }
    k.NoAbsentEntries(s.legendaryCards, "an absent legendary card");
    for (const auto& l : s.legendaryCards)
        if (l) k.Require(InRange(l->unlockCondition), "a legendary card of an unknown kind");
    // The counters are tested together and share one message, so the text does not tell which of
    // them failed.
    k.Require(IsId(s.devevoDayIndex) && IsCount(s.NTipsSeen) && IsCount(s.nNewsEventsSeen) &&
                  IsCount(s.nTradesCompleted) && IsCount(s.beachSceneCount) && IsCount(s.daysSinceBeachScene) &&
                  IsCount(s.currentPassingRankStreak) && IsCount(s.longestPassingRankStreak),
              "a count out of range");
    k.NoAbsentEntries(s.currentTrends, "an absent trend");
    for (const auto& t : s.currentTrends)
        if (t) k.Require(IsId(t->CardId) && IsDay(t->FinalTurnForTrend), "a trend with a number out of range");
    // setOrder may be missing altogether; its ids are looked at only when it is there.
    k.Require(AllIds(s.currentBanlist) && (!s.setOrder || AllIds(*s.setOrder)), "a card or set id out of range");
    k.Require(IsDay(s.nextDayForRushHour), "a rush hour on a day out of range");
    k.NoAbsentEntries(s.turnRanks, "an absent daily rank");
    // A score may be any finite number, negative ones included.
    for (const auto& r : s.turnRanks)
        if (r) k.Require(IsDay(r->turnNumber) && std::isfinite(r->score), "a daily rank with a number out of range");
    // These lists hold enum values and not pointers, so there are no absent entries to look for.
    for (auto l : s.legendariesUsedToCompleteIsland) k.Require(InRange(l), "an unknown legendary card");
    for (auto l : s.legendariesBroughtToIsland) k.Require(InRange(l), "an unknown legendary card");
    // The island state is checked whether or not the player is on the island at the time, because
    // it is stored either way.
    if (const auto& island = s.cardGameIslandSavedState) {
        k.Cards(island->playerDeck, "an absent card in the island deck");
        k.NoAbsentEntries(island->islandNodes, "an absent island node");
        for (const auto& node : island->islandNodes)
            if (node) {
                k.Require(InRange(node->nodeType), "an island node of an unknown type");
                k.Require(IsId(node->id) && AllIds(node->nextNodes), "an island node with an id out of range");
            }
        k.Require(InRange(island->legendary), "an unknown legendary card on the island");
        k.Require(IsId(island->playerAtNodeId) && IsCount(island->coins) && IsCount(island->warlockTokens),
                  "the island with a number out of range");
    }
    if (const auto& tax = s.currentTaxPeriod)
        k.Require(IsMoney(tax->amount) && IsDay(tax->turnDue), "a tax period with a number out of range");
}

}  // namespace

// Returns an empty string for a root that may be used, otherwise the reason it is refused. A root
// without a slot list is accepted, and DecodeSaveFile then gives it three empty slots.
std::string SaveUtility::Validate(const AllSaves& root) {
    if (!root.saveSlots) return {};
    const auto& slots = *root.saveSlots;
    // Callers index slots 0 to 2 without looking at the size, so a shorter list would be read past
    // its end. A longer list is accepted, and its extra slots are checked as well.
    if (slots.size() < static_cast<std::size_t>(kSlotCount)) return "a slot list shorter than three";
    Checker k;
    for (std::size_t i = 0; i < slots.size() && k.problem.empty(); ++i) {
        if (!slots[i]) continue;
        // A slot is saved back to the position its own index names.
        k.Require(slots[i]->saveSlotIndex == static_cast<std::int32_t>(i), "a slot whose index is not its position");
        CheckSlot(k, *slots[i]);
        // The prefix gives the position, as in "slot 1: a reputation out of range", since the
        // checks themselves do not know which slot they are looking at.
        if (!k.problem.empty()) return "slot " + std::to_string(i) + ": " + k.problem;
    }
    return k.problem;
}

// ---- the file -------------------------------------------------------------------------------

std::string SaveUtility::GetFilePath() { return engine::Application::persistentDataPath() + "/save.game"; }

namespace {

// The file's bytes, or why there are none to decode.
struct FileBytes {
    // Missing is the default, so returning early when there is no file needs no further setting.
    SaveUtility::FileState state =
        SaveUtility::FileState::Missing;  // Missing, Read (bytes read whole), Damaged or Unreadable
    std::vector<std::uint8_t> bytes;
    // Set for Damaged and Unreadable; it ends up in the message SaveGame returns.
    std::string error;
};

// Turns each outcome of the read into a state instead of an exception. The difference between
// Damaged and Unreadable decides what a save does next: a damaged file is moved aside, an
// unreadable one stops the save.
FileBytes ReadFileBytes(const std::string& path) {
    FileBytes out;
    if (!engine::File::Exists(path)) return out;
    try {
        out.bytes = engine::File::ReadAllBytes(path, SaveUtility::kMaxFileBytes);
        // Set only after the read has returned, so the state Read goes with a complete set of
        // bytes.
        out.state = SaveUtility::FileState::Read;
    } catch (const engine::FileTooLargeException& e) {
        // A file above the size limit counts as damaged, so a save can set it aside and go on.
        // Handlers are tried in order, so this one has to stay ahead of the general one.
        out.state = SaveUtility::FileState::Damaged;
        out.error = e.what();
    } catch (const std::exception& e) {
        // Not read whole, so nothing is known of its content: it may read fine next time.
        out.state = SaveUtility::FileState::Unreadable;
        out.error = e.what();
    }
    return out;
}

// The file as the last save wrote it (or as a save found it), with its decoded root, so that the
// next save need not decode it again: a save reads the file whole and uses the kept root only
// when the bytes are exactly the kept ones. The root's slots are its own, except those lent out:
// a slot saved from a caller's record, or handed to a caller to change, may differ from the file
// by now, so a save of another slot decodes the file again rather than write such a slot.
struct KeptFile {
    // Guards all fields below. GetStoredSlot and SaveGame hold it, and WriteRoot relies on
    // SaveGame still holding it.
    std::mutex mutex;
    std::string path;
    // The full content is kept, not a time stamp or size, so a file replaced by anything else on
    // disk is noticed.
    std::vector<std::uint8_t> bytes;
    std::shared_ptr<SaveUtility::AllSaves> root;
    std::array<bool, SaveUtility::kSlotCount> lent{};
    // The checks a root passed when it was kept: they depend on the shop's tag kinds as well.
    std::optional<std::int32_t> checkedWithTagKinds;

    // Tells whether the kept root stands for exactly these bytes at this path and was checked with
    // the present number of tag kinds. A null root matches nothing, which covers both the first
    // use and a reset. The byte comparison comes last because it is the longest.
    bool Holds(const std::string& filePath, const std::vector<std::uint8_t>& fileBytes) const {
        return root && path == filePath && checkedWithTagKinds == SaveUtility::definedTagKinds && bytes == fileBytes;
    }
    // The slot being saved does not matter, because its record is about to be replaced. With slots
    // 0 and 2 lent, saving slot 0 gives true because of slot 2; with only slot 0 lent it gives
    // false and the kept root can be reused.
    bool LentBesides(std::int32_t index) const {
        for (std::int32_t i = 0; i < SaveUtility::kSlotCount; ++i)
            if (lent[static_cast<std::size_t>(i)] && i != index) return true;
        return false;
    }
    // Clears the lent flags, since a newly kept root has handed out nothing yet. A caller that
    // lends a slot has to set its flag after this call, not before.
    void Keep(std::string filePath, std::vector<std::uint8_t> fileBytes, std::shared_ptr<SaveUtility::AllSaves> kept) {
        path = std::move(filePath);
        bytes = std::move(fileBytes);
        root = std::move(kept);
        lent = {};
        checkedWithTagKinds = SaveUtility::definedTagKinds;
    }
};

// The one instance for the whole process. The function returns it unlocked; whoever uses it takes
// its mutex first.
KeptFile& Kept() {
    static KeptFile kept;
    return kept;
}

// Where a damaged file is kept: the first free name of save.game.damaged, save.game.damaged-2,
// ... up to the limit, else the name of the oldest copy kept, which makes way.
std::string DamagedCopyName(const std::string& path) {
    std::string oldest;
    std::filesystem::file_time_type oldestTime{};
    // The limit has to be at least 1, or the loop would end without any name to return.
    for (int n = 1; n <= SaveUtility::kMaxDamagedCopies; ++n) {
        const std::string candidate = path + ".damaged" + (n == 1 ? std::string() : "-" + std::to_string(n));
        std::error_code ec;
        // With the error_code argument a missing file is reported in ec and not thrown, so this
        // one call both tests whether the name is taken and gets its time.
        const auto time = std::filesystem::last_write_time(candidate, ec);
        if (ec) return candidate;  // free (or not a file that can be looked at: the move says why)
        // The first copy found is taken as it is. After that only a strictly older one replaces
        // it, so among equal times the lowest number wins.
        if (oldest.empty() || time < oldestTime) {
            oldest = candidate;
            oldestTime = time;
        }
    }
    return oldest;
}

}  // namespace

// Reads and decodes afresh on each call and does not touch the kept root, so the records returned
// belong to the caller alone and changing them cannot affect a later save.
SaveUtility::ReadResult SaveUtility::ReadSaveFile() {
    FileBytes file = ReadFileBytes(GetFilePath());
    if (file.state != FileState::Read) return {file.state, nullptr, std::move(file.error)};
    return DecodeSaveFile(file.bytes);
}

// Every failure, whether from the codec, a null root or Validate, is thrown inside the try and
// ends as Damaged with its reason. The root in the result is set exactly when the state is Read,
// so callers may test either.
SaveUtility::ReadResult SaveUtility::DecodeSaveFile(std::span<const std::uint8_t> bytes) {
    ReadResult result;
    try {
        auto root = Codec().Read<std::shared_ptr<AllSaves>>(bytes);
        if (!root) throw std::runtime_error("the root is null");
        if (std::string problem = Validate(*root); !problem.empty()) throw std::runtime_error(problem);
        // Readers index the three slots: a root without its list reads as three empty slots.
        if (!root->saveSlots) root->saveSlots.emplace(kSlotCount);
        // Comes after the last check, so a half-accepted root is never handed out.
        result.state = FileState::Read;
        result.root = std::move(root);
    } catch (const std::exception& e) {
        result.state = FileState::Damaged;
        result.error = e.what();
    }
    return result;
}

// Null stands for a missing, damaged or unreadable file alike. A caller that has to tell these
// apart uses ReadSaveFile.
std::shared_ptr<SaveUtility::AllSaves> SaveUtility::GetSavedData() { return ReadSaveFile().root; }

// A file with three empty slots counts as no save, and so does one that cannot be decoded. Each
// call reads and checks the whole file.
bool SaveUtility::SaveExists() {
    const auto root = GetSavedData();
    if (!root) return false;
    // The list can be dereferenced without a test because DecodeSaveFile fills it in when the file
    // has none.
    for (const auto& slot : *root->saveSlots)
        if (slot) return true;
    return false;
}

// The one place where a failed result is put together. The text is logged before it is moved into
// the result, and saved keeps its default, as only WriteRoot sets it to true.
SaveUtility::SaveResult SaveUtility::Fail(std::string error, std::string damagedFileKeptAs) {
    ENGINE_DEV_ONLY(engine::Log::Warning("The game was not saved: " + error));
    SaveResult result;
    result.error = std::move(error);
    result.damagedFileKeptAs = std::move(damagedFileKeptAs);
    return result;
}

// Hands out one slot as it is in the file, reusing the kept root when it still matches. Null can
// mean an index out of range, a file that could not be used, or simply an empty slot.
std::shared_ptr<SaveUtility::SaveData> SaveUtility::GetStoredSlot(std::int32_t index) {
    if (index < 0 || index >= kSlotCount) return nullptr;
    const std::string path = GetFilePath();
    FileBytes file = ReadFileBytes(path);
    if (file.state != FileState::Read) return nullptr;
    KeptFile& kept = Kept();
    std::lock_guard lock(kept.mutex);
    // A slot already lent may have been changed by whoever holds it, so asking for it a second
    // time decodes the file again. The new caller then gets the saved state and its own record,
    // not the other caller's edits.
    if (!kept.Holds(path, file.bytes) || kept.lent[static_cast<std::size_t>(index)]) {
        ReadResult read = DecodeSaveFile(file.bytes);
        if (!read.root) return nullptr;
        kept.Keep(path, std::move(file.bytes), std::move(read.root));
    }
    kept.lent[static_cast<std::size_t>(index)] = true;  // the caller may change it from now on
    return (*kept.root->saveSlots)[static_cast<std::size_t>(index)];
}

// The order here protects what is on disk: first the caller's slot is checked, then the existing
// file is read and, if damaged, moved aside, and only then is anything written. A failure at any
// step comes back in the result's text.
SaveUtility::SaveResult SaveUtility::SaveGame(const std::shared_ptr<SaveData>& slot) {
    if (!slot) return Fail("no slot to save");
    // The index is used to address the slot list just below and again in WriteRoot, so it is
    // checked before either.
    if (slot->saveSlotIndex < 0 || slot->saveSlotIndex >= kSlotCount)
        return Fail("slot index " + std::to_string(slot->saveSlotIndex) + " is not 0, 1 or 2");
    // What a reader would refuse is never written: the file would read as damaged, and the other
    // slots with it.
    {
        // A root with only this slot in it, so Validate judges the caller's data alone and its
        // message cannot be about another slot. It shares the record and does not copy it.
        AllSaves probe;
        (*probe.saveSlots)[static_cast<std::size_t>(slot->saveSlotIndex)] = slot;
        if (std::string problem = Validate(probe); !problem.empty())
            return Fail("the slot holds what the game would not read back (" + problem + ")");
    }

    const std::string path = GetFilePath();
    FileBytes file = ReadFileBytes(path);
    // Its content is unknown and may be intact, so replacing it could destroy the other slots. The
    // save fails and can be tried again later.
    if (file.state == FileState::Unreadable)
        return Fail("the save file cannot be read (" + file.error + "), so it is left as it is");
    KeptFile& kept = Kept();
    std::lock_guard lock(kept.mutex);
    std::shared_ptr<AllSaves> stored;
    // Saves a decode when the bytes still match and no other slot is lent. If another slot is
    // lent, its record may hold unsaved changes, and writing the kept root would put them in the
    // file unasked.
    if (file.state == FileState::Read && kept.Holds(path, file.bytes) && !kept.LentBesides(slot->saveSlotIndex)) {
        stored = kept.root;
    } else {
        // Carries over what the read found. A missing file stays Missing with a null root, and one
        // found too large is already Damaged, so neither is passed to the decoder.
        ReadResult read{file.state, nullptr, file.error};
        if (file.state == FileState::Read) read = DecodeSaveFile(file.bytes);
        if (read.state == FileState::Damaged) {
            // Writing a fresh root over it would throw the other two slots away for good: keep the
            // unreadable file beside the new one instead, under a name no reader looks at.
            const std::string keptAs = DamagedCopyName(path);
            const std::string unreadable = "the save file cannot be read (" + read.error + ")";
            try {
                // Moved before the new file is written. If the move fails, the save stops here and
                // the damaged file is still in its place.
                engine::File::Move(path, keptAs);
            } catch (const std::exception& e) {
                return Fail(unreadable + " and cannot be kept aside: " + e.what());
            }
            ENGINE_DEV_ONLY(
                engine::Log::Warning("The save file could not be read (" + read.error + "); kept as " + keptAs));
            // The new file starts with the other two slots empty. The name of the file kept aside
            // is passed on, so the result can report it whether or not the write succeeds.
            return WriteRoot(std::make_shared<AllSaves>(), slot, path, keptAs);
        }
        // Without a file there is no root to build on, so the first save starts from an empty one.
        stored = read.root ? read.root : std::make_shared<AllSaves>();
    }
    return WriteRoot(stored, slot, path, {});
}

// Writes the stored root with the slot in its place. The stored root is not changed: the new one
// shares its other slots, and is kept once it is on disk.
SaveUtility::SaveResult SaveUtility::WriteRoot(const std::shared_ptr<AllSaves>& stored,
                                               const std::shared_ptr<SaveData>& slot, const std::string& path,
                                               std::string keptAs) {
    // A shallow copy: the slot list is new, but its entries point to the same records. Replacing
    // one entry therefore leaves the stored root as it was, and if the write fails the kept root
    // still matches the file.
    auto root = std::make_shared<AllSaves>(*stored);
    root->vuriVaZuzezUnlocked = SceneCommunicatorUtility::vuriVaZuzezUnlocked;
    // Written into the caller's own record, not a copy, so the caller sees the value too.
    slot->vuriVaZuzezEnabled = SceneCommunicatorUtility::vuriVaZuzezEnabled;
    // The pending signal is used up and moves into the slot before encoding, so the file written
    // below already contains it.
    if (SceneCommunicatorUtility::triggerIslandLossCutscene) {
        SceneCommunicatorUtility::triggerIslandLossCutscene = false;
        slot->cgiFailureSeen = true;
    }
    const auto index = static_cast<std::size_t>(slot->saveSlotIndex);
    (*root->saveSlots)[index] = slot;

    std::vector<uint8_t> bytes;
    try {
        // The whole root is encoded in memory before the disk is touched, so an error in the codec
        // leaves the existing file as it was.
        bytes = Codec().Write(root);
        engine::Directory::CreateDirectory(engine::Path::GetDirectoryName(path));
        engine::File::WriteAllBytes(path, bytes);  // atomic: the old file stays until the new one is complete
    } catch (const std::exception& e) {
        // The kept state is not updated, as the new bytes did not reach the disk. If a damaged
        // file was moved aside earlier, its name still goes back to the caller.
        return Fail(e.what(), std::move(keptAs));
    }
    // Kept only as a reader would take it: a slot written with values no reader trusts makes the
    // file damaged, and the next save must find it so (and set it aside) as it did before.
    KeptFile& kept = Kept();
    if (Validate(*root).empty()) {
        // Read before Keep, which clears the flags. They carry over only when the write was based
        // on the kept root; a freshly decoded root has lent nothing.
        const auto lent = kept.root == stored ? kept.lent : std::array<bool, kSlotCount>{};
        kept.Keep(path, std::move(bytes), std::move(root));
        kept.lent = lent;
        kept.lent[index] = true;  // the caller's record, which it goes on changing
    } else {
        // A null root makes Holds false, so the next call decodes the file from disk.
        kept.Keep({}, {}, nullptr);
    }
    SaveResult result;
    result.saved = true;
    result.damagedFileKeptAs = std::move(keptAs);
    return result;
}
