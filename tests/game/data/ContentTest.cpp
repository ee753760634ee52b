// Checks on the shipped content in data/: the files load through the game's own readers, ids
// agree across files, every set can fill booster packs and the binder, and every text the game
// shows has a translation in every language.
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/format/Json.h"
#include "engine/math/Color.h"
#include "engine/testing/HeadlessGame.h"
#include "game/cards/BoosterUtility.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/BalanceUtility.h"
#include "game/core/EnumHelper.h"
#include "game/core/JsonHelper.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/TextAccessor.h"
#include "game/core/ToTextUtilities.h"
#include "game/core/types/MarketTypes.h"
#include "game/core/types/RoomTypes.h"
#include "game/flow/GameTurnManager.h"
#include "game/market/CardPriceManager.h"
#include "support/SourceScan.h"
#include "game/market/ChangeCardPriceManager.h"

using Language = LocalisationUtility::Language;
using Types::CardRarity;

namespace {
const char* const kHeader = "Key;English(Corrected);French;Spanish;Russian;Chinese;Japanese";
constexpr std::size_t kColumns = 7;

std::string ReadAsset(const std::string& key) {
    auto handle = engine::Assets::LoadAsset<engine::TextAsset>(key);
    if (!handle.Succeeded()) throw std::runtime_error(handle.error);
    return handle.result->text();
}

std::vector<std::string> SplitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ';')) cells.push_back(cell);
    if (!line.empty() && line.back() == ';') cells.emplace_back();
    return cells;
}

// Byte length of the UTF-8 sequence that starts the text (0 for an empty text).
std::size_t FirstCodePointLength(const std::string& s) {
    if (s.empty()) return 0;
    const auto c = static_cast<unsigned char>(s[0]);
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
    return std::min(n, s.size());
}

std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> out;
    static const std::regex brace(R"(\{[^{}]*\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), brace); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

struct ContentFixture : ::testing::Test {
    std::shared_ptr<TextAccessor> data;

    void SetUp() override {
        engine::Assets::SetRoot(CARDSHOP_DATA_DIR);
        CardLibraryManager::ResetForTests();
        LocalisationUtility::ResetForTests();
        ASSERT_NO_THROW(data = TextAccessor::LoadFromData());
        ASSERT_NO_THROW(CardLibraryManager::GenerateLibraryFromFile(*data));
        LocalisationUtility::Initialize(data->localisation);
    }
    void TearDown() override {
        CardLibraryManager::ResetForTests();
        LocalisationUtility::ResetForTests();
        engine::Assets::ResetForTests();
    }

    // Texts with no non-empty translation, as "text [language]" lines.
    static std::vector<std::string> Untranslated(const std::vector<std::string>& texts) {
        std::vector<std::string> missing;
        for (const auto& text : texts)
            for (int l = 0; l <= static_cast<int>(Language::Japanese); ++l) {
                LocalisationUtility::SetLanguage(static_cast<Language>(l));
                if (LocalisationUtility::GetLocalisedString(text).empty())
                    missing.push_back(text + " [" + EnumName(static_cast<Language>(l)) + "]");
            }
        LocalisationUtility::SetLanguage(Language::English);
        return missing;
    }
};
}  // namespace

