/*
 * Keeps one Mint, non-shiny price per card and a log of events that explains how it got there.
 * Prices for Used or shiny copies are not stored but derived by factors when asked for.
 * InitializeVariables has to run first, as it loads the factors and the base prices. SetCardPrice
 * or SetStartingCardPrice then enters a card, and later changes go through ChangeCardPrice, which
 * updates the price and logs the event together. History queries read the log in order of entry,
 * so events of one card must be added in day order.
 */
#include "game/market/CardPriceManager.h"

#include <algorithm>
#include <stdexcept>

#include "game/cards/CardLibraryManager.h"
#include "game/core/BalanceUtility.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/MathUtilities.h"
#include "game/core/RandomUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/ShopDay.h"
#include "game/market/TrendManager.h"

using engine::Decimal;

namespace {
std::int32_t Today() { return ShopDay::Current().currentTurn; }
TrendManager* Trends() { return ManagerUtility::GetManager<TrendManager>(); }
const Decimal kUsedFloor = Decimal::FromScaled(10, 2);  // 0.10
}  // namespace

void CardPriceManager::InitializeVariables() {
    baseCommonPrice = Decimal::FromFloat(BalanceUtility::GetFloatValue("baseCommonPrice"));
    baseUncommonPrice = Decimal::FromFloat(BalanceUtility::GetFloatValue("baseUncommonPrice"));
    baseRarePrice = Decimal::FromFloat(BalanceUtility::GetFloatValue("baseRarePrice"));
    randomPriceModifier = Decimal::FromFloat(BalanceUtility::GetFloatValue("randomPriceModifier"));
    poorConditionPriceModifier = Decimal::FromFloat(BalanceUtility::GetFloatValue("poorConditionPriceModifier"));
    shinyPriceModifier = Decimal::FromFloat(BalanceUtility::GetFloatValue("shinyPriceModifier"));
    cardPrices = {};
    cardPriceEvents = {};
    todaysChangedEvents = {};
    // The map copies the base prices, so changing one of those fields later does not reach it. A
    // rarity other than these three makes the lookups with at() throw.
    rarityBasePrices = {{Types::CardRarity::Common, baseCommonPrice},
                        {Types::CardRarity::Uncommon, baseUncommonPrice},
                        {Types::CardRarity::Rare, baseRarePrice}};
}

// Both factors apply before the single rounding: a Mint price of 2.00 with a shiny factor of 3 and
// a Used factor of 0.5 gives 3.00. An unknown card yields kNoPrice, whereas ChangeCardPrice throws
// for it.
Decimal CardPriceManager::GetCardPrice(std::int32_t cardId, Types::CardCondition condition, bool shiny) {
    auto it = cardPrices.find(GetKey(cardId));
    if (it == cardPrices.end()) return kNoPrice;
    Decimal price = it->second * (shiny ? shinyPriceModifier : Decimal(1));
    price = price * (condition == Types::CardCondition::Used ? poorConditionPriceModifier : Decimal(1));
    return MathUtilities::RoundToFiveCents(price);
}

// The copy and its card must not be null.
Decimal CardPriceManager::GetCardPrice(const std::shared_ptr<Types::PhysicalCard>& copy) {
    return GetCardPrice(copy->card->id, copy->condition, copy->shiny);
}

void CardPriceManager::SetCardPrice(std::int32_t cardId, const Decimal& mintPrice, std::int32_t day) {
    const Decimal price = MathUtilities::RoundToFiveCents(mintPrice);
    cardPrices.emplace(GetKey(cardId), price);  // an existing price stays
    // The release event gives the whole price as its change, as if the card had risen from zero.
    // In the DevTools scene the price is set without an event.
    if (SceneUtility::currentScene != SceneUtility::Scene::DevTools)
        AddNewPriceEvent(cardId, price, price, day, LocalisationUtility::GetLocalisation("Price at release"), false);
}

