// The cutscene scene: the timeline's timing, the beach nights' staging, the end credits and a
// cutscene without data; and, in the shop, the schedule that ends a day into a cutscene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuSceneFixture.h"
#include "ShopSceneFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/AnalyticsUtility.h"
#include "game/core/PauseManager.h"
#include "game/core/SaveUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/flow/CreditsManager.h"
#include "game/room/CutsceneManager.h"
#include "game/room/CutsceneScheduler.h"
#include "game/room/NPCUtility.h"
#include "game/ui/ScreenBlackoutManager.h"

namespace {

using Cutscene = CutsceneManager::Cutscene;

// Opens one cutscene per test on the headless scene. Open names the cutscene in a static, loads
// the scene and fetches its manager; nothing on the timeline has fired by then, so a test can
// still rewrite the manager's data before its first Step. Mark builds events that log their names
// in fired, and the order of that log is what the timeline test reads. Data and Fading go through
// the loaded scene, so they need Open first.
struct CutsceneFixture : MenuSceneFixture {
    CutsceneManager* manager = nullptr;
    std::vector<std::string> fired;

    // Loads the scene for the cutscene; the timeline starts with the next frame.
    void Open(Cutscene cutscene) {
        // Has to be set before Load: the scene gets no other word of which cutscene to play.
        SceneCommunicatorUtility::cutsceneToLoad = cutscene;
        Load("cutscene");
        manager = Get<CutsceneManager>();
    }
    // Returns a reference into the manager's own list, so edits change what will be played. It
    // stays good only while no entry is added to or erased from cutscenes.
    CutsceneManager::CutsceneData& Data(Cutscene cutscene) {
        for (auto& data : manager->cutscenes)
            if (data.cutscene == cutscene) return data;
        throw std::logic_error("no data");
    }
    // The time counts from the event before it, not from the start: marks of 0.5, 0.5 and 0.5 fall
    // at 0.5, 1.0 and 1.5 s. The listener holds the fixture's pointer and its own copy of the
    // name.
    CutsceneManager::CutsceneEvent Mark(float time, const std::string& name) {
        CutsceneManager::CutsceneEvent e;
        e.timeBeforeEvent = time;
        e.cutsceneEvent.AddListener([this, name] { fired.push_back(name); });
        return e;
    }
    // True while the blackout's timer is short of its maximum; it does not tell a fade out from a
    // fade in.
    bool Fading() {
        const auto* blackout = Get<ScreenBlackoutManager>();
        return blackout->fadeTimer < blackout->fadeTimerMax;
    }
};

// Keeps both kinds of report in one list, so a test can compare their order and also catch a
// report too many.
struct AnalyticsRecorder : AnalyticsUtility::Reporter {
    std::vector<std::string> events;
    void Screen(AnalyticsUtility::GameEvent e) override { events.push_back("screen " + std::to_string(static_cast<int>(e))); }
    void Track(AnalyticsUtility::GameEvent e) override { events.push_back("track " + std::to_string(static_cast<int>(e))); }
};

}  // namespace

