/*
 * Checks how a conversation's variable templates become concrete cards and amounts, where the
 * player goes after a dialogue, which lines of a compiled program come before options or an
 * ending, and how stored variables read their defaults. The variable tests share a fixture that
 * builds the shop's managers and fixed card prices, then pass templates through one helper into
 * YarnUtility and inspect both the returned text variables and the event it filled. That fixture
 * resets static state before and after each test, because the card library, prices and manager
 * registry outlive any single game. The remaining tests need no managers and build their own
 * input.
 */
#include <gtest/gtest.h>

#include <locale>
#include <map>
#include <set>
#include <string>

#include "engine/dialogue/Compiler.h"
#include "engine/testing/HeadlessGame.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/dialogue/InMemoryVariableStorage.h"
#include "game/dialogue/YarnUtility.h"
#include "game/events/BountyBoard.h"
#include "game/flow/GameTurnManager.h"
#include "game/market/CardPriceManager.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/shop/CustomerManager.h"
#include "support/LoggedErrors.h"
#include "support/ShopManagerSetup.h"
#include "support/PictureFolder.h"
#include "support/SmallCatalogue.h"

using engine::Decimal;
using CastRecords::DialogueEndSpecialEvent;
using CastRecords::DialogueVariableType;
using VariableTemplate = CastRecords::DialogueVariableTemplates;

namespace {

// Sets only the type and name. The caller picks the way the card is chosen by setting further
// fields on the returned template, such as cardId, randomReleasedCard or cardFromPlayersInventory,
// before solidifying it.
std::shared_ptr<VariableTemplate> CardTemplate(const std::string& name) {
    auto t = std::make_shared<VariableTemplate>();
    t->variableType = DialogueVariableType::Card;
    t->variableName = name;
    return t;
}

// The card argument is the variableName of another template in the same list, not a card's name.
// The two bounds are factors on that card's market price, so 1.5 to 2.5 on a price of 10 means 15
// to 25.
std::shared_ptr<VariableTemplate> RangeTemplate(const std::string& name, const std::string& card, float min, float max) {
    auto t = std::make_shared<VariableTemplate>();
    t->variableType = DialogueVariableType::MoneyRangeOfMarketPrice;
    t->variableName = name;
    t->relativeVariable = card;
    t->rangeMin = min;
    t->rangeMax = max;
    return t;
}

// The managers the variables read, over the six-card test catalogue with set Mint prices.
struct VariablesFixture : ::testing::Test {
    // Declared ahead of the game, so it is destroyed after it: members go in reverse order of
    // declaration.
    testsupport::LoggedErrorCheck loggedErrors;
    engine::test::HeadlessGame game;
    testsupport::PictureFolder pictures{{"Swift"}, {"art_0"}};
    // This pointer and the next refer to components added to the game's objects. SetUp fills them
    // in, and nothing here deletes them.
    InventoryManager* inventory = nullptr;
    LegendaryCardManager* legendaries = nullptr;

