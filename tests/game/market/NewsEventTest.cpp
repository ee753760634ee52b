// Making a news event from a template: its day, what it is about, its price factors and texts.
#include <algorithm>
#include <cmath>
#include <set>

#include "NewsFixture.h"

using Category = Types::GlobalEventCategory;
using GEM = GlobalEventManager;

namespace {
// Builds events straight from hand-made templates, so a test controls the one template in play and
// the days already taken. The outcome still depends on random draws, so the tests check ranges and
// relations or repeat the draw.
struct EventFixture : NewsFixture {
    // The template becomes the schedule's only one, which the texts are written from.
    EventRef Make(const TemplateRef& t, std::int32_t day = 10, const std::vector<EventRef>& ongoing = {}) {
        news->globalEventTemplates = {t};
        // The index has to match the template's place in the list set just above, because an
        // event's texts are found through the schedule and not through the reference passed in.
        t->templateIndex = 0;
        return GEM::GenerateGlobalEventFromTemplate(*t, day, 0, ongoing);
    }
    // Only the day is filled in, which is enough for an ongoing event whose sole role is to occupy
    // that day.
    static EventRef OnDay(std::int32_t day) {
        auto e = std::make_shared<Types::GlobalEvent>();
        e->turnNumber = day;
        return e;
    }
    // The changes of an event grouped by card id, in order.
    static std::vector<int> CardIds(const Types::GlobalEvent& e) {
        // Holds one id per price change with duplicates kept, so counting an id tells how many
        // changes that card received.
        std::vector<int> ids;
        for (const auto& c : e.priceChanges) ids.push_back(c->card->id);
        return ids;
    }
};
}  // namespace

// With today as day 10, a falling event lands one or two days ahead and a rising one two or three.
// Bounds below or above 1 are what make the template falling or rising.
TEST_F(EventFixture, DayOffsetsAvoidTheDaysOfOngoingEventsWhereTheRedrawsAllow) {
    const auto negative = Template(Category::PriceChanges, 0.7f, 0.9f);
    negative->nColoursToSelect = 1;
    const auto positive = Template(Category::PriceChanges, 1.1f, 1.3f);
    positive->nColoursToSelect = 1;
    std::set<int> negativeDays, positiveDays;
    // The day is random, so the draw is repeated until both possible days have had ample chance to
    // turn up in the sets.
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(Make(negative, 10, {OnDay(11)})->turnNumber, 12) << "the one free day of a negative event";
        negativeDays.insert(Make(negative)->turnNumber);
        positiveDays.insert(Make(positive)->turnNumber);
        // Both days taken: after 100 redraws the last draw stands.
        const int shared = Make(negative, 10, {OnDay(11), OnDay(12)})->turnNumber;
        EXPECT_TRUE(shared == 11 || shared == 12);
    }
    // Comparing whole sets checks two things at once: no day outside the range was drawn, and
    // neither allowed day was missed.
    EXPECT_EQ(negativeDays, (std::set<int>{11, 12}));
    EXPECT_EQ(positiveDays, (std::set<int>{12, 13}));
    // Day 11 is passed as taken here, yet the trend still lands on it: its day is fixed and does
    // not dodge ongoing events.
    EXPECT_EQ(Make(Template(Category::TrendingCards, 1, 1), 10, {OnDay(11)})->turnNumber, 11) << "trends take effect tomorrow";
    EXPECT_EQ(Make(Template(Category::ProTournament, 1.2f, 1.4f))->turnNumber, 12);
}

