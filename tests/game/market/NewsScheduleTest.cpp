// The news schedule: the morning's draw, the nightly price step, and saving the news.
#include <algorithm>
#include <set>

#include "NewsFixture.h"
#include "game/market/LaptopUIManager.h"
#include "game/market/MarketplaceManager.h"

using Category = Types::GlobalEventCategory;
using engine::Decimal;

namespace {
// Puts the draw's inputs in place by hand: the template list, the bag and the running events.
// Tests can then tell which templates may come up.
struct ScheduleFixture : NewsFixture {
    // An event refers to its template by position, so each template is renumbered to its place in
    // the new list. The bag is emptied because it could still hold templates of the old list.
    void UseTemplates(std::vector<TemplateRef> templates) {
        news->globalEventTemplates = std::move(templates);
        for (std::size_t i = 0; i < news->globalEventTemplates.size(); ++i)
            news->globalEventTemplates[i]->templateIndex = static_cast<std::int32_t>(i);
        news->availableGlobalEventTemplates.clear();
    }
    // Call this after UseTemplates, since the event copies the template's index and the draw
    // recognises a running template by it. The event ends two days ahead, so tonight's price step,
    // which takes events of currentTurn + 1, would leave it running. A factor of 0.8 makes it
    // negative news, 1.2 positive.
    EventRef Running(const TemplateRef& t, bool negative = false) {
        auto e = Event(t->category, turns->currentTurn + 2, {{Card(0), negative ? 0.8f : 1.2f}});
        e->templateIndex = t->templateIndex;
        news->ongoingEvents.push_back(e);
        return e;
    }
    // Compares templates by address, so two with equal fields stay distinct and the order of the
    // filtered list does not matter.
    static std::set<const Types::GlobalEventTemplate*> Set(const std::vector<TemplateRef>& list) {
        std::set<const Types::GlobalEventTemplate*> out;
        for (const auto& t : list) out.insert(t.get());
        return out;
    }
};
}  // namespace

TEST_F(ScheduleFixture, MorningsAimAtThreeRunningEventsAndDayOneAtOne) {
    struct Case {
        int day, running, expected;
    };
    // The result is the day's target minus the running feed events. Day 5 with none running gives
    // 3 - 0 = 3. Day 2 with one running gives 1, not the 2 that a target of three would give. Day
    // 5 with four running gives -1, so a caller must expect a negative count.
    for (const Case c : {Case{1, 0, 1}, Case{2, 1, 1}, Case{5, 0, 3}, Case{5, 3, 0}, Case{5, 4, -1}}) {
        turns->currentTurn = c.day;
        // Each case starts from an empty list; otherwise the events of the case before would be
        // counted too.
        news->ongoingEvents.clear();
        for (int i = 0; i < c.running; ++i) news->ongoingEvents.push_back(Event(Category::PriceChanges, c.day + 2, {}));
        // Shop-tournament events are not on the feed and do not count.
        news->ongoingEvents.push_back(Event(Category::ShopTournamentCreated, c.day + 2, {}));
        EXPECT_EQ(news->CheckHowManyNewEvents(), c.expected) << "day " << c.day << ", " << c.running << " running";
    }
}

TEST_F(ScheduleFixture, TheFirstMorningBringsThePositiveColourNewsAndTheFirstTrendComesOnce) {
    // The shipped list: its first positive colour template is the first one.
    turns->currentTurn = 1;
    // The two assertions below are preconditions: index 0 is the expected pick only while the
    // shipped list opens with a positive colour template.
    const auto first = news->globalEventTemplates.front();
    ASSERT_GT(first->nColoursToSelect, 0);
    ASSERT_FALSE(first->IsNegativeEvent());
    news->CreateNewGlobalEvent(1);
    ASSERT_EQ(news->ongoingEvents.size(), 1u);
    EXPECT_EQ(news->ongoingEvents[0]->templateIndex, 0);
    // The bag starts empty, is filled with the whole list for this draw and then loses the chosen
    // template, hence one less than the list.
    EXPECT_EQ(news->availableGlobalEventTemplates.size(), news->globalEventTemplates.size() - 1) << "taken from a full bag";

    turns->currentTurn = 4;
    // Trending is unlocked only after the first morning. The next draw must then be the trend, and
    // TrendingEventOccurred records that it has come.
    trends->SetTrendingUnlocked(true);
    news->CreateNewGlobalEvent(4);
    EXPECT_EQ(news->ongoingEvents.back()->category, Category::TrendingCards);
    EXPECT_TRUE(trends->TrendingEventOccurred());
}

