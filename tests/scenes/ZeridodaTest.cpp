// Zeridoda in the real shop: his dialogues of the day and their queue, the click on him, what the
// endings unlock, the flair, his weekends behind the counter, the rush-hour notice and the
// transformation after the final battle.
#include <gtest/gtest.h>

#include <functional>

#include "CastSceneFixture.h"
#include "support/ExpectFailure.h"
#include "game/cards/CardBinderManager.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/events/CalendarManager.h"
#include "game/events/BoosterDraftManager.h"
#include "game/events/BountyBoard.h"
#include "game/events/TournamentManager.h"
#include "game/flow/DayEventManager.h"
#include "game/core/WeekManager.h"
#include "game/market/MagazineManager.h"
#include "game/market/NewsManager.h"
#include "game/market/TrendManager.h"
#include "game/room/RodedoveAnimator.h"
#include "game/room/RodedoveCollider.h"
#include "game/room/RoomStateManager.h"
#include "game/room/ScriptedNpcSchedule.h"
#include "game/room/ZeridodaHumanManager.h"
#include "game/room/ZeridodaTransformationManager.h"
#include "game/room/ZiverManager.h"
#include "game/shop/ClearanceSaleManager.h"
#include "game/shop/NpcSpeechBubbleHandler.h"
#include "game/shop/TagManager.h"
#include "engine/render/Material.h"
#include "game/ui/HighlightDotHandler.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/ScreenBlackoutManager.h"

using castscene::CastSceneFixture;
using castscene::End;
using castscene::State;

namespace {

struct ZeridodaFixture : CastSceneFixture {
    bool Focusable(RoomFocusManager::FocussableObjectType type) {
        for (const auto& o : Get<RoomFocusManager>()->focussableObjects)
            if (o.type == type) return o.canBeFocussed;
        ADD_FAILURE() << "no such room object";
        return false;
    }
    // The bird's own conversation with that end, ended at the node.
    void EndWith(End end, const std::string& finalNode = "ZeridodaChat") {
        auto event = std::make_shared<CastRecords::DialogueEvent>();
        event->dialogueEndSpecialEvent = end;
        event->startingNode = "ZeridodaChat";
        bird->selectedDialogueEvent = event;
        bird->FinishDialogue(finalNode);
    }
    std::shared_ptr<Types::NpcScript> Scripted(std::int32_t day, float time, const std::string& node) {
        auto script = std::make_shared<Types::NpcScript>();
        script->day = day;
        script->timeToVisit = time;
        script->dialogueEvent = Event("ZeridodaDaily", node);
        return script;
    }
};

}  // namespace

TEST_F(ZeridodaFixture, TheFirstMorningAnnouncesTheWelcomeAndKeepsTheLaptopShut) {
    OpenShop();
    EXPECT_FALSE(Focusable(RoomFocusManager::FocussableObjectType::Laptop));
    ASSERT_EQ(bird->scriptsForToday.size(), 1u);
    EXPECT_EQ(bird->scriptsForToday[0]->dialogueEvent->startingNode, "ZeridodaWelcome");
    EXPECT_TRUE(bird->rodedoveMesh->activeSelf());
    game.StepSeconds(0.5f);  // the day's events are polled every 11th frame
    EXPECT_TRUE(bird->dialogueReady);
    EXPECT_EQ(bird->dialoguesInQueue, 1);
    EXPECT_TRUE(bird->zeridodaCollider->activeSelf()) << "he can be clicked while a dialogue waits";
    EXPECT_TRUE(Get<UIStateManager>()->GetUIStateObjectFromState(State::RodedoveDialogueState).notificationObject->gameObject()->activeSelf());

    bird->StartNextScriptedDialogue();
    EXPECT_FALSE(bird->dialogueReady);
    EXPECT_FALSE(bird->zeridodaCollider->activeSelf());
    EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), State::RodedoveDialogueState);
    EXPECT_EQ(runner->TitleText(), "Zeridoda");
    EXPECT_EQ(Showing(runner->primaryPortraitGos.front()), PortraitOf("Zeridoda"));
    Finish();
    EXPECT_FALSE(Get<GameTurnManager>()->pauseTimeForTutorial) << "the welcome releases the first morning's clock";
    EXPECT_TRUE(Get<OwnedCardsUIManager>()->collectionUnlocked);
    EXPECT_TRUE(Get<CalendarManager>()->calendarUnlocked);
    EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), State::RoomState);
    EXPECT_FALSE(Get<UIStateManager>()->GetUIStateObjectFromState(State::RodedoveDialogueState).notificationObject->gameObject()->activeSelf());
}