TEST_F(ContentFixture, IdsAreListPositionsAndAgreeAcrossFiles) {
    const auto& cards = CardLibraryManager::cardList;
    const auto& abilities = CardLibraryManager::abilities;
    const auto& sets = CardLibraryManager::setList;
    ASSERT_FALSE(cards.empty());
    EXPECT_LT(cards.size(), 2000u);
    for (std::size_t i = 0; i < abilities.size(); ++i) EXPECT_EQ(abilities[i]->id, static_cast<int>(i));
    for (std::size_t i = 0; i < sets.size(); ++i) EXPECT_EQ(sets[i]->id, static_cast<int>(i));

    std::set<std::string> names, images;
    const auto rows = JsonHelper::FromJson<Types::JsonCard>(data->cardList);
    ASSERT_EQ(rows.size(), cards.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE("card " + std::to_string(i) + " " + row.name);
        EXPECT_EQ(row.id, static_cast<int>(i));
        EXPECT_EQ(cards[i]->ability, abilities.at(static_cast<std::size_t>(row.ability)));
        EXPECT_TRUE(EnumHelper::IsDefined(static_cast<CardRarity>(row.rarity)));
        EXPECT_TRUE(EnumHelper::IsDefined(static_cast<Types::CardColour>(row.colour)));
        EXPECT_TRUE(row.power >= 0 && row.power <= 10);
        EXPECT_FALSE(row.artistName.empty());
        EXPECT_FALSE(row.description.empty());
        EXPECT_TRUE(names.insert(row.name).second) << "two cards share a name";
        EXPECT_TRUE(images.insert(row.image).second) << "two cards share an art picture";
        EXPECT_GT(row.artSize, 0.0f);
    }

    // One description per set, under the set's id.
    std::map<int, int> descriptions;
    for (const auto& d : CardLibraryManager::setDescriptions) ++descriptions[d.id];
    EXPECT_EQ(descriptions.size(), sets.size());
    for (const auto& s : sets) EXPECT_EQ(descriptions[s->id], 1) << s->name;

    const auto deckNames = JsonHelper::FromJson<std::string>(data->deckNames, "deckNames");
    EXPECT_GE(deckNames.size(), 20u);
    EXPECT_EQ(std::set<std::string>(deckNames.begin(), deckNames.end()).size(), deckNames.size());
}

TEST_F(ContentFixture, AbilitiesFormOneConsistentCounterWeb) {
    const auto& abilities = CardLibraryManager::abilities;
    ASSERT_GE(abilities.size(), 3u);
    std::map<int, int> beatenBy;  // ability id -> how many abilities beat it
    for (const auto& a : abilities) {
        SCOPED_TRACE(a->name);
        const auto n = static_cast<int>(abilities.size());
        ASSERT_TRUE(a->counteredById >= 0 && a->counteredById < n);
        ASSERT_TRUE(a->counterableId >= 0 && a->counterableId < n);
        EXPECT_NE(a->counteredById, a->id);
        EXPECT_NE(a->counterableId, a->id);
        EXPECT_NE(a->counteredById, a->counterableId) << "an ability cannot beat the one that beats it";
        // Both sides of every relation are written down the same way.
        EXPECT_EQ(abilities[static_cast<std::size_t>(a->counterableId)]->counteredById, a->id);
        EXPECT_EQ(abilities[static_cast<std::size_t>(a->counteredById)]->counterableId, a->id);
        ++beatenBy[a->counterableId];
    }
    for (const auto& a : abilities) EXPECT_EQ(beatenBy[a->id], 1) << a->name << " must be beaten by exactly one";

    std::set<int> used;
    for (const auto& c : CardLibraryManager::cardList) used.insert(c->ability->id);
    EXPECT_EQ(used.size(), abilities.size()) << "an ability no card has";
}

TEST_F(ContentFixture, SetsFillBoostersAndTheBinderAndHoldEveryCardOnce) {
    const auto& sets = CardLibraryManager::setList;
    ASSERT_GE(sets.size(), 7u);
    std::set<std::string> glyphs;
    std::size_t listed = 0;
    // The binder lays every set out on one page template, so each rarity has the same count in every set.
    std::map<CardRarity, std::size_t> perRarity;
    for (const auto& set : sets) {
        SCOPED_TRACE(set->name);
        listed += set->cards.size();
        EXPECT_EQ(set->cards.size(), sets[0]->cards.size());
        EXPECT_EQ(std::set<int>(set->cards.begin(), set->cards.end()).size(), set->cards.size()) << "card listed twice";
        for (auto rarity : EnumHelper::GetListOfEnumValues<CardRarity>()) {
            const auto n = CardLibraryManager::GetCardsFromSetByRarity(rarity, set->id).size();
            if (set == sets[0]) perRarity[rarity] = n;
            EXPECT_EQ(n, perRarity[rarity]) << Types::EnumName(rarity);
        }
        EXPECT_GE(perRarity[CardRarity::Common], static_cast<std::size_t>(BoosterUtility::nCardsInBooster * 2));
        EXPECT_GE(perRarity[CardRarity::Uncommon], 1u);
        EXPECT_GE(perRarity[CardRarity::Rare], 1u);
        EXPECT_NO_THROW(CardLibraryManager::GetBoosterCardImageForSet(*set));

        // A symbol glyph, then the display name right after it.
        const auto glyph = FirstCodePointLength(set->name);
        ASSERT_GT(set->name.size(), glyph);
        EXPECT_GT(glyph, 1u) << "the first character must be a symbol, not a letter";
        EXPECT_NE(set->name[glyph], ' ');
        EXPECT_TRUE(glyphs.insert(set->name.substr(0, glyph)).second) << "glyph used by two sets";
        engine::Color colour;
        EXPECT_TRUE(engine::Color::TryParseHtmlString(set->setBoosterColour, colour));
    }
    EXPECT_EQ(listed, CardLibraryManager::cardList.size());
    for (const auto& card : CardLibraryManager::cardList)
        EXPECT_NE(CardLibraryManager::GetSetForCard(*card), nullptr) << card->name << " is in no set";

    const auto rows = JsonHelper::FromJson<Types::SetJson>(data->setList);
    for (const auto& row : rows) {
        EXPECT_FALSE(row.symbol.empty()) << row.name;
        EXPECT_FALSE(row.boosterImage.empty()) << row.name;
    }
}

