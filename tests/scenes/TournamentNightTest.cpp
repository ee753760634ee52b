// The tournament night in the real shop scene: booked on the calendar, played through its host's
// conversations, the deck comparison and the battles, ended into the next morning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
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
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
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
#include "game/events/CalendarDayCollider.h"
#include "game/events/CalendarDayHandler.h"
#include "game/events/CalendarManager.h"
#include "game/flow/DayEventManager.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/room/CustomerDialogue.h"
#include "game/room/NPCUtility.h"
#include "game/room/RoomStateManager.h"
#include "game/room/ZiverManager.h"
#include "game/shop/ReputationManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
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
    // The story's final battle as its start stages it: two characters at the seats, the room
    // raised for the battle, the creatures' script under way.
    void StartTheFinalBattle() {
        auto* roster = Get<NPCUtility>();
        const auto figures =
            Get<RoomStateManager>()->SetUpRoomForTournamentGame({roster->talkingNpcs[0], roster->talkingNpcs[1]}, {}, true);
        ASSERT_EQ(figures.size(), 2u);
        Tournament()->SetUpRoomForBattleAnimation();
        Get<CardBattleAnimator>()->StartBattleAnimation(CardBattleAnimator::CardBattleContext::FinalBattle, figures[0], figures[1],
                                                        true, "FinalBattleMusic");
    }
    // A tournament of every released set, started in the room tonight.
    void StartTonightsTournament() {
        Tournament()->SetupDebugTournament();
        Tournament()->upcomingTournament->turnNumber = Turns()->currentTurn;
        Tournament()->StartTournamentInRoom();
    }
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
    MwButtons::SelectDeckToWinButton* PickButton(int deck) {
        auto* comparison = Get<DeckComparisonManager>();
        for (auto* b : comparison->side1.name->transform()->root()->gameObject()->GetComponentsInChildren<MwButtons::SelectDeckToWinButton>())
            if (b->deckNumber == deck) return b;
        return nullptr;
    }
    void OpenTheDecks() {
        auto* decks = Tournament()->viewDecksCollider.Get();
        ASSERT_TRUE(decks->activeSelf());
        decks->GetComponent<WorldCollider>()->selectEvent.Invoke();
        game.StepSeconds(0.5f);  // past the state change's cooldown
        ASSERT_EQ(Get<UIStateManager>()->GetCurrentState(), State::DeckComparisonState);
    }
    // The decks on the table opened, and the deck picked with the mouse or a finger.
    void PickWith(bool touch, int deck) {
        OpenTheDecks();
        auto* button = PickButton(deck);
        ASSERT_TRUE(button);
        ShopPlayer player{game};
        if (touch) player.device = ShopPlayer::Device::Touch;
        player.MoveTo({640, 400});  // the pointer comes over from the table
        game.Step(2);
        player.Tap(ShopPlayer::ScreenOfUi(*button->gameObject()));
    }
    // With the controller in hand the screen opens on the first deck's pick, the pad steps across
    // to the second, Select picks.
    void PickWithTheController(int deck) {
        ShopPlayer{game}.TakeUpTheController();
        auto* controller = Get<ControllerManager>();
        ASSERT_TRUE(controller->controllerActive);
        OpenTheDecks();
        ASSERT_EQ(controller->CurrentlyFocussedSelectable(), PickButton(1));
        ShopPlayer player{game};
        if (deck == 2) player.ControllerPress(engine::ActionButton::DPadRight);
        ASSERT_EQ(controller->CurrentlyFocussedSelectable(), PickButton(deck));
        EXPECT_TRUE(PickButton(deck)->deckHighlight->activeSelf());
        player.ControllerPress(engine::ActionButton::SelectButton);
        game.input().DisconnectController();
        game.Step(2);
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
        // Round 1 by mouse, round 2 by controller, the final by touch.
        const int deck = round == 1 ? 1 : 2;
        if (round == 2)
            PickWithTheController(deck);
        else
            PickWith(round == 3, deck);
        EXPECT_TRUE(Get<DeckComparisonManager>()->GetDeckWinnerDecided());
        EXPECT_EQ(Tournament()->playersPick, deck) << "round " << round;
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
    StartTonightsTournament();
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
    StartTonightsTournament();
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

// Where objects of the room land on the screen: the box round the projected corners of quads.
struct ScreenBox {
    float left = FLT_MAX, right = -FLT_MAX, bottom = FLT_MAX, top = -FLT_MAX;
    void Add(const engine::Camera& camera, const engine::Vector3& world) {
        const engine::Vector3 p = camera.WorldToScreenPoint(world);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    void AddQuad(const engine::Camera& camera, const engine::GameObject& quad) {
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f}) Add(camera, quad.transform()->TransformPoint({x, y, 0.0f}));
    }
};