TEST_F(EventFixture, EveryAffectedCardGetsOneFactorBetweenTheBoundsOrItsDaysProduct) {
    const auto t = Template(Category::PriceChanges, 1.2f, 1.4f);
    t->nRaritiesToSelect = 1;
    t->nColoursToSelect = 1;
    const auto e = Make(t);
    ASSERT_EQ(e->cardRaritiesAffected.size(), 1u);
    ASSERT_EQ(e->cardColoursAffected.size(), 1u);
    // Over the whole catalogue, released or not; a card of that rarity and colour is named twice.
    std::size_t expected = 0;
    bool unreleasedNamed = false;
    for (const auto& c : CardLibraryManager::GetAllCards()) {
        // Adds two booleans, giving 0, 1 or 2. A card that matches both the rarity and the colour
        // scores 2 and must appear in two separate price changes.
        const int hits = (c->rarity == e->cardRaritiesAffected[0]) + (c->colour == e->cardColoursAffected[0]);
        expected += static_cast<std::size_t>(hits);
        const auto ids = CardIds(*e);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), c->id), hits) << c->name;
        if (hits && !CardLibraryManager::CardIsReleased(*c)) unreleasedNamed = true;
    }
    // The loop above checks catalogue cards one at a time; the total also rules out changes that
    // belong to no card counted there.
    EXPECT_EQ(e->priceChanges.size(), expected);
    // Guards the loop against passing on released cards alone: at least one match has to be a card
    // that is not out yet.
    EXPECT_TRUE(unreleasedNamed);
    for (const auto& c : e->priceChanges) {
        EXPECT_GE(c->amount, 1.2f);
        EXPECT_LE(c->amount, 1.4f);
    }

    // Split over two extra days: three changes per card whose product is the drawn factor.
    GEM::turnsAfterFirstToChangePrice = 2;
    // Two cards with one first day and two extra days each give 2 * 3 = 6 changes. They are laid
    // out card by card, so card 1 owns indexes 3 to 5.
    const auto split = GEM::GeneratePriceChangesForCards(2, 0.5f, 0.6f, {Card(0), Card(1)});
    // The setting is static and would outlive this test. It goes back to 0 before the assertion
    // below, which leaves the test at once when it fails.
    GEM::turnsAfterFirstToChangePrice = 0;
    ASSERT_EQ(split.size(), 6u);
    for (int card = 0; card < 2; ++card) {
        const float product = split[card * 3]->amount * split[card * 3 + 1]->amount * split[card * 3 + 2]->amount;
        // Multiplying three rounded floats can miss the drawn factor slightly, hence the small
        // tolerance at both ends.
        EXPECT_GE(product, 0.5f - 1e-5f);
        EXPECT_LE(product, 0.6f + 1e-5f);
        for (int day = 0; day < 3; ++day) EXPECT_EQ(split[card * 3 + day]->card->id, card);
    }
}

TEST_F(EventFixture, BanListEventsAddTheDearestEligibleCardsAndLiftBannedOnes) {
    // Make two Commons the dearest cards; a banned Rare keeps every other Rare out.
    const auto rare = FirstReleased(Types::CardRarity::Rare);
    // 40 and 30 lie far above the starting price of a Rare, so cards 3 and 7 must be picked, in
    // that order.
    CardPriceManager::cardPrices[CardPriceManager::GetKey(3)] = engine::Decimal(40);
    CardPriceManager::cardPrices[CardPriceManager::GetKey(7)] = engine::Decimal(30);
    const auto add = Template(Category::BanList, 0.5f, 0.7f);
    // Bounds below 1 make this ban list event an addition; the template with bounds above 1
    // further down lifts a ban instead.
    add->nSpecificCardsToSelect = 2;
    auto e = Make(add);
    EXPECT_EQ((std::vector<int>{e->specificCardsAffected[0]->id, e->specificCardsAffected[1]->id}), (std::vector<int>{3, 7}));
    // With card 3 and one Rare on the list, the next event has to skip both card 3 and the whole
    // Rare rarity, which leaves card 7 as the dearest choice.
    BanlistUtility::AddCardToBanlist(Card(3));
    BanlistUtility::AddCardToBanlist(rare);
    e = Make(add);
    for (const auto& c : e->specificCardsAffected) {
        EXPECT_NE(c->id, 3) << "already banned";
        EXPECT_NE(c->rarity, Types::CardRarity::Rare) << "a Rare is banned already";
    }
    EXPECT_EQ(e->specificCardsAffected[0]->id, 7);
    EXPECT_EQ(e->historyText, "Card added to Banlist");
    // With two cards chosen, the calendar names the second one, while the history line names
    // neither.
    EXPECT_EQ(e->calendarText, e->specificCardsAffected[1]->LocalisedName() + " added to Banlist");

    // Cards being banned fall further in the harder mode.
    mode->vuriVaZuzezEnabled = true;
    e = Make(add);
    for (const auto& c : e->priceChanges) {
        // The harder mode multiplies the drawn factor by 0.75, so bounds of 0.5 to 0.7 become
        // 0.375 to 0.525.
        EXPECT_GE(c->amount, 0.5f * 0.75f - 1e-6f);
        EXPECT_LE(c->amount, 0.7f * 0.75f + 1e-6f);
    }
    mode->vuriVaZuzezEnabled = false;

    const auto lift = Template(Category::BanList, 1.2f, 1.3f);
    lift->nSpecificCardsToSelect = 1;
    // The candidates now come from the ban list itself, which still holds card 3 and the Rare
    // added above.
    e = Make(lift);
    ASSERT_EQ(e->specificCardsAffected.size(), 1u);
    EXPECT_TRUE(BanlistUtility::CardIsOnBanlist(e->specificCardsAffected[0]));
    EXPECT_EQ(e->historyText, "Card removed from Banlist");
}