TEST_F(ContentFixture, EveryShownTextHasATranslationInEveryLanguage) {
    std::vector<std::string> texts;
    for (const auto& c : CardLibraryManager::cardList) {
        texts.push_back(c->name);
        texts.push_back(c->description);
        texts.push_back(c->artistName);
    }
    for (const auto& a : CardLibraryManager::abilities) texts.push_back(a->name);
    for (const auto& s : CardLibraryManager::setList) texts.push_back(s->name);
    for (const auto& d : CardLibraryManager::setDescriptions) texts.push_back(d.description);
    for (const auto& d : JsonHelper::FromJson<std::string>(data->deckNames)) texts.push_back(d);
    for (auto v : EnumHelper::GetListOfEnumValues<CardRarity>()) texts.push_back(Types::EnumName(v));
    for (auto v : EnumHelper::GetListOfEnumValues<Types::CardColour>()) texts.push_back(Types::EnumName(v));

    const auto legendaries = engine::Json::Parse(ReadAsset("scenes/zedoRoda/legendaryCards"));
    std::set<int> unlocks;
    for (const auto& l : legendaries.at("Items")) {
        texts.push_back(l.at("name").get<std::string>());
        unlocks.insert(l.at("unlockCondition").get<int>());
    }
    EXPECT_EQ(unlocks.size(), static_cast<std::size_t>(EnumCount<Types::LegendaryCardUnlock>::value))
        << "one legendary card per unlock condition";

    const auto week = engine::Json::Parse(ReadAsset("scenes/zedoRoda/week"));
    for (const auto& d : week.at("days")) texts.push_back(d.at("name").get<std::string>());
    for (const auto& m : week.at("months")) texts.push_back(m.at("longName").get<std::string>());

    const auto letters = engine::Json::Parse(ReadAsset("scenes/zedoRoda/letters"));
    for (const auto& l : letters.at("Items")) {
        texts.push_back(l.at("letterMessage").get<std::string>());
        texts.push_back(l.at("letterSigniature").get<std::string>());
    }
    bool vintage = false;
    const auto shops = engine::Json::Parse(ReadAsset("scenes/zedoRoda/marketplaceShops"));
    for (const auto& s : shops.at("Items")) {
        texts.push_back(s.at("name").get<std::string>());
        EXPECT_GE(s.at("minTimeToDeliver").get<int>(), 1) << s.at("name") << ": a parcel takes at least a day";
        vintage = vintage || s.at("cardRange").get<int>() == static_cast<int>(Types::MarketplaceShop::CardRange::Vintage);
    }
    EXPECT_TRUE(vintage) << "the money legendary is offered in a vintage shop";
    int decorationShops = 0, airlineShops = 0;
    for (const auto& s : shops.at("Items")) {
        decorationShops += s.value("decorationShop", false);
        airlineShops += s.value("airlineShop", false);
    }
    EXPECT_EQ(decorationShops, 1) << "one decoration shop on the laptop";
    EXPECT_EQ(airlineShops, 1) << "one airline shop on the laptop";

    // The tag kinds: their names and tooltips are shown; the selection screen offers three packs
    // of different kinds, and a new game starts with at least one tag.
    const auto tags = engine::Json::Parse(ReadAsset("scenes/zedoRoda/tags"));
    int startingTags = 0;
    for (const auto& t : tags.at("Items")) {
        texts.push_back(t.at("name").get<std::string>());
        if (!t.at("descriptionText").get<std::string>().empty()) texts.push_back(t.at("descriptionText").get<std::string>());
        startingTags += t.at("startingTag").get<bool>();
        EXPECT_GE(t.at("numberOfCopiesInPack").get<int>(), 1) << t.at("name");
    }
    EXPECT_GE(tags.at("Items").size(), 3u);
    EXPECT_GE(startingTags, 1);
    // Texts the evening looks up through its fields rather than as literals.
    for (const char* t : {"Later that night...", "Usually Busy", "Usually Average", "Usually Quiet"}) texts.push_back(t);

    EXPECT_EQ(Untranslated(texts), std::vector<std::string>{});

    // The binder and the release screen take a set's symbol from its translated name.
    for (const auto& s : CardLibraryManager::setList)
        for (int l = 0; l <= static_cast<int>(Language::Japanese); ++l) {
            LocalisationUtility::SetLanguage(static_cast<Language>(l));
            const auto glyph = s->name.substr(0, FirstCodePointLength(s->name));
            EXPECT_EQ(s->LocalisedName().rfind(glyph, 0), 0u) << s->name << " in " << EnumName(static_cast<Language>(l));
        }
    LocalisationUtility::SetLanguage(Language::English);
}