engine::Camera& RoomCamera() { return *ManagerUtility::GetManager<CursorManager>()->CurrentCamera(); }

// A deck of 24 entries whose first colour group is the longest a deck of eight cards shown three
// times can hold in practice (four cards of one colour), the rest spread over the other colours.
Types::DeckValue DeckWithALongFirstGroup() {
    const auto cards = CardLibraryManager::GetAllCards();
    std::vector<std::shared_ptr<Types::Card>> entries;
    const auto add = [&](Types::CardColour colour, int distinct) {
        int taken = 0;
        for (const auto& card : cards)
            if (card->colour == colour && taken < distinct) {
                ++taken;
                for (int copy = 0; copy < 3; ++copy) entries.push_back(card);
            }
    };
    add(Types::CardColour::Green, 4);
    add(Types::CardColour::Blue, 1);
    add(Types::CardColour::Yellow, 1);
    add(Types::CardColour::Purple, 1);
    add(Types::CardColour::Black, 1);
    return DeckBattleManager::GetDeckValue(entries);
}

}  // namespace

// Each deck's fan lies in its own column of the screen, under its header and above the pick
// buttons, even with a long colour group in the first spot.
TEST_F(TournamentFixture, TheComparedDecksFanOutWithinTheirHalfOfTheScreen) {
    auto* comparison = Get<DeckComparisonManager>();
    const Types::DeckValue deck = DeckWithALongFirstGroup();
    ASSERT_EQ(deck.cards.size(), 24u);
    comparison->SetDecksForComparison(deck, deck, "First", "Second");
    comparison->SetState(DeckComparisonManager::DeckComparisonState::CustomerEvent);
    Get<UIStateManager>()->SwitchState(State::DeckComparisonState);
    game.Step(2);
    const float pickTop = PickButton(1)->GetComponent<engine::RectTransform>()->worldRect().yMax();
    for (int deckNumber : {1, 2}) {
        const auto& side = deckNumber == 1 ? comparison->side1 : comparison->side2;
        const engine::Rect header = side.name->transform()->parent()->GetComponent<engine::RectTransform>()->worldRect();
        ScreenBox fan;
        std::size_t figures = 0;
        for (const auto& spot : side.cardColourSpots)
            for (const auto& figure : spot->children()) {
                fan.AddQuad(RoomCamera(), *figure->FindChild("Frame"));
                ++figures;
            }
        ASSERT_EQ(figures, 24u) << "deck " << deckNumber;
        EXPECT_GE(fan.left, header.x) << "deck " << deckNumber;
        EXPECT_LE(fan.right, header.xMax()) << "deck " << deckNumber;
        EXPECT_LT(fan.top, header.y) << "deck " << deckNumber;
        EXPECT_GT(fan.bottom, pickTop) << "deck " << deckNumber;
    }
}