TEST_F(ScheduleFixture, TheDrawFiltersLockedTypesTheBanListAndRunningTemplates) {
    const auto trend = Template(Category::TrendingCards, 1, 1);
    const auto pro = Template(Category::ProTournament, 1.2f, 1.4f);
    const auto domino = Template(Category::DominoEvent, 1.2f, 1.4f);
    const auto rise = Template(Category::PriceChanges, 1.2f, 1.4f);
    const auto fall = Template(Category::PriceChanges, 0.7f, 0.9f);
    const auto ban = Template(Category::BanList, 0.5f, 0.7f);
    const auto unban = Template(Category::BanList, 1.2f, 1.4f);
    UseTemplates({trend, pro, domino, rise, fall, ban, unban});
    // The filter is given this full list on every call, so the results below do not depend on what
    // the bag holds.
    const auto all = news->globalEventTemplates;

    auto usable = [&](int day, bool forcePositive) { return Set(news->RemoveUnavailableEvents(all, day, forcePositive)); };
    // Locked feed features, a young game and a short ban list.
    EXPECT_EQ(usable(19, false), Set({rise, fall, ban}));
    trends->SetTrendingUnlocked(true);
    feed->SetTwitterTournamentEventsUnlocked(true);
    EXPECT_EQ(usable(20, false), Set({trend, pro, domino, rise, fall, ban}));
    // Forcing positive news drops fall and ban, whose factors are below 1. Unban is positive but
    // still missing, as the ban list is empty.
    EXPECT_EQ(usable(20, true), Set({trend, pro, domino, rise})) << "only positive news";
    // The ban list's length picks the kind of ban-list news.
    for (int id : {1, 2, 3}) BanlistUtility::AddCardToBanlist(Card(id));
    EXPECT_TRUE(usable(20, false).count(ban.get()) && usable(20, false).count(unban.get())) << "three banned: both kinds";
    BanlistUtility::AddCardToBanlist(Card(4));
    EXPECT_FALSE(usable(20, false).count(ban.get()));
    EXPECT_TRUE(usable(20, false).count(unban.get()));
    // A template never runs twice at once.
    Running(rise);
    EXPECT_FALSE(usable(20, false).count(rise.get()));

    // Two negative events on the feed force a positive draw.
    Running(fall, true);
    Running(ban, true);
    // A single draw could be positive by chance, so the draw is repeated.
    for (int i = 0; i < 10; ++i) {
        const auto chosen = news->SelectGlobalEventTemplate(20);
        EXPECT_FALSE(chosen->IsNegativeEvent());
    }
}

TEST_F(ScheduleFixture, TheBagIsRefilledWhenFewerThanTwoOfItsTemplatesCanBeDrawn) {
    const auto a = Template(Category::PriceChanges, 1.2f, 1.4f);
    const auto b = Template(Category::PriceChanges, 1.1f, 1.3f);
    const auto c = Template(Category::PriceChanges, 1.3f, 1.5f);
    UseTemplates({a, b, c});
    // The braces hold copies of the pointers, not of the templates, so the colour count reaches
    // the same objects that are in the list.
    for (auto& t : {a, b, c}) t->nColoursToSelect = 1;
    // One drawable template is below the minimum of two. Without a refill the draw would take a
    // and leave the bag empty, so the size checked below tells the two paths apart.
    news->availableGlobalEventTemplates = {a};
    const auto chosen = news->SelectGlobalEventTemplate(10);
    EXPECT_EQ(news->availableGlobalEventTemplates.size(), 2u) << "refilled with all three, one drawn";
    // The chosen template must have left the refilled bag, or it could be drawn again before the
    // others had their turn.
    EXPECT_EQ(std::count(news->availableGlobalEventTemplates.begin(), news->availableGlobalEventTemplates.end(), chosen), 0);
}

