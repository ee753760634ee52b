/*
 * Turns a news template into a finished event: the day it takes effect, what it touches, its price
 * factors and its texts. GenerateGlobalEventFromTemplate drives the rest, which write into the
 * event it made. The random picks come first, and the price changes and texts are then built from
 * them, so the order of the calls matters. Price changes of every kind end in
 * GeneratePriceChangesForCards, which splits one total factor per card into daily steps. The
 * catalogue, ban list, prices and balance values are read from other classes.
 */
#include "game/market/GlobalEventManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/cards/CardLibraryManager.h"
#include "game/core/BalanceUtility.h"
#include "game/core/EnumHelper.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/ToTextUtilities.h"
#include "game/events/BanlistUtility.h"
#include "game/events/DeckBattleManager.h"
#include "game/events/VuriVaZuzezManager.h"
#include "game/market/CardPriceManager.h"
#include "game/market/ChangeCardPriceManager.h"

using Category = Types::GlobalEventCategory;
using CardList = GlobalEventManager::CardList;

namespace {
// The candidates are taken by value, so popping leaves the caller's list whole, and no entry is
// picked twice. The loop does not compare n with the size: the list must hold at least n entries.
// An n of 0 or less gives an empty list.
template <class T>
std::vector<T> PopMany(std::vector<T> candidates, std::int32_t n) {
    std::vector<T> out;
    for (std::int32_t i = 0; i < n; ++i) out.push_back(RandomUtility::PopRandomElementFromList(candidates));
    return out;
}

// Searches all cards and not just the released ones, in catalogue order.
template <class Pred>
CardList CatalogueCardsWhere(Pred keep) {
    CardList out;
    for (const auto& card : CardLibraryManager::GetAllCards())
        if (keep(*card)) out.push_back(card);
    return out;
}

// A card without an ability matches no id.
bool HasAbilityId(const Types::Card& card, std::int32_t id) { return card.ability && card.ability->id == id; }

void Append(GlobalEventManager::Changes& to, const GlobalEventManager::Changes& more) { to.insert(to.end(), more.begin(), more.end()); }

std::string Bold(const std::string& text) { return "<b>" + text + "</b>"; }
std::string Quoted(const std::string& text) { return Bold("\"" + text + "\""); }
// Numbers start at 1: "rarity" and 1 give "{rarity1}".
std::string Placeholder(const char* kind, std::size_t oneBased) { return "{" + std::string(kind) + std::to_string(oneBased) + "}"; }

// Null when there is no schedule or the index lies outside its templates; SetEventTexts then falls
// back on what the event itself holds.
std::shared_ptr<Types::GlobalEventTemplate> TemplateAt(std::int32_t index) {
    const auto* schedule = ManagerUtility::FindManager<ChangeCardPriceManager>();
    if (!schedule || index < 0 || static_cast<std::size_t>(index) >= schedule->globalEventTemplates.size()) return nullptr;
    return schedule->globalEventTemplates[static_cast<std::size_t>(index)];
}
}  // namespace