// The host stands beside the table, clear of the two players, the versus sign and the flying
// cards between them.
TEST_F(TournamentFixture, TheHostStandsClearOfTheBattle) {
    auto* t = Tournament();
    StartTonightsTournament();
    t->NextTournamentRound();
    game.Step(2);
    auto* ziver = Get<ZiverManager>()->currentZiverFigure.Get();
    ASSERT_TRUE(ziver && ziver->activeInHierarchy());
    ScreenBox host, battle;
    host.AddQuad(RoomCamera(), *ziver);
    for (const auto& figure : t->currentContestantObjects) battle.Add(RoomCamera(), figure->transform()->position());
    auto* animator = Get<CardBattleAnimator>();
    for (const auto* spawns : {&animator->contestant1CardSpawns, &animator->contestant2CardSpawns})
        for (const auto& spawn : *spawns) battle.Add(RoomCamera(), spawn->transform()->position());
    ASSERT_EQ(t->currentContestantObjects.size(), 2u);
    EXPECT_TRUE(host.right < battle.left || host.left > battle.right)
        << "host " << host.left << ".." << host.right << ", battle " << battle.left << ".." << battle.right;
}

// A customer's comparison: two named random decks, the pick tapped, the verdict on the winner's
// banner; the screen stays open on the verdict for the customer to go on from.
TEST_F(TournamentFixture, ACustomersComparisonShowsTheVerdictOfThePick) {
    RandomUtility::ResetForTests(true, 11);
    auto* comparison = Get<DeckComparisonManager>();
    // A talking character's visitor, with the follow-ups the cast gives him.
    engine::GameObject* visitor = engine::GameObject::Create("Visitor");
    auto& dialogue = visitor->AddComponent<CustomerDialogue>();
    dialogue.specificEvents =
        Get<NPCUtility>()->talkingNpcs.front()->figureTemplate->GetComponent<CustomerDialogue>()->specificEvents;
    comparison->SetCustomer(&dialogue);
    comparison->CreateRandomDecks();
    const auto outcome = DeckBattleManager::ResolveCardBattle(comparison->deck1, comparison->deck2);
    EXPECT_GE(outcome.winningMargin, 2) << "a clear winner within the rebuilds";
    Get<UIStateManager>()->SwitchState(State::DeckComparisonState);
    game.StepSeconds(0.5f);
    const auto& names = comparison->deckNames;
    for (const auto* side : {&comparison->side1, &comparison->side2}) {
        const std::string name = side->name->GetComponentInChildren<engine::Text>()->text();
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }

    // The player taps the losing deck: the winner's banner tells the margin and the reasons.
    const int wrong = outcome.winningDeck == 0 ? 2 : 1;
    ShopPlayer player{game};
    player.MoveTo({640, 400});
    game.Step(2);
    player.Tap(ShopPlayer::ScreenOfUi(*PickButton(wrong)->gameObject()));
    ASSERT_TRUE(comparison->GetDeckWinnerDecided());
    EXPECT_FALSE(comparison->playerCorrect);
    const auto& winner = outcome.winningDeck == 0 ? comparison->side1 : comparison->side2;
    const auto& loser = outcome.winningDeck == 0 ? comparison->side2 : comparison->side1;
    EXPECT_TRUE(winner.winningBanner->activeSelf());
    EXPECT_FALSE(loser.winningBanner->activeSelf());
    const std::string margin = winner.winningText->GetComponentInChildren<engine::Text>()->text();
    EXPECT_EQ(margin, outcome.winningMargin >= 11 ? "By absolutely demolishing the opponent!"
                      : outcome.winningMargin <= 5 ? "By a very narrow margin!"
                                                   : "In a well-fought battle");
    const std::string reasons = winner.explanation->GetComponentInChildren<engine::Text>()->text();
    EXPECT_EQ(reasons.rfind("By:", 0), 0u) << reasons;
    EXPECT_NE(reasons.find("\n\n<b>Continue...</b>"), std::string::npos) << reasons;
    EXPECT_FALSE(loser.yourPick->activeSelf()) << "a customer's comparison marks no pick";
    EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), State::DeckComparisonState) << "the verdict stays up";

    // A second tap, on the winner, changes no verdict: it goes on with the visitor's talk on
    // the wrong pick.
    player.Tap(ShopPlayer::ScreenOfUi(*PickButton(3 - wrong)->gameObject()));
    EXPECT_FALSE(comparison->playerCorrect);
    EXPECT_FALSE(loser.winningBanner->activeSelf());
    EXPECT_FALSE(Tournament()->upcomingTournament) << "nothing reaches the tournament";
    auto* runner = Get<DialogueRunner>();
    ASSERT_TRUE(runner->isDialogueRunning());
    EXPECT_EQ(runner->currentCustomer.Get(), &dialogue);
    EXPECT_EQ(runner->currentNodeName(), "DeckCompareIncorrect");
}