TEST_F(ScheduleFixture, TemplatesAskingForMoreThanTheCatalogueHoldsAreRefusedAtTheStart) {
    // The errors are announced before Start runs. The numbers 1, 2 and 3 in the messages are the
    // positions of the templates in the list built below.
    loggedErrors.Allow("News template 1 asks for 6 colours but the catalogue has 5");
    loggedErrors.Allow("News template 2 is a domino event with fewer than two abilities");
    // The limit is read from the catalogue, so asking for one set more is too many however many
    // sets there are.
    const auto nSets = static_cast<std::int32_t>(CardLibraryManager::setList.size());
    loggedErrors.Allow("News template 3 asks for " + std::to_string(nSets + 1) + " sets but the catalogue has " +
                       std::to_string(nSets));
    const auto good = Template(Category::PriceChanges, 1.2f, 1.4f);
    good->nColoursToSelect = 1;
    const auto colours = Template(Category::PriceChanges, 1.2f, 1.4f);
    colours->nColoursToSelect = 6;
    const auto domino = Template(Category::DominoEvent, 1.2f, 1.4f);
    domino->nAbilitiesToSelect = 1;
    const auto sets = Template(Category::PriceChanges, 1.2f, 1.4f);
    sets->nSetsToSelect = nSets + 1;
    // The sound template goes first, which is why the draws below expect index 0.
    news->globalEventTemplates = {good, colours, domino, sets};
    news->Start();
    EXPECT_FALSE(news->TemplateRefused(good));
    EXPECT_TRUE(news->TemplateRefused(colours) && news->TemplateRefused(domino) && news->TemplateRefused(sets));
    // With one sound template the bag can never offer two, even after a refill. The draw must
    // still end and return that one, each time.
    for (int i = 0; i < 6; ++i) {
        news->CreateNewGlobalEvent(10);
        EXPECT_EQ(news->ongoingEvents.back()->templateIndex, 0) << "only the sound template is drawn";
        // A running template is filtered out, so without this the only sound one could not be
        // drawn again in the next round.
        news->ongoingEvents.clear();
    }
}

TEST_F(ScheduleFixture, TheFirstDaysOfferTopUpEndsWhateverTheMarketplaceCanMake) {
    auto* marketplace = &game.SpawnChild(*root, "Marketplace").AddComponent<MarketplaceManager>();
    auto* laptop = &game.SpawnChild(*root, "Laptop").AddComponent<LaptopUIManager>();
    // Both components are added to the static manager list, so that code which looks managers up
    // there can find them.
    ManagerUtility::staticManagers.emplace_back(marketplace);
    ManagerUtility::staticManagers.emplace_back(laptop);
    turns->currentTurn = 1;
    // No shop that sells single cards from every set: nothing is asked for.
    auto boosters = std::make_shared<Types::MarketplaceShop>();
    // A shop that may sell boosters does not qualify for the top-up, so this list gives the
    // marketplace nothing to be asked for.
    boosters->chanceOfBooster = 0.5f;
    laptop->shopsToRenderThisTurn = {boosters};
    news->CreateNewGlobalEvent(1);
    EXPECT_TRUE(marketplace->listedAds.empty());

    // A qualifying shop: the top-up asks at most three times and stops when nothing more comes.
    news->ongoingEvents.clear();
    auto cards = std::make_shared<Types::MarketplaceShop>();
    cards->SetId(1);
    laptop->shopsToRenderThisTurn = {boosters, cards};
    news->CreateNewGlobalEvent(1);
    // This is an upper bound because the number of ads depends on what the marketplace can make
    // here, possibly none. The call returning at all shows that the loop ends.
    EXPECT_LE(marketplace->listedAds.size(), 3u);
}

