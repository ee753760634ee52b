/*
 * Checks when the binder counts as complete and that this gives the queen's letter its arrival
 * turn. The fixture builds five cards in two released sets, places the managers in a headless game
 * and runs one step. The first two tests then swap the copies in the inventory, call the binder's
 * check by hand and read its flag and the letter; the last one looks only at ownership in the
 * inventory. The library is static, so it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/testing/HeadlessGame.h"
#include "game/cards/CardBinderManager.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/TextAccessor.h"
#include "game/flow/GameTurnManager.h"
#include "game/room/LetterManager.h"
#include "support/LoggedErrors.h"
#include "support/PictureFolder.h"

namespace {

// Two sets of different sizes (three cards and two), the binder's daily test and the letters.
struct QueenLetter : ::testing::Test {
    // Declared before the game, so it is built first and destroyed last.
    testsupport::LoggedErrorCheck loggedErrors;
    engine::test::HeadlessGame game;
    testsupport::PictureFolder pictures{{"Swift"}, {"art_0"}};
    CardBinderManager* binder = nullptr;
    InventoryManager* inventory = nullptr;
    // The letter manager's list holds this same object, so a test can set its day or read what the
    // binder wrote without searching the list.
    std::shared_ptr<Types::HandwrittenLetter> letter;

    void SetUp() override {
        // The registry and the library are static and would otherwise carry entries over from an
        // earlier test.
        ManagerUtility::staticManagers.clear();
        CardLibraryManager::ResetForTests();
        TextAccessor data;
        data.abilities = R"({"Items":[{"id":0,"name":"Swift"}]})";
        data.cardList = R"({"Items":[{"id":0,"name":"A"},{"id":1,"name":"B"},{"id":2,"name":"C"},)"
                        R"({"id":3,"name":"D"},{"id":4,"name":"E"}]})";
        data.setList = R"({"Items":[{"id":0,"name":"*Dawn","cards":[0,1,2]},{"id":1,"name":"+Dusk","cards":[3,4]}]})";
        data.setDesciption = R"({"Items":[]})";
        CardLibraryManager::GenerateLibraryFromFile(data);
        CardLibraryManager::LockAllSets();
        CardLibraryManager::ReleaseSet(0);
        CardLibraryManager::ReleaseSet(1);

        auto& root = game.Spawn("Managers");
        game.SpawnChild(root, "Registry").AddComponent<ManagerUtility>();
        binder = &game.SpawnChild(root, "Binder").AddComponent<CardBinderManager>();
        inventory = &game.SpawnChild(root, "Inventory").AddComponent<InventoryManager>();
        game.SpawnChild(root, "Turns").AddComponent<GameTurnManager>().currentTurn = 7;
        auto& letters = game.SpawnChild(root, "Letters").AddComponent<LetterManager>();
        letter = std::make_shared<Types::HandwrittenLetter>();
        letter->letterCategory = Types::LetterCategory::QueenLetter;
        // Minus one means no arrival day has been given yet.
        letter->turnToArrive = -1;
        auto fan = std::make_shared<Types::HandwrittenLetter>();
        fan->letterCategory = Types::LetterCategory::DecorationAdoringFan;
        fan->turnToArrive = -1;
        // The fan letter is also unscheduled and stands first, so code that took the first waiting
        // letter without looking at its category would leave the queen's letter at -1.
        letters.handwrittenLetters = {fan, letter};
        game.Start();
        game.Step();
    }
    void TearDown() override {
        loggedErrors.Verify();
        CardLibraryManager::ResetForTests();
    }
    // Replaces the binder's copies with n new ones, cycling through ids 0 to 4. Five copies hold
    // each card once, four leave out card 4, and six hold card 0 twice.
    void FillBinder(std::size_t n) {
        std::vector<std::shared_ptr<Types::PhysicalCard>> copies;
        for (std::size_t i = 0; i < n; ++i)
            copies.push_back(CardLibraryManager::GeneratePhysicalCard(
                CardLibraryManager::GetCardById(static_cast<std::int32_t>(i % 5)), Types::CardCondition::Mint,
                engine::Decimal(1), false, false, 1));
        inventory->binderCards = copies;
    }
};

// The binder is full when it holds every card of every set, counted set by set: here 3 + 2, not
// two sets times the first set's three.
TEST_F(QueenLetter, AFullBinderIsCountedSetBySet) {
    FillBinder(4);
    binder->CheckForQueenLetter();
    EXPECT_FALSE(binder->allCardsCollected);
    FillBinder(6);
    binder->CheckForQueenLetter();
    EXPECT_FALSE(binder->allCardsCollected) << "more copies than the sets have cards";
    // The matching count comes last because the flag stays set once the check has passed.
    FillBinder(5);
    binder->CheckForQueenLetter();
    EXPECT_TRUE(binder->allCardsCollected);
    EXPECT_EQ(letter->turnToArrive, 7) << "the queen's letter comes today";
    EXPECT_EQ(binder->binderPages.size(), 0u);
}

TEST_F(QueenLetter, NothingBeforeEverySetIsOutAndAScheduledLetterKeepsItsDay) {
    CardLibraryManager::LockAllSets();
    CardLibraryManager::ReleaseSet(0);
    // The binder already holds all five cards here, so the locked second set is the one thing that
    // holds the check back.
    FillBinder(5);
    binder->CheckForQueenLetter();
    EXPECT_FALSE(binder->allCardsCollected);
    CardLibraryManager::ReleaseSet(1);
    // With a day already set, the check still raises the flag but leaves 3 in place instead of
    // writing the current turn, 7.
    letter->turnToArrive = 3;
    binder->CheckForQueenLetter();
    EXPECT_TRUE(binder->allCardsCollected);
    EXPECT_EQ(letter->turnToArrive, 3);
    letter->turnToArrive = -1;
    binder->CheckForQueenLetter();
    EXPECT_EQ(letter->turnToArrive, -1) << "the test passes only once";
}

// Copies restored into the binder were owned: their cards stay discovered after a reload.
TEST_F(QueenLetter, BinderCopiesRestoredFromTheSlotCountAsOwned) {
    const auto copy = CardLibraryManager::GeneratePhysicalCard(CardLibraryManager::GetCardById(3),
                                                               Types::CardCondition::Mint, engine::Decimal(1), false,
                                                               false, 1);
    // Making a copy does not count as owning it. Without this precondition the later check could
    // pass for the wrong reason.
    ASSERT_FALSE(inventory->CheckIfPreviouslyOwnedCard(*copy->card));
    inventory->SetBinderCards({copy});
    EXPECT_TRUE(inventory->CheckIfPreviouslyOwnedCard(*copy->card));
    // Card 4 is in the same set as card 3, so ownership is noted card by card and not for the
    // whole set.
    EXPECT_FALSE(inventory->CheckIfPreviouslyOwnedCard(*CardLibraryManager::GetCardById(4)));
}

}  // namespace