// Two announcements before a click: one dialogue at a time, in the day's order.
TEST_F(ZeridodaFixture, AnnouncedDialoguesRunOneAfterAnotherInTheDaysOrder) {
    OpenShop();
    game.StepSeconds(0.5f);  // the shipped morning's announcement is out of the way
    bird->rodedoveDialogueSchedule->scripts = {Scripted(1, 12.0f, "ZeridodaTags"), Scripted(1, 8.0f, "ZeridodaChat")};
    const auto today = bird->GetRodedoveDialogueForDay(1);
    ASSERT_EQ(today.size(), 2u);
    EXPECT_EQ(today[0]->dialogueEvent->startingNode, "ZeridodaChat") << "earliest first";
    bird->QueueNextDialogue();
    bird->QueueNextDialogue();
    bird->StartNextScriptedDialogue();
    EXPECT_EQ(runner->currentNodeName(), "ZeridodaChat");
    Finish();
    EXPECT_TRUE(bird->dialogueReady) << "ready again for the second";
    EXPECT_EQ(bird->dialoguesInQueue, 1);
    bird->StartNextScriptedDialogue();
    EXPECT_EQ(runner->currentNodeName(), "ZeridodaTags");
    Finish();
    EXPECT_FALSE(bird->dialogueReady);
    EXPECT_EQ(bird->dialoguesInQueue, 0);
}

// One announcement more than the day has dialogues (a customer's notification, say): the extra
// one is dropped with an error naming the day's count, never read past the list.
TEST_F(ZeridodaFixture, AnAnnouncementWithNoDialogueBehindItIsDropped) {
    loggedErrors.Allow("Zeridoda has no dialogue left for today");
    OpenShop();
    game.StepSeconds(0.5f);
    bird->QueueNextDialogue();  // the customer's
    bird->StartNextScriptedDialogue();
    Finish();
    ASSERT_TRUE(bird->dialogueReady);
    bird->StartNextScriptedDialogue();
    EXPECT_FALSE(runner->isDialogueRunning());
    EXPECT_FALSE(bird->dialogueReady) << "nothing keeps the day waiting for him";
    EXPECT_EQ(bird->dialoguesInQueue, 0);
    EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), State::RoomState);
}

// The click: in the room it starts his dialogue, on another screen it does nothing, on a night the
// room is staged otherwise it is refused.
TEST_F(ZeridodaFixture, ClickingTheBirdWorksFromTheRoomOnly) {
    loggedErrors.Allow("Unhandled rodedove selection");
    OpenShop();
    game.StepSeconds(0.5f);
    auto* click = bird->zeridodaCollider->GetComponent<RodedoveCollider>();
    Get<UIStateManager>()->SwitchState(State::LaptopState);
    click->HandleSelection();
    EXPECT_FALSE(runner->isDialogueRunning());
    EXPECT_TRUE(bird->dialogueReady);

    Get<UIStateManager>()->SwitchState(State::RoomState);
    Get<RoomStateManager>()->currentRoomState = RoomStateManager::RoomState::SetRelease;
    EXPECT_THROW(click->HandleSelection(), std::runtime_error);
    Get<RoomStateManager>()->currentRoomState = RoomStateManager::RoomState::Default;

    click->HandleSelection();
    EXPECT_TRUE(runner->isDialogueRunning());
    EXPECT_EQ(runner->currentNodeName(), "ZeridodaWelcome");
}

