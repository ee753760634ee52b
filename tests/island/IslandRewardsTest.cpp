// The rewards of a won run: their prices, the wildcard's card choice, the trophies and the
// parcels that carry it all to the shop's mail.
#include <cerrno>

#include "IslandCardGameFixture.h"
#include "engine/core/Application.h"
#include "engine/math/Random.h"
#include "engine/storage/File.h"
#include "game/core/SaveUtility.h"
#include "game/core/types/MarketTypes.h"
#include "island/IslandRewardsManagers.h"
#include "support/TempFolder.h"

namespace islandtest {
namespace {

using CardGameIsland::IslandInventoryManager;
using CardGameIsland::IslandRewardsManagers;
using Reward = IslandRewardsManagers::IslandRewardType;
using Unlock = Types::LegendaryCardUnlock;

// A started scene with an inventory, a rewards manager and a save slot on disk. A test stores a
// slot, fills the rewards, picks some and presses Continue, then reads the slot back to see what
// was mailed.
struct IslandRewardsTest : IslandFixture {
    testsupport::TempFolder tmp;
    std::unique_ptr<engine::test::HeadlessGame> game;
    IslandInventoryManager* inventory = nullptr;
    IslandRewardsManagers* rewards = nullptr;
    // The scene changes asked for, recorded here instead of carried out.
    std::vector<SceneUtility::Scene> switches;