TEST_F(ScheduleFixture, TonightsEventsChangeTheirCardsAndEveryOtherReleasedCardDrifts) {
    const auto common = FirstReleased(Types::CardRarity::Common);
    const auto rare = FirstReleased(Types::CardRarity::Rare);
    const auto unreleased = FirstUnreleased();
    const int d = turns->currentTurn;
    // Rises and falls move by the factor's share of the rarity's base price; a ban-list event by
    // its share of the current price, and it bans or lifts its cards.
    CardPriceManager::cardPrices[CardPriceManager::GetKey(rare->id)] = Decimal(8);
    // Tonight's step takes the events whose turn is d + 1. The third event is for d + 2 and must
    // stay in the list, while its card drifts tonight like any other.
    news->ongoingEvents = {
        Event(Category::PriceChanges, d + 1, {{common, 1.2f}, {unreleased, 1.5f}}),
        Event(Category::BanList, d + 1, {{rare, 0.5f}}),
        Event(Category::PriceChanges, d + 2, {{Card(20), 1.5f}}),  // tomorrow night's
    };
    // The price history may already hold points, so only those added from here on are counted.
    const std::size_t pointsBefore = CardPriceManager::cardPriceEvents.size();
    news->GlobalEventPriceChanges();

    EXPECT_EQ(Mint(common->id), Decimal::Parse("0.60")) << "0.50 + 0.2 x 0.50";
    EXPECT_EQ(Mint(rare->id), Decimal(4)) << "8 - 0.5 x 8";
    EXPECT_TRUE(BanlistUtility::CardIsOnBanlist(rare));
    // The event names this card with a factor of 1.5, yet it keeps the marker for no price and
    // gets no point in the history.
    EXPECT_EQ(Mint(unreleased->id), CardPriceManager::kNoPrice) << "unreleased cards are not changed";
    EXPECT_EQ(news->ongoingEvents.size(), 1u);
    ASSERT_EQ(news->pastEvents.size(), 2u);
    // The ban-list event stood at position 1 and the price change at 0. Going downwards, removing
    // an event does not shift the positions still to be visited.
    EXPECT_EQ(news->pastEvents[0]->category, Category::BanList) << "taken from the highest position down";
    EXPECT_EQ(CardPriceManager::GetTodaysChangedEvents().size(), 2u);

    // One point per event change and one drift point per other released card.
    const auto released = CardLibraryManager::GetReleasedCards();
    // The two released cards in the news give one point each and the others one drift point each:
    // 2 + (released - 2) = released. A card that both changed and drifted would break the sum.
    EXPECT_EQ(CardPriceManager::cardPriceEvents.size() - pointsBefore, released.size());
    std::size_t highlighted = 0;
    for (std::size_t i = pointsBefore; i < CardPriceManager::cardPriceEvents.size(); ++i) {
        const auto& p = CardPriceManager::cardPriceEvents[i];
        if (p->highlightOnGraph) {
            ++highlighted;
            EXPECT_EQ(p->eventDescription, "news");
        } else {
            EXPECT_NE(p->cardId, common->id) << "a card changed by news does not drift";
            // Drift is at most 0.10 x base / current, which for a card at its base is 0.10.
            EXPECT_LE(std::abs(p->priceChangeAmount.ToFloat()), 0.1f + 1e-6f);
        }
    }
    EXPECT_EQ(highlighted, 2u);

    // Tomorrow's night applies the remaining event; a lift frees the rare.
    turns->currentTurn = d + 1;
    // A factor above 1 on a ban-list event lifts the ban set the night before; one below 1 sets
    // it.
    news->ongoingEvents.push_back(Event(Category::BanList, d + 2, {{rare, 1.3f}}));
    // Read after the first night, because card 20 drifted then. From this price the event's change
    // is exact, with no drift on top.
    const Decimal before = Mint(20);
    news->GlobalEventPriceChanges();
    EXPECT_TRUE(news->ongoingEvents.empty());
    EXPECT_EQ(CardPriceManager::GetTodaysChangedEvents().size(), 2u)
        << "only tonight's news: last night's, which no report showed, is not carried over";
    EXPECT_FALSE(BanlistUtility::CardIsOnBanlist(rare));
    ASSERT_EQ(Card(20)->rarity, Types::CardRarity::Common);
    EXPECT_EQ(Mint(20), before + Decimal::Parse("0.25")) << "the event of day d + 2: 0.5 x 0.50";
}

