#include "game/market/ChangeCardPriceManager.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/format/FormatException.h"
#include "engine/format/Json.h"
#include "engine/render/ImageImporters.h"
#include "engine/render/Sprite.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/AchievementUtility.h"
#include "game/core/BalanceUtility.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/MathUtilities.h"
#include "game/core/RandomUtility.h"
#include "game/events/BanlistUtility.h"
#include "game/core/ShopDay.h"
#include "game/market/CardPriceManager.h"
#include "game/market/GlobalEventManager.h"
#include "game/market/LaptopUIManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/market/NewsManager.h"
#include "game/market/TrendManager.h"
#include "qblib/Utils/QBUtils.h"

using Category = Types::GlobalEventCategory;
using engine::Decimal;
using EventRef = ChangeCardPriceManager::EventRef;
using TemplateRef = ChangeCardPriceManager::TemplateRef;
using MwUtilities::EnvironmentUtility;

namespace {
constexpr std::int32_t kOffersOfTheFirstColour = 3;

bool IsShopTournament(Category c) { return c == Category::ShopTournamentCreated || c == Category::ShopTournamentFinished; }
bool IsPhoneEvent(const EventRef& e) { return e && !IsShopTournament(e->category); }

Decimal FloatMoney(const char* key) { return Decimal::FromFloat(BalanceUtility::GetFloatValue(key)); }

}  // namespace

std::string ChangeCardPriceManager::TemplateProblem(const Types::GlobalEventTemplate& t) {
    const struct {
        const char* what;
        std::int32_t asked;
        std::size_t available;
    } counts[] = {
        {"rarities", t.nRaritiesToSelect, static_cast<std::size_t>(EnumCount<Types::CardRarity>::value)},
        {"colours", t.nColoursToSelect, static_cast<std::size_t>(EnumCount<Types::CardColour>::value)},
        {"abilities", t.nAbilitiesToSelect, CardLibraryManager::abilities.size()},
        {"cards", t.nSpecificCardsToSelect, CardLibraryManager::cardList.size()},
        {"sets", t.nSetsToSelect, CardLibraryManager::setList.size()},
    };
    for (const auto& c : counts)
        if (c.asked > 0 && static_cast<std::size_t>(c.asked) > c.available)
            return "asks for " + std::to_string(c.asked) + " " + c.what + " but the catalogue has " +
                   std::to_string(c.available);
    if (t.category == Category::DominoEvent && t.nAbilitiesToSelect < 2)
        return "is a domino event with fewer than two abilities";
    // Factors multiply prices (and are inverted for the falling side): none may be 0 or below.
    if (t.category != Category::TrendingCards && (t.minPriceChange <= 0.0f || t.maxPriceChange <= 0.0f))
        return "has a price factor of 0 or below";
    return {};
}

