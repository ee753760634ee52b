/*
 * Tests the ways cards leave the shop other than over the counter, together with the trash on the
 * floor. The bin and trash tests run in the small shop: a drag or click is played by calling the
 * colliders and managers directly, and the effect is read from balance, inventory, stands and
 * tags. The clearance tests follow a sale from its booking, through the choice of cards, to the
 * money and reputation it pays. The sale leaves its cards in SceneCommunicatorUtility, where the
 * night scene picks them up; that scene is tested alone with cards put there by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShopFloorFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/room/CardImageHandler.h"
#include "game/shop/BargainBinCollider.h"
#include "game/shop/BargainBinManager.h"
#include "game/shop/ClearanceNightAnimationManager.h"
#include "game/shop/ClearanceSaleManager.h"
#include "game/shop/TrashCollider.h"
#include "game/shop/TrashManager.h"
#include "game/ui/UIElementAnimate.h"

namespace {

using engine::Decimal;

// The small shop with a bargain bin (and the bird stand it replaces) and two pieces of trash.
struct SideSalesFixture : ShopFloorFixture {
    BargainBinManager* bin = nullptr;
    BargainBinCollider* binCollider = nullptr;
    engine::GameObject* binObject = nullptr;
    engine::GameObject* birdStand = nullptr;
    engine::GameObject* indicator = nullptr;
    TrashManager* trash = nullptr;
    // In the same order as the manager's own list of trash colliders.
    std::vector<TrashCollider*> pieces;
    ClearanceSaleManager* clearance = nullptr;
    CursorManager* cursor = nullptr;

    void SetUp() override {
        ShopFloorFixture::SetUp();
        // Runs inside Open, when the managers exist but have not started, so the bin and the trash
        // are wired before their managers start.
        beforeStart = [this] {
            bin = root->GetComponentInChildren<BargainBinManager>(true);
            trash = root->GetComponentInChildren<TrashManager>(true);
            clearance = root->GetComponentInChildren<ClearanceSaleManager>(true);
            binObject = &game.Spawn("BargainBin");
            birdStand = &game.Spawn("BirdStand");
            indicator = &game.Spawn("DropHint");
            auto& colliderObject = game.SpawnChild(*binObject, "BinCollider");
            colliderObject.AddComponent<engine::BoxCollider>();
            binCollider = &colliderObject.AddComponent<BargainBinCollider>();
            binCollider->worldColliderSelection = true;
            binCollider->highlightRing = &game.SpawnChild(*binObject, "Ring");
            bin->bargainBinObject = binObject;
            bin->birdStand = birdStand;
            bin->bargainBinCanBeFocussedIndicator = indicator;
            bin->binSelectable = binCollider;
            for (int i = 0; i < 2; ++i) {
                auto& piece = game.Spawn("Trash " + std::to_string(i));
                // A piece begins as already cleaned: its collider is off and its looks are hidden.
                // EnableTrash is what puts it out.
                piece.AddComponent<engine::BoxCollider>().SetEnabled(false);
                auto& looks = game.SpawnChild(piece, "Looks");
                for (int k = 0; k < 3; ++k) game.SpawnChild(looks, "Look " + std::to_string(k)).SetActive(false);
                auto& collider = piece.AddComponent<TrashCollider>();
                collider.spriteParent = &looks;
                collider.worldColliderSelection = true;
                trash->trashColliders.emplace_back(&collider);
                pieces.push_back(&collider);
            }
        };
        Open();
        cursor = root->GetComponent<CursorManager>();
        // Time runs only in RoomState, and the delays tested below need it to.
        ui->SwitchState(UIStateManager::UIStateType::RoomState);
        game.Step();
    }
    std::shared_ptr<Types::PhysicalCard> Own(int cardId) {
        // Unlike List, this leaves the card in the inventory without putting it on a stand.
        auto copy = Copy(cardId);
        inventory->AddCardToInventory(copy, false, true);
        return copy;
    }
    // The card drag as the owned-cards panel starts it: the cursor carries the card and the drop
    // targets light up.
    void StartDrag(const std::shared_ptr<Types::PhysicalCard>& card) {
        cursor->StartDraggingPhysicalCard(card);
        stands->ToggleCardStandFocusableIndicators(true);
    }
    // The cursor's ray lies on the bin this frame.
    void OverBin(int frames) {
        for (int i = 0; i < frames; ++i) {
            // A hit counts for a single frame, so it is given again before each step for as long
            // as the cursor should stay over the bin.
            binCollider->MouseOverHit();
            game.Step();
        }
    }
};

}  // namespace

TEST_F(SideSalesFixture, TheBinStandsInTheBirdStandsPlaceOnceUnlocked) {
    // Locking again is checked as well: the two objects must swap back.
    for (bool unlocked : {true, false}) {
        bin->SetBargainBinUnlocked(unlocked);
        EXPECT_EQ(bin->BargainBinUnlocked(), unlocked);
        EXPECT_EQ(binObject->activeSelf(), unlocked);
        EXPECT_EQ(birdStand->activeSelf(), !unlocked);
    }
}

TEST_F(SideSalesFixture, ACardLetGoOverTheBinSellsForTenCentsAndLeavesItsStandAndInventory) {
    bin->SetBargainBinUnlocked(true);
    auto tag = std::make_shared<Types::Tag>();
    // The dearest card, priced at 10.00, on a stand that also has a tag, so one sale shows the
    // fixed sum, the emptied stand and the returned tag.
    auto listed = List(0, 5);
    standComponents[0]->AddTagToStand(tag);
    const Decimal before = inventory->balance;
    // The button has to be down before the drag starts, or the bin would take the card as let go
    // in the first frame over it.
    game.input().SetMouseButton(0, true);
    game.Step(2);  // the press reaches the frame's input snapshot
    StartDrag(listed);
    EXPECT_TRUE(indicator->activeSelf());
    EXPECT_TRUE(binCollider->gameObject()->activeSelf());
    OverBin(3);
    EXPECT_EQ(inventory->balance, before) << "nothing is sold while the card is held";
    EXPECT_TRUE(binCollider->highlightRing->activeSelf()) << "the ring shows over the bin while a card is dragged";
    game.input().SetMouseButton(0, false);
    OverBin(3);
    // 10 scaled by two places is 0.10.
    EXPECT_EQ(inventory->balance, before + Decimal::FromScaled(10, 2)) << "a fixed sum, whatever the card is worth";
    EXPECT_TRUE(inventory->GetPlayerCards().empty());
    EXPECT_TRUE(stands->GetListings().empty()) << "the card left its stand";
    EXPECT_EQ(tags->ownedTags, std::vector<std::shared_ptr<Types::Tag>>{tag}) << "its tag came back";
    EXPECT_FALSE(cursor->draggingPhysicalCard);
    EXPECT_FALSE(binCollider->highlightRing->activeSelf());
    // The indicators are not switched off in the frame of the sale, so a few more frames are
    // given.
    game.StepSeconds(0.05f);
    EXPECT_FALSE(indicator->activeSelf()) << "the drop targets go out with the drag";
}

TEST_F(SideSalesFixture, TwoDropsWithinAFifthOfASecondSellOnlyTheFirst) {
    bin->SetBargainBinUnlocked(true);
    // Neither card is on a stand. No mouse button is pressed in this test, so a dragged card
    // counts as let go as soon as the cursor is over the bin.
    auto first = Own(0), second = Own(1);
    const Decimal before = inventory->balance;
    StartDrag(first);
    OverBin(2);
    EXPECT_EQ(inventory->balance, before + Decimal::FromScaled(10, 2));
    StartDrag(second);  // straight away, before 0.2 s have passed
    // Two frames are 0.02 s, well inside the 0.2 s wait, so the second drop pays nothing and its
    // card stays in the inventory.
    OverBin(2);
    EXPECT_EQ(inventory->balance, before + Decimal::FromScaled(10, 2));
    EXPECT_EQ(inventory->GetPlayerCards().size(), 1u);
}

TEST_F(SideSalesFixture, WithAControllerTheBinLiesBelowTheStandsOnlyWhileUnlocked) {
    for (bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked ? "unlocked" : "locked");
        bin->SetBargainBinUnlocked(unlocked);
        bin->ToggleDownSelectableForStands(true);
        // While locked, the stands must have no link downwards, or the controller's focus could
        // move to a bin that is not there.
        for (auto* stand : standComponents)
            EXPECT_EQ(stand->downSelectionObject.Get(), unlocked ? binCollider : nullptr);
        // Switching off clears the link in both cases, so none remains from an earlier drag.
        bin->ToggleDownSelectableForStands(false);
        for (auto* stand : standComponents) EXPECT_EQ(stand->downSelectionObject.Get(), nullptr);
    }
    // Arriving from a stand, moving up goes back to it; Select there sells the dragged card.
    bin->SetBargainBinUnlocked(true);
    root->GetComponent<ControllerManager>()->controllerActive = true;
    // The bin reads this when it gains focus. The middle stand is used so that a link to simply
    // the first or the last would be noticed.
    stands->lastFocussedStand = standComponents[1];
    auto card = Own(2);
    StartDrag(card);
    binCollider->ControllerFocussed();
    EXPECT_EQ(binCollider->upSelectionObject.Get(), standComponents[1]);
    // Selecting takes the place of letting go of the mouse button.
    binCollider->HandleSelection();
    EXPECT_TRUE(inventory->GetPlayerCards().empty());
}

// ---- trash ----

TEST_F(SideSalesFixture, TheFirstPieceClickedIsCleanedByThatClickAndAPiecePutOutAgainCanBeCleanedAgain) {
    auto* piece = pieces[0];
    piece->EnableTrash();
    EXPECT_TRUE(piece->GetComponent<engine::BoxCollider>()->enabled());
    int shown = 0;
    // Which look appears is random, so the test counts the shown ones instead of naming one.
    for (const auto& look : piece->spriteParent->children()) shown += look->activeSelf();
    EXPECT_EQ(shown, 1) << "one look at random";

    trash->TrashClicked(piece);
    EXPECT_FALSE(piece->GetComponent<engine::BoxCollider>()->enabled());
    for (const auto& look : piece->spriteParent->children()) EXPECT_FALSE(look->activeSelf());
    // The one-click rule holds once: the flag is now down, and the pieces put out below need their
    // full number of clicks.
    EXPECT_FALSE(trash->firstClicksToClean);

    // Put out again, a piece needs the clicks the manager says, and is cleaned when they are done.
    trash->minClicksToClean = 3;
    trash->maxClicksToClean = 4;
    // The second round shows that the clicks are counted afresh each time a piece is put out, not
    // carried over from the last cleaning.
    for (int round = 0; round < 2; ++round) {
        piece->EnableTrash();
        EXPECT_EQ(trash->trashCollidersClicksLeft[piece], 3);
        trash->TrashClicked(piece);
        trash->TrashClicked(piece);
        // Two of three clicks must leave the piece in place.
        EXPECT_TRUE(piece->GetComponent<engine::BoxCollider>()->enabled()) << "round " << round;
        trash->TrashClicked(piece);
        EXPECT_FALSE(piece->GetComponent<engine::BoxCollider>()->enabled()) << "round " << round;
    }
}

TEST_F(SideSalesFixture, ClicksToCleanDrawsFromTheRangeOrGivesItsLowerBound) {
    // Equal bounds leave an empty range with nothing to draw from, and the result is the lower
    // bound.
    trash->minClicksToClean = trash->maxClicksToClean = 2;
    EXPECT_EQ(trash->ClicksToClean(), 2);
    trash->maxClicksToClean = 5;
    // The bounds 2 and 5 allow 2, 3 and 4. The draw is random, so twenty are checked against the
    // limits.
    for (int i = 0; i < 20; ++i) {
        const int n = trash->ClicksToClean();
        EXPECT_GE(n, 2);
        EXPECT_LT(n, 5);
    }
}

// ---- clearance night ----

TEST_F(SideSalesFixture, TheFurtherAheadTheNightIsBookedTheMoreItSells) {
    // The position is the number of turns ahead. Tonight and tomorrow sell nothing, two turns
    // ahead sells 5, seven sells 50, and eight is too far to book.
    const int expected[] = {0, 0, 5, 7, 10, 20, 30, 50, 0};
    for (int ahead = 0; ahead < 9; ++ahead) EXPECT_EQ(clearance->GetNCardsSoldForTurn(turns->currentTurn + ahead), expected[ahead]);
    // A turn that has passed sells nothing either.
    EXPECT_EQ(clearance->GetNCardsSoldForTurn(turns->currentTurn - 1), 0);
    clearance->CreateClearanceSaleForTurn(turns->currentTurn + 3);
    EXPECT_EQ(clearance->nCardsSoldAtUpcomingClearanceSale, 7);
    EXPECT_TRUE(clearance->UpcomingClearanceBooked());
    // One clearance can be booked at a time.
    EXPECT_FALSE(clearance->CanCreateClearanceSale());
    clearance->PostponeClearanceSaleNight();
    // Postponing moves the night by one turn but keeps the 7 it was booked with, although a fresh
    // booking four turns ahead would sell 10.
    EXPECT_TRUE(clearance->IsClearanceSaleNight(turns->currentTurn + 4));
    EXPECT_EQ(clearance->nCardsSoldAtUpcomingClearanceSale, 7);
}

TEST_F(SideSalesFixture, TheNightSellsTheCheapestCardsWithTiesInInventoryOrder) {
    // Prices: card 0 at 1.00, 1 at 2.00, 3 at 4.00, 5 at 10.00.
    auto dear = Own(5), a = Own(0), mid = Own(3), b = Own(0), two = Own(1);
    clearance->nCardsSoldAtUpcomingClearanceSale = 3;
    // The two copies at 1.00 come first, the earlier one leading, and then the card at 2.00.
    EXPECT_EQ(clearance->GetCardsToSellAtClearanceSale(), (std::vector{a, b, two}));
    // Asking for more than the five owned gives all of them, still cheapest first.
    clearance->nCardsSoldAtUpcomingClearanceSale = 10;
    EXPECT_EQ(clearance->GetCardsToSellAtClearanceSale(), (std::vector{a, b, two, mid, dear}));
}

TEST_F(SideSalesFixture, TheSalePaysHalfAUnitAndHalfAReputationPointPerCard) {
    struct Case {
        int owned, n, reputationBefore;
        const char* moneyGained;
        int reputationAfter;
    };
    // The number sold is the smaller of owned and planned. Four pay 2.00 and 2 points; three pay
    // 1.50 and 1 point, as 1.5 is cut; six pay 3.00 and 3 points, of which only one fits between
    // 99 and 100.
    for (const Case c : {Case{4, 10, 40, "2.00", 42}, Case{3, 5, 40, "1.50", 41}, Case{6, 6, 99, "3.00", 100}}) {
        SCOPED_TRACE(std::to_string(c.owned) + " cards, " + std::to_string(c.n) + " to sell");
        // Each case starts from an empty inventory, so the number owned is exactly the one in its
        // row.
        inventory->playerCards.clear();
        for (int i = 0; i < c.owned; ++i) Own(i % 4);
        reputation->SetReputation(c.reputationBefore);
        clearance->nCardsSoldAtUpcomingClearanceSale = c.n;
        const Decimal before = inventory->balance;
        clearance->ModifyInventoryWithClearanceSaleChanges();
        EXPECT_EQ(inventory->balance, before + Decimal::Parse(c.moneyGained));
        EXPECT_EQ(reputation->GetReputation(), c.reputationAfter) << "the whole part, clamped at the top";
        EXPECT_TRUE(inventory->GetPlayerCards().empty());
        // The sale hands over the cards it sold, and the night scene shows as many as it finds
        // there.
        ASSERT_TRUE(SceneCommunicatorUtility::cardsForClearanceSale);
        EXPECT_EQ(SceneCommunicatorUtility::cardsForClearanceSale->size(), static_cast<std::size_t>(c.owned));
    }
    // Six cards at most are too few for the clearance achievement. The last case also goes past
    // 100 reputation, and a sale does not complete that achievement as AddReputation does.
    EXPECT_TRUE(achievements.completed.empty());
}

TEST_F(SideSalesFixture, AListedCardSoldAtTheClearanceLeavesItsStandWithItsTagBack) {
    auto tag = std::make_shared<Types::Tag>();
    List(1, 0);
    standComponents[1]->AddTagToStand(tag);
    // More than the single card owned, so the listed one is certain to be chosen.
    clearance->nCardsSoldAtUpcomingClearanceSale = 5;
    clearance->ModifyInventoryWithClearanceSaleChanges();
    EXPECT_TRUE(stands->GetListings().empty());
    EXPECT_EQ(tags->ownedTags, std::vector<std::shared_ptr<Types::Tag>>{tag});
}

TEST_F(SideSalesFixture, ThirtyCardsSoldCompleteTheClearanceAchievement) {
    // Five copies of each of the six cards, all of which are sold.
    for (int i = 0; i < 30; ++i) Own(i % 6);
    clearance->nCardsSoldAtUpcomingClearanceSale = 30;
    clearance->ModifyInventoryWithClearanceSaleChanges();
    // The comparison is with the whole list, so the achievement must be reported once and no other
    // with it.
    EXPECT_EQ(achievements.completed,
              std::vector<AchievementUtility::AchievementCondition>{AchievementUtility::AchievementCondition::SellCardsInClearance});
}

// ---- the night scene ----

namespace {

// The clearance night's scene on its own: the flying card and money templates (each a short
// animation), the two counters, and the cards the shop handed over.
struct NightFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;
    engine::test::HeadlessGame game{0.01f};
    ClearanceNightAnimationManager* night = nullptr;
    engine::Text* money = nullptr;
    engine::Text* rep = nullptr;
    engine::GameObject* cards = nullptr;
    engine::GameObject* coins = nullptr;

    // This scene needs no catalogue, prices or shop managers, so only the timer and the texts are
    // reset and set up.
    void SetUp() override {
        TimerUtility::ResetForTests();
        LocalisationUtility::ResetForTests();
        LocalisationUtility::Initialize(engine::File::ReadAllText(std::string(CARDSHOP_DATA_DIR) + "/localisation.csv"));
        auto& root = game.Spawn("Night");
        game.SpawnChild(root, "Registry").AddComponent<ManagerUtility>();
        root.AddComponent<TimerUtility>();
        night = &game.SpawnChild(root, "Animation").AddComponent<ClearanceNightAnimationManager>();
        auto& canvas = game.Spawn("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        money = &engine::RectTransform::Create(canvas, "Money").gameObject()->AddComponent<engine::Text>();
        rep = &engine::RectTransform::Create(canvas, "Rep").gameObject()->AddComponent<engine::Text>();
        cards = engine::RectTransform::Create(canvas, "Cards").gameObject();
        coins = engine::RectTransform::Create(canvas, "Coins").gameObject();
        // Stands in for a prefab: each call builds a new object under the given parent. Cards and
        // coins share it and are told apart by that parent.
        const auto flying = [](engine::GameObject* parent) {
            auto& rect = engine::RectTransform::Create(*parent, "Flying");
            auto& animation = rect.gameObject()->AddComponent<UIElementAnimate>();
            animation.animateScale = true;
            // The flight lasts 0.1 s, which keeps the night short enough to step through.
            animation.curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.1f, 1.0f);
            engine::RectTransform::Create(*rect.gameObject(), "Face").gameObject()->AddComponent<CardImageHandler>();
            return rect.gameObject();
        };
        night->cardPrefab = flying;
        night->moneyPrefab = flying;
        night->cardSpawn = cards;
        night->moneySpawn = coins;
        night->moneyCount = money;
        night->repCount = rep;
        // A flat curve keeps the pace of spawning the same from the first card to the last.
        night->spawnFrequencyCurve = engine::AnimationCurve::Constant(0.0f, 10.0f, 0.05f);
        game.Start();
        game.Step();
    }
    void TearDown() override {
        loggedErrors.Verify();
        // The handover is static, so the next test would otherwise find these cards.
        SceneCommunicatorUtility::cardsForClearanceSale.reset();
        TimerUtility::ResetForTests();
        ManagerUtility::staticManagers.clear();
        LocalisationUtility::ResetForTests();
    }
    void HandOver(int n) {
        auto sold = std::make_shared<std::vector<std::shared_ptr<Types::PhysicalCard>>>();
        // The cards are blank, since these tests depend only on how many there are. This has to be
        // called before SetupClearanceNight.
        for (int i = 0; i < n; ++i) sold->push_back(std::make_shared<Types::PhysicalCard>());
        SceneCommunicatorUtility::cardsForClearanceSale = sold;
    }
};

}  // namespace

TEST_F(NightFixture, TheCountersClimbByHalfAUnitPerCardAndTheNightEndsWithTheLastCoin) {
    HandOver(3);
    night->SetupClearanceNight();
    // The counter stays hidden until the animation brings it in.
    EXPECT_FALSE(money->gameObject()->activeSelf());
    night->StartAnimating();
    // The counters as each coin arrives.
    std::vector<std::string> moneyTexts, repTexts;
    // This number falls by one with each coin, so a change in it marks the frame in which a coin
    // has arrived and the texts are worth reading.
    std::int32_t coinsLeft = night->nMoneyToSpawn;
    testsupport::StepUntil(game, [&] {
        if (night->nMoneyToSpawn != coinsLeft) {
            coinsLeft = night->nMoneyToSpawn;
            moneyTexts.push_back(money->text());
            repTexts.push_back(rep->text());
        }
        // The night ends with the last coin. The limit of 5 s stops the loop if one never comes,
        // and the lists below are then too short.
        return coinsLeft == 0;
    }, 5.0f);
    EXPECT_EQ(moneyTexts, (std::vector<std::string>{"+1 Dollarydoos!", "+1 Dollarydoos!", "+2 Dollarydoos!"}))
        << "the first coin's 0.50 reads as 1, the second's 1.00 as 1";
    // Reputation is cut rather than rounded: 0.5 reads as 0, 1.0 and 1.5 as 1. Money rounds the
    // half up, so 1.50 reads as 2.
    EXPECT_EQ(repTexts, (std::vector<std::string>{"+0 Rep!", "+1 Rep!", "+1 Rep!"}));
    // The sum itself stays exact at 1.50; only its text is rounded.
    EXPECT_EQ(night->currentMoney, engine::Decimal::FromScaled(150, 2));
    EXPECT_TRUE(money->gameObject()->activeSelf());
    EXPECT_EQ(cards->children().size(), 3u);
    EXPECT_EQ(coins->children().size(), 3u);
}

TEST_F(NightFixture, ANightWithNothingToSellEndsAtOnce) {
    auto& exit = game.Spawn("Exit").AddComponent<UIElementAnimate>();
    // The exit runs for 0.5 s, so it is still playing when it is checked right after the start.
    exit.curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f);
    night->exitCircleAnimation = &exit;
    HandOver(0);
    night->SetupClearanceNight();
    night->StartAnimating();
    EXPECT_TRUE(exit.animating) << "no coin would ever come to end it";
    // Long enough for several cards to have appeared if there were any to show.
    game.StepSeconds(0.2f);
    EXPECT_TRUE(cards->children().empty());
}