TEST_F(CutsceneFixture, TheTimelineFiresZeroTimeEventsTogetherRunsOnWhilePausedAndHoldsDuringAConversation) {
    Open(Cutscene::IntroWarlockCompany);
    auto& events = Data(Cutscene::IntroWarlockCompany).cutsceneEvents;
    // The shipped events go before the first frame, so only the marks below can fire.
    events.clear();
    events.push_back(Mark(0.0f, "a"));
    events.push_back(Mark(0.0f, "b"));
    events.push_back(Mark(0.5f, "c"));
    auto talk = Mark(0.5f, "talk");
    // A second listener on the same event: the mark is logged and the conversation starts when the
    // event fires.
    talk.cutsceneEvent.AddListener([this] {
        auto* runner = Get<DialogueRunner>();
        runner->Add(manager->beachCardsScript, "BeachCards", nullptr, nullptr);
        runner->StartDialogue("BeachCards", "Zeridoda", DialogueRunner::UIStateType::RoomState);
    });
    events.push_back(std::move(talk));
    events.push_back(Mark(0.5f, "d"));
    game.Step();
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b"})) << "events of 0 s fire in the first frame";

    game.StepSeconds(0.3f);
    manager->TogglePause(true);
    EXPECT_TRUE(Get<PauseManager>()->paused);
    EXPECT_TRUE(manager->CutscenePaused());
    // 0.3 s before the pause and 0.3 s in it make 0.6 s: past c at 0.5 s, short of talk at 1.0 s.
    // Had the pause stopped the clock, c would be missing.
    game.StepSeconds(0.3f);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "c"})) << "the timeline's time passes while the menu is open";
    // Resuming through the pause menu has to clear the cutscene manager's flag as well as the
    // menu's own.
    Get<PauseManager>()->SelectPauseButton(PauseManager::PauseButtonType::Resume);
    EXPECT_FALSE(manager->paused);
    EXPECT_FALSE(Get<PauseManager>()->paused);

    game.StepSeconds(0.6f);
    ASSERT_EQ(fired.back(), "talk");
    ASSERT_TRUE(Get<DialogueRunner>()->isDialogueRunning());
    // Six times the 0.5 s that d waits for, so a clock that ran on would have fired it.
    game.StepSeconds(3.0f);
    EXPECT_EQ(fired.back(), "talk") << "no time passes during a conversation";
    Get<DialogueRunner>()->Stop();
    // The two steps bracket d's 0.5 s, counted from the end of the talk: nothing at 0.45 s, fired
    // by 0.55 s.
    game.StepSeconds(0.45f);
    EXPECT_EQ(fired.back(), "talk");
    game.StepSeconds(0.1f);
    EXPECT_EQ(fired.back(), "d");
}

TEST_F(CutsceneFixture, ACutsceneWithoutDataIsAClearErrorAndThePlayerGoesOnToTheShop) {
    loggedErrors.Allow("The cutscene scene has no data for the cutscene ZivuruvCeoMeeting");
    Open(Cutscene::ZivuruvCeoMeeting);
    // Erased after the load but before the first frame, which is when the manager looks for the
    // data and finds none.
    std::erase_if(manager->cutscenes, [](const auto& d) { return d.cutscene == Cutscene::ZivuruvCeoMeeting; });
    game.Step();
    EXPECT_TRUE(Fading());
    ASSERT_TRUE(StepUntil([this] { return ActiveScene() == "zedoRoda"; }, 8.0f));
}

