// The choice of the legendary card taken to the island and the hand-over to the island scene.
#include <gtest/gtest.h>

#include "engine/testing/HeadlessGame.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/ShopDay.h"
#include "game/islandtrip/CgiAirlineManager.h"
#include "game/islandtrip/CgiLegendaryCardManager.h"
#include "support/LoggedErrors.h"

namespace {

using Unlock = Types::LegendaryCardUnlock;

// Records what the day loop was asked to do and whether the ticket was still held then.
struct RecordingDay : ShopDay {
    std::vector<std::string> calls;
    // Both logging overrides read the ticket through this pointer, so it must be set before the
    // day loop is asked for anything; SetUp does that.
    CgiAirlineManager* airline = nullptr;
    float GetCurrentTime() const override { return 0.0f; }
    void CheckIfNeedingToCloseShop() override {}
    void StartTurnInRoom(float) override {}
    void FudgeIncrementTurnForTimeSkip() override {}
    bool StartNewTurn(bool save) override {
        // The ticket's state is read at the moment of the call, so the log shows order: a "
        // +ticket" suffix would mean that the day began before the ticket was used up.
        calls.push_back(std::string(save ? "new day, saved" : "new day") + (airline->hasAirlineTicket ? " +ticket" : ""));
        return true;
    }
    bool SaveGameState() override {
        calls.push_back(std::string("saved") + (airline->hasAirlineTicket ? " +ticket" : ""));
        return true;
    }
};

struct LegendaryChoice : ::testing::Test {
    engine::test::HeadlessGame game;
    RecordingDay* day = nullptr;
    CgiAirlineManager* airline = nullptr;
    LegendaryCardManager* legendaries = nullptr;
    CgiLegendaryCardManager* chooser = nullptr;
    std::vector<SceneUtility::Scene> switches;

    void SetUp() override {
        // The communicator's fields are static and outlive a test, so they are reset both here and
        // in TearDown.
        SceneCommunicatorUtility::ResetForTests();
        auto& root = game.Spawn("Shop");
        root.AddComponent<ManagerUtility>();
        day = &root.AddComponent<RecordingDay>();
        airline = &root.AddComponent<CgiAirlineManager>();
        legendaries = &root.AddComponent<LegendaryCardManager>();
        chooser = &root.AddComponent<CgiLegendaryCardManager>();
        day->airline = airline;
        // The hook records the request in place of loading a scene, which lets a test also prove
        // that no switch was asked for.
        chooser->switchScene = [this](SceneUtility::Scene s) { switches.push_back(s); };
        // The list follows the enum's order, which the tests rely on: index 3 is MakeLotsOfMoney
        // and index 0 GivenByPhantomMask, the two unlocked cards.
        for (const auto unlock : EnumHelper::GetListOfEnumValues<Unlock>()) {
            auto card = std::make_shared<Types::LegendaryCard>();
            card->unlockCondition = unlock;
            card->unlocked = unlock == Unlock::GivenByPhantomMask || unlock == Unlock::MakeLotsOfMoney;
            legendaries->legendaryCards.push_back(card);
        }
        game.Start();
    }
    void TearDown() override { SceneCommunicatorUtility::ResetForTests(); }
};

TEST_F(LegendaryChoice, TheChosenCardGoesToTheIslandAfterTheNextDayIsSavedWithoutTheUsedTicket) {
    airline->hasAirlineTicket = true;
    // Starts as true so that the check for false below shows the selection clearing it.
    SceneCommunicatorUtility::continueGame = true;
    chooser->SelectLegendaryCardForCgi(legendaries->legendaryCards[3]);
    EXPECT_EQ(SceneCommunicatorUtility::legendaryCardForCgi, Unlock::MakeLotsOfMoney);
    // Neither entry carries " +ticket", so the ticket is gone before the new day is saved; a save
    // that still held it would keep a ticket already spent.
    EXPECT_EQ(day->calls, (std::vector<std::string>{"new day, saved", "saved"}));
    EXPECT_FALSE(SceneCommunicatorUtility::continueGame);  // the island starts a new run
    EXPECT_EQ(switches, std::vector<SceneUtility::Scene>{SceneUtility::Scene::CardGameIsland});
}

TEST_F(LegendaryChoice, NoLegendaryToTakeIsAnErrorAndTheShopStays) {
    testsupport::LoggedErrorCheck errors;
    errors.Allow("no legendary card to take");
    airline->hasAirlineTicket = true;
    // A null card must stop the hand-over before the ticket, the day or the scene is touched.
    chooser->SelectLegendaryCardForCgi(nullptr);
    EXPECT_FALSE(chooser->lastError.empty());
    EXPECT_TRUE(day->calls.empty());
    EXPECT_TRUE(switches.empty());
    EXPECT_TRUE(airline->hasAirlineTicket);  // still owed
    errors.Verify();
}

TEST_F(LegendaryChoice, TheScreenGreysLockedCardsAndDescribesOnlyThoseBroughtBefore) {
    chooser->legendariesBroughtToCgi = {Unlock::MakeLotsOfMoney};
    chooser->SetupCardsForSelection();
    ASSERT_EQ(chooser->selectors.size(), 6u);
    const auto& phantom = chooser->selectors[0];
    const auto& money = chooser->selectors[3];
    // Index 1 is neither of the two unlocked conditions.
    const auto& locked = chooser->selectors[1];
    EXPECT_TRUE(phantom.selectable);
    // Being selectable and being described are separate: this card can be chosen, but its text
    // stays hidden since it is not among those brought before.
    EXPECT_EQ(phantom.descriptionText, "???");
    EXPECT_TRUE(money.selectable);
    EXPECT_NE(money.descriptionText, "???");
    EXPECT_FALSE(locked.selectable);
    EXPECT_EQ(CgiLegendaryCardManager::Description(Unlock::GenerouslyFillARequest), "Reverses the arena power");
}

}  // namespace