GlobalEventManager::EventRef GlobalEventManager::GenerateGlobalEventFromTemplate(const Types::GlobalEventTemplate& eventTemplate,
                                                                                 std::int32_t currentTurn,
                                                                                 std::int32_t templateIndex,
                                                                                 const std::vector<EventRef>& ongoingEvents) {
    auto event = std::make_shared<Types::GlobalEvent>();
    event->category = eventTemplate.category;
    event->account = eventTemplate.newsAccount;
    event->image = eventTemplate.newspaperImage;
    event->templateIndex = templateIndex;

    const bool negative = eventTemplate.IsNegativeEvent();
    // Good and bad news each have their own range of days until they take effect.
    const std::int32_t minOffset = negative ? minTurnsForNegativeEvent : minTurnsForPositiveEvent;
    const std::int32_t maxOffset = negative ? maxTurnsForNegativeEvent : maxTurnsForPositiveEvent;
    // The + 1 is there so that maxOffset itself can be drawn.
    auto draw = [&] { return RandomUtility::Range(minOffset, maxOffset + 1); };
    auto taken = [&](std::int32_t offset) {
        return std::any_of(ongoingEvents.begin(), ongoingEvents.end(),
                           [&](const EventRef& e) { return e && e->turnNumber == currentTurn + offset; });
    };
    std::int32_t offset = draw();
    // Looks for a day on which no ongoing event takes effect. On day 10, with events due on days
    // 12 and 13, offsets 2 and 3 are drawn again. The limit of 100 ends the search when every day
    // in the range is taken, and the last draw then stands.
    for (int redraw = 0; redraw < 100 && taken(offset); ++redraw) offset = draw();
    // These two take fixed offsets; the draws above are made all the same.
    if (eventTemplate.category == Category::TrendingCards) offset = turnsUntilTrending;
    if (eventTemplate.category == Category::ProTournament) offset = turnsUntilProTournament;
    // A fixed offset is not tested against the ongoing events, so those two categories can share a
    // day with another event.
    event->turnNumber = currentTurn + offset;

    switch (eventTemplate.category) {
        case Category::PriceChanges:
        case Category::BanList:
        case Category::DominoEvent:
            // The price step walks the lists filled here. Called the other way round it would find
            // them empty, and a domino's at(0) would throw.
            SolidifyVariablesAndTextForEvent(eventTemplate, *event);
            GeneratePriceChangesForEvent(eventTemplate, *event, offset);
            break;
        case Category::ProTournament:
            // The reverse order of the cases above: the history text names the winner and loser,
            // so the decks must exist before the texts are made.
            GenerateProTournament(eventTemplate, *event);
            SolidifyVariablesAndTextForEvent(eventTemplate, *event);
            break;
        case Category::TrendingCards:
            // A trend event carries no price changes of its own.
            SolidifyVariablesAndTextForEvent(eventTemplate, *event);
            break;
        case Category::ShopTournamentCreated:
        // These two leave with only the common fields set: no picks, price changes or texts.
        case Category::ShopTournamentFinished:
            break;
    }
    return event;
}

// Settles the result when the news is made, not on the tournament day: two different abilities
// meet, the stronger wins, and the price changes follow from that.
void GlobalEventManager::GenerateProTournament(const Types::GlobalEventTemplate& eventTemplate, Types::GlobalEvent& event) {
    auto abilities = CardLibraryManager::GetAllAbilities();
    const auto a = RandomUtility::PopRandomElementFromList(abilities);
    const auto b = RandomUtility::PopRandomElementFromList(abilities);
    const std::int32_t powerA = RandomUtility::Range(70, 130);
    const std::int32_t powerB = RandomUtility::Range(70, 130);
    const float countered = 1.0f - DeckBattleManager::CounteringFactor();
    // A deck countered by the other loses part of its power. With a countering factor of 0.25, a
    // power of 100 counts as 75 and loses to an uncountered 90. The cast drops any fraction.
    const std::int32_t effectiveA =
        a->counteredById == b->id ? static_cast<std::int32_t>(countered * static_cast<float>(powerA)) : powerA;
    const std::int32_t effectiveB =
        b->counteredById == a->id ? static_cast<std::int32_t>(countered * static_cast<float>(powerB)) : powerB;
    const bool firstWins = effectiveA > effectiveB;  // a tie goes to deck two
    const float oddsA = RandomUtility::Range(0.9f, 1.1f);
    const float oddsB = RandomUtility::Range(0.9f, 1.1f);
    // The bookies judge the same effective powers, each blurred by up to a tenth, so their pick
    // can be wrong. Powers of 100 and 95 with odds of 0.9 and 1.1 compare as about 90 and 104:
    // deck two is picked although deck one wins. A tie here also goes to deck two.
    const bool firstPicked = static_cast<std::int32_t>(oddsB * static_cast<float>(effectiveB)) <
                             static_cast<std::int32_t>(oddsA * static_cast<float>(effectiveA));

    auto deck = [](const std::shared_ptr<Types::CardAbility>& ability, bool pick, bool win, std::int32_t power) {
        auto d = std::make_shared<Types::ProTournamentDeck>();
        d->deckAbility = ability;
        d->bookiesPick = pick;
        d->winningDeck = win;
        d->power = power;
        return d;
    };
    // The decks keep their drawn power, before any countering. Exactly one is the winner and
    // exactly one the pick.
    event.proTournamentDecks.push_back(deck(a, firstPicked, firstWins, powerA));
    event.proTournamentDecks.push_back(deck(b, !firstPicked, !firstWins, powerB));

    const auto& winner = firstWins ? *a : *b;
    const auto& loser = firstWins ? *b : *a;
    const float low = eventTemplate.minPriceChange, high = eventTemplate.maxPriceChange;
    Append(event.priceChanges, GeneratePriceChanges(turnsUntilProTournament, low, high, winner));
    // The loser's range is the winner's turned upside down, with its ends swapped so that the
    // lower bound stays first: 1.25 to 2 becomes 0.5 to 0.8. Both bounds must be above 0.
    Append(event.priceChanges, GeneratePriceChanges(turnsUntilProTournament, 1.0f / high, 1.0f / low, loser));
}

