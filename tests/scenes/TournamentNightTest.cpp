// The tournament night in the real shop scene: booked on the calendar, played through its host's
// conversations, the deck comparison and the battles, ended into the next morning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ConversationDriver.h"
#include "ShopPlayer.h"
#include "DrawnShopScene.h"
#include "ShopSceneFixture.h"
#include "support/OffscreenWindow.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/Text.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUI.h"
#include "game/events/CardBattleAnimator.h"
#include "game/events/DeckBattleManager.h"
#include "game/events/DeckComparisonManager.h"
#include "game/events/SelectDeckToWinButton.h"
#include "game/events/SetNameSelector.h"
#include "game/events/TournamentManager.h"
#include "game/flow/CalendarDayCollider.h"
#include "game/flow/CalendarDayHandler.h"
#include "game/flow/CalendarManager.h"
#include "game/flow/DayEventManager.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/room/NPCUtility.h"
#include "game/room/RoomStateManager.h"
#include "game/shop/ReputationManager.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/ScreenBlackoutManager.h"
#include "game/ui/UIStateManager.h"
#include "game/ui/WorldCollider.h"
#include "support/ExpectFailure.h"

using State = UIStateManager::UIStateType;

namespace {

struct TournamentFixture : ShopSceneFixture {
    void SetUp() override {
        ShopSceneFixture::SetUp();
        LoadShop(0, false);
        Get<UIStateManager>()->SwitchState(State::RoomState);
        Get<GameTurnManager>()->TogglePauseTimeForTutorial(false);
    }
    GameTurnManager* Turns() { return Get<GameTurnManager>(); }
    TournamentManager* Tournament() { return Get<TournamentManager>(); }
    void SkipTo(std::int32_t day) {
        while (Turns()->currentTurn < day) {
            Turns()->StartNewTurn(false);
            Get<DayEventManager>()->CreateEventsForDay(Turns()->currentTurn);
        }
    }
    // Books through the calendar with the first two released sets; returns the booked day.
    std::int32_t BookOnTheCalendar() {
        Tournament()->tournamentsUnlocked = true;
        Get<CalendarManager>()->SetCalendarUnlocked(true);
        auto* reputation = Get<ReputationManager>();
        reputation->SetReputation(static_cast<std::int32_t>(reputation->reputationBrackets.back().minRep));
        Get<InventoryManager>()->SetBalance(engine::Decimal(100));
        SkipTo(3);
        Get<UIStateManager>()->SwitchState(State::CalendarState);
        game.Step();
        auto* calendar = Get<CalendarManager>();
        calendar->StartTournamentDaySelection();
        EXPECT_FALSE(calendar->currentlyHighlightedDays.empty());
        CalendarDayHandler* picked = calendar->currentlyHighlightedDays.front().Get();
        const std::int32_t turn = picked->dayCollider->dayNumber - calendar->calendarTurnOffset;
        picked->dayCollider->Select();
        int chosen = 0;
        for (auto& [set, button] : calendar->setButtonsForTournament)
            if (chosen++ < 2) button->Select();
        calendar->TryCreateNewEvent();
        Get<UIStateManager>()->SwitchState(State::RoomState);
        return turn;
    }
    // From the evening's summary to the night's staging.
    void PlayEveningIntoTheNight() {
        Get<UIStateManager>()->SwitchState(State::ShopExteriorState);
        auto* summary = Get<TurnSummaryManager>();
        ShopPlayer{game}.StepUntil([&] {
            if (summary->nextButton->activeSelf()) summary->nextButton->GetComponent<MwButtons::GenericUIButton>()->Select();
            return Get<RoomStateManager>()->currentRoomState == RoomStateManager::RoomState::Tournament &&
                   Get<UIStateManager>()->GetCurrentState() == State::RoomState;
        }, 60.0f);
    }
    // The host's conversation of the round, started through his room object and played through.
    void TalkToTheHost() {
        auto* host = Tournament()->dialogueColliderObjects.front().Get();
        ASSERT_TRUE(host->activeSelf());
        host->GetComponent<WorldCollider>()->selectEvent.Invoke();
        EXPECT_FALSE(host->activeSelf());
        auto* runner = Get<DialogueRunner>();
        castscene::FinishConversation(game, *runner, *runner->GetComponent<DialogueUI>());
        game.Step(2);
    }
    // The decks on the table opened, and the deck picked with the mouse or a finger.
    void PickWith(bool touch, int deck) {
        auto* decks = Tournament()->viewDecksCollider.Get();
        ASSERT_TRUE(decks->activeSelf());
        decks->GetComponent<WorldCollider>()->selectEvent.Invoke();
        game.StepSeconds(0.5f);  // past the state change's cooldown
        ASSERT_EQ(Get<UIStateManager>()->GetCurrentState(), State::DeckComparisonState);
        auto* comparison = Get<DeckComparisonManager>();
        engine::GameObject* button = nullptr;
        for (auto* b : comparison->side1.name->transform()->root()->gameObject()->GetComponentsInChildren<MwButtons::SelectDeckToWinButton>())
            if (b->deckNumber == deck) button = b->gameObject();
        ASSERT_TRUE(button);
        ShopPlayer player{game};
        if (touch) player.device = ShopPlayer::Device::Touch;
        player.MoveTo({640, 400});  // the pointer comes over from the table
        game.Step(2);
        player.Tap(ShopPlayer::ScreenOfUi(*button));
    }
    std::int32_t MarketEventsOf(Types::GlobalEventCategory category) {
        const auto& events = Get<ChangeCardPriceManager>()->OngoingEvents();
        return static_cast<std::int32_t>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e->category == category; }));
    }
};

}  // namespace