// Enters the card at its rarity's base price and, if asked, invents a past for it: the release is
// dated kHistoryDays back and a few random changes lead up to today.
void CardPriceManager::SetStartingCardPrice(std::int32_t cardId, bool generatePriceHistory, bool favourInflation) {
    const auto card = CardLibraryManager::GetCardById(cardId);
    const Decimal base = rarityBasePrices.at(card->rarity);
    const std::int32_t span = generatePriceHistory ? kHistoryDays : 0;
    const std::int32_t today = Today();
    SetCardPrice(cardId, base, today - span);
    if (!generatePriceHistory) return;
    const std::int32_t n = RandomUtility::Range(2, 7);
    // Dividing by the number of changes limits their sum: a modifier of 0.6 over 3 changes lets
    // each move the price by up to 0.2 of the base price, before trends and the wider inflation
    // range.
    const Decimal step = randomPriceModifier / Decimal(n);
    // Each change gets its own stretch of days, which keeps the events in day order. With a span
    // of 28 and 4 changes a slot is 7 days, the first starting 28 days ago. With 5 changes the
    // slot is cut to 5 days and the last 3 days are left over.
    const std::int32_t slot = span / n;
    const float s = step.ToFloat();
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t day = RandomUtility::Range(today + slot * i - span, today + slot * (i + 1) - span);
        Decimal f = Decimal::FromFloat(RandomUtility::Range(1.0f - s, 1.0f + s));
        // A falling factor is redrawn from a range that starts at 1 and reaches a fifth further
        // up, so the invented history does not lower the price.
        if (favourInflation)
            while (f < Decimal(1)) f = Decimal::FromFloat(RandomUtility::Range(1.0f, 1.0f + s * 1.2f));
        const std::string text =
            LocalisationUtility::GetLocalisation(f > Decimal(1) ? "Card inflated" : "Card devalued");
        // The change is measured against the base price, not the current one, so successive
        // changes add up instead of compounding.
        ChangeCardPriceByProportion(f, card, text, false, false, true, day);
    }
}

void CardPriceManager::ChangeCardPrice(std::int32_t cardId, const Decimal& newMintPrice, const std::string& description,
                                       bool highlight, std::int32_t priceChangeTurn) {
    const Decimal price = MathUtilities::RoundToFiveCents(newMintPrice);
    auto it = cardPrices.find(GetKey(cardId));
    if (it == cardPrices.end()) throw std::out_of_range("The given key '" + GetKey(cardId) + "' was not present in the dictionary.");
    // Taken before the stored price is overwritten, and from the rounded price, so the event
    // matches what is stored.
    const Decimal change = price - it->second;
    it->second = price;
    // kToday is a marker rather than a day; the invented history passes real past days instead.
    const std::int32_t day = priceChangeTurn == kToday ? Today() : priceChangeTurn;
    AddNewPriceEvent(cardId, change, price, day, description, highlight);
}

// Moves the price by (factor - 1) times a basis, which is either the current Mint price or the
// rarity's base price. With Mint at 3.00, a base of 2.00 and a factor of 1.1, the new price is
// 3.30 on the first basis and 3.20 on the second.
void CardPriceManager::ChangeCardPriceByProportion(const Decimal& proportion, const std::shared_ptr<Types::Card>& card,
                                                   const std::string& description, bool highlight,
                                                   bool changeByProportionOfCardPrice, bool affectedByTrending,
                                                   std::int32_t priceChangeTurn) {
    Decimal f = proportion;
    if (affectedByTrending) {
        TrendManager* trends = Trends();
        if (trends->CardIsTrending(*card)) {
            const Decimal trendFactor = trends->GetProportionFromTrends(*card);
            // A trend factor above 1 strengthens the move either way: with 1.25, a factor of 1.2
            // becomes 1.5 and 0.8 becomes 0.64.
            f = f < Decimal(1) ? f / trendFactor : f * trendFactor;
        }
    }
    const Decimal used = GetCardPrice(card->id, Types::CardCondition::Used, false);
    const Decimal mint = GetCardPrice(card->id, Types::CardCondition::Mint, false);
    const Decimal basis = changeByProportionOfCardPrice ? mint : rarityBasePrices.at(card->rarity);
    const Decimal newUsed = used + (f - Decimal(1)) * basis * poorConditionPriceModifier;
    Decimal newMint = mint + (f - Decimal(1)) * basis;
    // The floor is checked on the Used price, but it is the Mint price that gets stored. With Used
    // at 0.20 and Mint at 0.40, a fall below the floor sets Mint to 0.10 / 0.20 * 0.40 = 0.20.
    if (newUsed < kUsedFloor) {
        // The Mint price at which a Used copy is worth about 0.10. A Used price already at 0
        // cannot be scaled from, so the floor is taken from the condition factor instead.
        if (used > Decimal(0)) newMint = kUsedFloor / used * mint;
        else if (poorConditionPriceModifier > Decimal(0)) newMint = kUsedFloor / poorConditionPriceModifier;
    }
    ChangeCardPrice(card->id, newMint, description, highlight, priceChangeTurn);
}

