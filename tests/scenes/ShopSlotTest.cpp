/*
 * Checks that the game saved at night in a slot is the one a later load of that slot brings back.
 * Each test loads the shop with a slot number and a flag, false for a new game and true for a
 * continued one, lets StartNewTurn(true) write the slot, then loads again and compares. The saved
 * data and the ban list are reached through static calls, not through the scene's objects, so the
 * order of the loads matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopSceneFixture.h"
#include "game/cards/InventoryManager.h"
#include "game/core/SaveUtility.h"
#include "game/events/BanlistUtility.h"

namespace {
std::vector<std::string> OwnedSerials(InventoryManager* inventory) {
    std::vector<std::string> out;
    for (const auto& c : inventory->GetPlayerCards()) out.push_back(c->serialNumber);
    return out;
}
}  // namespace

TEST_F(ShopSceneFixture, TheNightsSaveIsWhereAContinuedGameResumes) {
    LoadShop(1, false);
    auto* turns = Get<GameTurnManager>();
    ASSERT_EQ(turns->currentTurn, 1);
    EXPECT_FALSE(SaveUtility::SaveExists()) << "a new game writes nothing until its first night";
    turns->StartNewTurn(true);
    ASSERT_EQ(turns->currentTurn, 2);
    const auto balance = Get<InventoryManager>()->GetBalance();
    const auto owned = OwnedSerials(Get<InventoryManager>());
    ASSERT_FALSE(owned.empty());
    const auto stored = (*SaveUtility::GetSavedData()->saveSlots)[1];
    ASSERT_NE(stored, nullptr);
    // The stored turn is one ahead of the running game: 3 in the slot, 2 before the reload and 2
    // again after it.
    EXPECT_EQ(stored->gameTurn, 3);

    LoadShop(1, true);
    EXPECT_EQ(Get<GameTurnManager>()->currentTurn, 2) << "the day that had just begun";
    EXPECT_EQ(Get<InventoryManager>()->GetBalance(), balance);
    EXPECT_EQ(OwnedSerials(Get<InventoryManager>()), owned);
}

TEST_F(ShopSceneFixture, TheBanListBelongsToItsSlotAndANewGameStartsWithoutBans) {
    LoadShop(0, false);
    BanlistUtility::AddCardToBanlist(CardLibraryManager::GetCardById(3));
    Get<GameTurnManager>()->StartNewTurn(true);

    // The list is process-wide: a new game in another slot must neither start with it nor save it.
    LoadShop(1, false);
    EXPECT_TRUE(BanlistUtility::Banlist().empty());
    Get<GameTurnManager>()->StartNewTurn(true);
    EXPECT_TRUE((*SaveUtility::GetSavedData()->saveSlots)[1]->currentBanlist.empty());

    LoadShop(0, true);
    EXPECT_EQ(BanlistUtility::Banlist(), (std::vector<std::int32_t>{3}));
}
