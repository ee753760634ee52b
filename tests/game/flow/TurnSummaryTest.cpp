/*
 * Runs the end-of-day screen through whole evenings in a headless game and checks what each night
 * leads to: the timing of the summary steps, the one night event chosen, the save, the texts shown
 * and the turn counter. What is due tonight is scripted, so a test sets the schedule, lets the
 * screen decide, then reads back which events were asked and in what order. The fixture builds the
 * managers and the screen's objects by hand, wires them, starts the game and sets the turn to 3.
 * Several tests then enable the screen, wait for the Next button and call NextSummaryState, which
 * makes the night's choice or starts the next day.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/TimerUtility.h"
#include "game/events/BoosterDraftManager.h"
#include "game/events/GoalManager.h"
#include "game/events/TournamentManager.h"
#include "game/events/PhoneManager.h"
#include "game/flow/ClockAnimator.h"
#include "game/flow/DayEventManager.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/GameTurnManager.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/core/WeekManager.h"
#include "game/room/BeachSceneManager.h"
#include "game/room/NPCUtility.h"
#include "game/room/RodedoveManager.h"
#include "game/shop/ClearanceSaleManager.h"
#include "game/shop/ReputationManager.h"
#include "game/ui/NotificationManager.h"
#include "game/ui/ScreenBlackoutManager.h"
#include "support/LoggedErrors.h"
#include "support/ShopManagerSetup.h"
#include "support/TempFolder.h"

namespace {

using PostDay = TurnSummaryManager::PostDayState;
using Step = TurnSummaryManager::TurnSummaryType;
using Tonight = TurnSummaryManager::TonightsEvents;
using Traffic = WeekManager::DayTraffic;
using Beach = SavedRecords::BeachSceneType;

// The end-of-day screen with tonight's events given by the test instead of the night events'
// own managers.
class ScriptedNights : public TurnSummaryManager {
public:
    // A test may replace this between two calls, to stand for events that would answer differently
    // later in the same night.
    Tonight tonight;
    // The night events asked, in asking order.
    std::vector<PostDay> asked;

protected:
    // Notes the question before answering it, so an event that is not due still appears in the
    // list. The turn number is ignored: the scripted answer holds for whichever turn is asked
    // about.
    bool NightEventDue(PostDay event, std::int32_t) override {
        asked.push_back(event);
        return tonight.Has(event);
    }
    // The beach answers with a scene type, or nothing, instead of yes or no, so it has its own
    // override. It is noted in the same list to keep one asking order for the whole night.
    std::optional<Beach> BeachSceneDue() override {
        asked.push_back(PostDay::BeachScene);
        return tonight.beachScene;
    }
};

// The texts the evening shows, each its own translation.
std::string TranslationTable() {
    // The first row names the columns and each later row is a key and its text, as in "Day4;Day4".
    // As both are equal, a test can compare a shown text with its key.
    std::string table = "Key;English\n";
    for (const char* text :
         {"Day0", "Day1", "Day2", "Day3", "Day4", "Day5", "Day6", "Usually Busy", "Usually Average", "Usually Quiet",
          "Later that night...", "Game saved...", "The game could not be saved",
          "Clearance Night cancelled because you have no cards to sell", "Reputation", "Local favourite"})
        table += std::string(text) + ";" + text + "\n";
    return table;
}

engine::GameObject& Child(engine::test::HeadlessGame& game, engine::GameObject& parent, const std::string& name) {
    return game.SpawnChild(parent, name);
}

// The shop's managers with the evening's screen: the summary panel and its steps, the blackout's
// texts and the reputation card, the morning's notice.
struct SummaryFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;
    // Declared before the game and so destroyed after it: the folder outlives whatever the game
    // does while it shuts down.
    testsupport::TempFolder saves;
    // One frame lasts 0.01 seconds, which makes the 0.03 tolerance of the timing test three frames
    // wide.
    engine::test::HeadlessGame game{0.01f};
    // This pointer and the four below are borrowed: the components belong to the game's objects.
    // They are null until SetUp fills them.
    ScriptedNights* summary = nullptr;
    GameTurnManager* turns = nullptr;
    WeekManager* week = nullptr;
    ScreenBlackoutManager* blackout = nullptr;
    engine::Text* notice = nullptr;

    // The order matters: static state is cleared first, then the object tree is built and wired,
    // and only then does the game start, so start-up code finds its references in place.
    void SetUp() override {
        engine::Application::SetPersistentDataPath(saves.path());
        // The registry is static and outlives a single game, so an entry left by an earlier test
        // would refer to a manager that is gone.
        ManagerUtility::staticManagers.clear();
        TimerUtility::ResetForTests();
        SceneCommunicatorUtility::ResetForTests();
        RandomUtility::ResetForTests(true, 77);
        CardLibraryManager::LockAllSets();
        LocalisationUtility::ResetForTests();
        LocalisationUtility::Initialize(TranslationTable());

        auto& root = game.Spawn("Managers");
        Child(game, root, "Registry").AddComponent<ManagerUtility>();
        root.AddComponent<TimerUtility>();
        auto& day = Child(game, root, "Day");
        day.AddComponent<ClockAnimator>();
        turns = &day.AddComponent<GameTurnManager>();
        week = &day.AddComponent<WeekManager>();
        // With seven days named by their index and a start at 0, turn 4 falls on "Day4", the text
        // the tests look for.
        week->startingDay = 0;
        // Day2 is busy, Day3 average and the rest quiet, so a test reaches each level by choosing
        // today's turn: turn 1 looks ahead to Day2.
        for (int i = 0; i < 7; ++i)
            week->days.push_back({"Day" + std::to_string(i), "",
                                  i == 2   ? Traffic::High
                                  : i == 3 ? Traffic::Medium
                                           : Traffic::Low,
                                  false, false});
        week->months.push_back({"Month", "", 0.0f});
        // Two separate sprites let a test tell by comparison which icon was picked. Average
        // traffic has none of its own; the low one is expected for it.
        week->highTrafficSprite = engine::Sprite::Create(engine::Texture2D::Create(2, 2));
        week->lowTrafficSprite = engine::Sprite::Create(engine::Texture2D::Create(2, 2));
        auto& events = Child(game, root, "DayEvents").AddComponent<DayEventManager>();
        events.phoneManager = &Child(game, root, "Phone").AddComponent<PhoneManager>();
        events.rodedoveManager = &Child(game, root, "Bird").AddComponent<RodedoveManager>();
        auto& reputation = Child(game, root, "Reputation").AddComponent<ReputationManager>();
        // The brackets meet at 50. A reputation of 60 lands in the second one, whose 3 is the
        // number of persons lit on the card.
        reputation.reputationBrackets = {{0, 50, "Unknown shop", 0.25f, 1, 0},
                                         {50, 100, "Local favourite", 0.5f, 3, 1}};

        auto& screen = Child(game, root, "Summary");
        summary = &screen.AddComponent<ScriptedNights>();
        // Enabling the screen begins the evening, so it stays off while its references are filled
        // and each test decides when dusk falls.
        summary->SetEnabled(false);
        summary->summaryPanel = &Child(game, screen, "Panel");
        // The loop runs over the addresses of the pointer fields, so assigning through step fills
        // the field itself with a new child.
        for (auto* step : {&summary->priceChangesObject, &summary->weeklyGoalObject, &summary->tipObject,
                           &summary->dailyRankObject, &summary->nextButton})
            *step = &Child(game, screen, "Step");
        // ReachNext and the timing test read this flag to learn that the steps are over, so the
        // button has to start hidden.
        summary->nextButton->SetActive(false);
        auto& card = Child(game, screen, "ReputationCard");
        summary->reputationCardParent = &card;
        summary->reputationCardFirstSide = &Child(game, card, "First");
        summary->reputationCardSecondSide = &Child(game, card, "Second");
        summary->reputationCardFirstText = &summary->reputationCardFirstSide->AddComponent<engine::Text>();
        // Four images against the bracket's three lit persons leave one that must show the empty
        // icon.
        for (int i = 0; i < 4; ++i)
            summary->reputationPersonImages.emplace_back(&Child(game, card, "Person").AddComponent<engine::Image>());
        summary->fullPersonIcon = engine::Sprite::Create(engine::Texture2D::Create(2, 2));
        summary->emptyPersonIcon = engine::Sprite::Create(engine::Texture2D::Create(2, 2));

        auto& texts = Child(game, root, "DayText");
        auto& primary = Child(game, texts, "Primary");
        primary.AddComponent<engine::Text>();
        auto& secondary = Child(game, texts, "Secondary");
        secondary.AddComponent<engine::Text>();
        auto& mini = Child(game, root, "Notice");
        notice = &mini.AddComponent<engine::Text>();

        testsupport::AddShopManagers(root);
        // This look-up and the one for the notifications need the managers that AddShopManagers
        // has just put under root, and their fields must be set before Start.
        blackout = root.GetComponentInChildren<ScreenBlackoutManager>();
        blackout->blackoutPrimaryTextGo = &primary;
        blackout->blackoutSecondaryTextGo = &secondary;
        blackout->trafficIcon = &Child(game, texts, "Traffic").AddComponent<engine::Image>();
        root.GetComponentInChildren<NotificationManager>()->miniNotiText = &mini;
        game.Start();
        game.Step();
        // Set after the first frames, so nothing run in them can change it. Tonight is turn 3, and
        // a night that leads to the next day ends on turn 4.
        turns->currentTurn = 3;
    }
    // Logged errors are checked first; then the static state is dropped, so that the next test
    // does not meet managers of this game.
    void TearDown() override {
        loggedErrors.Verify();
        ManagerUtility::staticManagers.clear();
        TimerUtility::ResetForTests();
        SceneCommunicatorUtility::ResetForTests();
        GameStateManager::ResetForTests();
        LocalisationUtility::ResetForTests();
    }

    // The tests use the result without a null check, so a manager fetched here must have been
    // added in SetUp.
    template <class T>
    T* Get() {
        return ManagerUtility::GetManager<T>();
    }
    std::string Primary() const { return blackout->blackoutPrimaryTextGo->GetComponent<engine::Text>()->text(); }
    std::string Secondary() const { return blackout->blackoutSecondaryTextGo->GetComponent<engine::Text>()->text(); }
    // The evening up to the Next button, with no weekly goal and no harder mode.
    void ReachNext() {
        // Three seconds are enough only without a weekly goal, when Next appears after about 2.9
        // seconds; with one it takes about 3.3 and the assertion below would fail.
        summary->SetEnabled(true);
        game.StepSeconds(3.0f);
        // A failed ASSERT leaves only this helper; the calling test still goes on with its next
        // line.
        ASSERT_TRUE(summary->nextButton->activeSelf());
    }
};

}  // namespace

// The choice is a static function of the schedule, so no game or fixture is needed.
TEST(TurnSummaryNights, AtMostOneNightEventByPriority) {
    struct Case {
        const char* name;
        Tonight tonight;
        PostDay expected;
    };
    // The flags are positional, from highest priority to lowest, with the beach last. From
    // "everything" on, each row clears the highest flag still set, so every neighbouring pair in
    // the order is tested once.
    const Case cases[] = {
        {"nothing", {}, PostDay::NextTurn},
        {"everything", {true, true, true, true, true, true, Beach::GainRep}, PostDay::SetRelease},
        {"the island trip over the rest", {false, true, true, true, true, true, Beach::SoldCards}, PostDay::GoToCgi},
        {"a tournament over a draft", {false, false, true, true, true, true, Beach::SoldCards}, PostDay::Tournament},
        {"a draft over a clearance night",
         {false, false, false, true, true, true, Beach::SoldCards},
         PostDay::BoosterDraft},
        {"a clearance night over a cutscene",
         {false, false, false, false, true, true, Beach::SoldCards},
         PostDay::ClearanceSale},
        {"a cutscene over the beach",
         {false, false, false, false, false, true, Beach::SoldCards},
         PostDay::ScheduledCutscene},
        {"the beach alone", {false, false, false, false, false, false, Beach::GainLegendary}, PostDay::BeachScene},
    };
    for (const Case& c : cases) EXPECT_EQ(TurnSummaryManager::FirstNightEvent(c.tonight), c.expected) << c.name;
}

TEST_F(SummaryFixture, TheStepsFollowOneAnotherAndNextComesAfterTheLast) {
    struct Case {
        bool weeklyGoal;
        float toGoal, toTip, toNext;  // seconds after dusk; a negative time: the step never shows
    };
    // A weekly goal takes the tip's place at 2.5 seconds and pushes the later steps back by 0.4:
    // the tip from 2.5 to 2.9 and Next from 2.9 to 3.3.
    for (const Case c : {Case{false, -1.0f, 2.5f, 2.9f}, Case{true, 2.5f, 2.9f, 3.3f}}) {
        SCOPED_TRACE(c.weeklyGoal ? "with a weekly goal" : "without a weekly goal");
        Get<GoalManager>()->currentWeeklyGoal = c.weeklyGoal ? std::make_shared<GoalManager::WeeklyGoal>() : nullptr;
        summary->SetEnabled(true);
        EXPECT_EQ(summary->state, TurnSummaryManager::StartOfTurnState::DynamicStats);
        EXPECT_FALSE(summary->nextButton->activeSelf());
        // A negative time means not seen yet. It also guards the first sighting: once a time is
        // stored, even 0, later frames leave it alone.
        float goal = -1.0f, tip = -1.0f, next = -1.0f;
        // The time is advanced after the frame, so a step is stamped with the start of the frame
        // that showed it. Four seconds leave room for the longest case, 3.3.
        for (float t = 0.0f; t < 4.0f; t += game.frameDelta()) {
            game.Step();
            if (goal < 0 && summary->weeklyGoalObject->activeSelf()) goal = t;
            if (tip < 0 && summary->tipObject->activeSelf()) tip = t;
            if (next < 0 && summary->nextButton->activeSelf()) next = t;
        }
        if (c.toGoal < 0)
            EXPECT_LT(goal, 0.0f);
        else
            EXPECT_NEAR(goal, c.toGoal, 0.03f);
        EXPECT_NEAR(tip, c.toTip, 0.03f);
        EXPECT_NEAR(next, c.toNext, 0.03f);
        EXPECT_EQ(summary->lastSummaryStep, Step::DailyTip);
        // The next pass reuses the same objects. Only the button is hidden by hand, so enabling
        // the screen must hide the other steps, or the tip would be stamped 0 instead of 2.9.
        summary->SetEnabled(false);
        summary->nextButton->SetActive(false);
    }
}

TEST_F(SummaryFixture, WithNothingTonightNextStartsSavesAndPlansTheNextDay) {
    ReachNext();
    // With nothing due, the choice goes through all seven questions and falls through to the next
    // turn. This single call raises the turn from 3 to 4, writes the save and sets the text.
    EXPECT_TRUE(summary->NextSummaryState(false));
    EXPECT_EQ(turns->currentTurn, 4);
    EXPECT_EQ(summary->postDayState, PostDay::NextTurn);
    EXPECT_TRUE(summary->nightSaveWritten);
    EXPECT_EQ(Primary(), "Day4") << "tomorrow's weekday";
    EXPECT_EQ(summary->asked, (std::vector<PostDay>{PostDay::SetRelease, PostDay::GoToCgi, PostDay::Tournament,
                                                    PostDay::BoosterDraft, PostDay::ClearanceSale,
                                                    PostDay::ScheduledCutscene, PostDay::BeachScene}))
        << "each night event asked once, in priority order";
}

TEST_F(SummaryFixture, TheMorningSaysSavedOnlyWhenTheNightsSaveWasWritten) {
    // The save folder is a file: nothing can be written there.
    const std::string blocker = saves / "blocker";
    // The temporary stream closes at the end of the statement, so the file is on disk before its
    // path is used as a folder.
    std::ofstream(blocker) << "x";
    // The failing pass comes second, so a flag left true by the successful one would be noticed.
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "writable" : "not writable");
        engine::Application::SetPersistentDataPath(writable ? saves.path() : blocker + "/saves");
        // The failing save is expected to log an error, so its text is announced before the call
        // that causes it.
        if (!writable) loggedErrors.Allow("was not saved");
        // Setting the state by hand skips the evening and the choice of a night event, and gives
        // both passes the same starting point.
        summary->state = TurnSummaryManager::StartOfTurnState::StartNextTurn;
        summary->NextSummaryState(false);
        EXPECT_EQ(summary->nightSaveWritten, writable);
        // The result of the night's save is kept in nightSaveWritten until the morning, when the
        // notice is chosen from it.
        summary->StartOfDayEvents();
        EXPECT_EQ(notice->text(), writable ? "Game saved..." : "The game could not be saved");
    }
}

TEST_F(SummaryFixture, TheSummaryPanelIsShownWholeEachEvening) {
    engine::Transform* panel = summary->summaryPanel->transform();
    ReachNext();
    summary->NextSummaryState(false);
    EXPECT_EQ(panel->localScale(), engine::Vector3::zero()) << "the night shrinks it away";
    // Turning the screen off and on stands for the following evening. The scale would stay zero,
    // and the panel invisible, if enabling did not restore it.
    summary->SetEnabled(false);
    summary->SetEnabled(true);
    EXPECT_EQ(panel->localScale(), engine::Vector3::one());
}

TEST_F(SummaryFixture, ANightEventThatEndsInTheShopDoesNotDecideTheNightAgain) {
    auto* beach = Get<BeachSceneManager>();
    // A beach night raises this count, so finding 2 again at the end shows that the beach was not
    // chosen.
    beach->beachSceneCount = 2;
    summary->tonight.tournament = true;
    ReachNext();
    EXPECT_TRUE(summary->NextSummaryState(false));
    EXPECT_TRUE(summary->nightEventOccurred);
    // The state already points to the next turn while the tournament is still to be played, so the
    // call made after it goes straight on to the new day.
    EXPECT_EQ(summary->postDayState, PostDay::NextTurn);
    EXPECT_EQ(turns->currentTurn, 3) << "the tournament runs tonight";
    EXPECT_EQ(Primary(), "Later that night...");

    // When the tournament is over its tests would answer differently (a beach scene, say); the
    // night's choice stands and its effects are not repeated.
    summary->tonight = Tonight{};
    summary->tonight.beachScene = Beach::SoldCards;
    // A beach night would copy the manager's count over this one. As 9 differs from 2, an unwanted
    // hand-over would show.
    SceneCommunicatorUtility::beachSceneCount = 9;
    // The argument is true here, where the event is over, and false in the other calls. This call
    // moves the turn from 3 to 4 and clears the flag, so the next evening can choose again.
    EXPECT_TRUE(summary->NextSummaryState(true));
    EXPECT_EQ(summary->asked, (std::vector<PostDay>{PostDay::SetRelease, PostDay::GoToCgi, PostDay::Tournament}))
        << "asked until the tournament, and not again";
    EXPECT_EQ(beach->beachSceneCount, 2);
    EXPECT_EQ(SceneCommunicatorUtility::beachSceneCount, 9);
    EXPECT_EQ(turns->currentTurn, 4);
    EXPECT_FALSE(summary->nightEventOccurred);
}

TEST_F(SummaryFixture, TheIslandTripTakesTheNightAndMovesTonightsBookingsToTomorrow) {
    auto tournament = std::make_shared<Types::Tournament>();
    // Turn 3 is tonight. The test keeps its own pointer to the booking, so the move to turn 4
    // shows only if that same object is changed.
    tournament->turnNumber = 3;
    Get<TournamentManager>()->SetUpcomingTournament(tournament);
    Get<BoosterDraftManager>()->upcomingBoosterDraftTurn = 3;
    Get<ClearanceSaleManager>()->upcomingClearanceSaleTurn = 3;
    summary->tonight.islandTrip = summary->tonight.tournament = summary->tonight.boosterDraft = summary->tonight.clearanceSale = true;
    summary->tonight.scheduledCutscene = true;
    // Asking for the decision directly leaves out the evening's steps and the start of a new day:
    // the turn is still 3 when the bookings move to 4.
    EXPECT_EQ(summary->DeterminePostDayState(), PostDay::GoToCgi);
    EXPECT_EQ(tournament->turnNumber, 4);
    EXPECT_EQ(Get<BoosterDraftManager>()->upcomingBoosterDraftTurn, 4) << "the paid draft is not lost to the trip";
    EXPECT_EQ(Get<ClearanceSaleManager>()->upcomingClearanceSaleTurn, 4);
    EXPECT_EQ(summary->asked, (std::vector<PostDay>{PostDay::SetRelease, PostDay::GoToCgi, PostDay::Tournament,
                                                    PostDay::BoosterDraft, PostDay::ClearanceSale}))
        << "the bookings are asked for the move; the cutscene and the beach are not asked";

    // Bookings for other nights stay where they are.
    summary->asked.clear();
    summary->tonight = Tonight{};
    // Only the trip is due now, and the bookings already stand at turn 4. Moving them whether due
    // or not would give 5.
    summary->tonight.islandTrip = true;
    EXPECT_EQ(summary->DeterminePostDayState(), PostDay::GoToCgi);
    EXPECT_EQ(tournament->turnNumber, 4);
    EXPECT_EQ(Get<BoosterDraftManager>()->upcomingBoosterDraftTurn, 4);
}

TEST_F(SummaryFixture, TheBeachSceneHandsItsValuesOverAndLeavesTheNextDayToTheCutscene) {
    auto* beach = Get<BeachSceneManager>();
    beach->beachSceneCount = 3;
    beach->daysSinceBeachScene = 5;
    // The beach night's guest is the talking character with the most hearts.
    auto guest = std::make_shared<NPCUtility::NPC>();
    guest->name = "Davo";
    Get<NPCUtility>()->talkingNpcs = {guest};
    summary->tonight.beachScene = Beach::GainRep;
    ReachNext();
    EXPECT_TRUE(summary->NextSummaryState(false));
    // Unlike the tournament night, the state stays on the beach scene and does not move on to the
    // next turn.
    EXPECT_EQ(summary->postDayState, PostDay::BeachScene);
    EXPECT_EQ(SceneCommunicatorUtility::beachSceneType, Beach::GainRep);
    // The scene receives the count as it was before tonight, 3; the manager's own count is then
    // raised to 4.
    EXPECT_EQ(SceneCommunicatorUtility::beachSceneCount, 3);
    EXPECT_EQ(beach->beachSceneCount, 4);
    EXPECT_EQ(beach->daysSinceBeachScene, 0);
    EXPECT_TRUE(SceneCommunicatorUtility::birdForBeachScene);
    EXPECT_EQ(SceneCommunicatorUtility::npcForBeachScene, guest);
    EXPECT_EQ(turns->currentTurn, 3);
}

TEST_F(SummaryFixture, AClearanceNightWithNoCardsIsCancelledAndTheNextDayStarts) {
    Get<InventoryManager>()->playerCards.clear();
    // The scripted answer says the night is due whatever the inventory holds, so the lack of cards
    // has to be handled after the choice is made.
    summary->tonight.clearanceSale = true;
    ReachNext();
    EXPECT_TRUE(summary->NextSummaryState(false));
    // The reason for the cancellation stands where the weekday "Day4" would otherwise be shown.
    EXPECT_EQ(Primary(), "Clearance Night cancelled because you have no cards to sell");
    EXPECT_EQ(turns->currentTurn, 4);
    EXPECT_TRUE(summary->nightSaveWritten);
    // A cancelled night does not count as an event: one call both drops it and starts the saved
    // next day.
    EXPECT_FALSE(summary->nightEventOccurred);
}

TEST_F(SummaryFixture, TomorrowsTrafficAndTheReputationCard) {
    struct Case {
        std::int32_t today;  // tomorrow is the next weekday
        const char* text;
        bool highIcon;
    };
    auto* reputation = Get<ReputationManager>();
    // Falls in the bracket from 50 to 100, "Local favourite".
    reputation->reputation = 60;
    for (const Case c :
         {Case{1, "Usually Busy", true}, Case{2, "Usually Average", false}, Case{4, "Usually Quiet", false}}) {
        SCOPED_TRACE(c.text);
        turns->currentTurn = c.today;
        // Called directly, without an evening. It looks one day past the current turn, so today 1
        // gives Day2, which is busy, and today 4 gives Day5, which is quiet.
        summary->SetPostDayMessage();
        EXPECT_EQ(Secondary(), c.text);
        EXPECT_EQ(blackout->trafficIcon->sprite, c.highIcon ? week->highTrafficSprite : week->lowTrafficSprite);
        EXPECT_TRUE(blackout->trafficIcon->gameObject()->activeSelf());
    }
    EXPECT_EQ(summary->reputationCardFirstText->text(), "Reputation:\nLocal favourite");
    std::vector<bool> full;
    // Reduces each image to whether it shows the full icon, so that the number lit and their order
    // from the first image are checked together.
    for (const auto& person : summary->reputationPersonImages)
        full.push_back(person->sprite == summary->fullPersonIcon);
    EXPECT_EQ(full, (std::vector<bool>{true, true, true, false})) << "one person lit per bonus customer of the bracket";
}