namespace {

// The catalogue's own record for a saved one, found by id; throws for an id it does not know.
std::shared_ptr<Types::Card> CatalogueCard(const std::shared_ptr<Types::Card>& saved) {
    if (!saved) throw std::invalid_argument("a card entry is missing");
    return CardLibraryManager::GetCardById(saved->id);
}
std::shared_ptr<Types::CardAbility> CatalogueAbility(const std::shared_ptr<Types::CardAbility>& saved) {
    if (!saved) throw std::invalid_argument("an ability entry is missing");
    return CardLibraryManager::GetAbilityById(saved->id);
}
std::shared_ptr<Types::Set> CatalogueSet(const std::shared_ptr<Types::Set>& saved) {
    if (!saved) throw std::invalid_argument("a set entry is missing");
    for (const auto& set : CardLibraryManager::GlobalSetList())
        if (set->id == saved->id) return set;
    throw std::out_of_range("the catalogue has no set " + std::to_string(saved->id));
}

std::shared_ptr<Types::GlobalEventDto> ToDto(const Types::GlobalEvent& e) {
    auto dto = std::make_shared<Types::GlobalEventDto>();
    dto->category = e.category;
    dto->account = e.account;
    dto->cardRaritiesAffected = e.cardRaritiesAffected;
    dto->cardColoursAffected = e.cardColoursAffected;
    dto->cardAbilitiesAffected = e.cardAbilitiesAffected;
    dto->specificCardsAffected = e.specificCardsAffected;
    dto->proTournamentDecks = e.proTournamentDecks;
    dto->setsAffected = e.setsAffected;
    dto->eventText = e.eventText;
    dto->shortText = e.historyText;
    dto->calendarText = e.calendarText;
    dto->eventTemplateIndex = e.templateIndex;
    dto->turnNumber = e.turnNumber;
    dto->priceChanges = e.priceChanges;
    return dto;
}

// A saved event with its records replaced by the catalogue's; throws when one is not known.
EventRef FromDto(const Types::GlobalEventDto& dto) {
    auto e = std::make_shared<Types::GlobalEvent>();
    e->category = dto.category;
    e->account = dto.account;
    e->cardRaritiesAffected = dto.cardRaritiesAffected;
    e->cardColoursAffected = dto.cardColoursAffected;
    for (const auto& a : dto.cardAbilitiesAffected) e->cardAbilitiesAffected.push_back(CatalogueAbility(a));
    for (const auto& c : dto.specificCardsAffected) e->specificCardsAffected.push_back(CatalogueCard(c));
    for (const auto& s : dto.setsAffected) e->setsAffected.push_back(CatalogueSet(s));
    for (const auto& d : dto.proTournamentDecks) {
        if (!d) throw std::invalid_argument("a tournament deck entry is missing");
        auto deck = std::make_shared<Types::ProTournamentDeck>(*d);
        deck->deckAbility = CatalogueAbility(d->deckAbility);
        e->proTournamentDecks.push_back(deck);
    }
    for (const auto& c : dto.priceChanges) {
        if (!c) throw std::invalid_argument("a price change entry is missing");
        auto change = std::make_shared<Types::EventPriceChange>();
        change->amount = c->amount;
        change->card = CatalogueCard(c->card);
        e->priceChanges.push_back(change);
    }
    e->eventText = dto.eventText;
    e->historyText = dto.shortText;
    e->calendarText = dto.calendarText;
    e->templateIndex = dto.eventTemplateIndex;
    e->turnNumber = dto.turnNumber;
    return e;
}

void RemoveById(std::vector<std::shared_ptr<Types::Card>>& cards, std::int32_t id) {
    auto it = std::find_if(cards.begin(), cards.end(), [id](const auto& c) { return c->id == id; });
    if (it != cards.end()) cards.erase(it);
}
}  // namespace

std::int32_t ChangeCardPriceManager::Today() const { return ShopDay::Current().currentTurn; }

std::int32_t ChangeCardPriceManager::PositionOf(const TemplateRef& t) const {
    auto it = std::find(globalEventTemplates.begin(), globalEventTemplates.end(), t);
    return it == globalEventTemplates.end() ? -1 : static_cast<std::int32_t>(it - globalEventTemplates.begin());
}

Decimal ChangeCardPriceManager::RarityBasePrice(Types::CardRarity rarity) const {
    switch (rarity) {
        case Types::CardRarity::Common: return baseCommonPrice;
        case Types::CardRarity::Uncommon: return baseUncommonPrice;
        case Types::CardRarity::Rare: return baseRarePrice;
    }
    throw std::out_of_range("Rarity not handled");
}

void ChangeCardPriceManager::Start() {
    for (std::size_t i = 0; i < globalEventTemplates.size(); ++i)
        if (globalEventTemplates[i]) globalEventTemplates[i]->templateIndex = static_cast<std::int32_t>(i);
    baseCommonPrice = FloatMoney("baseCommonPrice");
    baseUncommonPrice = FloatMoney("baseUncommonPrice");
    baseRarePrice = FloatMoney("baseRarePrice");
    shinyPriceModifier = FloatMoney("shinyPriceModifier");
    minAmbientCardPriceFluctuation = BalanceUtility::GetFloatValue("minAmbientCardPriceFluctuation");
    maxAmbientCardPriceFluctuation = BalanceUtility::GetFloatValue("maxAmbientCardPriceFluctuation");

    refusedTemplates.clear();
    for (std::size_t i = 0; i < globalEventTemplates.size(); ++i) {
        const auto& t = globalEventTemplates[i];
        const std::string problem = t ? TemplateProblem(*t) : "is missing";
        if (problem.empty()) continue;
        refusedTemplates.insert(t.get());
        engine::Log::Error("News template " + std::to_string(i) + " " + problem + "; it will not be drawn.");
    }
    std::erase_if(availableGlobalEventTemplates, [this](const TemplateRef& t) { return !t || TemplateRefused(t); });
}