TEST_F(ContentFixture, TranslationTableKeepsItsFormat) {
    std::string text;
    for (char c : data->localisation)
        if (c != '\r') text += c;
    std::istringstream in(text);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, kHeader);
    std::set<std::string> keys;
    int number = 1;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        SCOPED_TRACE("line " + std::to_string(number) + ": " + line);
        const auto cells = SplitCells(line);
        // A ";" inside a text would shift every later column.
        ASSERT_EQ(cells.size(), kColumns);
        EXPECT_TRUE(keys.insert(cells[0]).second) << "a later line with the same text is never read";
        EXPECT_EQ(cells[1], cells[0]) << "the English column shows the text itself";
        for (std::size_t j = 1; j < kColumns; ++j) {
            EXPECT_FALSE(cells[j].empty());
            EXPECT_EQ(cells[j].find('\\'), std::string::npos);
            EXPECT_EQ(Placeholders(cells[j]), Placeholders(cells[0])) << "column " << j << " changes a placeholder";
        }
    }
}

TEST_F(ContentFixture, EveryTextTheCodeLooksUpHasARow) {
    // Literal texts passed straight to the lookup anywhere in the game's sources.
    static const std::regex call(R"re(GetLocalisation\s*\(\s*"((?:[^"\\]|\\.)*)")re");
    std::set<std::string> literals;
    for (const std::string& literal : testsupport::ScanSources(call))
        literals.insert(std::regex_replace(literal, std::regex(R"(\\(.))"), "$1"));
    ASSERT_TRUE(literals.count("Booster")) << "the source scan found nothing; is CARDSHOP_SOURCE_DIR right?";
    std::vector<std::string> texts(literals.begin(), literals.end());

    // Texts the code keeps in named values before looking them up.
    texts.push_back(ToTextUtilities::turnUnit);
    texts.push_back(ToTextUtilities::turnUnitPlural);
    EXPECT_EQ(Untranslated(texts), std::vector<std::string>{});

    for (auto category : EnumHelper::GetListOfEnumValues<Types::DecorationCategory>()) {
        Types::Decoration decoration;
        decoration.category = category;
        EXPECT_FALSE(decoration.LocalisedName().empty()) << Types::EnumName(category);
    }
}

TEST_F(ContentFixture, TheMagazinesTextsAreTranslatedAndItHasAColourForEveryTab) {
    const auto magazine = engine::Json::Parse(ReadAsset("scenes/zedoRoda/magazine"));
    std::vector<std::string> texts;
    for (const char* key : {"title", "subtitle", "contents"}) texts.push_back(magazine.at("cover").at(key).get<std::string>());
    texts.push_back(magazine.at("setPage").at("subtitle").get<std::string>());
    texts.push_back(magazine.at("banlistPage").at("title").get<std::string>());
    texts.push_back(magazine.at("banlistPage").at("body").get<std::string>());
    int setSections = 0, banlistSections = 0;
    for (const auto& section : magazine.at("sections")) {
        texts.push_back(section.at("title").get<std::string>());
        setSections += section.value("setSection", false);
        banlistSections += section.value("banlistSection", false);
        for (const auto& page : section.at("pages")) {
            texts.push_back(page.at("title").get<std::string>());
            texts.push_back(page.at("body").get<std::string>());
            if (page.contains("cardCaption")) texts.push_back(page.at("cardCaption").get<std::string>());
        }
    }
    EXPECT_EQ(Untranslated(texts), std::vector<std::string>{});
    EXPECT_EQ(setSections, 1);
    EXPECT_EQ(banlistSections, 1);
    EXPECT_GE(magazine.at("tabColours").size(), magazine.at("sections").size());
    EXPECT_GE(magazine.at("setPage").at("cardImages").get<std::size_t>(), CardLibraryManager::setList.front()->cards.size())
        << "a set page shows every card of a set";
}

TEST_F(ContentFixture, NewsTemplatesFitTheCatalogueFillEveryPlaceholderAndAreTranslated) {
    using Category = Types::GlobalEventCategory;
    ChangeCardPriceManager news;
    ASSERT_NO_THROW(news.LoadNewsFromJson(ReadAsset("scenes/zedoRoda/news"), "news"));
    std::vector<std::string> texts;
    std::set<Types::NewsAccountCategory> accounts;
    for (const auto& a : news.accountMapping) {
        EXPECT_TRUE(accounts.insert(a.category).second) << a.accountTitle << ": one account per category";
        texts.push_back(a.accountTitle);
    }
    EXPECT_EQ(accounts.size(), static_cast<std::size_t>(EnumCount<Types::NewsAccountCategory>::value));

    std::set<Category> kinds;
    bool addsBans = false, liftsBans = false;
    for (const auto& t : news.globalEventTemplates) {
        SCOPED_TRACE(t->eventText);
        EXPECT_EQ(ChangeCardPriceManager::TemplateProblem(*t), "");
        kinds.insert(t->category);
        addsBans |= t->CardsBeingAddedToBanList();
        liftsBans |= t->category == Category::BanList && !t->CardsBeingAddedToBanList();
        // The placeholders the event fills, and no other: a domino names only its first ability.
        std::set<std::string> filled;
        auto fill = [&](const char* kind, int n) {
            for (int k = 1; k <= n; ++k) filled.insert("{" + std::string(kind) + std::to_string(k) + "}");
        };
        fill("rarity", t->nRaritiesToSelect);
        fill("colour", t->nColoursToSelect);
        fill("ability", t->category == Category::DominoEvent ? 1 : t->nAbilitiesToSelect);
        fill("card", t->nSpecificCardsToSelect);
        fill("set", t->nSetsToSelect);
        EXPECT_EQ(Placeholders(t->eventText), filled);
        EXPECT_NE(t->newspaperImage, nullptr);
        texts.push_back(t->eventText);
    }
    // Every kind a template can make, both kinds of ban-list news, and the first morning's news.
    EXPECT_EQ(kinds, (std::set<Category>{Category::TrendingCards, Category::PriceChanges, Category::ProTournament,
                                         Category::BanList, Category::DominoEvent}));
    EXPECT_TRUE(addsBans && liftsBans);
    EXPECT_TRUE(std::any_of(news.globalEventTemplates.begin(), news.globalEventTemplates.end(),
                            [](const auto& t) { return t->nColoursToSelect > 0 && !t->IsNegativeEvent(); }));
    EXPECT_EQ(Untranslated(texts), std::vector<std::string>{});
}

TEST_F(ContentFixture, EveryCardAndSetHasItsPictures) {
    for (const auto& card : CardLibraryManager::cardList) {
        EXPECT_NO_THROW(CardLibraryManager::GetCardArtSprite(*card)) << card->name;
        EXPECT_NE(CardLibraryManager::GetCardTemplateSprite(*card), nullptr) << card->name;
        EXPECT_NE(CardLibraryManager::GetPowerSprite(card->power), nullptr) << card->name;
    }
    for (const auto& set : CardLibraryManager::setList)
        EXPECT_NE(CardLibraryManager::GetSetIcon(*set), nullptr) << set->name;
}

TEST_F(ContentFixture, WeekHasSevenDaysAndTwelveMonths) {
    const auto week = engine::Json::Parse(ReadAsset("scenes/zedoRoda/week"));
    const auto& days = week.at("days");
    const auto& months = week.at("months");
    ASSERT_EQ(days.size(), 7u);
    ASSERT_EQ(months.size(), 12u);
    int weekStarts = 0;
    std::set<int> traffic;
    for (const auto& d : days) {
        EXPECT_FALSE(d.at("name").get<std::string>().empty());
        EXPECT_FALSE(d.at("shortName").get<std::string>().empty());
        const int t = d.at("traffic").get<int>();
        EXPECT_TRUE(t >= 0 && t <= 2) << "traffic chooses a balance key by level 0 to 2";
        traffic.insert(t);
        weekStarts += d.at("weekStartDay").get<bool>();
    }
    EXPECT_EQ(weekStarts, 1);
    EXPECT_EQ(traffic.size(), 3u) << "every traffic level occurs in the week";
    for (const auto& m : months) {
        EXPECT_FALSE(m.at("longName").get<std::string>().empty());
        const float rain = m.at("chanceOfRain").get<float>();
        EXPECT_TRUE(rain >= 0.0f && rain <= 1.0f) << m.at("longName");
    }
}

namespace {
const char* const kIntegerKeys[] = {
    "nSetsForTournament",        "nRushHourCustomers",         "rushHourTime",
    "chanceOfDamaged",           "chanceOfShiny",              "nStartingCommons",
    "nStartingUncommons",        "nStartingRares",             "nTrendingCardsFromGlobalEvent",
    "trendingDuration",          "LostRepFromUnservedCustomer", "baseBuyingCustomersQuiet",
    "baseBuyingCustomersMedium", "baseBuyingCustomersBusy",    "baseTalkingCustomersQuiet",
    "baseTalkingCustomersMedium", "baseTalkingCustomersBusy",  "startingReputation",
    "requestPunishmentRepAmount", "tourneyRepPick"};
const char* const kFloatKeys[] = {
    "tournamentFee",           "startingBalance",          "baseCommonPrice",
    "baseUncommonPrice",       "baseRarePrice",            "shinyPriceModifier",
    "minAmbientCardPriceFluctuation", "maxAmbientCardPriceFluctuation", "randomPriceModifier",
    "poorConditionPriceModifier", "DominoEventFlowOnChance", "listingPriceProportion",
    "shippingPerStore",        "processingFee",            "chanceOfRareInStore",
    "chanceOfUncommonInStore", "minAdsToRemoveProportion", "maxAdsToRemoveProportion",
    "trendingPriceChangeFactor", "customerWaitAtTableTime", "requestRewardLowerBound",
    "requestRewardUpperBound", "requestPunishmentValueProportion", "requestRewardRepPerDollar",
    "MaxRequestPriceProportion", "tempPriceIncreaseForTournament", "PriceBoostForWinningDeck"};

// The shop scene's registry, day loop and balance values, as booster packs need them.
struct ShopFixture : ContentFixture {
    engine::test::HeadlessGame game;
    BalanceUtility* balance = nullptr;

    void SetUp() override {
        ContentFixture::SetUp();
        RandomUtility::ResetForTests(true, 2024);
        ManagerUtility::staticManagers.clear();
        auto& root = game.Spawn("Managers");
        game.SpawnChild(root, "Registry").AddComponent<ManagerUtility>();
        game.SpawnChild(root, "Turns").AddComponent<GameTurnManager>().currentTurn = 1;
        balance = &game.SpawnChild(root, "Balance").AddComponent<BalanceUtility>();
        ASSERT_NO_THROW(balance->LoadListsFromJson(ReadAsset("scenes/zedoRoda/balance"), "balance"));
        game.Start();
    }
    void TearDown() override {
        RandomUtility::ResetForTests(false, 96826309);
        CardPriceManager::cardPrices.clear();
        CardPriceManager::shinyPriceModifier = engine::Decimal();
        ManagerUtility::staticManagers.clear();
        ContentFixture::TearDown();
    }
};
}  // namespace

TEST_F(ShopFixture, BalanceFileHoldsEveryKeyInTheTableItsReaderUses) {
    std::size_t authored = 0;
    for (const auto* list : {&balance->cardValues, &balance->startingValues, &balance->customerValues,
                             &balance->marketplaceValues, &balance->tournamentValues, &balance->requestValues,
                             &balance->trendValues, &balance->newsEventValues})
        for (const auto& e : *list) {
            ++authored;
            EXPECT_FALSE(e.description.empty()) << e.name;
        }
    EXPECT_EQ(authored, std::size(kIntegerKeys) + std::size(kFloatKeys)) << "a key given twice ends the build early";
    for (const char* key : kIntegerKeys) EXPECT_TRUE(BalanceUtility::integerEntries.count(key)) << key;
    for (const char* key : kFloatKeys) EXPECT_TRUE(BalanceUtility::floatEntries.count(key)) << key;

    // Values that only make sense within bounds.
    for (const char* key : {"chanceOfShiny", "chanceOfDamaged"}) {
        const auto v = BalanceUtility::GetIntegerValue(key);
        EXPECT_TRUE(v >= 0 && v <= 100) << key << " is a percentage";
    }
    const auto F = BalanceUtility::GetFloatValue;
    EXPECT_LE(F("chanceOfRareInStore") + F("chanceOfUncommonInStore"), 1.0f) << "store chances are on a 0 to 1 roll";
    EXPECT_LE(F("minAmbientCardPriceFluctuation"), F("maxAmbientCardPriceFluctuation"));
    EXPECT_LE(F("minAdsToRemoveProportion"), F("maxAdsToRemoveProportion"));
    EXPECT_LE(F("requestRewardLowerBound"), F("requestRewardUpperBound"));
    EXPECT_LT(F("baseCommonPrice"), F("baseUncommonPrice"));
    EXPECT_LT(F("baseUncommonPrice"), F("baseRarePrice"));
    EXPECT_GE(BalanceUtility::GetIntegerValue("nSetsForTournament"), 1);
    EXPECT_LE(BalanceUtility::GetIntegerValue("nSetsForTournament"), 3) << "only three sets are out on day one";
}

TEST_F(ShopFixture, EverySetMakesFullBoosterPacks) {
    // Cards priced as a new game prices them: the base price of their rarity.
    CardPriceManager::shinyPriceModifier = engine::Decimal::FromFloat(BalanceUtility::GetFloatValue("shinyPriceModifier"));
    for (const auto& card : CardLibraryManager::cardList) {
        const char* key = card->rarity == CardRarity::Rare       ? "baseRarePrice"
                          : card->rarity == CardRarity::Uncommon ? "baseUncommonPrice"
                                                                 : "baseCommonPrice";
        CardPriceManager::cardPrices[CardPriceManager::GetKey(card->id)] =
            engine::Decimal::FromFloat(BalanceUtility::GetFloatValue(key));
    }
    for (const auto& set : CardLibraryManager::setList) {
        SCOPED_TRACE(set->name);
        for (int n = 0; n < 50; ++n) {
            const auto pack = BoosterUtility::CreateBooster(set);
            ASSERT_EQ(pack->cards.size(), static_cast<std::size_t>(BoosterUtility::nCardsInBooster));
            std::set<int> ids;
            int uncommons = 0, rares = 0;
            for (const auto& copy : pack->cards) {
                ids.insert(copy->card->id);
                EXPECT_EQ(CardLibraryManager::GetSetForCard(*copy->card), set);
                EXPECT_GT(copy->purchasedAt, engine::Decimal(0));
                uncommons += copy->card->rarity == CardRarity::Uncommon;
                rares += copy->card->rarity == CardRarity::Rare;
            }
            EXPECT_EQ(ids.size(), pack->cards.size());
            EXPECT_LE(uncommons, BoosterUtility::maxUncommonsInBooster);
            EXPECT_LE(rares, BoosterUtility::maxRaresInBooster);
        }
    }
}