// Ordinary news draws released cards at random, a lifted ban draws from the ban list, and a new
// ban takes the dearest cards that qualify, with no chance involved.
CardList GlobalEventManager::SelectSpecificCards(const Types::GlobalEventTemplate& eventTemplate) {
    const std::int32_t n = eventTemplate.nSpecificCardsToSelect;
    if (eventTemplate.category != Category::BanList) return PopMany(CardLibraryManager::GetReleasedCards(), n);
    if (!eventTemplate.CardsBeingAddedToBanList()) {
        CardList lifted;
        // PopMany works on its own copy of the ban list, so choosing the cards here does not unban
        // them.
        for (const std::int32_t id : PopMany(BanlistUtility::Banlist(), n)) lifted.push_back(CardLibraryManager::GetCardById(id));
        return lifted;
    }
    // The most expensive cards not banned yet; one banned Rare keeps every other Rare out.
    const auto& banned = BanlistUtility::Banlist();
    const bool rareBanned = std::any_of(banned.begin(), banned.end(), [](std::int32_t id) {
        return CardLibraryManager::GetCardById(id)->rarity == Types::CardRarity::Rare;
    });
    CardList candidates;
    for (const auto& card : CardLibraryManager::GetReleasedCards())
        if (!BanlistUtility::CardIsOnBanlist(card) && !(rareBanned && card->rarity == Types::CardRarity::Rare))
            candidates.push_back(card);
    // Compared by the price of a Mint copy; equal prices keep the order of the released list.
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& x, const auto& y) {
        return CardPriceManager::GetCardPrice(x->id, Types::CardCondition::Mint, false) >
               CardPriceManager::GetCardPrice(y->id, Types::CardCondition::Mint, false);
    });
    // Tested before the resize, which would otherwise fill a short list up with null cards. A
    // negative n counts as 0, since the cast would turn it into a huge size.
    if (candidates.size() < static_cast<std::size_t>(std::max(n, 0)))
        throw std::out_of_range("A ban-list news event needs " + std::to_string(n) + " cards that can be banned, " +
                                std::to_string(candidates.size()) + " qualify");
    candidates.resize(static_cast<std::size_t>(std::max(n, 0)));
    return candidates;
}

