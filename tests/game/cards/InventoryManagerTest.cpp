/*
 * Runs the inventory inside a headless scene and checks the balance with its two texts, the moves
 * of card copies, the deal at the start of a game and the filtering of the collection tab. The
 * fixture clears static state, loads a small catalogue, spawns the managers, wires the inventory
 * to two Text objects and runs one frame before prices are initialised. Each test then acts on the
 * inventory and reads the effect from those texts, the ranking, the prices or the cursor. The
 * static classes outlive the scene, so they are reset both before and after a test.
 */
#include <gtest/gtest.h>

#include "engine/testing/HeadlessGame.h"
#include "engine/ui/Text.h"
#include "game/cards/CardBinderManager.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/core/BalanceUtility.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/TextAccessor.h"
#include "game/core/TimerUtility.h"
#include "game/events/GoalManager.h"
#include "game/events/VuriVaZuzezManager.h"
#include "game/flow/GameTurnManager.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/market/CardPriceManager.h"
#include "game/market/TrendManager.h"
#include "game/room/AudioManager.h"
#include "game/room/BeachSceneManager.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/RankingManager.h"
#include "game/shop/ReputationManager.h"
#include "game/shop/TaxManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/UIElementAnimate.h"
#include "support/BalanceEntries.h"
#include "support/PictureFolder.h"
#include "support/SmallCatalogue.h"
#include "support/LoggedErrors.h"

using engine::Decimal;

namespace {
// Each manager gets a child object of its own. No reference comes back, so a manager that a test
// must reach is spawned by hand in SetUp or looked up from the root.
template <class T>
void AddManager(engine::test::HeadlessGame& game, engine::GameObject& root) {
    game.SpawnChild(root, "Manager").AddComponent<T>();
}

// The shop's managers around the inventory, and its balance display.
struct InventoryFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;  // first: it sees every line the test logs
    engine::test::HeadlessGame game{0.01f};
    testsupport::PictureFolder pictures{{"Swift"}, {"art_0"}};
    InventoryManager* inventory = nullptr;
    RankingManager* ranking = nullptr;
    CursorManager* cursor = nullptr;
    engine::Text* balanceText = nullptr;
    engine::Text* deltaText = nullptr;

    // The statics are cleared before the first object is spawned, since the managers would
    // otherwise start on prices, timers and registrations left by an earlier test.
    void SetUp() override {
        RandomUtility::ResetForTests(true, 11);
        ManagerUtility::staticManagers.clear();
        TimerUtility::ResetForTests();
        CardLibraryManager::ResetForTests();
        CardPriceManager::ResetForTests();
        LocalisationUtility::ResetForTests();
        testsupport::LoadSmallCatalogue();

        auto& root = game.Spawn("Managers");
        game.SpawnChild(root, "Registry").AddComponent<ManagerUtility>();
        AddManager<GoalManager>(game, root);
        AddManager<TurnSummaryManager>(game, root);
        // The evening's screen stays off until its UI state, as in the shop.
        root.GetComponentInChildren<TurnSummaryManager>(true)->SetEnabled(false);
        AddManager<TaxManager>(game, root);
        AddManager<BeachSceneManager>(game, root);
        AddManager<ReputationManager>(game, root);
        AddManager<CardsForSaleManager>(game, root);
        AddManager<CardBinderManager>(game, root);
        AddManager<OwnedCardsUIManager>(game, root);
        AddManager<AudioManager>(game, root);
        AddManager<TrendManager>(game, root);
        AddManager<VuriVaZuzezManager>(game, root);
        AddManager<TimerUtility>(game, root);
        cursor = &game.SpawnChild(root, "Cursor").AddComponent<CursorManager>();
        game.SpawnChild(root, "Turns").AddComponent<GameTurnManager>().currentTurn = 1;
        ranking = &game.SpawnChild(root, "Rank").AddComponent<RankingManager>();
        // There is a single measure, so rankingMeasures[0] in the loss test is the one that money
        // spent feeds.
        ranking->rankingMeasures = {{RankingManager::RankingMeasureType::MoneySpentAdjustedToMedianCardPrice, 0, 1, ""}};
        auto& balance = game.SpawnChild(root, "Balance").AddComponent<BalanceUtility>();
        balance.cardValues = testsupport::ShopCardValues();

        auto& ui = game.Spawn("BalanceUi");
        ui.AddComponent<UIElementAnimate>();
        auto& text = game.SpawnChild(ui, "Balance");
        balanceText = &text.AddComponent<engine::Text>();
        auto& delta = game.Spawn("Delta");
        deltaText = &delta.AddComponent<engine::Text>();
        inventory = &game.SpawnChild(root, "Inventory").AddComponent<InventoryManager>();
        // The inventory gets the game objects, while the fixture keeps pointers to the Text
        // components on those same objects. What the inventory writes can therefore be read
        // straight from balanceText and deltaText.
        inventory->balanceUiGo = engine::Ref<engine::GameObject>(&text);
        inventory->balanceDeltaUiGo = engine::Ref<engine::GameObject>(&delta);
        inventory->deltaPositiveColour = engine::Color::green();
        inventory->deltaNegativeColour = engine::Color::red();
        // The timer curve is flat, so its value is the same at each step of the count-up. The fade
        // curve below falls from 1 to 0, which is why the gain test ends with an alpha of 0.
        inventory->balanceDeltaTimerCurve = engine::AnimationCurve::Constant(0.0f, 10.0f, 0.05f);
        inventory->deltaFadeCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
        // The frame has to come before the price variables are initialised, so that the scene has
        // started and the balance entries assigned above can be looked up.
        game.Step();
        CardPriceManager::InitializeVariables();
    }
    void TearDown() override {
        loggedErrors.Verify();
        RandomUtility::ResetForTests(false, 96826309);
        TimerUtility::ResetForTests();
        CardLibraryManager::ResetForTests();
        CardPriceManager::ResetForTests();
    }
    // Collects the successive texts of the change display, leaving out repeats from frame to
    // frame. The list begins with the text already on screen, because the first step is written by
    // AddBalance itself before a frame runs. The loop uses up its frames even when the text has
    // stopped changing, which leaves time for the fade to finish.
    std::vector<std::string> CountUp(int maxFrames = 400) {
        std::vector<std::string> seen{deltaText->text()};
        for (int i = 0; i < maxFrames; ++i) {
            game.Step();
            if (deltaText->text() != seen.back()) seen.push_back(deltaText->text());
        }
        return seen;
    }
    // Each call generates a new physical copy, so Copy(1) called twice gives two records of the
    // same card that the inventory counts separately.
    InventoryManager::CardRef Copy(int id) {
        return CardLibraryManager::GeneratePhysicalCard(CardLibraryManager::GetCardById(id), Types::CardCondition::Mint,
                                                        Decimal(0), false, false, 1);
    }
};
}  // namespace