void ChangeCardPriceManager::SetNSeenEvents(std::int32_t value) {
    nSeenEvents = value;
    if (nSeenEvents > 50) AchievementUtility::CompleteAchievement(AchievementUtility::AchievementCondition::ReadNewsEvents);
}

// ---- The morning -------------------------------------------------------------------------

std::int32_t ChangeCardPriceManager::CheckHowManyNewEvents() {
    std::int32_t target = eventsPerTurn;
    const std::int32_t today = Today();
    if (!EnvironmentUtility::IsDebug() && today <= 2) target = today;
    return target - static_cast<std::int32_t>(GetPhoneEvents().size());
}

void ChangeCardPriceManager::RefillBag() {
    availableGlobalEventTemplates.clear();
    for (const auto& t : globalEventTemplates)
        if (t && !TemplateRefused(t)) availableGlobalEventTemplates.push_back(t);
}

void ChangeCardPriceManager::CheckIfNeedingToRepopulateGlobalEvents() {
    if (availableGlobalEventTemplates.empty()) RefillBag();
}

void ChangeCardPriceManager::CreateNewGlobalEvent(std::int32_t currentTurn) {
    CheckIfNeedingToRepopulateGlobalEvents();
    TemplateRef chosen;
    if (EnvironmentUtility::IsDebug()) {
        auto forced = std::find_if(availableGlobalEventTemplates.begin(), availableGlobalEventTemplates.end(),
                                   [](const TemplateRef& t) { return t->debugForceEvent; });
        if (forced != availableGlobalEventTemplates.end()) {
            chosen = *forced;
            availableGlobalEventTemplates.erase(forced);
        }
    }
    if (!chosen) chosen = SelectGlobalEventTemplate(currentTurn);
    ongoingEvents.push_back(
        GlobalEventManager::GenerateGlobalEventFromTemplate(*chosen, currentTurn, PositionOf(chosen), ongoingEvents));

    if (!EnvironmentUtility::IsDebug() && currentTurn == 1 && GetPhoneEvents().size() == 1)
        TopUpColourOffersForFirstDay(*GetPhoneEvents().front());
}

void ChangeCardPriceManager::TopUpColourOffersForFirstDay(const Types::GlobalEvent& event) {
    if (event.cardColoursAffected.empty()) return;
    const Types::CardColour colour = event.cardColoursAffected.front();
    auto* marketplace = ManagerUtility::FindManager<MarketplaceManager>();
    const auto* laptop = ManagerUtility::FindManager<LaptopUIManager>();
    if (!marketplace || !laptop) return;
    const auto& shops = laptop->ShopsToRenderThisTurn();
    auto offersOfColour = [&] {
        std::int32_t n = 0;
        for (const auto& ad : marketplace->listedAds) {
            if (!ad || !ad->IsCardAd() || ad->card->card->colour != colour) continue;
            if (std::any_of(shops.begin(), shops.end(), [&](const auto& s) { return s && s->GetId() == ad->shopId; })) ++n;
        }
        return n;
    };
    auto shop = std::find_if(shops.begin(), shops.end(), [](const auto& s) {
        return s && !s->decorationShop && !s->airlineShop && s->chanceOfBooster == 0.0f &&
               s->cardRange == Types::MarketplaceShop::CardRange::All;
    });
    if (shop == shops.end()) return;
    const auto released = CardLibraryManager::GetReleasedCards();
    if (std::none_of(released.begin(), released.end(), [&](const auto& c) { return c->colour == colour; })) return;
    // Each call must add an offer of the colour; one that does not ends the top-up, so it
    // makes at most three calls.
    for (std::int32_t n = offersOfColour(); n < kOffersOfTheFirstColour;) {
        marketplace->GenerateListingForShop(**shop, marketplace->listedAds, 1, colour);
        const std::int32_t after = offersOfColour();
        if (after <= n) break;
        n = after;
    }
}

