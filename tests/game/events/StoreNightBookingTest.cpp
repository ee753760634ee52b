/*
 * Checks what happens to nights the shop has booked. Booking a tournament must put one news event
 * on the ongoing list, with a price change for each card that may be played, and a night spent on
 * the island must push a booked draft and tournament back one turn. Both tests use the managers
 * the news fixture registers and read results from their fields.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../market/NewsFixture.h"
#include "game/events/BoosterDraftManager.h"
#include "game/events/TournamentManager.h"
#include "game/events/CalendarManager.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/core/WeekManager.h"
#include "game/islandtrip/CgiAirlineManager.h"

struct StoreNightBookingTest : NewsFixture {};

TEST_F(StoreNightBookingTest, BookingATournamentRaisesTheLegalUnbannedCardsOnce) {
    auto* tournaments = ManagerUtility::GetManager<TournamentManager>();
    const auto sets = CardLibraryManager::GetReleasedSets();
    ASSERT_GE(sets.size(), 2u);
    const std::vector<std::shared_ptr<Types::Set>> legal{sets[0], sets[1]};
    // The banned card comes from a legal set, so leaving it out can only be the ban list's doing.
    const auto banned = CardLibraryManager::GetCardById(sets[1]->cards.front());
    BanlistUtility::AddCardToBanlist(banned);
    const auto before = news->OngoingEvents().size();
    // Without a week of days the calendar cannot reopen after booking: this test has none.
    engine::Destroy(ManagerUtility::GetManager<CalendarManager>());

    tournaments->CreateNewTournament(turns->currentTurn + 3, legal);

    ASSERT_TRUE(tournaments->UpcomingTournamentBooked());
    EXPECT_TRUE(tournaments->IsTournamentNight(turns->currentTurn + 3));
    ASSERT_EQ(news->OngoingEvents().size(), before + 1);
    const auto& event = news->OngoingEvents().back();
    EXPECT_EQ(event->category, Types::GlobalEventCategory::ShopTournamentCreated);
    EXPECT_EQ(event->turnNumber, turns->currentTurn + 3);
    EXPECT_EQ(event->setsAffected, legal);
    const auto cards = TournamentManager::LegalCards(legal);
    // The minus one is the banned card. The sum also relies on the two sets sharing no card.
    EXPECT_EQ(cards.size(), sets[0]->cards.size() + sets[1]->cards.size() - 1);
    ASSERT_EQ(event->priceChanges.size(), cards.size());
    for (const auto& change : event->priceChanges) EXPECT_NE(change->card->id, banned->id);
    EXPECT_TRUE(news->GetPhoneEvents().end() ==
                std::find(news->GetPhoneEvents().begin(), news->GetPhoneEvents().end(), event))
        << "the tournament stays out of the phone's news";
}

TEST_F(StoreNightBookingTest, AnIslandNightPostponesTheBookedDraftAndTournament) {
    auto* drafts = ManagerUtility::GetManager<BoosterDraftManager>();
    auto* tournaments = ManagerUtility::GetManager<TournamentManager>();
    auto* summary = ManagerUtility::GetManager<TurnSummaryManager>();
    const std::int32_t tonight = turns->currentTurn;
    // Draft and tournament both sit on the current turn, so a single decision has to move both.
    drafts->upcomingBoosterDraftTurn = tonight;
    tournaments->upcomingTournament = std::make_shared<Types::Tournament>();
    tournaments->upcomingTournament->turnNumber = tonight;
    ManagerUtility::GetManager<CgiAirlineManager>()->hasAirlineTicket = true;

    // The call does more than pick a state: it also moves the bookings, so the checks on them must
    // follow it.
    EXPECT_EQ(summary->DeterminePostDayState(), TurnSummaryManager::PostDayState::GoToCgi);
    EXPECT_EQ(drafts->upcomingBoosterDraftTurn, tonight + 1) << "the draft's fee is not lost with the night";
    EXPECT_EQ(tournaments->upcomingTournament->turnNumber, tonight + 1);
    EXPECT_TRUE(drafts->IsBoosterDraftNight(tonight + 1));
}