    void SetUp() override {
        IslandFixture::SetUp();
        BuildCatalogue(4, [](int) { return CardSpec{}; });
        game = std::make_unique<engine::test::HeadlessGame>();
        // Points the saves at the temporary folder. This must come before the first StoreSlot,
        // which writes there.
        engine::Application::SetPersistentDataPath(tmp / "data");
        auto& root = game->Spawn("Island");
        root.AddComponent<ManagerUtility>();
        root.AddComponent<TimerUtility>();
        inventory = &root.AddComponent<IslandInventoryManager>();
        rewards = &root.AddComponent<IslandRewardsManagers>();
        // Two of the five are made trophies below. The other three are the ones that can be
        // offered as rewards.
        for (const char* name : {"Trophy", "Final trophy", "Shell lamp", "Palm rug", "Tiki mask"}) {
            auto d = std::make_shared<Types::Decoration>();
            d->name = name;
            rewards->islandDecorations.push_back(d);
        }
        rewards->islandDecorations[0]->islandTrophy = true;
        rewards->islandDecorations[1]->islandFinalTrophy = true;
        rewards->switchScene = [this](SceneUtility::Scene s) { switches.push_back(s); };
        game->Start();
        game->Step();
        // Seeded after the start, so the draws for the rewards do not depend on how many random
        // numbers the start used.
        SeedIslandRandom(4);
        SceneCommunicatorUtility::currentSaveIndex = 0;
        SceneCommunicatorUtility::legendaryCardForCgi = Unlock::TalkToRarire;
        StoreSlot({});
    }
    void TearDown() override {
        // The hook is process-wide. Clearing it here keeps file faults from reaching later tests
        // when a test stops early at a failed ASSERT.
        engine::File::SetFaultHookForTests(nullptr);
        game.reset();
        IslandFixture::TearDown();
    }
    // Replaces the stored slot with a new one, whose mail is empty. `used` lists the legendaries
    // that have won the island before, `owned` the decorations the shop already has.
    void StoreSlot(std::vector<Unlock> used, std::vector<std::string> owned = {}) {
        auto slot = std::make_shared<SaveUtility::SaveData>();
        slot->gameTurn = 9;
        slot->setOrder = std::vector<std::int32_t>{0};
        slot->legendariesUsedToCompleteIsland = std::move(used);
        for (const auto& name : owned) {
            auto saved = std::make_shared<SaveUtility::SavedDecoration>();
            saved->name = name;
            slot->ownedDecorations.push_back(saved);
        }
        slot->cardGameIslandSavedState = std::make_shared<SaveUtility::CardGameIslandSavedState>();
        // The slot starts out as being on the island, so that a test can see Continue clear the
        // flag.
        slot->cardGameIslandSavedState->onCardGameIsland = true;
        ASSERT_TRUE(SaveUtility::SaveGame(slot));
    }
    static std::shared_ptr<SaveUtility::SaveData> Stored() { return (*SaveUtility::GetSavedData()->saveSlots)[0]; }
    // Skips what is sold, so asking again after a purchase gives the next reward of that type;
    // null when none is left.
    std::shared_ptr<IslandRewardsManagers::IslandReward> FirstOf(Reward type) {
        for (const auto& r : rewards->currentRewards)
            if (r->rewardType == type && !r->sold) return r;
        return nullptr;
    }
    std::shared_ptr<Types::PhysicalCard> Shiny() { return Copy(2); }
};

TEST_F(IslandRewardsTest, TheFirstRewardIsFreeAndEveryLaterOneCostsThree) {
    // Four coins pay for one later reward but not two: the first pick is free, the second takes 3,
    // and the 1 left is short of the wildcard's price.
    inventory->SetPlayerCoins(4);
    rewards->PopulateRewardsForIsland();
    ASSERT_EQ(rewards->currentRewards.size(), 3u);
    EXPECT_EQ(std::count_if(rewards->currentRewards.begin(), rewards->currentRewards.end(),
                            [](const auto& r) { return r->rewardType == Reward::Decoration; }),
              2);
    for (const auto& r : rewards->currentRewards) {
        EXPECT_EQ(r->price, 0);
        if (r->decoration) EXPECT_FALSE(r->decoration->islandTrophy || r->decoration->islandFinalTrophy);
    }
    EXPECT_FALSE(rewards->continueButtonShown);

    ASSERT_TRUE(rewards->SelectReward(FirstOf(Reward::Decoration)));
    EXPECT_EQ(inventory->PlayerCoins(), 4);
    EXPECT_TRUE(rewards->continueButtonShown);
    // The first pick raises the price of the whole list at once, the sold entry included.
    for (const auto& r : rewards->currentRewards) EXPECT_EQ(r->price, 3);
    ASSERT_TRUE(rewards->SelectReward(FirstOf(Reward::Decoration)));
    EXPECT_EQ(inventory->PlayerCoins(), 1);
    // One coin left: the wildcard stays unsold.
    EXPECT_FALSE(rewards->SelectReward(FirstOf(Reward::WildcardShiny)));
    EXPECT_TRUE(inventory->notEnoughCoinsShown);
    EXPECT_EQ(rewards->decorationsToAddToMail.size(), 2u);
}

// With the three ordinary decorations owned, only the two trophies remain, and those are not
// offered. Wildcards then fill all three places.
TEST_F(IslandRewardsTest, OwnedDecorationsLeaveOnlyWildcards) {
    StoreSlot({}, {"Shell lamp", "Palm rug", "Tiki mask"});
    rewards->PopulateRewardsForIsland();
    ASSERT_EQ(rewards->currentRewards.size(), 3u);
    for (const auto& r : rewards->currentRewards) EXPECT_EQ(r->rewardType, Reward::WildcardShiny);
}

TEST_F(IslandRewardsTest, AWildcardClosedWithoutAPickIsGivenBackWithItsCoins) {
    StoreSlot({}, {"Shell lamp", "Palm rug", "Tiki mask"});
    inventory->SetPlayerCoins(5);
    rewards->PopulateRewardsForIsland();
    ASSERT_TRUE(rewards->SelectReward(FirstOf(Reward::WildcardShiny)));  // free
    ASSERT_TRUE(rewards->renderingCardSelection);
    // Picking a card completes the first wildcard. It has to be done before the second is bought,
    // so that closing the screen concerns the second one alone.
    rewards->SelectCardForReward(Shiny());
    ASSERT_TRUE(rewards->SelectReward(FirstOf(Reward::WildcardShiny)));  // 3 coins
    EXPECT_EQ(inventory->PlayerCoins(), 2);
    rewards->CloseWildcardScreenWithoutPick();
    // The 3 coins come back, 2 to 5, and the reward becomes unsold again. The first wildcard and
    // its card are untouched, and the price stays at 3 because a free pick has already been used.
    EXPECT_EQ(inventory->PlayerCoins(), 5);
    EXPECT_EQ(std::count_if(rewards->currentRewards.begin(), rewards->currentRewards.end(),
                            [](const auto& r) { return r->sold; }),
              1);
    EXPECT_EQ(rewards->cardsToAddToMail.size(), 1u);
    EXPECT_TRUE(rewards->continueButtonShown);
    for (const auto& r : rewards->currentRewards) EXPECT_EQ(r->price, 3);
}

TEST_F(IslandRewardsTest, TrophiesAndParcelsFollowTheLegendariesThatWonBefore) {
    struct Case {
        const char* what;
        std::vector<Unlock> usedBefore;
        Unlock brought;
        std::vector<std::string> decorationsMailed;
    };
    // A legendary that has not won before earns a trophy, and the one that completes the six earns
    // the final trophy in its place. One that already won earns neither. Shell lamp is in every
    // row because it is the one ordinary decoration not owned, so the draw cannot change the
    // result.
    const std::vector<Case> cases = {
        {"the first win", {}, Unlock::TalkToRarire, {"Shell lamp", "Trophy"}},
        {"the sixth legendary",
         {Unlock::GivenByPhantomMask, Unlock::TalkToRarire, Unlock::FillAllDecorationSlots, Unlock::MakeLotsOfMoney,
          Unlock::MakeLotsOfTradesAndHaveAValuableCard},
         Unlock::GenerouslyFillARequest,
         {"Shell lamp", "Final trophy"}},
        {"a legendary that won before", {Unlock::TalkToRarire}, Unlock::TalkToRarire, {"Shell lamp"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StoreSlot(c.usedBefore, {"Palm rug", "Tiki mask"});
        SceneCommunicatorUtility::legendaryCardForCgi = c.brought;
        // The same manager serves all the cases, and the previous case's Continue has already sent
        // the player to the shop.
        rewards->transitioningBackToShop = false;
        // Exactly enough: the decoration is picked first and is free, the wildcard then costs 3.
        inventory->SetPlayerCoins(3);
        rewards->PopulateRewardsForIsland();
        ASSERT_TRUE(rewards->SelectReward(FirstOf(Reward::Decoration)));
        ASSERT_TRUE(rewards->SelectReward(FirstOf(Reward::WildcardShiny)));
        const auto card = Shiny();
        rewards->SelectCardForReward(card);
        rewards->ContinueButtonClicked();

        const auto slot = Stored();
        EXPECT_FALSE(slot->cardGameIslandSavedState->onCardGameIsland);
        ASSERT_EQ(slot->incomingMail.size(), 2u) << "decorations and cards in separate parcels";
        std::vector<std::string> mailed;
        for (const auto& l : slot->incomingMail[0]->contents) mailed.push_back(l->decoration->name);
        // The order counts too: the chosen decoration comes before the trophy. An exact match also
        // shows that nothing from an earlier case is mailed again.
        EXPECT_EQ(mailed, c.decorationsMailed);
        EXPECT_TRUE(slot->incomingMail[0]->fromCgi);
        EXPECT_EQ(slot->incomingMail[0]->turnsToArrive, 1);
        ASSERT_EQ(slot->incomingMail[1]->contents.size(), 1u);
        // The serial number shows that the very copy that was picked is mailed, not another copy
        // of the same card.
        EXPECT_EQ(slot->incomingMail[1]->contents[0]->card->serialNumber, card->serialNumber);
        EXPECT_NE(std::find(slot->legendariesUsedToCompleteIsland.begin(), slot->legendariesUsedToCompleteIsland.end(),
                            c.brought),
                  slot->legendariesUsedToCompleteIsland.end());
    }
    EXPECT_EQ(switches.size(), 3u);
}

TEST_F(IslandRewardsTest, RewardsThatCouldNotBeSavedKeepThePlayerOnTheIsland) {
    loggedErrors.Allow("rewards were not saved");
    // The legendary brought has won before, so no trophy is due, and the owned decorations leave
    // only wildcards. The one picked card is therefore all there is to mail, in a single parcel.
    StoreSlot({Unlock::TalkToRarire}, {"Shell lamp", "Palm rug", "Tiki mask"});
    rewards->PopulateRewardsForIsland();
    ASSERT_TRUE(rewards->SelectReward(FirstOf(Reward::WildcardShiny)));
    rewards->SelectCardForReward(Shiny());
    // Reads fail with EACCES while the other file steps go through, so Continue cannot load the
    // slot it has to add the mail to.
    engine::File::SetFaultHookForTests(
        [](engine::File::Step at, const std::string&) { return at == engine::File::Step::Read ? EACCES : 0; });
    rewards->ContinueButtonClicked();
    EXPECT_TRUE(switches.empty());
    EXPECT_FALSE(rewards->lastError.empty());
    // The hook must be off before Stored(), which reads the file itself.
    engine::File::SetFaultHookForTests(nullptr);
    EXPECT_TRUE(Stored()->incomingMail.empty());
    // The next press, with the file readable again, mails the card once.
    rewards->ContinueButtonClicked();
    // The failed press kept the picked card and did not block a second one. One parcel in the mail
    // shows that trying twice did not send it twice.
    EXPECT_EQ(switches.size(), 1u);
    EXPECT_EQ(Stored()->incomingMail.size(), 1u);
}

}  // namespace
}  // namespace islandtest