TemplateRef ChangeCardPriceManager::SelectGlobalEventTemplate(std::int32_t currentTurn) {
    auto takeFromBag = [this](const TemplateRef& t) {
        auto it = std::find(availableGlobalEventTemplates.begin(), availableGlobalEventTemplates.end(), t);
        if (it != availableGlobalEventTemplates.end()) availableGlobalEventTemplates.erase(it);
    };
    auto firstUsable = [this](auto pred) -> TemplateRef {
        for (const auto& t : globalEventTemplates)
            if (t && !TemplateRefused(t) && pred(*t)) return t;
        return nullptr;
    };

    // The first morning's news always asks the player to buy a colour.
    if (currentTurn == 1 && GetPhoneEvents().empty()) {
        RefillBag();
        if (auto t = firstUsable([](const auto& x) { return x.nColoursToSelect > 0 && !x.IsNegativeEvent(); })) {
            takeFromBag(t);
            return t;
        }
    }
    auto* trends = ManagerUtility::GetManager<TrendManager>();
    if (!EnvironmentUtility::IsDebug() && trends->TrendingUnlocked() && !trends->TrendingEventOccurred()) {
        trends->SetTrendingEventOccurred(true);
        if (auto t = firstUsable([](const auto& x) { return x.category == Category::TrendingCards; })) {
            takeFromBag(t);
            return t;
        }
    }

    const auto phone = GetPhoneEvents();
    const bool forcePositive = std::count_if(phone.begin(), phone.end(), [](const EventRef& e) { return e->IsNegativeEvent(); }) > 1;
    auto candidates = RemoveUnavailableEvents(availableGlobalEventTemplates, currentTurn, forcePositive);
    if (candidates.size() < 2) {
        RefillBag();
        candidates = RemoveUnavailableEvents(availableGlobalEventTemplates, currentTurn, forcePositive);
    }
    if (candidates.empty()) throw std::out_of_range("No news template can be drawn today");
    const TemplateRef chosen = RandomUtility::PopRandomElementFromList(candidates);
    takeFromBag(chosen);
    if (chosen->IsNegativeEvent()) eventsSinceNegativeEvent = 0;
    return chosen;
}

void ChangeCardPriceManager::RemoveLockedEventTypes(std::vector<TemplateRef>& templates, std::int32_t currentTurn) const {
    const bool trendingUnlocked = ManagerUtility::GetManager<TrendManager>()->TrendingUnlocked();
    const bool tournamentNews = ManagerUtility::GetManager<NewsManager>()->TwitterTournamentEventsUnlocked();
    std::erase_if(templates, [&](const TemplateRef& t) {
        return (!trendingUnlocked && t->category == Category::TrendingCards) ||
               (!tournamentNews && t->category == Category::ProTournament) ||
               (currentTurn <= 19 && t->category == Category::DominoEvent);
    });
}

std::vector<TemplateRef> ChangeCardPriceManager::RemoveUnavailableEvents(std::vector<TemplateRef> templates,
                                                                         std::int32_t currentTurn, bool forcePositive) const {
    std::erase_if(templates, [this](const TemplateRef& t) { return !t || TemplateRefused(t); });
    RemoveLockedEventTypes(templates, currentTurn);
    if (forcePositive) std::erase_if(templates, [](const TemplateRef& t) { return t->IsNegativeEvent(); });
    const std::size_t banned = BanlistUtility::Banlist().size();
    std::erase_if(templates, [banned](const TemplateRef& t) {
        if (t->category != Category::BanList) return false;
        return t->CardsBeingAddedToBanList() ? banned > 3 : banned < 3;
    });
    // A template never runs twice at once.
    std::erase_if(templates, [this](const TemplateRef& t) {
        return std::any_of(ongoingEvents.begin(), ongoingEvents.end(),
                           [&](const EventRef& e) { return e && e->templateIndex == t->templateIndex; });
    });
    return templates;
}