// What each ending of his dialogues unlocks; every one but the tag tutorial's goes straight back
// to the room, and that one unlocks the tags when the room is entered.
TEST_F(ZeridodaFixture, EveryEndingUnlocksWhatItNames) {
    OpenShop();
    const std::vector<std::pair<End, std::function<bool()>>> cases = {
        {End::EnableNewspaper, [&] { return Get<NewsManager>()->twitterUnlocked; }},
        {End::UnlockMagazine, [&] { return Get<MagazineManager>()->showMagazineStack && Get<NewsManager>()->twitterTournamentEventsUnlocked; }},
        {End::BinderTutorial, [&] { return Get<CardBinderManager>()->binderUnlocked; }},
        {End::TagTutorialEnd, [&] { return Get<TagManager>()->tagsUnlocked; }},
        {End::UnlockRequests, [&] { return Get<BountyBoard>()->requestsUnlocked; }},
        {End::UnlockSetReleases, [&] { return Get<SetReleaseManagers>()->setReleasesUnlocked; }},
        {End::UnlockBoosterDraft, [&] { return Get<BoosterDraftManager>()->boosterDraftUnlocked; }},
        {End::UnlockClearanceSale, [&] { return Get<ClearanceSaleManager>()->clearanceSaleUnlocked; }},
        {End::UnlockTournaments, [&] { return Get<TournamentManager>()->tournamentsUnlocked; }},
        {End::TrendingTutorial, [&] { return Get<TrendManager>()->trendingUnlocked; }},
        {End::ZeridodaSellingCardTutorial,
         [&] { return Get<OwnedCardsUIManager>()->collectionUnlocked && !Get<GameTurnManager>()->pauseTimeForTutorial; }},
    };
    auto* events = Get<DayEventManager>();
    for (const auto& [end, unlocked] : cases) {
        SCOPED_TRACE(CastRecords::EnumName(end));
        EXPECT_FALSE(unlocked());
        Get<UIStateManager>()->SwitchState(State::RodedoveDialogueState);
        const auto requestsBefore = std::count_if(events->dayEventSchedule.begin(), events->dayEventSchedule.end(),
                                                  [](const auto& e) { return e.type == DayEventManager::DayEventType::PhoneBounties; });
        EndWith(end);
        EXPECT_TRUE(unlocked());
        EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), State::RoomState);
        const auto requestsAfter = std::count_if(events->dayEventSchedule.begin(), events->dayEventSchedule.end(),
                                                 [](const auto& e) { return e.type == DayEventManager::DayEventType::PhoneBounties; });
        EXPECT_EQ(requestsAfter - requestsBefore, end == End::UnlockRequests ? 1 : 0) << "at least one request today";
    }
    testsupport::ExpectFailureMessage([&] { EndWith(End::Mail); }, "Event type not supported for rodedove");
}

// The laptop tutorial: the news opens, the laptop can be clicked, and coming back from it to the
// room starts the lesson on prices.
TEST_F(ZeridodaFixture, TheLaptopTutorialContinuesWhenThePlayerComesBack) {
    OpenShop();
    EndWith(End::RodedoveTutorialWaitForLaptop);
    EXPECT_TRUE(Get<NewsManager>()->twitterUnlocked);
    EXPECT_TRUE(Focusable(RoomFocusManager::FocussableObjectType::Laptop));
    game.StepSeconds(0.5f);
    EXPECT_FALSE(runner->isDialogueRunning()) << "not before the laptop has been opened";
    Get<UIStateManager>()->SwitchState(State::LaptopState);
    Get<UIStateManager>()->SwitchState(State::RoomState);
    EXPECT_FALSE(runner->isDialogueRunning()) << "a moment after coming back";
    game.Step(2);
    EXPECT_TRUE(runner->isDialogueRunning());
    EXPECT_EQ(runner->currentNodeName(), RodedoveManager::kSellingCardsTutorialNode);
    EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), State::RodedoveDialogueState);
}

TEST_F(ZeridodaFixture, AMissingLessonOnPricesIsAClearError) {
    loggedErrors.Allow("Zeridoda's schedule has no script starting at the node Tutorial2SellingCards");
    OpenShop();
    auto& scripts = bird->rodedoveDialogueSchedule->scripts;
    scripts.erase(std::remove_if(scripts.begin(), scripts.end(),
                                 [](const auto& s) { return s->dialogueEvent->startingNode == RodedoveManager::kSellingCardsTutorialNode; }),
                  scripts.end());
    EndWith(End::RodedoveTutorialWaitForLaptop);
    Get<UIStateManager>()->SwitchState(State::LaptopState);
    Get<UIStateManager>()->SwitchState(State::RoomState);
    game.Step(3);
    EXPECT_FALSE(runner->isDialogueRunning());
    EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), State::RoomState);
}