TEST_F(InventoryFixture, AGainCountsUpByHalvesAndTheBalanceTextWaitsForTheLastStep) {
    inventory->SetBalance(Decimal(10));
    // Each step adds half of what is still missing: 1.20 is half of 2.40, then half of the
    // remaining 1.20 gives 1.80, and the last step jumps to the full amount instead of halving
    // again.
    inventory->AddBalance(Decimal::Parse("2.40"));
    EXPECT_EQ(balanceText->text(), "10.00") << "untouched until the last step";
    EXPECT_EQ(CountUp(), (std::vector<std::string>{"+ @1.20", "+ @1.80", "+ @2.40"})) << "2 is raised to 3 steps";
    EXPECT_EQ(balanceText->text(), "12.40");
    EXPECT_FLOAT_EQ(deltaText->color.g, 1.0f);
    EXPECT_FLOAT_EQ(deltaText->color.a, 0.0f) << "the change text has faded out along its curve";
    // A larger gain takes more steps. The count of 13 is set as soon as the balance is added, and
    // the longer run of 1000 frames leaves room to reach the last text.
    inventory->AddBalance(Decimal(500));
    EXPECT_EQ(inventory->currentMaxBalanceIncrements, 13);
    EXPECT_EQ(CountUp(1000).back(), "+ @500.00");
}

// No frame is run in this test, so each expected text must be written during the call itself,
// unlike the stepped display of a gain.
TEST_F(InventoryFixture, LossesShowAtOnceAndAClampedSubtractionShowsWhatWasThere) {
    inventory->SetBalance(Decimal(4));
    // The false argument selects the loss display, so even a change of zero gets the minus sign
    // and the red colour.
    inventory->UpdateBalanceUI(Decimal(0), false);
    EXPECT_EQ(deltaText->text(), "- @0.00");
    EXPECT_EQ(deltaText->color, engine::Color::red());
    // Only 4 of the 10 can be taken. The text and the ranking both get the 4 that really left the
    // balance, not the 10 asked for.
    inventory->SubtractBalance(Decimal(10), true, true, false);
    EXPECT_EQ(inventory->GetBalance(), Decimal(0));
    EXPECT_EQ(deltaText->text(), "- @4.00");
    EXPECT_EQ(balanceText->text(), "0.00");
    EXPECT_FLOAT_EQ(ranking->rankingMeasures[0].amount, 4.0f);
    // With the first two flags false nothing is clamped: 0 minus 3 leaves -3.
    inventory->SubtractBalance(Decimal(3), false, false, false);
    EXPECT_EQ(inventory->GetBalance(), Decimal(-3)) << "the balance may go below zero";
    EXPECT_FALSE(inventory->CheckIfHaveEnoughBalance(Decimal(1)));
    // The check includes equality, so a balance of 7 is enough for a price of 7.
    inventory->SetBalance(Decimal(7));
    EXPECT_TRUE(inventory->CheckIfHaveEnoughBalance(Decimal(7)));
}