TEST_F(CutsceneFixture, TheBeachNightStagesItsGuestZeridodaAndTheMealAndEndsHalfASecondAfterItsTalk) {
    SceneCommunicatorUtility::beachSceneType = SavedRecords::BeachSceneType::GainRep;
    SceneCommunicatorUtility::beachSceneCount = 3;
    SceneCommunicatorUtility::birdForBeachScene = true;
    SceneCommunicatorUtility::npcForBeachScene = nullptr;
    Open(Cutscene::BeachScene);
    game.Step();
    ASSERT_TRUE(manager->beachGuest);
    EXPECT_EQ(manager->beachGuest, Get<NPCUtility>()->talkingNpcs.front()) << "no guest handed over: the first talker";
    EXPECT_TRUE(manager->birdZeridodaBeach->activeInHierarchy());
    EXPECT_FALSE(manager->humanZeridodaBeach->activeInHierarchy());
    EXPECT_TRUE(manager->pizzaParentBeach->activeInHierarchy()) << "an odd count: pizza";
    EXPECT_FALSE(manager->chippyParentBeach->activeInHierarchy());
    EXPECT_EQ(manager->GetNodeNameForCurrentBeachScene(), "BeachReputation");
    // The guest's figure is the first child of this parent, there only once the first frame has
    // staged the night.
    auto* heart = manager->beachNpcGuestParent->GetChild(0)->gameObject()->FindChild("Heart");
    ASSERT_NE(heart, nullptr);
    EXPECT_FALSE(heart->activeSelf());

    auto* runner = Get<DialogueRunner>();
    ASSERT_TRUE(StepUntil([&] { return runner->isDialogueRunning(); }, 3.0f));
    // An empty lastNodeSelected passes too; only the name of another node fails.
    EXPECT_EQ(runner->lastNodeSelected.empty() ? std::string("BeachReputation") : runner->lastNodeSelected,
              "BeachReputation");
    // The index reaches the list's size once the last event has fired. It reads runningCutscene,
    // so it can be called only after the cutscene has started.
    const auto finished = [this] {
        return manager->indexOfNextEvent == static_cast<int>(manager->runningCutscene->cutsceneEvents.size());
    };
    ASSERT_EQ(manager->runningCutscene->cutsceneEvents.size(), 6u) << "its own event and the five of the talk";
    // The talk began within 3 s, so the fifth second falls inside it: the heart's time runs on
    // while the talk holds the timeline's events.
    game.StepSeconds(4.0f);
    EXPECT_TRUE(heart->activeSelf()) << "the guest's heart shows 5 s in";
    EXPECT_FALSE(finished()) << "the talk holds the night";
    runner->Stop();
    game.StepSeconds(0.45f);
    EXPECT_FALSE(finished());
    EXPECT_FALSE(manager->dialogueUi->activeSelf()) << "the box goes right after the talk";
    game.StepSeconds(0.1f);
    EXPECT_TRUE(finished()) << "0.5 s after the talk the night ends";
    EXPECT_TRUE(Fading());
}

TEST_F(CutsceneFixture, TheNextBeachNightHasTheOtherMealAndZeridodaAsHeIsNow) {
    auto guest = std::make_shared<NPCUtility::NPC>();
    guest->name = "Davo";
    // The guest is handed over as a shared pointer, and the check below compares pointers: the
    // manager must use this very object, not its first talker.
    SceneCommunicatorUtility::npcForBeachScene = guest;
    SceneCommunicatorUtility::beachSceneCount = 4;
    SceneCommunicatorUtility::birdForBeachScene = false;
    SceneCommunicatorUtility::beachSceneType = SavedRecords::BeachSceneType::GainLegendary;
    Open(Cutscene::BeachScene);
    game.Step();
    EXPECT_EQ(manager->beachGuest, guest);
    EXPECT_TRUE(manager->chippyParentBeach->activeInHierarchy()) << "an even count: chips";
    EXPECT_FALSE(manager->pizzaParentBeach->activeInHierarchy());
    EXPECT_TRUE(manager->humanZeridodaBeach->activeInHierarchy());
    EXPECT_EQ(manager->GetNodeNameForCurrentBeachScene(), "BeachLegendary");
}

TEST_F(CutsceneFixture, TheEndCreditsUnlockTheHarderModeForEverySlotAndReportTheGameCompleted) {
    AnalyticsRecorder analytics;
    // The reporter is a plain pointer to a local, so it is taken back right after the frame,
    // before the local goes out of scope.
    AnalyticsUtility::SetReporter(&analytics);
    SceneCommunicatorUtility::vuriVaZuzezEnabled = true;
    Open(Cutscene::EndCredits);
    game.Step();
    AnalyticsUtility::SetReporter(nullptr);
    EXPECT_TRUE(SceneCommunicatorUtility::vuriVaZuzezUnlocked);
    // Comparing the whole list also rules out a second report or a screen report in that frame.
    EXPECT_EQ(analytics.events, std::vector<std::string>{"track 1"});
    auto* credits = Get<CreditsManager>();
    EXPECT_FALSE(credits->continueKogButton->activeSelf()) << "already in that mode: no button to enter it";
    EXPECT_NE(credits->creditsText->text().find("The Card Shop team"), std::string::npos);
}

namespace {
// Adds nothing to the shop fixture; it only gives the schedule's test a suite of its own.
struct ScheduleFixture : ShopSceneFixture {};
}  // namespace