// ---- The night -------------------------------------------------------------------------

void ChangeCardPriceManager::GlobalEventPriceChanges() {
    const std::int32_t today = Today();
    // Only the report empties the list, and the summary starts the report only when tonight's news
    // touched an owned card: without this, a later night's report would show older nights' news.
    CardPriceManager::ResetTodaysChangedEvents();
    auto unchanged = CardLibraryManager::GetReleasedCards();
    std::stable_sort(ongoingEvents.begin(), ongoingEvents.end(),
                     [](const EventRef& a, const EventRef& b) { return a->category < b->category; });
    auto* trends = ManagerUtility::GetManager<TrendManager>();

    std::vector<std::size_t> applied;
    for (std::size_t i = 0; i < ongoingEvents.size(); ++i) {
        const EventRef event = ongoingEvents[i];
        const bool tonight = event->IsOccurringToday(today);
        if (event->category == Category::TrendingCards) {
            trends->CreateAndLoadTrendForGlobalEvent(*event);
        } else {
            ModifyCardPricesForEvent(today, unchanged, event);
            if (event->category == Category::BanList && tonight)
                for (const auto& change : event->priceChanges) {
                    if (change->amount < 1.0f) BanlistUtility::AddCardToBanlist(change->card);
                    else BanlistUtility::RemoveCardFromBanlist(change->card);
                }
        }
        if (tonight) applied.push_back(i);
    }
    for (auto it = applied.rbegin(); it != applied.rend(); ++it) {
        pastEvents.push_back(ongoingEvents[*it]);
        ongoingEvents.erase(ongoingEvents.begin() + static_cast<std::ptrdiff_t>(*it));
    }

    for (const auto& card : unchanged) {
        const float r = RandomUtility::Range(0.0f, 1.0f);
        const Decimal amount = MathUtilities::RoundToFiveCents(
            Decimal::FromFloat(RandomUtility::Range(minAmbientCardPriceFluctuation, maxAmbientCardPriceFluctuation)));
        const Decimal mint = CardPriceManager::GetCardPrice(card->id, Types::CardCondition::Mint, false);
        // A card priced at nothing cannot be scaled from: it takes the factor 1, which lifts it
        // to the Used floor.
        const Decimal proportion = mint.IsZero() ? Decimal(0) : amount / mint;
        const Decimal factor = r > 0.5f ? Decimal(1) + proportion : Decimal(1) - proportion;
        CardPriceManager::ChangeCardPriceByProportion(factor, card, "", false, false, false);
    }
}

void ChangeCardPriceManager::ModifyCardPricesForEvent(std::int32_t currentTurn,
                                                      std::vector<std::shared_ptr<Types::Card>>& unchanged,
                                                      const EventRef& event) {
    if (!event->IsOccurringToday(currentTurn)) return;
    const bool ofCurrentPrice = event->category == Category::BanList;
    for (const auto& change : event->priceChanges) {
        if (!change || !change->card || !CardLibraryManager::CardIsReleased(*change->card)) continue;
        CardPriceManager::ChangeCardPriceByProportion(Decimal::FromFloat(change->amount), change->card, event->historyText,
                                                      true, ofCurrentPrice, true);
        RemoveById(unchanged, change->card->id);
    }
    CardPriceManager::AddEventToTurnSummary(event);
}

// ---- Questions ---------------------------------------------------------------------------

std::vector<EventRef> ChangeCardPriceManager::GetPhoneEvents() const {
    std::vector<EventRef> out;
    for (const auto& e : ongoingEvents)
        if (IsPhoneEvent(e)) out.push_back(e);
    return out;
}

std::vector<EventRef> ChangeCardPriceManager::GetOngoingEvents() const {
    auto out = ongoingEvents;
    std::stable_sort(out.begin(), out.end(), [](const EventRef& a, const EventRef& b) { return a->turnNumber < b->turnNumber; });
    return out;
}