TEST_F(InventoryFixture, CopiesMoveInAndOutBySerialAndTheEverOwnedFlagStays) {
    auto a = Copy(1), b = Copy(1), c = Copy(2);
    inventory->AddCardToInventory(a, false, true);
    inventory->AddCardToInventory(b, false, true);
    inventory->AddCardToInventory(c, false, true);
    EXPECT_EQ(inventory->GetNumberOfCardsInInventory(1), 2);
    EXPECT_EQ(inventory->GetNumberOfUniqueCardsInInventory(), 2);
    // This is a different object with the same serial number, so removing it succeeds only if the
    // inventory compares serials and not pointers.
    auto sameSerial = std::make_shared<Types::PhysicalCard>(*c);
    EXPECT_TRUE(inventory->RemoveCardFromInventory(sameSerial, false)) << "found by serial number";
    EXPECT_FALSE(inventory->RemoveCardFromInventory(sameSerial, false));
    // No copy of this card is left at this point, yet it still counts as owned before. Card 5 was
    // never added, which gives the opposite case.
    EXPECT_TRUE(inventory->CheckIfPreviouslyOwnedCard(*c->card));
    EXPECT_FALSE(inventory->CheckIfPreviouslyOwnedCard(*CardLibraryManager::GetCardById(5)));
    // The binder keeps its own list: taking the copy out of the inventory leaves it in the binder.
    // Its removal compares pointers, so the equal record made below does not match, in contrast to
    // the inventory.
    inventory->AddCardToBinder(a);
    inventory->RemoveCardFromInventory(a, false);
    EXPECT_EQ(inventory->GetBinderCards().size(), 1u);
    inventory->RemoveCardFromBinder(std::make_shared<Types::PhysicalCard>(*a));
    EXPECT_EQ(inventory->GetBinderCards().size(), 1u) << "the binder removes that very record only";
    inventory->RemoveCardFromBinder(a);
    EXPECT_TRUE(inventory->GetBinderCards().empty());
}

TEST_F(InventoryFixture, NewGameDealsTheStartingCardsAndRaisesTheCardOfTheMonth) {
    for (int id = 0; id < 6; ++id) CardPriceManager::SetStartingCardPrice(id, true, id % 2 == 0);
    // The price must be read before the new game starts, because StartNewGame itself raises it.
    // Card 4 is the catalogue's single Uncommon, so it is certain to be the card chosen.
    const Decimal uncommonBefore = CardPriceManager::GetCardPrice(4, Types::CardCondition::Mint, false);
    inventory->StartNewGame();
    EXPECT_EQ(inventory->GetBalance(), Decimal(50));
    const auto cards = inventory->GetPlayerCards();
    ASSERT_EQ(cards.size(), 5u) << "two Commons, an Uncommon, a Rare and one Common twice";
    EXPECT_FALSE(cards[0]->shiny);
    EXPECT_TRUE(cards[1]->shiny) << "the last Common is shiny";
    EXPECT_EQ(cards[2]->card->rarity, Types::CardRarity::Uncommon);
    EXPECT_EQ(cards[3]->card->rarity, Types::CardRarity::Rare);
    EXPECT_EQ(cards[4]->card->rarity, Types::CardRarity::Common);
    for (const auto& c : cards) {
        // The negative turn dates the starting cards before turn 1, the turn on which the fixture
        // begins.
        EXPECT_EQ(c->turnPurchased, -27);
        EXPECT_FALSE(c->fromBooster);
    }
    // Either Common may be the one dealt twice, so the check accepts both.
    EXPECT_TRUE(cards[4]->card == cards[0]->card || cards[4]->card == cards[1]->card);
    EXPECT_EQ(CardPriceManager::GetCardPrice(4, Types::CardCondition::Mint, false), uncommonBefore + Decimal(2))
        << "the single Uncommon rises by one Uncommon base price";
    // The raise is also recorded as a price event, and back() picks the latest one.
    EXPECT_TRUE(CardPriceManager::cardPriceEvents.back()->highlightOnGraph);
}

TEST_F(InventoryFixture, TheCollectionTabLeavesOutTheCopyBeingDragged) {
    auto a = Copy(1), b = Copy(2);
    inventory->AddCardToInventory(a, false, true);
    inventory->AddCardToInventory(b, false, true);
    // The flag and the card are set together here. Further down only the flag is cleared while the
    // card stays set, and both copies are listed again, so the flag decides whether the cursor's
    // card is left out.
    cursor->draggingPhysicalCard = true;
    cursor->currentlyDraggingCard = std::make_shared<Types::PhysicalCard>(*b);  // equal by serial number
    EXPECT_EQ(inventory->GetPlayerCardsInCollectionTab(), (std::vector<InventoryManager::CardRef>{a}));
    cursor->draggingPhysicalCard = false;
    EXPECT_EQ(inventory->GetPlayerCardsInCollectionTab().size(), 2u);
}