// His dialogues carry no gains or losses; an ending at a node no outcome names is reported and
// the ending's unlock still applies.
TEST_F(ZeridodaFixture, OutcomesOfHisDialoguesAreCheckedAtTheirEnd) {
    loggedErrors.Allow("ended at the node ZeridodaChat.Elsewhere, which none of its outcomes names");
    OpenShop();
    auto event = std::make_shared<CastRecords::DialogueEvent>();
    event->startingNode = "ZeridodaChat";
    event->dialogueEndSpecialEvent = End::BinderTutorial;
    auto outcome = std::make_shared<CastRecords::DialogueOutcome>();
    outcome->nodeName = "ZeridodaChat";
    event->outcomes = {outcome};
    bird->selectedDialogueEvent = event;
    bird->FinishDialogue("ZeridodaChat.Elsewhere");
    EXPECT_TRUE(Get<CardBinderManager>()->binderUnlocked);

    outcome->playerGainVariables = {"Money"};
    testsupport::ExpectFailureMessage([&] { bird->FinishDialogue("ZeridodaChat"); },
                                      "Dialogue variables are not yet implemented for rodedove");
}

TEST_F(ZeridodaFixture, LeavingTheStoreTakesEffectAtTheNextDaysSetUp) {
    OpenShop();
    EndWith(End::ZeridodaLeaveStore);
    EXPECT_FALSE(bird->birdInStore);
    EXPECT_TRUE(bird->rodedoveMesh->activeSelf()) << "still there for the rest of the day";
    const auto* bubble = bird->zeridodaSpeechBubble.Get();
    bird->ToggleBirdForDay();
    EXPECT_FALSE(bird->rodedoveMesh->activeSelf());
    EXPECT_EQ(bubble->transform()->parent(), bird->counterSpeechBubbleParent.Get()) << "his notices hang over the counter";
    EXPECT_EQ(bubble->transform()->localPosition(), engine::Vector3::zero());
}

// The flair: a flap with the crest up on the first frame, then back to idle, the next one 20 to
// 100 s later.
TEST_F(ZeridodaFixture, TheFlairPlaysAtOnceAndThenNowAndThen) {
    OpenShop();
    auto* animator = bird->rodedoveMesh->GetComponent<RodedoveAnimator>();
    const auto type = [&] { return animator->animationStates[static_cast<std::size_t>(animator->currentState)].type; };
    EXPECT_GE(bird->currentFlairTimerMax, 20.0f);
    EXPECT_LE(bird->currentFlairTimerMax, 100.0f);
    const float flapLength = 4 * 0.12f;
    EXPECT_FLOAT_EQ(bird->rodedoveSquarkAnimationLength, flapLength);
    bird->flairTimer = 0.0f;
    bird->rodedoveSquarking = true;
    animator->SetAnimation(RodedoveAnimator::RodedoveAnimationType::FlapCrestUp, true);
    game.StepSeconds(flapLength + 0.1f);
    EXPECT_FALSE(bird->rodedoveSquarking);
    EXPECT_EQ(type(), RodedoveAnimator::RodedoveAnimationType::Idle);
    const float next = bird->currentFlairTimerMax - bird->flairTimer;
    game.StepSeconds(next + 0.1f);
    EXPECT_TRUE(bird->rodedoveSquarking);
    EXPECT_EQ(type(), RodedoveAnimator::RodedoveAnimationType::FlapCrestUp);
}

// Human Zeridoda serves on Saturdays and Sundays, and only after the transformation; the counter
// then shows him in place of Ziver.
TEST_F(ZeridodaFixture, TheHumanFormServesOnWeekendsOnly) {
    OpenShop();
    auto* human = Get<ZeridodaHumanManager>();
    auto& week = *Get<WeekManager>();
    auto* ziverAtCounter = Get<ZiverManager>()->ziverStates.front().ziverFigure.Get();
    auto* turns = Get<GameTurnManager>();
    for (const bool active : {false, true})
        for (std::int32_t day = 1; day <= 7; ++day) {
            turns->currentTurn = day;
            const std::string& name = week.GetToday().name;
            SCOPED_TRACE(name + (active ? ", human form" : ", bird"));
            human->humanZeridodaActive = active;
            human->CheckIfZeridodaServing();
            const bool weekend = name == "Saturday" || name == "Sunday";
            EXPECT_EQ(human->humanZeridodaServing, active && weekend);
            EXPECT_EQ(human->zeridodaAtCounter->activeSelf(), active && weekend);
            EXPECT_EQ(ziverAtCounter->activeSelf(), !(active && weekend));
        }
}