    void SetUp() override {
        // A fixed seed makes the random draws repeat from run to run, which the tests that collect
        // results over many draws rely on.
        RandomUtility::ResetForTests(true, 5);
        // The registry is static, so entries from an earlier test's game must go before this test
        // adds its own managers.
        ManagerUtility::staticManagers.clear();
        CardLibraryManager::ResetForTests();
        CardPriceManager::ResetForTests();
        LocalisationUtility::ResetForTests();
        // Loaded after the resets, so that they cannot undo it, and before the managers exist, so
        // that they start with the catalogue in place.
        testsupport::LoadSmallCatalogue();
        auto& root = game.Spawn("Managers");
        game.SpawnChild(root, "Registry").AddComponent<ManagerUtility>();
        inventory = &game.SpawnChild(root, "Inventory").AddComponent<InventoryManager>();
        legendaries = &game.SpawnChild(root, "Legendaries").AddComponent<LegendaryCardManager>();
        game.SpawnChild(root, "Customers").AddComponent<CustomerManager>();
        game.SpawnChild(root, "News").AddComponent<ChangeCardPriceManager>();
        game.SpawnChild(root, "Requests").AddComponent<BountyBoard>();
        game.SpawnChild(root, "Turns").AddComponent<GameTurnManager>().currentTurn = 3;
        testsupport::AddShopManagers(root);
        game.Start();
        game.Step();
        // Mint prices 2, 10, 17.95, 18, 4 and 30 for the cards 0 to 5.
        const char* prices[] = {"2", "10", "17.95", "18", "4", "30"};
        // Written after the start and the first step, so these values replace whatever the
        // managers left under the same keys. Parsing from text keeps 17.95 from passing through a
        // binary float.
        for (int id = 0; id < 6; ++id) CardPriceManager::cardPrices[CardPriceManager::GetKey(id)] = Decimal::Parse(prices[id]);
    }
    void TearDown() override {
        // Checked before any reset, so that it covers the test body alone.
        loggedErrors.Verify();
        RandomUtility::ResetForTests(false, 96826309);
        CardLibraryManager::ResetForTests();
        CardPriceManager::ResetForTests();
        // The game is a member and is destroyed only after TearDown returns, so the registry is
        // emptied while the managers it refers to still exist.
        ManagerUtility::staticManagers.clear();
    }
    // The inventory and the caller share the same object, so a test can see whether a conversation
    // changed the player's own copy. Its purchasedAt starts at 1, far from the Mint prices used in
    // these tests. The balance is not touched.
    std::shared_ptr<Types::PhysicalCard> Owned(int id) {
        auto copy = CardLibraryManager::GeneratePhysicalCard(CardLibraryManager::GetCardById(id), Types::CardCondition::Mint,
                                                             Decimal(1), false, false, 1);
        inventory->playerCards.push_back(copy);
        return copy;
    }
    // The event is an output as well: it receives the solidified variables in the order they were
    // resolved. The node matters too, since the trade and buy offers are asked for by their node
    // names. Exceptions pass straight through to the test.
    DialogueTextVariables Solidify(std::vector<std::shared_ptr<VariableTemplate>> templates, CastRecords::DialogueEvent& event,
                                   const std::string& node = "Talk.Start") {
        CastRecords::DialogueEventTemplate t;
        t.startingNode = node;
        t.dialogueVariables = std::move(templates);
        event.startingNode = node;
        return YarnUtility::SolidifyEventVariables(t, event, *inventory);
    }
};

TEST_F(VariablesFixture, ATradeNeverOffersACardEightOrMoreAwayFromTheTradedCardsPrice) {
    auto traded = CardTemplate("Mine");
    traded->cardId = 1;  // Mint price 10
    auto offer = CardTemplate("Theirs");
    offer->randomReleasedCard = true;
    std::set<int> offered;
    // One call shows only one offer, so many are gathered to see the whole range of choices. From
    // a price of 10, card 2 at 17.95 is 7.95 away and card 4 at 4 is 6 away, so both must turn up.
    for (int i = 0; i < 60; ++i) {
        CastRecords::DialogueEvent event;
        const auto variables = Solidify({traded, offer}, event, "Corner.TradeOffer");
        offered.insert(variables.Find("Theirs")->card->card->id);
    }
    // 2 and 18 lie 8 away, 30 further; the traded card itself is never offered back.
    EXPECT_EQ(offered, (std::set<int>{2, 4}));
}

TEST_F(VariablesFixture, AMoneyRangeIsDoubleOrHalfNearOneAndWaitsForItsCardWhenListedFirst) {
    // Listed ahead of the card it refers to on purpose: its amount cannot be worked out until that
    // card has been chosen.
    auto price = RangeTemplate("Price", "Card", 0.95f, 1.05f);
    auto card = CardTemplate("Card");
    card->cardId = 1;
    auto rep = std::make_shared<VariableTemplate>();
    rep->variableType = DialogueVariableType::ReputationFixed;
    rep->variableName = "Rep";
    rep->fixedAmount = 3.0f;
    std::set<std::string> amounts;
    for (int i = 0; i < 40; ++i) {
        CastRecords::DialogueEvent event;
        const auto variables = Solidify({price, card, rep}, event);
        // An assertion that stops the test, because the next checks index positions 1 and 2. The
        // order given is Price, Card, Rep and the order resolved is Card, Rep, Price.
        ASSERT_EQ(event.dialogueVariables.size(), 3u);
        EXPECT_EQ(event.dialogueVariables[1]->variableName, "Rep") << "the range waits for its card";
        EXPECT_EQ(event.dialogueVariables[2]->variableName, "Price");
        EXPECT_FALSE(variables.Contains("Rep")) << "reputation never reaches the text";
        const auto& money = *variables.Find("Price");
        amounts.insert(money.variableText);
        EXPECT_EQ(variables.Find("Card")->card->purchasedAt, money.amount) << "the card is priced at the amount";
    }
    // The card's price is 10, so doubling gives 20 and halving gives 5. A factor taken from inside
    // the range would give something like 9.50 and put another text in the set.
    EXPECT_EQ(amounts, (std::set<std::string>{"@20.00", "@5.00"}));
}

TEST_F(VariablesFixture, TheFailuresOfAConversationsVariablesAreReportedToTheCaller) {
    CastRecords::DialogueEvent event;
    try {
        // No template named Card is listed either, so the message also shows that the empty range
        // is refused before the missing card is noticed.
        Solidify({RangeTemplate("Price", "Card", 0.0f, 0.0f)}, event);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Error: RangeMin and RangeMax both set to 0");
    }
    CastRecords::DialogueEvent orphan;
    try {
        // The range itself is valid here, but its card never appears. Waiting must end in an error
        // once nothing more can be resolved, not go on for ever.
        Solidify({RangeTemplate("Price", "NoSuchCard", 0.5f, 0.8f)}, orphan);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Not all variables parsed properly for dialogue");
    }
    auto legendary = CardTemplate("Legend");
    legendary->legendaryCard = true;
    legendary->legendaryUnlockCondition = Types::LegendaryCardUnlock::TalkToRarire;
    EXPECT_THROW(Solidify({legendary}, event), std::runtime_error) << "no legendary card of that condition";
    auto found = std::make_shared<Types::LegendaryCard>();
    found->name = "Lantern Warden";
    found->unlockCondition = Types::LegendaryCardUnlock::TalkToRarire;
    // The same template now succeeds, which ties the earlier exception to the missing card and not
    // to the template. The check below compares pointers, so the variable must hold the manager's
    // own object.
    legendaries->legendaryCards = {found};
    CastRecords::DialogueEvent withLegend;
    EXPECT_EQ(Solidify({legendary}, withLegend).Find("Legend")->legendaryCard, found);
}

TEST_F(VariablesFixture, ThePlayersOwnCopyKeepsItsPriceWhenTheConversationPricesIt) {
    const auto mine = Owned(1);
    auto card = CardTemplate("Card");
    card->cardFromPlayersInventory = true;
    CastRecords::DialogueEvent event;
    // The range puts the price between 15 and 25, so it can't match the 1 the player's copy
    // carries.
    const auto variables = Solidify({card, RangeTemplate("Price", "Card", 1.5f, 2.5f)}, event);
    const auto& held = variables.Find("Card")->card;
    // Equals has to ignore purchasedAt, since the next two checks require the copies to differ in
    // it. They are therefore separate objects that stand for the same card.
    EXPECT_TRUE(held->Equals(mine)) << "the variable names the player's copy";
    EXPECT_NE(held->purchasedAt, Decimal(1)) << "and carries the conversation's price";
    EXPECT_EQ(mine->purchasedAt, Decimal(1)) << "the player's copy is left as it was";
}

// The steps build on each other: the inventory is empty at first, then holds one card, and then
// the balance drops to zero.
TEST_F(VariablesFixture, ACardFromAnEmptyChoiceFallsBackInsteadOfFailing) {
    auto rareOwned = CardTemplate("Own");
    rareOwned->cardFromPlayersInventory = true;
    rareOwned->potentialCardRarities = {Types::CardRarity::Rare};
    // No card of the player's at all: a released card stands in.
    CastRecords::DialogueEvent empty;
    EXPECT_NE(Solidify({rareOwned}, empty).Find("Own")->card, nullptr);

    // The player's cards hold no Rare: the filter gives way to all of them.
    Owned(2);
    CastRecords::DialogueEvent commons;
    // With a single card owned, the unfiltered choice can only be card 2.
    EXPECT_EQ(Solidify({rareOwned}, commons).Find("Own")->card->card->id, 2);

    // A shop with nothing the player can afford and no card of the asked rarity still offers one.
    inventory->balance = Decimal(0);
    auto buy = CardTemplate("Offer");
    buy->randomReleasedCard = true;
    buy->potentialCardRarities = {Types::CardRarity::Uncommon};
    // Repeated because the choice could vary with the random draws; card 4 must come up each time.
    for (int i = 0; i < 10; ++i) {
        CastRecords::DialogueEvent event;
        EXPECT_EQ(Solidify({buy}, event, "Corner.BuyOffer").Find("Offer")->card->card->id, 4);
    }
}

TEST(PostDialogueState, EveryEndEventLeadsToItsStateOrIsRefusedByName) {
    using S = UIStateManager::UIStateType;
    // Lists only the events that have a state. An event left out of this map is expected to be
    // refused.
    const std::map<DialogueEndSpecialEvent, S> expected = {
        {DialogueEndSpecialEvent::None, S::RoomState},
        {DialogueEndSpecialEvent::Mail, S::MailState},
        {DialogueEndSpecialEvent::DeckComparison, S::DeckComparisonState},
        {DialogueEndSpecialEvent::Bounty, S::RoomState},
        {DialogueEndSpecialEvent::GoToSeasonReward, S::SelectDecorationState},
        {DialogueEndSpecialEvent::GoToWeeklyGoalSelection, S::SelectSeasonGoalState},
        {DialogueEndSpecialEvent::TriggerZeridodaNotification, S::RoomState},
        {DialogueEndSpecialEvent::UnlockBorracSo, S::ClaimLegendaryState},
        {DialogueEndSpecialEvent::ZiverBrainConvo, S::RoomState},
        {DialogueEndSpecialEvent::ZivuruvFinalBattleStart, S::TournamentBattleState},
        {DialogueEndSpecialEvent::ZivuruvFinalBattleEnd, S::RoomState},
        {DialogueEndSpecialEvent::ZivuruvWhiteLight, S::RoomState},
        {DialogueEndSpecialEvent::ZeridodaPostTransformation, S::RoomState},
        {DialogueEndSpecialEvent::GoToTagSelection, S::SelectTagsState},
        {DialogueEndSpecialEvent::BoosterDraftDialogue, S::RoomState},
        {DialogueEndSpecialEvent::RarireLegendaryCard, S::ClaimLegendaryState},
        {DialogueEndSpecialEvent::UnlockBargainBin, S::RoomState},
    };
    // Walks the enum and not the map, so a newly added event is tested too: unless it is entered
    // above, it must throw.
    for (const auto event : EnumHelper::GetListOfEnumValues<DialogueEndSpecialEvent>()) {
        const auto it = expected.find(event);
        if (it != expected.end()) {
            EXPECT_EQ(YarnUtility::GetPostDialogueState(event), it->second) << CastRecords::EnumName(event);
            continue;
        }
        try {
            YarnUtility::GetPostDialogueState(event);
            ADD_FAILURE() << CastRecords::EnumName(event);
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), "Dialogue end special event type not supported: " + CastRecords::EnumName(event));
        }
    }
}