TEST_F(TournamentFixture, ABookedNightIsPlayedThroughItsRoundsIntoOneNextMorning) {
    const std::int32_t night = BookOnTheCalendar();
    ASSERT_TRUE(Tournament()->upcomingTournament);
    EXPECT_EQ(MarketEventsOf(Types::GlobalEventCategory::ShopTournamentCreated), 1);
    SkipTo(night);
    PlayEveningIntoTheNight();
    ASSERT_EQ(Get<RoomStateManager>()->currentRoomState, RoomStateManager::RoomState::Tournament);
    ASSERT_EQ(Tournament()->tournamentContestants.size(), 4u);

    const std::int32_t repBefore = Get<ReputationManager>()->GetReputation();
    std::int32_t correct = 0;
    for (int round = 1; round <= 3; ++round) {
        TalkToTheHost();
        ASSERT_EQ(Get<UIStateManager>()->GetCurrentState(), State::TournamentState) << "round " << round;
        PickWith(round == 3, round == 3 ? 2 : 1);
        EXPECT_TRUE(Get<DeckComparisonManager>()->GetDeckWinnerDecided());
        EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), State::TournamentState) << "the pre-battle words";
        correct += Tournament()->playerCorrectForCurrentPick ? 1 : 0;
        ShopPlayer{game}.StepUntil([&] { return Get<CardBattleAnimator>()->animating; }, 3.0f);
        EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), State::TournamentBattleState);
        ShopPlayer{game}.StepUntil([&] { return !Get<CardBattleAnimator>()->animating; }, 12.0f);
        EXPECT_EQ(Tournament()->tournamentWinners.size(), static_cast<std::size_t>(round));
        EXPECT_EQ(Tournament()->roundNumber, round + 1);
    }
    EXPECT_EQ(Get<ReputationManager>()->GetReputation(), repBefore + correct * Tournament()->correctPickRepBonus);

    // The closing conversation ends the night: only the summary's own blackout actions remain.
    TalkToTheHost();
    EXPECT_FALSE(Tournament()->upcomingTournament);
    EXPECT_EQ(MarketEventsOf(Types::GlobalEventCategory::ShopTournamentFinished), 1);
    auto* blackout = Get<ScreenBlackoutManager>();
    // The summary's own blackout: its day start and its reset after a night event; the night's
    // own reset and day start were dropped with the blackout they were hung on.
    EXPECT_EQ(blackout->halfwayEvents.size(), 2u);
    EXPECT_EQ(blackout->endEvents.size(), 1u);
    EXPECT_EQ(Turns()->currentTurn, night + 1);
    ShopPlayer{game}.StepUntil([&] { return blackout->fadeTimer == FLT_MAX && Get<UIStateManager>()->GetCurrentState() == State::RoomState; }, 20.0f);
    EXPECT_EQ(Get<RoomStateManager>()->currentRoomState, RoomStateManager::RoomState::Default);
    EXPECT_TRUE(Get<RoomStateManager>()->spawnedNpcFigures.empty());
    game.StepSeconds(5.0f);
    EXPECT_EQ(Turns()->currentTurn, night + 1) << "one next day";
    // The night's price step moves the legal cards on the morning after.
    const auto& events = Get<ChangeCardPriceManager>()->OngoingEvents();
    const auto finished = std::find_if(events.begin(), events.end(),
                                       [](const auto& e) { return e->category == Types::GlobalEventCategory::ShopTournamentFinished; });
    ASSERT_NE(finished, events.end());
    EXPECT_EQ((*finished)->turnNumber, night + 2);
    EXPECT_EQ((*finished)->priceChanges.size(), (*finished)->specificCardsAffected.size());
}