TEST_F(ZeridodaFixture, TheRushHourNoticeComesASecondLater) {
    OpenShop();
    auto* bubble = bird->zeridodaSpeechBubble.Get();
    bird->RushHourNotification(true);
    game.StepSeconds(0.9f);
    EXPECT_FALSE(bubble->bubble->activeSelf());
    game.StepSeconds(0.2f);
    EXPECT_TRUE(bubble->bubble->activeSelf());
    EXPECT_EQ(bubble->text->text(), "RUSH HOUR!");
    bird->RushHourNotification(false);
    game.StepSeconds(1.1f);
    EXPECT_EQ(bubble->text->text(), "No rush hour today...");
}

// After the final battle: the bird glows, the white light comes and holds while the antagonist
// speaks, the bird is gone and the human form active when that ends, and the helper's own words
// follow when the light fades.
TEST_F(ZeridodaFixture, TheTransformationRunsFromTheGlowToTheHumansFirstWords) {
    OpenShop();
    // The final battle's staging puts the antagonist in the room.
    const auto antagonist = roster->GetScheduledNPCFromName("Zivuruv");
    ASSERT_TRUE(antagonist && antagonist->figureTemplate);
    antagonist->figureTemplate->SetParent(nullptr);
    antagonist->figureTemplate->SetActive(true);

    auto* transformation = Get<ZeridodaTransformationManager>();
    auto* blackout = Get<ScreenBlackoutManager>();
    transformation->StartZeridodaTransformation();
    EXPECT_TRUE(transformation->transformationSparkle->activeSelf());
    game.StepSeconds(1.5f);
    EXPECT_GT(transformation->birdSprite->GetColor("_EmissionColor").r, 0.5f) << "glowing";
    game.StepSeconds(1.6f);
    EXPECT_FALSE(transformation->spriteEmitting);
    // The white blackout's halfway holds it and starts the conversation in the light.
    for (int i = 0; i < 200 && !runner->isDialogueRunning(); ++i) game.Step();
    ASSERT_TRUE(runner->isDialogueRunning());
    EXPECT_TRUE(blackout->paused);
    EXPECT_EQ(runner->TitleText(), "Zivuruv Malhorne");
    EXPECT_EQ(runner->currentNodeName(), ZeridodaTransformationManager::kWhiteLightNode);
    EXPECT_TRUE(bird->nakedZeridoda->activeSelf());
    EXPECT_FALSE(transformation->transformationSparkle->activeSelf());

    Finish();
    EXPECT_FALSE(bird->birdInStore);
    EXPECT_FALSE(bird->rodedoveMesh->activeSelf());
    EXPECT_TRUE(Get<ZeridodaHumanManager>()->humanZeridodaActive);
    EXPECT_FALSE(blackout->paused);
    for (int i = 0; i < 300 && !runner->isDialogueRunning(); ++i) game.Step();
    ASSERT_TRUE(runner->isDialogueRunning()) << "the light fades into the helper's own words";
    EXPECT_EQ(runner->currentNodeName(), ZeridodaTransformationManager::kPostTransformationNode);
    EXPECT_EQ(runner->TitleText(), "Zeridoda");
    EXPECT_EQ(Showing(runner->primaryPortraitGos.front()), PortraitOf("Zeridoda Facing Right"));
}

TEST_F(ZeridodaFixture, TheLightWithoutTheAntagonistInTheRoomIsAClearError) {
    OpenShop();
    testsupport::ExpectFailureMessage([&] { Get<ZeridodaTransformationManager>()->StartWhiteLightScript(); },
                                      "No figure of Zivuruv stands in the room for the node ZivuruvWhiteLight");
}