TEST_F(ScheduleFixture, EachKindOfNewsMovesItsCardsByTheBasisOfItsKind) {
    // A Rare at 4.00 (base 5.00) changed by 1.2: rarity-based kinds add 0.2 x 5.00, a ban-list
    // event 0.2 x 4.00; a trending event changes no price.
    struct Case {
        Category category;
        const char* price;
    };
    const auto rare = FirstReleased(Types::CardRarity::Rare);
    for (const Case& c : {Case{Category::PriceChanges, "5.00"}, Case{Category::ProTournament, "5.00"},
                          Case{Category::BanList, "4.80"}, Case{Category::ShopTournamentCreated, "5.00"},
                          Case{Category::ShopTournamentFinished, "5.00"}, Case{Category::DominoEvent, "5.00"},
                          Case{Category::TrendingCards, "4.00"}}) {
        // Each kind starts again from 4.00, since the round before changed the price or let it
        // drift.
        CardPriceManager::cardPrices[CardPriceManager::GetKey(rare->id)] = Decimal(4);
        auto e = Event(c.category, turns->currentTurn + 1, {{rare, 1.2f}});
        // A trending event gets no price changes. It also names no card in specificCardsAffected,
        // so applying it leaves the rare out of the trends.
        if (c.category == Category::TrendingCards) e->priceChanges.clear();
        news->ongoingEvents = {e};
        news->GlobalEventPriceChanges();
        if (c.category == Category::TrendingCards) {
            EXPECT_FALSE(trends->CardIsTrending(*rare)) << "its cards are the ones it names";
            continue;  // the card drifted instead
        }
        EXPECT_EQ(Mint(rare->id), Decimal::Parse(c.price)) << static_cast<int>(c.category);
        // The day is the same in all rounds, so a count of one shows that each price step starts
        // its list of changed events afresh.
        EXPECT_EQ(CardPriceManager::GetTodaysChangedEvents().size(), 1u);
    }
}

TEST_F(ScheduleFixture, TrendsMadeTonightMultiplyTonightsChanges) {
    const auto card = FirstReleased(Types::CardRarity::Uncommon);
    auto trend = Event(Category::TrendingCards, turns->currentTurn + 1, {});
    // A trend takes its cards from this list, not from price changes, which are empty here.
    trend->specificCardsAffected = {card};
    // The price change stands before the trend in the list and must still be multiplied, so the
    // result may not depend on the order in which the events were added.
    news->ongoingEvents = {Event(Category::PriceChanges, turns->currentTurn + 1, {{card, 1.2f}}), trend};
    news->GlobalEventPriceChanges();
    ASSERT_TRUE(trends->CardIsTrending(*card));
    // 1.2 x trend factor 2 = 2.4: 2.00 + 1.4 x 2.00
    EXPECT_EQ(Mint(card->id), Decimal::Parse("4.80"));
}

TEST_F(ScheduleFixture, ACardPricedAtNothingDriftsToTheFloorWithoutDividingByZero) {
    // With no event running, card 0 takes the drift path, where the change is divided by the
    // current price.
    news->ongoingEvents.clear();
    CardPriceManager::cardPrices[CardPriceManager::GetKey(0)] = Decimal(0);
    EXPECT_NO_THROW(news->GlobalEventPriceChanges());
    EXPECT_EQ(Mint(0), Decimal::Parse("0.20")) << "the Mint price at which a Used copy is worth 0.10";
}

TEST_F(ScheduleFixture, NewsOnACardCountsOnlyFeedEventsAndADominosFirstAbility) {
    const auto card = Card(0);
    auto copy = CardLibraryManager::GeneratePhysicalCard(card, Types::CardCondition::Mint, Decimal(0), false, false, 1);
    // The event names the card, but shop-tournament events are not on the feed, so the player has
    // seen no news about it.
    news->ongoingEvents = {Event(Category::ShopTournamentCreated, 12, {{card, 1.2f}})};
    EXPECT_FALSE(news->CardIsInNewsEvents(copy));
    auto domino = Event(Category::DominoEvent, 12, {{card, 0.8f}});
    // The list gets the ability that counters the card's own, so the card is on the losing side
    // although it is among the price changes.
    domino->cardAbilitiesAffected = {CardLibraryManager::GetAbilityById(card->ability->counteredById)};
    news->ongoingEvents.push_back(domino);
    EXPECT_FALSE(news->CardIsInNewsEvents(copy)) << "the card is of the beaten ability";
    // Just the ability changes here; the price change stays at 0.8. The answer therefore depends
    // on the first ability and not on the direction of the price.
    domino->cardAbilitiesAffected = {card->ability};
    EXPECT_TRUE(news->CardIsInNewsEvents(copy));

    // The time skip moves the event on by one day, from 12 to 13, so it still lies ahead.
    news->FudgeEventsForTimeSkip();
    EXPECT_EQ(domino->turnNumber, 13);
}