namespace {

std::vector<bool> Shown(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    std::vector<bool> shown;
    for (const auto& o : objects) shown.push_back(o->activeSelf());
    return shown;
}

}  // namespace

// The final battle plays its creatures' script on the loop's clock: each side's creature comes on
// and falls in turn, the view opens out for the last exchange, and the battle ends once into the
// room, running the listeners its start put on the battle's end.
TEST_F(TournamentFixture, TheFinalBattlePlaysItsScriptOnceAndHandsBackToTheRoom) {
    auto* animator = Get<CardBattleAnimator>();
    int ended = 0;
    Tournament()->battleEndCallback.AddListener([&] { ++ended; });
    StartTheFinalBattle();
    EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), State::TournamentBattleState);
    ASSERT_TRUE(animator->battleGrid);
    EXPECT_FALSE(animator->battleGrid->activeSelf());

    game.StepSeconds(3.0f);  // both sides' first creatures have come on and struck
    EXPECT_TRUE(animator->battleGrid->activeSelf());
    EXPECT_EQ(Shown(animator->vadevevCreatures), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Shown(animator->zivuruvCreatures), (std::vector<bool>{true, false}));
    for (const auto& side : animator->finalBattleCreatureElements) EXPECT_TRUE(side.creatureSpriteRenderer->activeSelf());

    game.StepSeconds(9.5f);  // three falls later, the view has opened out
    EXPECT_EQ(Shown(animator->vadevevCreatures), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Shown(animator->zivuruvCreatures), (std::vector<bool>{false, true}));
    EXPECT_TRUE(animator->finalBattleZoomOut->activeSelf());
    EXPECT_FALSE(animator->backgroundFadeOut->activeSelf());
    EXPECT_EQ(ended, 0);

    ShopPlayer{game}.StepUntil([&] { return !animator->animating; }, 10.0f);
    ASSERT_FALSE(animator->animating) << "the script runs out";
    EXPECT_EQ(animator->nextStepIndex, static_cast<std::int32_t>(animator->finalBattleSteps.size()));
    EXPECT_FALSE(animator->battleGrid->activeSelf());
    EXPECT_EQ(Shown(animator->vadevevCreatures), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Shown(animator->zivuruvCreatures), (std::vector<bool>{false, false}));
    for (const auto& side : animator->finalBattleCreatureElements) EXPECT_FALSE(side.creatureSpriteRenderer->activeSelf());
    EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), State::RoomState);
    EXPECT_FALSE(Tournament()->battleBackground->activeSelf());
    game.StepSeconds(1.0f);
    EXPECT_EQ(ended, 1) << "the battle's end listeners run once";
    EXPECT_TRUE(Tournament()->tournamentWinners.empty()) << "no tournament round follows";
}

namespace {

using TournamentScreensFixture = DrawnShopScene<TournamentFixture>;

}  // namespace

TEST_F(TournamentScreensFixture, TheDeckComparisonAndTheBattle) {
    RandomUtility::ResetForTests(true, 5);
    auto* t = Tournament();
    StartTonightsTournament();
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

TEST_F(TournamentScreensFixture, TheFinalBattle) {
    StartTheFinalBattle();
    game.StepSeconds(3.2f);
    ASSERT_TRUE(Get<CardBattleAnimator>()->animating);
    Shoot("final_battle.png");
}