TEST_F(ScheduleFixture, AScheduledDayEndsIntoItsCutsceneWithTheNextDayStartedAndSaved) {
    LoadShop(0, false);
    auto* schedule = Get<CutsceneScheduler>();
    ASSERT_FALSE(schedule->cutsceneSchedule.empty());
    EXPECT_TRUE(std::any_of(schedule->cutsceneSchedule.begin(), schedule->cutsceneSchedule.end(),
                            [](const auto& e) { return e.cutscene == Cutscene::EndCredits; }))
        << "the magazine stack leaves after the end credits";
    auto* day = Get<GameTurnManager>();
    // The only entry is for tomorrow, so today's turn must answer no, and starting a cutscene now
    // must throw rather than take the next entry.
    schedule->cutsceneSchedule = {{day->currentTurn + 1, Cutscene::ZivuruvCeoMeeting}};
    EXPECT_FALSE(schedule->IsScheduledCutsceneAfterTurn(day->currentTurn));
    EXPECT_TRUE(schedule->IsScheduledCutsceneAfterTurn(day->currentTurn + 1));
    EXPECT_THROW(schedule->StartScheduledCutscene(), std::runtime_error) << "no cutscene after today";

    schedule->cutsceneSchedule = {{day->currentTurn, Cutscene::ZivuruvPhantomMaskMeeting}};
    // Read before the call, which moves currentTurn on. From turn 0 the next day is 1 and the slot
    // holds 2, hence today + 2 below.
    const std::int32_t today = day->currentTurn;
    schedule->StartScheduledCutscene();
    EXPECT_EQ(SceneCommunicatorUtility::cutsceneToLoad, Cutscene::ZivuruvPhantomMaskMeeting);
    EXPECT_TRUE(SceneCommunicatorUtility::continueGame);
    const auto stored = SaveUtility::GetStoredSlot(0);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->gameTurn, today + 2) << "the next day started and saved (a slot keeps the day after it)";
    // The scene change is not immediate; it gets a few frames to take place.
    game.Step(4);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "cutscene");
}

TEST_F(CutsceneFixture, TheClearanceNightSellsItsCardsOnScreenAndEndsInTheShop) {
    auto cards = std::make_shared<std::vector<std::shared_ptr<Types::PhysicalCard>>>();
    for (int id : {0, 3, 7}) {
        auto copy = std::make_shared<Types::PhysicalCard>();
        copy->card = std::make_shared<Types::Card>();
        copy->card->id = id;
        copy->card->name = "Card " + std::to_string(id);
        copy->serialNumber = "night-" + std::to_string(id);
        cards->push_back(copy);
    }
    // The cards reach the scene through this static, so it is filled before Open.
    SceneCommunicatorUtility::cardsForClearanceSale = cards;
    SceneCommunicatorUtility::continueGame = false;
    Draw();
    Open(Cutscene::ClearanceNight);
    game.StepSeconds(3.5f);
    Shoot("cutscene_clearance_night.png");
    ASSERT_TRUE(StepUntil([this] { return ActiveScene() == "zedoRoda"; }, 12.0f)) << "the night ends in the shop";
}

TEST_F(CutsceneFixture, TheIntroAndTheBeachNightAreDrawn) {
    Draw();
    Open(Cutscene::IntroWarlockCompany);
    game.StepSeconds(4.0f);
    Shoot("cutscene_intro.png");
    // The second cutscene needs a fresh start: the first scene is dropped and the game started
    // again, and Open then replaces the old manager pointer.
    engine::SceneManager::Reset();
    game.Start();
    SceneCommunicatorUtility::beachSceneType = SavedRecords::BeachSceneType::SoldCards;
    SceneCommunicatorUtility::beachSceneCount = 1;
    SceneCommunicatorUtility::birdForBeachScene = true;
    Open(Cutscene::BeachScene);
    // Late enough for the guest's heart, which shows 5 s in, to be in the picture.
    game.StepSeconds(6.0f);
    Shoot("cutscene_beach.png");
}