TEST_F(ScheduleFixture, SavedNewsComeBackUnreadInTheCurrentLanguageAndBadEntriesAreSkipped) {
    turns->currentTurn = 20;
    feed->SetTwitterTournamentEventsUnlocked(true);
    // Drawn events come from real templates and can carry text, which the language check needs;
    // the two added below are built by hand.
    for (int i = 0; i < 3; ++i) news->CreateNewGlobalEvent(20);
    for (const int day : {21, 25}) {  // one applied tonight, one still running after it
        news->ongoingEvents.push_back(Event(Category::PriceChanges, day, {{Card(0), 1.2f}}));
        // Saving keeps the template's position, so events built by hand need one that exists or
        // they could not be restored.
        news->ongoingEvents.back()->templateIndex = 0;
    }
    news->ongoingEvents[0]->seen = true;
    // Applying the event of day 21 moves it to the past events, so the save holds entries in both
    // lists.
    news->GlobalEventPriceChanges();
    news->eventsSinceNegativeEvent = 4;
    const auto saved = news->GetCardPriceChangesForSaveFile();
    // These copies keep the old event objects alive after the lists are cleared, so the restored
    // ones can be compared with them.
    const auto ongoing = news->ongoingEvents;
    const auto past = news->pastEvents;
    const auto bag = news->availableGlobalEventTemplates;
    ASSERT_FALSE(saved->availableEventIndices.empty());

    // Everything is emptied first, so that what is found afterwards can only have come from the
    // save.
    news->ongoingEvents.clear();
    news->pastEvents.clear();
    news->availableGlobalEventTemplates.clear();
    // Text is written while loading, in the language set at that moment. English is put back
    // straight after, as the language is shared state.
    LocalisationUtility::SetLanguage(LocalisationUtility::Language::Spanish);
    news->LoadCardPriceChanges(saved);
    LocalisationUtility::SetLanguage(LocalisationUtility::Language::English);
    ASSERT_EQ(news->ongoingEvents.size(), ongoing.size());
    ASSERT_EQ(news->pastEvents.size(), past.size());
    // The bag is saved as positions and must come back as the same template objects in the same
    // order.
    EXPECT_EQ(news->availableGlobalEventTemplates, bag);
    EXPECT_EQ(news->eventsSinceNegativeEvent, 4);
    for (std::size_t i = 0; i < ongoing.size(); ++i) {
        const auto& e = *news->ongoingEvents[i];
        EXPECT_FALSE(e.seen);
        EXPECT_EQ(e.turnNumber, ongoing[i]->turnNumber);
        EXPECT_EQ(e.image, news->globalEventTemplates[e.templateIndex]->newspaperImage);
        ASSERT_EQ(e.priceChanges.size(), ongoing[i]->priceChanges.size());
        for (std::size_t c = 0; c < e.priceChanges.size(); ++c) {
            EXPECT_EQ(e.priceChanges[c]->card, ongoing[i]->priceChanges[c]->card) << "the catalogue's own card";
            EXPECT_EQ(e.priceChanges[c]->amount, ongoing[i]->priceChanges[c]->amount);
        }
        if (!e.eventText.empty()) EXPECT_NE(e.eventText, ongoing[i]->eventText) << "rewritten in Spanish";
    }

    // Positions and records this game does not know are skipped, each with an error.
    loggedErrors.Allow("names template 99, which this game does not have");
    loggedErrors.Allow("The saved news bag names template -1");
    loggedErrors.Allow("cannot be restored");
    // One entry in each list is damaged: an ongoing event with an unknown template, a past event
    // with an unknown card and a bag position below zero.
    saved->ongoingEvents[0]->eventTemplateIndex = 99;
    auto unknownCard = std::make_shared<Types::Card>();
    unknownCard->id = 5000;
    // An unknown card drops the whole event, not just that one price change, so the past list
    // below is one shorter.
    saved->pastEvents[0]->priceChanges.at(0)->card = unknownCard;
    saved->availableEventIndices.push_back(-1);
    // The lists are not cleared before this second load. The sizes below therefore also show that
    // loading replaces the present news instead of adding to it.
    news->LoadCardPriceChanges(saved);
    EXPECT_EQ(news->ongoingEvents.size(), ongoing.size() - 1);
    EXPECT_EQ(news->pastEvents.size(), past.size() - 1);
    EXPECT_EQ(news->availableGlobalEventTemplates, bag);
}