// A forced seed pins the contestants, the bracket and the prizes.
TEST_F(TournamentFixture, TheBracketAndPrizesFollowTheOutcomesWithAForcedSeed) {
    RandomUtility::ResetForTests(true, 77);
    auto* roster = Get<NPCUtility>();
    ASSERT_GE(roster->talkingNpcs.size(), 5u);
    for (auto& npc : roster->talkingNpcs) npc->nHearts = 1;
    roster->talkingNpcs[4]->nHearts = 5;  // the best-liked plays first
    const std::string best = roster->talkingNpcs[4]->name;
    auto* t = Tournament();
    t->SetupDebugTournament();
    t->upcomingTournament->turnNumber = Turns()->currentTurn;
    t->StartTournamentInRoom();
    ASSERT_EQ(t->tournamentContestants.size(), 4u);
    EXPECT_EQ(t->tournamentContestants[0]->name, best);
    // Equal hearts keep roster order.
    std::vector<std::string> expected{best};
    for (std::size_t i = 0; expected.size() < 4; ++i)
        if (roster->talkingNpcs[i]->name != best) expected.push_back(roster->talkingNpcs[i]->name);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(t->tournamentContestants[i]->name, expected[i]);

    // The rounds decided directly: each winner's index is kept, the final plays them in index order.
    std::vector<std::int32_t> winners;
    for (int round = 1; round <= 3; ++round) {
        t->NextTournamentRound();
        const auto& players = t->currentContestants;
        const auto outcome = DeckBattleManager::ResolveCardBattle(t->npcDecks.at(players[0]), t->npcDecks.at(players[1]));
        const bool rightPick = round != 2;
        const std::int32_t pick = rightPick ? outcome.winningDeck + 1 : 2 - outcome.winningDeck;
        t->SetBattleOutcome(outcome, pick, rightPick);
        const std::int32_t rep = Get<ReputationManager>()->GetReputation();
        t->SetUpForNextRound();
        EXPECT_EQ(Get<ReputationManager>()->GetReputation(), rep + (rightPick ? t->correctPickRepBonus : 0)) << "round " << round;
        EXPECT_EQ(t->contestant1RepText->activeSelf() || t->contestant2RepText->activeSelf(), rightPick);
        const auto& plate = outcome.winningDeck == 0 ? t->contestant1Name : t->contestant2Name;
        EXPECT_EQ(plate->text(), "Winner!");
        if (round < 3) winners.push_back(t->tournamentWinners.back());
        if (round == 3) {
            std::vector<std::int32_t> finalists;
            for (const auto& p : players)
                finalists.push_back(static_cast<std::int32_t>(std::find(t->tournamentContestants.begin(), t->tournamentContestants.end(), p) -
                                                              t->tournamentContestants.begin()));
            std::sort(finalists.begin(), finalists.end());
            std::sort(winners.begin(), winners.end());
            if (players[0]->name != "Ridider" && players[1]->name != "Ridider") EXPECT_EQ(finalists, winners);
        }
    }
    EXPECT_EQ(t->tournamentWinners.size(), 3u);
    // The champion's cards are listed once each in the end event, ahead of the falling cards.
    t->EndTournament();
    const auto& events = Get<ChangeCardPriceManager>()->OngoingEvents();
    const auto& end = events.back();
    ASSERT_EQ(end->category, Types::GlobalEventCategory::ShopTournamentFinished);
    std::set<std::int32_t> ids;
    for (const auto& card : end->specificCardsAffected) EXPECT_TRUE(ids.insert(card->id).second) << card->id;
    std::set<std::int32_t> champion;
    for (const auto& card : t->winningDeck.cards) champion.insert(card->id);
    EXPECT_EQ(champion.size(), 8u);
    for (std::size_t i = 0; i < champion.size(); ++i) EXPECT_TRUE(champion.count(end->specificCardsAffected[i]->id));
}