// A count of 0 leaves its list untouched, and the price and text steps then pass over that kind.
// Each kind is drawn independently of the others.
void GlobalEventManager::SolidifyVariablesAndTextForEvent(const Types::GlobalEventTemplate& eventTemplate,
                                                          Types::GlobalEvent& event) {
    if (eventTemplate.nRaritiesToSelect > 0)
        event.cardRaritiesAffected =
            PopMany(EnumHelper::GetListOfEnumValues<Types::CardRarity>(), eventTemplate.nRaritiesToSelect);
    if (eventTemplate.nColoursToSelect > 0)
        event.cardColoursAffected =
            PopMany(EnumHelper::GetListOfEnumValues<Types::CardColour>(), eventTemplate.nColoursToSelect);
    if (eventTemplate.nAbilitiesToSelect > 0) {
        // A domino template must ask for at least two abilities, because at(1) throws on a shorter
        // list. Its second draw is always replaced by the ability looked up from the first.
        event.cardAbilitiesAffected = PopMany(CardLibraryManager::GetReleasedAbilities(), eventTemplate.nAbilitiesToSelect);
        // A domino: the second ability is the one the first beats.
        if (event.category == Category::DominoEvent)
            event.cardAbilitiesAffected.at(1) = CardLibraryManager::GetAbilityById(event.cardAbilitiesAffected.at(0)->counterableId);
    }
    if (eventTemplate.nSpecificCardsToSelect > 0) event.specificCardsAffected = SelectSpecificCards(eventTemplate);
    if (eventTemplate.nSetsToSelect > 0)
        event.setsAffected = PopMany(CardLibraryManager::GetReleasedSets(), eventTemplate.nSetsToSelect);
    // Last, because the texts name the picks made above.
    SetEventTexts(event);
}

// Every list adds its own changes, so a card that matches both a chosen rarity and a chosen colour
// gets two full sets of them.
void GlobalEventManager::GeneratePriceChangesForEvent(const Types::GlobalEventTemplate& eventTemplate, Types::GlobalEvent& event,
                                                      std::int32_t turns) {
    const float low = eventTemplate.minPriceChange, high = eventTemplate.maxPriceChange;
    auto& changes = event.priceChanges;
    for (const auto rarity : event.cardRaritiesAffected) Append(changes, GeneratePriceChanges(turns, low, high, rarity));
    for (const auto colour : event.cardColoursAffected) Append(changes, GeneratePriceChanges(turns, low, high, colour));
    if (event.category == Category::DominoEvent) {
        Append(changes, GeneratePriceChanges(turns, low, high, *event.cardAbilitiesAffected.at(0)));
        // The chance that the news spreads: a value of 0.3 lets the second ability's cards move in
        // about three cases out of ten, and 0 in none.
        const float flowOn = BalanceUtility::GetFloatValue("DominoEventFlowOnChance");
        // The beaten ability's cards move the other way.
        if (flowOn > RandomUtility::Range(0.0f, 1.0f))
            Append(changes, GeneratePriceChanges(turns, 1.0f / high, 1.0f / low, *event.cardAbilitiesAffected.at(1)));
    } else {
        for (const auto& ability : event.cardAbilitiesAffected) Append(changes, GeneratePriceChanges(turns, low, high, *ability));
    }
    // The ban-list factor scales only the specific cards, and only when they are being added. A
    // range of 0.4 to 0.6 with a factor of 0.5 becomes 0.2 to 0.3. Lifted bans and the other lists
    // keep the template's range.
    float cardLow = low, cardHigh = high;
    if (eventTemplate.CardsBeingAddedToBanList()) {
        const float factor = ManagerUtility::GetManager<VuriVaZuzezManager>()->GetBanlistFactor();
        cardLow *= factor;
        cardHigh *= factor;
    }
    for (const auto& card : event.specificCardsAffected) Append(changes, GeneratePriceChanges(turns, cardLow, cardHigh, card));
    for (const auto& set : event.setsAffected) Append(changes, GeneratePriceChanges(turns, low, high, *set));
}

// Matches by the ability's id and not by object, so a separate copy of the same ability finds the
// same cards.
GlobalEventManager::Changes GlobalEventManager::GeneratePriceChanges(std::int32_t turns, float low, float high,
                                                                     const Types::CardAbility& ability) {
    return GeneratePriceChangesForCards(turns, low, high,
                                        CatalogueCardsWhere([&](const Types::Card& c) { return HasAbilityId(c, ability.id); }));
}