std::vector<EventRef> ChangeCardPriceManager::GetSeenPhoneEventsEvents() const {
    std::vector<EventRef> out;
    for (const auto& e : GetPhoneEvents())
        if (e->seen) out.push_back(e);
    return out;
}

std::vector<EventRef> ChangeCardPriceManager::GetPastPhoneEventsEvents() const {
    std::vector<EventRef> out;
    for (const auto& e : pastEvents)
        if (IsPhoneEvent(e)) out.push_back(e);
    return out;
}

bool ChangeCardPriceManager::CardIsInNewsEvents(const std::shared_ptr<Types::PhysicalCard>& card) const {
    if (!card || !card->card) return false;
    const Types::Card& c = *card->card;
    for (const auto& e : GetPhoneEvents()) {
        // A domino's news is about its first ability only.
        if (e->category == Category::DominoEvent &&
            (e->cardAbilitiesAffected.empty() || !c.ability || c.ability->id != e->cardAbilitiesAffected.front()->id))
            continue;
        if (std::any_of(e->priceChanges.begin(), e->priceChanges.end(),
                        [&](const auto& change) { return change && change->card && change->card->id == c.id; }))
            return true;
    }
    return false;
}

void ChangeCardPriceManager::FudgeEventsForTimeSkip() {
    for (const auto& e : ongoingEvents) e->turnNumber += 1;
}

// ---- The save slot -----------------------------------------------------------------------

std::shared_ptr<Types::CardPriceChangesDto> ChangeCardPriceManager::GetCardPriceChangesForSaveFile() const {
    auto dto = std::make_shared<Types::CardPriceChangesDto>();
    for (const auto& e : ongoingEvents) dto->ongoingEvents.push_back(ToDto(*e));
    for (const auto& e : pastEvents) dto->pastEvents.push_back(ToDto(*e));
    for (const auto& t : availableGlobalEventTemplates) dto->availableEventIndices.push_back(PositionOf(t));
    dto->eventsSinceNegativeEvent = eventsSinceNegativeEvent;
    return dto;
}

void ChangeCardPriceManager::LoadCardPriceChanges(const std::shared_ptr<Types::CardPriceChangesDto>& saved) {
    if (!saved) return;  // a slot saved before the news existed keeps today's state
    auto templateAt = [this](std::int32_t index) -> TemplateRef {
        if (index < 0 || static_cast<std::size_t>(index) >= globalEventTemplates.size()) return nullptr;
        return globalEventTemplates[static_cast<std::size_t>(index)];
    };
    auto restore = [&](const std::vector<std::shared_ptr<Types::GlobalEventDto>>& dtos, const char* list) {
        std::vector<EventRef> events;
        for (std::size_t i = 0; i < dtos.size(); ++i) {
            const std::string which = std::string("The saved ") + list + " news event " + std::to_string(i);
            if (!dtos[i]) {
                engine::Log::Error(which + " is missing; it is skipped.");
                continue;
            }
            const TemplateRef t = templateAt(dtos[i]->eventTemplateIndex);
            if (!t) {
                engine::Log::Error(which + " names template " + std::to_string(dtos[i]->eventTemplateIndex) +
                                   ", which this game does not have; it is skipped.");
                continue;
            }
            try {
                EventRef e = FromDto(*dtos[i]);
                e->image = t->newspaperImage;
                e->seen = false;
                GlobalEventManager::SetEventTexts(*e);
                events.push_back(e);
            } catch (const std::exception& ex) {
                engine::Log::Error(which + " cannot be restored (" + ex.what() + "); it is skipped.");
            }
        }
        return events;
    };
    ongoingEvents = restore(saved->ongoingEvents, "ongoing");
    pastEvents = restore(saved->pastEvents, "past");
    eventsSinceNegativeEvent = saved->eventsSinceNegativeEvent;
    availableGlobalEventTemplates.clear();
    for (const std::int32_t index : saved->availableEventIndices) {
        const TemplateRef t = templateAt(index);
        if (!t) {
            engine::Log::Error("The saved news bag names template " + std::to_string(index) +
                               ", which this game does not have; it is skipped.");
            continue;
        }
        if (!TemplateRefused(t)) availableGlobalEventTemplates.push_back(t);
    }
}