TEST_F(TournamentFixture, AHostConversationOutsideTheFourRoundsIsRefused) {
    for (std::int32_t round : {0, 5, -1}) {
        Tournament()->roundNumber = round;
        testsupport::ExpectFailureMessage([&] { Tournament()->StartNextTournamentDialogue(); },
                                          "A tournament has no host's conversation for round " + std::to_string(round));
    }
    const char* nodes[] = {"TournamentStart", "TournamentRound2Intro", "TournamentRound3Intro", "TournamentWinnerRevealed"};
    for (std::int32_t round = 1; round <= 4; ++round) EXPECT_EQ(TournamentManager::DialogueNodeForRound(round), nodes[round - 1]);
}

// The pick's press closes the screen for the battle once: the screen, disabled by the switch,
// takes no update in that frame and does not start the battle words a second time.
TEST_F(TournamentFixture, OnePickStartsTheBattleWordsOnce) {
    auto* t = Tournament();
    t->SetupDebugTournament();
    t->upcomingTournament->turnNumber = Turns()->currentTurn;
    t->StartTournamentInRoom();
    t->NextTournamentRound();
    t->ViewCompetitorsDecks();
    game.Step(2);
    auto* comparison = Get<DeckComparisonManager>();
    comparison->SelectDeckToWin(1);
    comparison->SelectDeckToWin(2);
    EXPECT_EQ(t->playersPick, 1) << "a later pick is ignored";
    EXPECT_EQ(t->battleTextState, 1);
    game.input().SetButton(engine::ActionButton::SelectButton, true);
    game.Step(3);
    game.input().SetButton(engine::ActionButton::SelectButton, false);
    EXPECT_FALSE(comparison->isActiveAndEnabled());
    EXPECT_LE(t->battleTextState, 2) << "the sequence runs from its start once";
}

namespace {

using TournamentScreensFixture = DrawnShopScene<TournamentFixture>;

}  // namespace

TEST_F(TournamentScreensFixture, TheDeckComparisonAndTheBattle) {
    RandomUtility::ResetForTests(true, 5);
    auto* t = Tournament();
    t->SetupDebugTournament();
    t->upcomingTournament->turnNumber = Turns()->currentTurn;
    t->StartTournamentInRoom();
    t->NextTournamentRound();
    Get<UIStateManager>()->SwitchState(State::TournamentState);
    game.StepSeconds(0.5f);
    t->ViewCompetitorsDecks();
    game.StepSeconds(0.5f);
    Shoot("deck_comparison.png");
    Get<DeckComparisonManager>()->SelectDeckToWin(1);
    ShopPlayer{game}.StepUntil([&] { return Get<CardBattleAnimator>()->animating; }, 3.0f);
    game.StepSeconds(4.0f);
    ASSERT_TRUE(Get<CardBattleAnimator>()->animating);
    EXPECT_GT(Get<CardBattleAnimator>()->cardsFired1 + Get<CardBattleAnimator>()->cardsFired2, 4);
    Shoot("deck_battle.png");
}
