/*
 * Checks the static card library from the loading of its JSON tables, through release state,
 * lookups, prices and pictures, to the booster packs drawn from it. One fixture builds a catalogue
 * of 14 cards and locks its sets, so a test releases what it needs before it asks for released
 * cards. A second fixture builds on the first and adds the balance and turn managers and a price
 * for each card. The state is static, so the order is reset, build, lock, then test, with another
 * reset at the end.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/render/Sprite.h"
#include "engine/testing/HeadlessGame.h"
#include "game/cards/BoosterUtility.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/BalanceUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/TextAccessor.h"
#include "game/events/BanlistUtility.h"
#include "game/flow/GameTurnManager.h"
#include "game/market/CardPriceManager.h"
#include "support/PictureFolder.h"
#include "support/LoggedErrors.h"

using engine::Decimal;
using Types::CardRarity;

namespace {
// A small catalogue: three abilities; set 0 = cards 0..5 (four Commons, an Uncommon id 4, a Rare
// id 5); set 1 = cards 6..13 (Commons only but one Rare id 13).
std::string Cards() {
    // Card 0 is written by hand because it is the only one with an image. The raw string keeps
    // both backslashes, so JSON reads them as one and the loader has to remove it: the final name
    // is "Card's 0".
    std::string s = R"({"Items":[{"id":0,"name":"Card\\'s 0","power":0,"ability":0,"rarity":0,"colour":0,"image":"art_a"},)";
    const int rarity[] = {0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 2};
    // Power and colour follow i % 5 and ability follows i % 3, so card 4 has power 4, colour 4 and
    // ability 1. The lookups tested below depend on these values.
    for (int i = 1; i < 14; ++i) {
        // The text for card 0 already ends in a comma, so the separator starts with card 2.
        if (i > 1) s += ",";
        s += R"({"id":)" + std::to_string(i) + R"(,"name":"Card\\'s )" + std::to_string(i) + R"(","power":)" +
             std::to_string(i % 5) + R"(,"ability":)" + std::to_string(i % 3) + R"(,"rarity":)" +
             std::to_string(rarity[i]) + R"(,"colour":)" + std::to_string(i % 5) + "}";
    }
    return s + "]}";
}

struct LibraryFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;  // first: it sees every line the test logs
    engine::test::HeadlessGame game;
    testsupport::PictureFolder pictures{{"Swift", "Guard", "Drain"}, {"art_a", "art_b"}, {"dawn"}};
    TextAccessor data;
    void SetUp() override {
        CardLibraryManager::ResetForTests();
        // A ban left by an earlier test would lower the number of cards legal for decks.
        BanlistUtility::banlist.clear();
        data.abilities = R"({"Items":[{"id":0,"name":"Swift"},{"id":1,"name":"Guard"},{"id":2,"name":"Drain"}]})";
        data.cardList = Cards();
        data.setList = R"({"Items":[{"id":0,"name":"*Dawn","symbol":"dawn","cards":[0,1,2,3,4,5]},)"
                       R"({"id":1,"name":"#Dusk","cards":[6,7,8,9,10,11,12,13]}]})";
        data.setDesciption = R"({"Items":[{"id":0,"description":"First light"}]})";
        // The picture folder has to exist by now, because the build stops when an ability has no
        // icon.
        CardLibraryManager::GenerateLibraryFromFile(data);
        CardLibraryManager::LockAllSets();
    }
    void TearDown() override {
        loggedErrors.Verify();
        CardLibraryManager::ResetForTests();
        // Prices are keyed by card id as text, so leftovers would apply to the same ids in the
        // next test.
        CardPriceManager::cardPrices.clear();
    }
};
}  // namespace

TEST_F(LibraryFixture, LoadsIdsAsPositionsAndCleansBackslashes) {
    ASSERT_EQ(CardLibraryManager::cardList.size(), 14u);
    EXPECT_EQ(CardLibraryManager::GetCardById(3)->name, "Card's 3");
    // Card 4 was written with ability 4 % 3 = 1, and the loader turns that number into the shared
    // ability object at that position.
    EXPECT_EQ(CardLibraryManager::GetCardById(4)->ability, CardLibraryManager::abilities[1]);
    EXPECT_EQ(CardLibraryManager::GetSetForCard(*CardLibraryManager::GetCardById(7))->id, 1);
    // Ids below and above the catalogue both give a null set, while looking up card 99 by id
    // throws.
    Types::Card outside;
    outside.id = -1;
    EXPECT_EQ(CardLibraryManager::GetSetForCard(outside), nullptr);
    outside.id = 99;
    EXPECT_EQ(CardLibraryManager::GetSetForCard(outside), nullptr);
    EXPECT_EQ(CardLibraryManager::GetCardColourMapping(Types::CardColour::Yellow),
              engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    // The other data has an empty card list, so the 14 cards still present show that it was not
    // used. A new build needs a reset first.
    TextAccessor other = data;
    other.cardList = R"({"Items":[]})";
    CardLibraryManager::GenerateLibraryFromFile(other);
    EXPECT_EQ(CardLibraryManager::cardList.size(), 14u) << "a second build does nothing";
}

TEST_F(LibraryFixture, DataFaultsFailWithClearMessages) {
    try {
        // Card 1 already belongs to the first set, so the second set fails at its second entry.
        // The message names both sets and uses the cleaned card name.
        CardLibraryManager::LoadSetsFromFile(R"({"Items":[{"id":0,"name":"*Dawn","cards":[0,1]},{"id":1,"name":"#Dusk","cards":[2,1]}]})");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The set #Dusk contains the card Card's 1 from another set named *Dawn");
    }
    CardLibraryManager::LoadSetsFromFile(R"({"Items":[{"id":0,"name":"*Dawn","cards":[0,0]}]})");
    // Two entries at index 0 also show that loading replaces the set list, since the first set
    // made in SetUp had six cards.
    EXPECT_EQ(CardLibraryManager::setList[0]->cards.size(), 2u) << "only earlier sets are searched";
    EXPECT_THROW(CardLibraryManager::LoadSetsFromFile(R"({"Items":[{"id":0,"name":"*","cards":[40]}]})"), std::out_of_range);
    EXPECT_THROW(CardLibraryManager::LoadCardsFromFile(R"({"Items":[{"id":0,"ability":7}]})"), std::out_of_range);
    // An id has to equal its row position, so id 2 in row 0 is refused.
    EXPECT_THROW(CardLibraryManager::LoadAbilitiesFromFile(R"({"Items":[{"id":2}]})"), std::out_of_range);
}

TEST_F(LibraryFixture, FrameKeys) {
    Types::Card c;
    c.rarity = CardRarity::Uncommon;
    c.colour = Types::CardColour::Purple;
    EXPECT_EQ(CardLibraryManager::GetTemplateKey(c), "Uncommon Purple");
    // For a rarity without a name the key is the colour alone, with no leading space.
    c.rarity = static_cast<CardRarity>(9);
    EXPECT_EQ(CardLibraryManager::GetTemplateKey(c), "Purple");
}

TEST_F(LibraryFixture, ReleaseStateAndLookups) {
    EXPECT_TRUE(CardLibraryManager::GetReleasedCards().empty());
    EXPECT_TRUE(CardLibraryManager::GetReleasedAbilities().empty());
    EXPECT_TRUE(CardLibraryManager::GetReleasedSets().empty());
    CardLibraryManager::ReleaseSet(0);
    // Releasing a set twice adds no duplicates and an unknown set id is ignored, so the ids stay 0
    // to 5.
    CardLibraryManager::ReleaseSet(0);
    CardLibraryManager::ReleaseSet(42);
    EXPECT_EQ(CardLibraryManager::GetReleasedCardIds(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Despite its name this list holds the Uncommon ids. The lookup by rarity hides that: it gives
    // card 4 for Uncommon and card 5 for Rare.
    EXPECT_EQ(*CardLibraryManager::releasedRareIds, (std::vector<int>{4})) << "the Uncommon list is named one step up";
    EXPECT_EQ(CardLibraryManager::GetReleasedCardsByRarity(CardRarity::Uncommon).front()->id, 4);
    EXPECT_EQ(CardLibraryManager::GetReleasedCardsByRarity(CardRarity::Rare).front()->id, 5);
    // The six cards use abilities 0, 1, 2, 0, 1, 2, and each ability is listed once.
    EXPECT_EQ(*CardLibraryManager::releasedAbilityIds, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(CardLibraryManager::GetAllSetsReleased());
    EXPECT_EQ(CardLibraryManager::GetReleasedCardsByColour(Types::CardColour::Blue).size(), 1u);
    // Card 4 is the one card of colour 4 in this set. In set 0 only colour 0 occurs twice, on
    // cards 0 and 5.
    EXPECT_EQ(CardLibraryManager::GetMostPowerfulReleasedCardOfColour(Types::CardColour::Black)->id, 4);
    EXPECT_THROW(CardLibraryManager::GetCardById(99), std::runtime_error);
    BanlistUtility::AddCardToBanlist(CardLibraryManager::GetCardById(2));
    // Six released cards less the banned card 2 leave five.
    EXPECT_EQ(CardLibraryManager::GetLegalCardsForDecks().size(), 5u);
    // Card 5 is the set's only Rare. Its power is 0, so the pick does not go by power.
    EXPECT_EQ(CardLibraryManager::GetBoosterCardImageForSet(*CardLibraryManager::setList[0])->id, 5);
    EXPECT_EQ(CardLibraryManager::GetSetDescription(0), "");
    CardLibraryManager::LockAllSets();
    EXPECT_TRUE(CardLibraryManager::GetReleasedCards().empty());
    // Locking clears the flag on each set as well as the released lists; both have to agree.
    EXPECT_FALSE(CardLibraryManager::setList[0]->released);
}

TEST_F(LibraryFixture, MedianByPrice) {
    // Releasing single cards keeps the pool to four Commons, an even number, so the choice between
    // the two middle prices is tested.
    CardLibraryManager::ReleaseCards({CardLibraryManager::GetCardById(0), CardLibraryManager::GetCardById(1),
                                      CardLibraryManager::GetCardById(2), CardLibraryManager::GetCardById(3)});
    CardPriceManager::cardPrices = {{"0", Decimal(4)}, {"1", Decimal(2)}, {"2", Decimal(3)}, {"3", Decimal(1)}};
    // By price the order is cards 3, 1, 2, 0, and the upper of the two middle cards is taken.
    EXPECT_EQ(CardLibraryManager::GetMedianCardByPrice()->id, 2) << "the card priced 3";
    // No Rare has been released, so there is no middle card to return and the call throws instead
    // of giving null.
    EXPECT_THROW(CardLibraryManager::GetMedianCardByPrice(CardRarity::Rare), std::out_of_range);
}

namespace {
// Adds what pack creation reads besides the library: chances, the current turn, and prices with
// their modifiers. The base set-up has to run first because it builds the library and resets its
// state.
struct BoosterFixture : LibraryFixture {
    BalanceUtility* balance = nullptr;
    void SetUp() override {
        LibraryFixture::SetUp();
        RandomUtility::ResetForTests(true, 77);
        ManagerUtility::staticManagers.clear();
        auto& root = game.Spawn("Managers");
        game.SpawnChild(root, "Registry").AddComponent<ManagerUtility>();
        game.SpawnChild(root, "Turns").AddComponent<GameTurnManager>().currentTurn = 12;
        balance = &game.SpawnChild(root, "Balance").AddComponent<BalanceUtility>();
        BalanceUtility::GameBalanceEntry shiny, damaged;
        shiny.name = "chanceOfShiny";
        shiny.integerValue = 50;
        damaged.name = "chanceOfDamaged";
        damaged.integerValue = 10;
        // The order matters to the test of the rolls, which changes the shiny chance at index 0
        // and the damaged chance at index 1.
        balance->cardValues = {shiny, damaged};
        CardPriceManager::shinyPriceModifier = Decimal(2);
        CardPriceManager::poorConditionPriceModifier = Decimal::Parse("0.5");
        // Each card costs its id plus one, so the price expected for a copy can be worked out from
        // its id.
        for (int i = 0; i < 14; ++i) CardPriceManager::cardPrices[std::to_string(i)] = Decimal(i + 1);
        // Start comes last, once the managers exist and the chances are filled in.
        game.Start();
    }
    void TearDown() override {
        RandomUtility::ResetForTests(false, 96826309);
        LibraryFixture::TearDown();
    }
};
}  // namespace

TEST_F(BoosterFixture, PacksHoldFourDistinctCardsWithCapsAndTheirCopiesFacts) {
    // Packs are random, so the rules are checked over many of them.
    for (int n = 0; n < 200; ++n) {
        // The set is still locked here, so a pack is drawn from the set's own cards whether or not
        // they are released. With at most one Uncommon and one Rare, a pack of four needs at least
        // two Commons.
        auto pack = BoosterUtility::CreateBooster(CardLibraryManager::setList[0]);
        ASSERT_EQ(pack->cards.size(), 4u);
        std::set<int> ids;
        int uncommons = 0, rares = 0;
        for (const auto& copy : pack->cards) {
            ids.insert(copy->card->id);
            uncommons += copy->card->rarity == CardRarity::Uncommon;
            rares += copy->card->rarity == CardRarity::Rare;
            // Pack copies are Mint even though the chance of damage is set to 10.
            EXPECT_EQ(copy->condition, Types::CardCondition::Mint);
            EXPECT_TRUE(copy->fromBooster);
            EXPECT_EQ(copy->turnPurchased, 12);
            // A shiny copy costs twice the plain price: card 4 is bought at 5, or at 10 when
            // shiny.
            EXPECT_EQ(copy->purchasedAt, Decimal((copy->card->id + 1) * (copy->shiny ? 2 : 1)));
            // This checks the length and the permitted characters, not where the dashes stand.
            EXPECT_TRUE(std::regex_match(copy->serialNumber, std::regex("[0-9a-f-]{36}")));
        }
        // The set drops repeated ids, so a size of four means no card came twice.
        EXPECT_EQ(ids.size(), 4u);
        EXPECT_LE(uncommons, 1);
        EXPECT_LE(rares, 1);
    }
}

TEST_F(BoosterFixture, ExactlyFourCommonsOrTooFew) {
    // The first set has exactly as many cards as a pack, so the draw must return all of them. The
    // second has one Common and one Rare and cannot fill four places.
    CardLibraryManager::LoadSetsFromFile(R"({"Items":[{"id":0,"name":"*Four","cards":[0,1,2,3]},{"id":1,"name":"#Few","cards":[6,13]}]})");
    auto pack = BoosterUtility::CreateBooster(CardLibraryManager::setList[0]);
    std::set<int> ids;
    for (const auto& c : pack->cards) ids.insert(c->card->id);
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3}));
    EXPECT_THROW(BoosterUtility::CreateBooster(CardLibraryManager::setList[1]), std::out_of_range)
        << "a set too small for a pack fails instead of drawing forever";
}

TEST_F(BoosterFixture, ShineAndConditionRolls) {
    balance->cardValues[0].integerValue = 100;
    balance->cardValues[1].integerValue = 100;
    // The new chances are read through Initialize, so it is called again after each change. At 100
    // both rolls must succeed, which makes the copy shiny and its condition Used.
    balance->Initialize();
    EXPECT_TRUE(CardLibraryManager::IsNewCardShiny());
    EXPECT_EQ(CardLibraryManager::RandomlySelectCardCondition(), Types::CardCondition::Used);
    // A chance below zero leaves no roll that could succeed.
    balance->cardValues[0].integerValue = -1;
    balance->Initialize();
    EXPECT_FALSE(CardLibraryManager::IsNewCardShiny());
}

TEST_F(LibraryFixture, PicturesOfTheCardFaces) {
    const auto card0 = CardLibraryManager::GetCardById(0);
    EXPECT_EQ(CardLibraryManager::GetCardArtSprite(*card0)->name, "art_a");
    const auto art = CardLibraryManager::GetCardArtTexture(*card0);
    ASSERT_NE(art.texture, nullptr);
    EXPECT_EQ(art.width, 1.0f);
    // The texture must be a separate object, so that work on it does not change the sprite shared
    // by the library.
    EXPECT_NE(art.texture.get(), CardLibraryManager::GetCardArtSprite(*card0)->texture().get()) << "a copy of its own";
    // Card 3 was written without an image field.
    EXPECT_THROW(CardLibraryManager::GetCardArtSprite(*CardLibraryManager::GetCardById(3)), std::out_of_range)
        << "a card whose picture is missing loads but has no art";
    EXPECT_NE(CardLibraryManager::GetAbilitySprite(2), nullptr);
    // No card in the catalogue has power 10, so power pictures do not depend on the cards loaded.
    EXPECT_NE(CardLibraryManager::GetPowerTexture(10), nullptr);
    EXPECT_NE(CardLibraryManager::GetCardTemplateSprite(*card0), nullptr);
    EXPECT_NE(CardLibraryManager::GetSetIcon(*CardLibraryManager::setList[0]), nullptr);
    EXPECT_EQ(CardLibraryManager::GetSetIcon(*CardLibraryManager::setList[1]), nullptr) << "it has no symbol";
    // A set id outside the list gives null, the same answer as a set without a symbol.
    Types::Set beyond;
    beyond.id = 9;
    EXPECT_EQ(CardLibraryManager::GetSetIcon(beyond), nullptr);
}

TEST_F(LibraryFixture, AMissingAbilityIconOrFrameEndsTheBuild) {
    // SetUp has already built the library and a second build does nothing, so without this reset
    // the broken data would never be read.
    CardLibraryManager::ResetForTests();
    TextAccessor broken = data;
    broken.abilities = R"({"Items":[{"id":0,"name":"Swift"},{"id":1,"name":"Unknown"}]})";
    // This has to be allowed before the build logs it, or the Verify in TearDown would report it.
    loggedErrors.Allow("No asset of type engine::Sprite at key 'CardAbilities/Unknown'");
    EXPECT_THROW(CardLibraryManager::GenerateLibraryFromFile(broken), std::runtime_error);
    // The flag has to stay false after a failed build, because once the library counts as loaded a
    // later build is skipped.
    EXPECT_FALSE(CardLibraryManager::libraryLoaded) << "the next scene start tries again";
}

// A row that breaks what later lookups rely on fails at load, naming the file, the row and the
// field, instead of reaching a lookup ("map::at", "no matching element") or a wrapped number.
TEST_F(LibraryFixture, DataFileFaultsNameTheFileTheRowAndTheField) {
    using Loader = void (*)(const std::string&);
    // Pairs a loader with one bad row and the place its message must name. For power, 3000000000
    // and -3e9 lie outside the 32-bit range and 2.5 is not whole; for artSize, 1e300 is too large
    // for a float. Ids must equal their row, so a second id 0 is reported at row 1. A set naming
    // card 40 is read in full before the lookup fails, so that message also gives the set's name,
    // while 1e20 fails as it is read and is reported by its position in the list.
    struct Case {
        Loader load;
        const char* json;
        // Only this part has to occur in the message, so the rest of the wording is free to
        // change.
        const char* named;
    } const cases[] = {
        {CardLibraryManager::LoadCardsFromFile, R"({"Items":[{"id":0,"power":1e20}]})", "cardList.json, row 0, field power"},
        {CardLibraryManager::LoadCardsFromFile, R"({"Items":[{"id":0,"power":3000000000}]})", "cardList.json, row 0, field power"},
        {CardLibraryManager::LoadCardsFromFile, R"({"Items":[{"id":0,"power":-3e9}]})", "cardList.json, row 0, field power"},
        {CardLibraryManager::LoadCardsFromFile, R"({"Items":[{"id":0,"power":2.5}]})", "cardList.json, row 0, field power"},
        {CardLibraryManager::LoadCardsFromFile, R"({"Items":[{"id":0,"artSize":1e300}]})", "cardList.json, row 0, field artSize"},
        {CardLibraryManager::LoadCardsFromFile, R"({"Items":[{"id":0},{"id":0}]})", "cardList.json, row 1, field id"},
        {CardLibraryManager::LoadCardsFromFile, R"({"Items":[{"id":1}]})", "cardList.json, row 0, field id"},
        {CardLibraryManager::LoadCardsFromFile, R"({"Items":[{"id":0,"rarity":7}]})", "cardList.json, row 0, field rarity"},
        {CardLibraryManager::LoadCardsFromFile, R"({"Items":[{"id":0,"colour":-1}]})", "cardList.json, row 0, field colour"},
        {CardLibraryManager::LoadCardsFromFile, R"({"Items":[{"id":0,"ability":7}]})", "cardList.json, row 0, field ability"},
        {CardLibraryManager::LoadCardsFromFile, R"({"Items":[{"id":0,"name":5}]})", "cardList.json, row 0, field name"},
        {CardLibraryManager::LoadSetsFromFile, R"({"Items":[{"id":0,"name":"*","cards":[40]}]})",
         "setList.json, row 0 (set *), field cards"},
        {CardLibraryManager::LoadSetsFromFile, R"({"Items":[{"id":0,"name":"*","cards":[1,1e20]}]})",
         "setList.json, row 0, field cards[1]"},
        {CardLibraryManager::LoadSetsFromFile, R"({"Items":[{"id":1,"name":"*"}]})", "setList.json, row 0, field id"},
        {CardLibraryManager::LoadAbilitiesFromFile, R"({"Items":[{"id":2,"name":"Swift"}]})", "abilities.json, row 0, field id"},
    };
    for (const auto& c : cases) {
        try {
            c.load(c.json);
            // This records the failure without leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << c.json << " loaded";
        } catch (const std::exception& e) {
            // The loaders throw more than one exception type, so the common base is caught and
            // only the text is compared.
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << c.json << ": " << e.what();
        }
    }
    // Whole numbers written as floats are whole numbers still.
    CardLibraryManager::LoadCardsFromFile(R"({"Items":[{"id":0.0,"power":2.0,"rarity":1,"artSize":1e30}]})");
    // Card 0 had power 0 in the catalogue from SetUp, so the 2 comes from this load. An artSize of
    // 1e30 is accepted because it still fits a float.
    EXPECT_EQ(CardLibraryManager::GetCardById(0)->power, 2);
}