TEST(DialogueProgramAnalysis, LinesBeforeOptionsAndBeforeTheEndAreFoundInEveryBranch) {
    // Q.B can finish in two ways, at the stop inside its branch after "Bye now." and at its end
    // after "Last.", hence two terminal lines. Q.A adds none, as both its options lead on to Q.B.
    // An id joins the file's stem, the node's name and a number, as in Q, Q.A and 4.
    const auto program = engine::dialogue::Compiler::Compile(
                             "@node Q.A\nFirst.\n@if $x\n  Maybe.\n@else\n  Else.\n@endif\nAsk?\n> Yes -> Q.B\n> No -> Q.B\n@end\n"
                             "@node Q.B\n@if $y\n  Bye now.\n@stop\n@endif\nLast.\n@end\n",
                             "Q.dlg")
                             .program;
    EXPECT_EQ(YarnUtility::FindNodesWithOptions(program), (std::vector<std::string>{"Q-Q.A-4", "Q-Q.A-5"}));
    EXPECT_EQ(YarnUtility::FindTerminalNodes(program), (std::vector<std::string>{"Q-Q.B-1", "Q-Q.B-2"}));
}

// A decimal comma locale, as a system set to French or Russian gives.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(VariableStorage, DefaultsReadTheSameWhateverTheSystemLocaleAndShowInTheDebugView) {
    testsupport::LoggedErrorCheck loggedErrors;
    engine::test::HeadlessGame game;
    auto& storage = game.Spawn("Storage").AddComponent<InMemoryVariableStorage>();
    using T = engine::dialogue::Value::Type;
    // Names are given without the dollar sign that lookups use. "1,5x" must be rejected whole and
    // become 0, even where a comma is the decimal point, while " TRUE " is accepted despite its
    // spaces and capitals.
    storage.defaultVariables = {{"gold", "1.5", T::Number}, {"junk", "1,5x", T::Number}, {"met", " TRUE ", T::Bool},
                                {"name", "Vel", T::String}, {"nothing", "", T::Null},  {"skipped", "x", T::Variable}};
    // The new locale owns the facet and deletes it, so there is no delete here. The previous
    // locale is kept because the global one affects the whole process.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    storage.ResetToDefaults();
    // Restored before the checks, so the comma is in force only while the defaults are being read.
    std::locale::global(previous);
    EXPECT_EQ(storage.GetValue("$gold").AsNumber(), 1.5f);
    EXPECT_EQ(storage.GetValue("$junk").AsNumber(), 0.0f);
    EXPECT_TRUE(storage.GetValue("$met").AsBool());
    EXPECT_TRUE(storage.GetValue("$skipped").IsNull());
    // A null default is still stored and shown, whereas the entry of type Variable leaves no
    // trace. IsNull alone can't tell these apart, because an unknown name also reads as null.
    EXPECT_EQ(storage.DebugText(), "$gold = 1.5\n$junk = 0\n$met = true\n$name = \"Vel\"\n$nothing = null\n");
    storage.SetValue("$gold", 2.0f);
    EXPECT_EQ(storage.GetValue("$gold").AsNumber(), 2.0f);
    EXPECT_TRUE(storage.GetValue("$unknown").IsNull());
    loggedErrors.Verify();
}

}  // namespace