TEST_F(EventFixture, AProTournamentsWinnerFollowsCounteringAndItsCardsMoveBothWays) {
    const auto t = Template(Category::ProTournament, 1.2f, 1.5f);
    bool sawCounteredUnderdog = false;
    for (int seed = 1; seed < 400; ++seed) {
        // Seeding anew on every pass makes each tournament depend on its seed alone, so the seed
        // printed on a failure is enough to replay it.
        RandomUtility::ResetForTests(true, seed);
        const auto e = Make(t);
        ASSERT_EQ(e->proTournamentDecks.size(), 2u);
        const auto& one = *e->proTournamentDecks[0];
        const auto& two = *e->proTournamentDecks[1];
        ASSERT_NE(one.deckAbility->id, two.deckAbility->id);
        EXPECT_TRUE(one.power >= 70 && one.power < 130 && two.power >= 70 && two.power < 130);
        // Repeats the countering rule independently of the game code: a deck countered by its
        // opponent keeps 0.8 of its power, cut down to a whole number. A power of 99 becomes 79.
        auto effective = [](const Types::ProTournamentDeck& d, const Types::ProTournamentDeck& other) {
            return d.deckAbility->counteredById == other.deckAbility->id ? static_cast<int>(0.8f * static_cast<float>(d.power))
                                                                        : d.power;
        };
        // Worked case: deck one has 110 but is countered by deck two with 90. It counts as 88
        // against 90 and loses, although its stated power is higher.
        const int a = effective(one, two), b = effective(two, one);
        EXPECT_EQ(one.winningDeck, a > b) << "a tie goes to deck two; seed " << seed;
        EXPECT_NE(one.winningDeck, two.winningDeck);
        EXPECT_NE(one.bookiesPick, two.bookiesPick);
        // Records that the case countering exists for really came up; without it the loop could
        // pass on seeds where the stronger deck simply won.
        if (one.power > two.power && !one.winningDeck) sawCounteredUnderdog = true;

        const auto& winner = one.winningDeck ? one : two;
        for (const auto& c : e->priceChanges) {
            // Cards with the winner's ability rise by 1.2 to 1.5. Any other card in the event must
            // fall by the reciprocal, about 0.67 to 0.83.
            const bool rises = c->card->ability->id == winner.deckAbility->id;
            EXPECT_TRUE(rises ? (c->amount >= 1.2f && c->amount <= 1.5f) : (c->amount >= 1 / 1.5f && c->amount <= 1 / 1.2f));
        }
        const auto& loser = one.winningDeck ? two : one;
        EXPECT_EQ(e->historyText, winner.deckAbility->LocalisedName() + " wins against " + loser.deckAbility->LocalisedName() +
                                      " in tournament");
        EXPECT_EQ(e->calendarText, "Pro tournament");
    }
    EXPECT_TRUE(sawCounteredUnderdog) << "a countered deck with the higher stated power can lose";
}

TEST_F(EventFixture, ADominosSecondAbilityIsTheOneTheFirstBeatsAndMovesTheOtherWay) {
    const auto t = Template(Category::DominoEvent, 1.3f, 1.5f,
                            "{ability1} decks are everywhere, and the cards they beat are losing their value.");
    t->nAbilitiesToSelect = 2;
    // Chances of 1 and 0 remove the randomness: the knock-on effect on the second ability must
    // happen in the first pass and must not in the second.
    for (const float chance : {1.0f, 0.0f}) {
        SetFloat("DominoEventFlowOnChance", chance);
        const auto e = Make(t);
        ASSERT_EQ(e->cardAbilitiesAffected.size(), 2u);
        const auto& first = *e->cardAbilitiesAffected[0];
        // The second ability is named in both passes, even when its cards keep their prices.
        EXPECT_EQ(e->cardAbilitiesAffected[1]->id, first.counterableId);
        std::size_t falling = 0;
        for (const auto& c : e->priceChanges) {
            if (c->card->ability->id == first.id) EXPECT_GE(c->amount, 1.3f);
            else {
                EXPECT_EQ(c->card->ability->id, first.counterableId);
                // The beaten ability moves by the reciprocal of a factor of at least 1.3, so its
                // own factor is at most about 0.77.
                EXPECT_LE(c->amount, 1.0f / 1.3f);
                ++falling;
            }
        }
        EXPECT_EQ(falling > 0, chance == 1.0f);
        // Searching backwards from position 0 can only match at the very start, so this tests that
        // the text begins with the bold ability name.
        EXPECT_EQ(e->eventText.rfind("<b>" + first.LocalisedName() + "</b> decks", 0), 0u) << e->eventText;
        EXPECT_EQ(e->historyText, first.LocalisedName() + " inflated");
    }
}