// ---- Scene data --------------------------------------------------------------------------

namespace {
template <class E, std::size_t N>
E EnumFromName(const std::string& name, const std::array<const char*, N>& names, const std::string& source) {
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<E>(i);
    throw engine::FormatException(source + ": unknown value " + name);
}

// Card ids stay below this, and so does any count of cards, sets or kinds a template asks for.
constexpr std::int32_t kMaxCardsInCatalogue = 2000;

std::shared_ptr<engine::Sprite> RequiredPicture(const std::string& key, const std::string& source) {
    auto sprite = QBUtils::LoadAssetSync<engine::Sprite>(key);
    if (!sprite) throw engine::FormatException(source + ": the picture " + key + " does not load");
    return sprite;
}
}  // namespace

void ChangeCardPriceManager::LoadNewsFromJson(const std::string& json, const std::string& source) {
    static const std::array<const char*, 7> categories{"TrendingCards",         "PriceChanges",           "ProTournament",
                                                       "BanList",               "ShopTournamentCreated", "ShopTournamentFinished",
                                                       "DominoEvent"};
    static const std::array<const char*, 5> accounts{"DezadazAdivAdiruzi", "DudezovOvizorErodavi", "YoungsterRizir", "Zoduzud",
                                                     "ExtraAccount"};
    const auto doc = engine::Json::Parse(json, source);
    engine::RegisterImageImporters();
    std::vector<Types::NewsAccount> readAccounts;
    std::vector<TemplateRef> readTemplates;
    try {
        for (const auto& a : doc.at("accounts")) {
            Types::NewsAccount account;
            account.category = EnumFromName<Types::NewsAccountCategory>(a.at("category").get<std::string>(), accounts, source);
            account.accountTitle = a.at("accountTitle").get<std::string>();
            account.accountName = a.at("accountName").get<std::string>();
            account.accountImage = RequiredPicture(a.at("accountImage").get<std::string>(), source);
            readAccounts.push_back(std::move(account));
        }
        const auto& templates = doc.at("templates");
        for (std::size_t i = 0; i < templates.size(); ++i) {
            const auto& t = templates[i];
            const std::string where = source + ", template " + std::to_string(i) + ", field ";
            // A count picks that many of the catalogue's cards, sets or kinds: never more than it holds.
            const auto count = [&](const char* name) {
                return engine::Json::ToInt32(t.value(name, engine::Json::Value(0)), where + name, 0, kMaxCardsInCatalogue);
            };
            const auto factor = [&](const char* name) {
                return engine::Json::ToFloat(t.value(name, engine::Json::Value(1.0)), where + name);
            };
            auto entry = std::make_shared<Types::GlobalEventTemplate>();
            entry->category = EnumFromName<Types::GlobalEventCategory>(t.at("category").get<std::string>(), categories, source);
            entry->newsAccount = EnumFromName<Types::NewsAccountCategory>(t.at("newsAccount").get<std::string>(), accounts, source);
            entry->nRaritiesToSelect = count("nRaritiesToSelect");
            entry->nColoursToSelect = count("nColoursToSelect");
            entry->nAbilitiesToSelect = count("nAbilitiesToSelect");
            entry->nSetsToSelect = count("nSetsToSelect");
            entry->nSpecificCardsToSelect = count("nSpecificCardsToSelect");
            entry->minPriceChange = factor("minPriceChange");
            entry->maxPriceChange = factor("maxPriceChange");
            entry->eventText = t.at("eventText").get<std::string>();
            entry->debugForceEvent =
                engine::Json::ToBool(t.value("debugForceEvent", engine::Json::Value(false)), where + "debugForceEvent");
            entry->newspaperImage = RequiredPicture(t.at("newspaperImage").get<std::string>(), source);
            readTemplates.push_back(entry);
        }
    } catch (const nlohmann::json::exception& e) {
        throw engine::FormatException(source + ": " + e.what());
    }
    accountMapping = std::move(readAccounts);
    globalEventTemplates = std::move(readTemplates);
}