GlobalEventManager::Changes GlobalEventManager::GeneratePriceChanges(std::int32_t turns, float low, float high,
                                                                     Types::CardRarity rarity) {
    return GeneratePriceChangesForCards(turns, low, high,
                                        CatalogueCardsWhere([&](const Types::Card& c) { return c.rarity == rarity; }));
}

GlobalEventManager::Changes GlobalEventManager::GeneratePriceChanges(std::int32_t turns, float low, float high,
                                                                     Types::CardColour colour) {
    return GeneratePriceChangesForCards(turns, low, high,
                                        CatalogueCardsWhere([&](const Types::Card& c) { return c.colour == colour; }));
}

// A single card goes through the same split into daily steps as a whole group.
GlobalEventManager::Changes GlobalEventManager::GeneratePriceChanges(std::int32_t turns, float low, float high,
                                                                     const std::shared_ptr<Types::Card>& card) {
    return GeneratePriceChangesForCards(turns, low, high, CardList{card});
}

GlobalEventManager::Changes GlobalEventManager::GeneratePriceChanges(std::int32_t turns, float low, float high,
                                                                     const Types::Set& set) {
    return GeneratePriceChangesForCards(turns, low, high, CardLibraryManager::GetCardsFromSet(set.id));
}

// Gathers the cards of all the sets into one list first; a card found in two of them would get two
// sets of changes.
GlobalEventManager::Changes GlobalEventManager::GeneratePriceChangesForCards(std::int32_t turns, float low, float high,
                                                                             const std::vector<std::shared_ptr<Types::Set>>& sets) {
    CardList cards;
    for (const auto& set : sets)
        for (const auto& card : CardLibraryManager::GetCardsFromSet(set->id)) cards.push_back(card);
    return GeneratePriceChangesForCards(turns, low, high, cards);
}

// Draws one total factor per card and spreads it over turnsAfterFirstToChangePrice + 1 steps whose
// product is that factor. A card's steps lie next to each other in the result, in day order.
GlobalEventManager::Changes GlobalEventManager::GeneratePriceChangesForCards(std::int32_t turnsUntilChangeStart, float low,
                                                                             float high, const CardList& cards) {
    (void)turnsUntilChangeStart;  // the changes carry no day of their own
    Changes changes;
    for (const auto& card : cards) {
        const float factor = RandomUtility::Range(low, high);
        float product = 1.0f;
        for (std::int32_t day = 0; day <= turnsAfterFirstToChangePrice; ++day) {
            // What is still needed to reach the total. With three steps and a factor of 2, draws
            // of 1.25 and 1.28 make a product of 1.6, so the last step is 2 / 1.6 = 1.25.
            const float remaining = factor / product;
            float amount = remaining;
            if (day < turnsAfterFirstToChangePrice) {
                // Drawn between the rest and 1, so no step overshoots and all of a card's steps
                // move the same way. For a rise the first bound is the larger one, so Range has to
                // accept its bounds in either order.
                amount = RandomUtility::Range(remaining, 1.0f);
                product *= amount;
            }
            // Each step is an object of its own, while the card is shared between them.
            auto change = std::make_shared<Types::EventPriceChange>();
            change->amount = amount;
            change->card = card;
            changes.push_back(change);
        }
    }
    return changes;
}