TEST_F(EventFixture, TextsFillEachPlaceholderAndEndByKind) {
    // One row asks for a single kind of item through its five counts, and its price bounds decide
    // whether the endings speak of a rise or a fall.
    struct Case {
        Category category;
        float low, high;
        int rarities, colours, abilities, cards, sets;
        const char* text;
        const char* history;  // with the item's name for %
        const char* calendar;
    };
    const Case cases[] = {
        {Category::PriceChanges, 1.2f, 1.4f, 1, 0, 0, 0, 0, "{rarity1} cards are the talk of the card club this week.",
         "% inflated", "% increasing in value"},
        {Category::PriceChanges, 0.7f, 0.9f, 0, 1, 0, 0, 0, "A flood of reprints has left {colour1} cards piling up in shop bins.",
         "% devalued", "% decreasing in value"},
        {Category::PriceChanges, 1.2f, 1.4f, 0, 0, 1, 0, 0, "A new combo makes {ability1} cards the thing to own!", "% inflated",
         "% increasing in value"},
        {Category::PriceChanges, 0.7f, 0.9f, 0, 0, 0, 1, 0, "Tests show {card1} is far weaker than it looks.", "Card devalued",
         "% decreasing in value"},
        {Category::PriceChanges, 1.2f, 1.4f, 0, 0, 0, 0, 1, "Sealed boxes of {set1} are getting hard to find.", "Set inflated",
         "% increasing in value"},
        {Category::TrendingCards, 1, 1, 0, 1, 0, 0, 0, "{colour1} cards are trending! Every price move on them is doubled.",
         "% Trending", "% Trending"},
    };
    for (const Case& c : cases) {
        auto t = Template(c.category, c.low, c.high, c.text);
        t->nRaritiesToSelect = c.rarities;
        t->nColoursToSelect = c.colours;
        t->nAbilitiesToSelect = c.abilities;
        t->nSpecificCardsToSelect = c.cards;
        t->nSetsToSelect = c.sets;
        const auto e = Make(t);
        // The bare name goes into the history and calendar lines. The news text shows cards and
        // sets in quotation marks, so the two forms are kept apart.
        std::string name, shown;
        if (c.rarities) name = shown = Types::EnumName(e->cardRaritiesAffected[0]);
        if (c.colours) name = shown = Types::EnumName(e->cardColoursAffected[0]);
        if (c.abilities) name = shown = e->cardAbilitiesAffected[0]->LocalisedName();
        if (c.cards) name = e->specificCardsAffected[0]->LocalisedName(), shown = "\"" + name + "\"";
        if (c.sets) name = e->setsAffected[0]->LocalisedName(), shown = "\"" + name + "\"";
        // Puts the name in place of the percent sign. Expectations without one, such as "Card
        // devalued", come back unchanged.
        auto with = [&](std::string s) {
            if (auto p = s.find('%'); p != std::string::npos) s.replace(p, 1, name);
            return s;
        };
        EXPECT_NE(e->eventText.find("<b>" + shown + "</b>"), std::string::npos) << e->eventText;
        // A brace left over would mean a placeholder was never filled.
        EXPECT_EQ(e->eventText.find('{'), std::string::npos) << e->eventText;
        EXPECT_EQ(e->historyText, with(c.history));
        EXPECT_EQ(e->calendarText, with(c.calendar));
    }
    // In another language the endings follow it, with the space the language wants.
    LocalisationUtility::SetLanguage(LocalisationUtility::Language::French);
    // The template text stays in English although French is active; the finished event must carry
    // the translated sentence with the translated colour in it.
    auto t = Template(Category::PriceChanges, 0.7f, 0.9f, "A flood of reprints has left {colour1} cards piling up in shop bins.");
    t->nColoursToSelect = 1;
    auto e = Make(t);
    const std::string colour = LocalisationUtility::EnumToLocalisedString(e->cardColoursAffected[0]);
    EXPECT_EQ(e->calendarText, colour + " perd de la valeur");
    EXPECT_EQ(e->eventText, "Une vague de réimpressions laisse les cartes <b>" + colour + "</b> s'entasser dans les bacs.");
    LocalisationUtility::SetLanguage(LocalisationUtility::Language::Japanese);
    // Rewrites the texts of an event that already exists, so its colour stays the same while the
    // language changes. The template must still be in the schedule, where Make left it.
    GEM::SetEventTexts(*e);
    // Japanese joins the colour and the ending directly, where the French line above has a space
    // between them.
    EXPECT_EQ(e->calendarText, LocalisationUtility::EnumToLocalisedString(e->cardColoursAffected[0]) + "価値が下落中");
    LocalisationUtility::SetLanguage(LocalisationUtility::Language::English);
}
