/*
 * Posts parcels and letters, advances the days with NextTurn and checks what arrives when, in
 * which order and with what status. An item waits in incomingMail, loses a day with each NextTurn
 * and moves to recievedMail when its days run out, while letters are matched against the current
 * turn. The fixture leaves the scene unstarted, because some tests must set letters or shops
 * before the start. The spot table for the view and the check of delivery times are tested
 * separately.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/HeadlessGame.h"
#include "game/cards/MailManager.h"
#include "game/core/ManagerUtility.h"
#include "game/flow/GameTurnManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/room/LetterManager.h"
#include "support/LoggedErrors.h"

namespace {

using Item = std::shared_ptr<Types::MailItem>;

// A parcel must hold something paid for, hence the one empty listing. The days left and the
// original number of days start out equal.
Item Parcel(std::int32_t days) {
    auto item = std::make_shared<Types::MailItem>();
    item->contents = {std::make_shared<Types::MarketplaceListing>()};
    item->turnsToArrive = item->maxTurnsToArrive = days;
    return item;
}

std::shared_ptr<Types::HandwrittenLetter> Letter(std::int32_t id, std::int32_t day, bool byPost) {
    auto letter = std::make_shared<Types::HandwrittenLetter>();
    letter->SetId(id);
    letter->turnToArrive = day;
    letter->arriveInMail = byPost;
    return letter;
}

// The post office with the day loop and the letters it reads, and the laptop's shops.
struct MailFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;
    engine::test::HeadlessGame game;
    MailManager* mail = nullptr;
    GameTurnManager* turns = nullptr;
    LetterManager* letters = nullptr;
    MarketplaceManager* market = nullptr;

    void SetUp() override {
        ManagerUtility::staticManagers.clear();
        auto& root = game.Spawn("Managers");
        game.SpawnChild(root, "Registry").AddComponent<ManagerUtility>();
        turns = &game.SpawnChild(root, "Turns").AddComponent<GameTurnManager>();
        letters = &game.SpawnChild(root, "Letters").AddComponent<LetterManager>();
        market = &game.SpawnChild(root, "Market").AddComponent<MarketplaceManager>();
        mail = &game.SpawnChild(root, "Mail").AddComponent<MailManager>();
        mail->SetEnabled(false);  // the view stays closed
        // The letter test counts on this turn: a letter with day 4 is due today and one with day 5
        // is not.
        turns->currentTurn = 4;
    }
    void TearDown() override {
        loggedErrors.Verify();
        ManagerUtility::staticManagers.clear();
    }
};

}  // namespace

// Posted with 3 days, a parcel goes to 2, then 1, and arrives on the third NextTurn. Posted with 0
// or -2, it arrives on the first.
TEST_F(MailFixture, AnItemArrivesTheMorningItsDaysRunOutAndNothingPaidForIsLost) {
    game.Start();
    struct Case {
        std::int32_t postedWithDays;
        int stepsToArrive;
    };
    // With no days, or past its day already, it arrives on the next morning rather than never.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{0, 1}, Case{-2, 1}}) {
        SCOPED_TRACE("posted with " + std::to_string(c.postedWithDays) + " days");
        // The cases share one scene, so the parcel of the case before has to go, or the loop below
        // would not run at all.
        mail->recievedMail.clear();
        const Item parcel = Parcel(c.postedWithDays);
        mail->AddMail(parcel);
        int steps = 0;
        MailManager::MailStatus status;
        // The limit of 10 keeps a parcel that fails to arrive from hanging the test. The status
        // kept is that of the last call, the morning of arrival.
        while (mail->recievedMail.empty() && steps < 10) {
            status = mail->NextTurn();
            ++steps;
        }
        EXPECT_EQ(steps, c.stepsToArrive);
        ASSERT_EQ(mail->recievedMail.size(), 1u);
        EXPECT_EQ(mail->recievedMail.front(), parcel);
        EXPECT_EQ(status.arrivingMail, 1);
        EXPECT_FALSE(status.mailInTransit);
        EXPECT_TRUE(mail->incomingMail.empty());
    }
}

// The days left go from 2, 2, 3 to 1, 1, 2 and then 0, 0, 1, so two parcels land on the second
// morning and the third on the next.
TEST_F(MailFixture, ParcelsDueTheSameMorningArriveLastPostedFirst) {
    game.Start();
    const Item first = Parcel(2), second = Parcel(2), later = Parcel(3);
    for (const Item& item : {first, second, later}) mail->AddMail(item);
    const auto day1 = mail->NextTurn();
    EXPECT_EQ(day1.arrivingMail, 0);
    EXPECT_TRUE(day1.mailInTransit);
    const auto day2 = mail->NextTurn();
    EXPECT_EQ(day2.arrivingMail, 2);
    EXPECT_TRUE(day2.mailInTransit) << "one is still on its way";
    // The items are compared by pointer, so the order is checked even though the first two parcels
    // hold equal values.
    EXPECT_EQ(mail->recievedMail, (std::vector<Item>{second, first}));
    EXPECT_EQ(mail->incomingMail, (std::vector<Item>{later}));
    EXPECT_EQ(mail->NextTurn().arrivingMail, 1);
    const auto empty = mail->NextTurn();
    EXPECT_EQ(empty.arrivingMail, 0);
    EXPECT_FALSE(empty.mailInTransit);
}

TEST_F(MailFixture, OnlyTheFirstLetterDueTodayByPostArrives) {
    // Letter 7 is due today but does not come by post, and 8 comes by post but a day later. Both 9
    // and 10 qualify, and the earlier one in the list wins.
    letters->handwrittenLetters = {Letter(7, 4, false), Letter(8, 5, true), Letter(9, 4, true), Letter(10, 4, true)};
    game.Start();
    const auto status = mail->NextTurn();
    EXPECT_EQ(status.arrivingMail, 1);
    ASSERT_EQ(mail->recievedMail.size(), 1u);
    EXPECT_EQ(mail->recievedMail.front()->handwrittenLetterId, 9);
    // A letter travels as a mail item without contents and is recognised by its letter id alone.
    EXPECT_TRUE(mail->recievedMail.front()->contents.empty());
    EXPECT_EQ(mail->recievedMail.front()->turnsToArrive, 0);
}

// The pattern is chosen by the number of items and then indexed by the item. With 2 items the
// pattern is 9, 10, so item 0 gets spot 9, item 1 gets spot 10 and item 2 gets -1.
TEST_F(MailFixture, TheViewsSpotPatternsByNumberOfItems) {
    const std::vector<std::vector<std::int32_t>> patterns = {
        {0, 1, 2, 3, 5, 6, 7, 8}, {4}, {9, 10}, {3, 4, 5}, {0, 2, 6, 8}, {0, 2, 4, 6, 8}, {0, 1, 2, 6, 7, 8},
        {0, 1, 2, 4, 6, 7, 8}};
    for (std::int32_t n = 0; n <= 9; ++n) {
        // Counts of 8 and 9 have no pattern of their own and fall back to pattern 0. That one has
        // 8 spots, so a ninth item gets -1.
        const auto& expected = patterns[static_cast<std::size_t>(n <= 7 ? n : 0)];
        for (std::int32_t i = 0; i < 10; ++i) {
            const std::int32_t spot =
                i < static_cast<std::int32_t>(expected.size()) ? expected[static_cast<std::size_t>(i)] : -1;
            EXPECT_EQ(MailManager::GetSpotIndex(i, n), spot) << "item " << i << " of " << n;
        }
    }
}

// The two shops stand on either side of the limit: 0 days is reported with the shop's name and
// value, while 1 day is accepted and must not be named.
TEST_F(MailFixture, AShopThatDeliversInLessThanADayIsADataErrorAtSceneStart) {
    auto quick = std::make_shared<Types::MarketplaceShop>();
    quick->name = "Same Day Cards";
    quick->minTimeToDeliver = 0;
    auto slow = std::make_shared<Types::MarketplaceShop>();
    slow->name = "Slow Boat";
    slow->minTimeToDeliver = 1;
    market->shops = {quick, slow};
    loggedErrors.Allow("deliver in at least one day");
    engine::LogCapture log;
    game.Start();
    EXPECT_TRUE(log.Contains("Marketplace shops must deliver in at least one day: Same Day Cards (0)"));
    EXPECT_FALSE(log.Contains("Slow Boat"));
}