// Builds three texts: the news text with its placeholders filled, a line for the history and one
// for the calendar. Without a template the news text is empty, but the other two are still made.
void GlobalEventManager::SetEventTexts(Types::GlobalEvent& event) {
    const auto eventTemplate = TemplateAt(event.templateIndex);
    std::string text = eventTemplate ? LocalisationUtility::GetLocalisation(eventTemplate->eventText) : std::string();
    std::string history, calendar;
    auto fill = [&](const char* kind, std::size_t k, const std::string& inText) {
        text = ToTextUtilities::ReplaceAll(text, Placeholder(kind, k), inText);
    };
    // These loops overwrite history and calendar on every pass but fill the news text for each
    // pick. With two colours and one set chosen, the news can name all three, while the calendar
    // keeps only the set.
    for (std::size_t i = 0; i < event.cardRaritiesAffected.size(); ++i) {
        history = calendar = LocalisationUtility::EnumToLocalisedString(event.cardRaritiesAffected[i]);
        fill("rarity", i + 1, Bold(history));
    }
    for (std::size_t i = 0; i < event.cardColoursAffected.size(); ++i) {
        history = calendar = LocalisationUtility::EnumToLocalisedString(event.cardColoursAffected[i]);
        fill("colour", i + 1, Bold(history));
    }
    // A domino names only the ability that starts it; the second gets no placeholder filled and
    // does not replace the first in the history and calendar.
    const std::size_t abilitiesShown = event.category == Category::DominoEvent
                                           ? std::min<std::size_t>(1, event.cardAbilitiesAffected.size())
                                           : event.cardAbilitiesAffected.size();
    for (std::size_t i = 0; i < abilitiesShown; ++i) {
        history = calendar = event.cardAbilitiesAffected[i]->LocalisedName();
        fill("ability", i + 1, Bold(history));
    }
    for (std::size_t i = 0; i < event.specificCardsAffected.size(); ++i) {
        // For a card the history uses the general word, while the calendar and the news give its
        // name. Sets below work the same way.
        history = LocalisationUtility::GetLocalisation("Card");
        calendar = event.specificCardsAffected[i]->LocalisedName();
        fill("card", i + 1, Quoted(calendar));
    }
    for (std::size_t i = 0; i < event.setsAffected.size(); ++i) {
        history = LocalisationUtility::GetLocalisation("Set");
        calendar = event.setsAffected[i]->LocalisedName();
        fill("set", i + 1, Quoted(calendar));
    }

    // The template decides the direction when it is there; otherwise the event answers for itself.
    const bool negative = eventTemplate ? eventTemplate->IsNegativeEvent() : event.IsNegativeEvent();
    using L = LocalisationUtility;
    switch (event.category) {
        case Category::TrendingCards:
            history += L::GetLocalisation("Trending", true);
            calendar += L::GetLocalisation("Trending", true);
            break;
        case Category::PriceChanges:
        case Category::DominoEvent:
            history += negative ? L::GetLocalisation("devalued", true) : L::GetLocalisation("inflated", true);
            calendar += negative ? L::GetLocalisation("decreasing in value", true) : L::GetLocalisation("increasing in value", true);
            break;
        case Category::BanList: {
            // Without a template, a negative event is read as cards being added.
            const bool adding = eventTemplate ? eventTemplate->CardsBeingAddedToBanList() : negative;
            const std::string ending =
                adding ? L::GetLocalisation("added to Banlist", true) : L::GetLocalisation("removed from Banlist", true);
            history += ending;
            calendar += ending;
            break;
        }
        case Category::ProTournament: {
            // Replaces whatever the loops above left. The calendar says only that there is a
            // tournament; the result goes into the history.
            calendar = LocalisationUtility::GetLocalisation("Pro tournament");
            history = LocalisationUtility::GetLocalisation("{winningAbility} wins against {losingAbility} in tournament");
            for (const auto& deck : event.proTournamentDecks) {
                // A deck without an ability is passed over, and its placeholder then stays in the
                // history as it is.
                if (!deck || !deck->deckAbility) continue;
                const char* placeholder = deck->winningDeck ? "{winningAbility}" : "{losingAbility}";
                history = ToTextUtilities::ReplaceAll(history, placeholder, deck->deckAbility->LocalisedName());
            }
            break;
        }
        case Category::ShopTournamentCreated:
        case Category::ShopTournamentFinished:
            break;
    }
    // All three are replaced together, whatever the category, so calling this again on the same
    // event leaves nothing of the earlier texts.
    event.eventText = text;
    event.historyText = history;
    event.calendarText = calendar;
}