void CardPriceManager::AddNewPriceEvent(std::int32_t cardId, const Decimal& priceChange, const Decimal& priceAfter,
                                        std::int32_t day, const std::string& description, bool highlight) {
    std::int32_t order = 0;
    // The order number runs across all cards: after 0, 1 and 4 the next event gets 5, and the
    // first event ever gets 0.
    for (const auto& e : cardPriceEvents) order = std::max(order, e->changeEventOrder + 1);
    auto e = std::make_shared<Types::CardPriceEvent>();
    e->cardId = cardId;
    e->eventTurn = day;
    e->priceAfterEvent = priceAfter;
    e->priceChangeAmount = priceChange;
    e->changeEventOrder = order;
    e->eventDescription = description;
    e->highlightOnGraph = highlight;
    // The trend state is fixed at the moment of logging, even for an event dated in the past. The
    // card must be in the library, as the result is dereferenced.
    e->trending = Trends()->CardIsTrending(*CardLibraryManager::GetCardById(cardId));
    cardPriceEvents.push_back(e);
}

std::vector<CardPriceManager::EventRef> CardPriceManager::GetOrderedPriceEvents() {
    // Only the list is copied and sorted; the events in it are still the stored ones, so callers
    // must not alter them.
    auto ordered = cardPriceEvents;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const EventRef& a, const EventRef& b) { return a->changeEventOrder < b->changeEventOrder; });
    return ordered;
}

std::vector<CardPriceManager::EventRef> CardPriceManager::GetCardPriceEvents(const std::shared_ptr<Types::PhysicalCard>& copy) {
    std::vector<EventRef> out;
    for (const auto& e : GetOrderedPriceEvents()) {
        if (e->cardId != copy->card->id) continue;
        // Scaling works on a copy of the event, since the stored one holds Mint amounts that other
        // copies of the card also read.
        auto p = std::make_shared<Types::CardPriceEvent>(*e);
        if (copy->shiny) {
            p->priceChangeAmount = p->priceChangeAmount * shinyPriceModifier;
            p->priceAfterEvent = p->priceAfterEvent * shinyPriceModifier;
        }
        if (copy->condition == Types::CardCondition::Used) {
            p->priceChangeAmount = p->priceChangeAmount * poorConditionPriceModifier;
            p->priceAfterEvent = p->priceAfterEvent * poorConditionPriceModifier;
        }
        // Change and resulting price are rounded separately, so the changes need not add up
        // exactly to the prices.
        p->priceChangeAmount = MathUtilities::RoundToFiveCents(p->priceChangeAmount);
        p->priceAfterEvent = MathUtilities::RoundToFiveCents(p->priceAfterEvent);
        out.push_back(p);
    }
    return out;
}

// Returns the price after the last event up to the given day. With 2.00 from day 3 and 2.50 from
// day 10, day 7 gives 2.00 and day 10 gives 2.50. A day before the first event gets that event's
// price, here 2.00.
Decimal CardPriceManager::GetCardPriceAtTurn(const std::shared_ptr<Types::PhysicalCard>& copy, std::int32_t turn) {
    const auto history = GetCardPriceEvents(copy);
    if (history.empty()) throw std::out_of_range("the card " + std::to_string(copy->card->id) + " has no price history");
    Decimal price = history.front()->priceAfterEvent;
    for (const auto& e : history) {
        // Stopping at the first later event is correct only because a card's events were logged in
        // day order.
        if (e->eventTurn > turn) break;
        price = e->priceAfterEvent;
    }
    return price;
}

Decimal CardPriceManager::GetBoosterPrice(std::int32_t setId) {
    for (const auto& card : CardLibraryManager::GetCardsFromSet(setId))
        if (card->rarity == Types::CardRarity::Rare)
            return MathUtilities::RoundToFiveCents(
                Decimal(5) + Decimal::FromScaled(5, 1) * GetCardPrice(card->id, Types::CardCondition::Mint, false));
    throw std::out_of_range("the set " + std::to_string(setId) + " has no Rare card");
}

Decimal CardPriceManager::GetMedianCardPrice() {
    return GetCardPrice(CardLibraryManager::GetMedianCardByPrice()->id, Types::CardCondition::Mint, false);
}

// The rarity map is emptied as well, so InitializeVariables has to run again before a starting
// price can be set.
void CardPriceManager::ResetForTests() {
    cardPrices.clear();
    rarityBasePrices.clear();
    todaysChangedEvents.clear();
    cardPriceEvents.clear();
    baseCommonPrice = baseUncommonPrice = baseRarePrice = randomPriceModifier = poorConditionPriceModifier =
        shinyPriceModifier = Decimal();
}
