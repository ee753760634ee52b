/*
 * Checks how the phone's calls and its waiting requests share one handset. The phone manager holds
 * the day's call scripts and answers a pick-up; the board holds the waiting requests, the ringing
 * flag and the sound. A pick-up moves waiting requests to the accepted ones, and the end of the
 * day clears both kinds of notification. The fixture gives both managers the same handset, so what
 * one of them starts can be ended through the other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../market/NewsFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/events/BountyBoard.h"
#include "game/events/PhoneManager.h"
#include "game/room/BasicTranslation.h"

namespace {
// Builds a script with just an hour and a starting node: the hour decides its place in the day,
// and the node's name lets a test recognise it after sorting.
std::shared_ptr<Types::NpcScript> Call(float hour, const char* node) {
    auto script = std::make_shared<Types::NpcScript>();
    script->timeToVisit = hour;
    script->dialogueEvent = std::make_shared<CastRecords::DialogueEventTemplate>();
    script->dialogueEvent->startingNode = node;
    return script;
}
}  // namespace

struct PhoneTest : NewsFixture {
    PhoneManager* phone = nullptr;
    BountyBoard* board = nullptr;
    engine::GameObject* handset = nullptr;
    engine::GameObject* badge = nullptr;
    std::vector<engine::GameObject*> notes;
    void SetUp() override {
        NewsFixture::SetUp();
        phone = ManagerUtility::GetManager<PhoneManager>();
        board = ManagerUtility::GetManager<BountyBoard>();
        handset = &game.Spawn("Handset");
        board->phoneHandset = handset;
        phone->phoneHandset = handset;
        badge = &game.Spawn("ReputationBadge");
        badge->SetActive(false);
        phone->phoneReputationNotifier = badge;
        phone->bountyToFlyPosition = &game.Spawn("Landing");
        // Stands in for the note's prefab: it ignores the parent it is given, sets the random part
        // of the start to 0 and records the note, so a test can count how many were made.
        phone->physicalBountyObject = [this](engine::GameObject*) {
            engine::GameObject* note = &game.Spawn("Note");
            note->AddComponent<BasicTranslation>().randomizeStartAmount = 0.0f;
            notes.push_back(note);
            return note;
        };
        board->SetRequestsUnlocked(true);
    }
};

TEST_F(PhoneTest, AnUnansweredCallEndsWithTheDaySoTheNextDayNeverAnswersACallThatHasNotRung) {
    phone->SetPhoneScriptsForDay({Call(14.0f, "Late"), Call(10.0f, "Early"), Call(10.0f, "AlsoEarly")});
    ASSERT_EQ(phone->scriptsForDay.size(), 3u);
    EXPECT_EQ(phone->scriptsForDay[0]->dialogueEvent->startingNode, "Early") << "by hour, equal hours in their order";
    EXPECT_EQ(phone->scriptsForDay[1]->dialogueEvent->startingNode, "AlsoEarly");

    phone->SetPhoneCallNotification();
    EXPECT_TRUE(board->phoneRinging);
    EXPECT_TRUE(phone->PhoneHasNotifications());
    // Puts a request beside the unanswered call, so that the end of the day has both kinds of
    // notification to clear.
    board->GenerateAttributeBounties(1, 1, 3, 1.0f);

    board->EndDay();  // the summary opens with the call unanswered and a request waiting
    EXPECT_FALSE(board->phoneRinging);
    EXPECT_EQ(phone->phoneCallNotifications, 0);
    EXPECT_EQ(board->GetPhoneBountiesCount(), 0) << "waiting requests end with the day";
    EXPECT_FALSE(phone->PhoneHasNotifications());

    // The next morning has no calls: a pick-up collects (nothing) instead of answering.
    phone->SetPhoneScriptsForDay({});
    phone->HandlePhoneClicked();
    EXPECT_EQ(phone->currentPhonecallScript, nullptr);
    phone->StartPhoneCall();  // asked for directly, it has no call to answer either
    EXPECT_EQ(phone->currentPhonecallScript, nullptr);
}

TEST_F(PhoneTest, OnePickUpCollectsEveryWaitingRequestAndShowsTheReputationBadgeOnce) {
    board->GenerateNewStandardPhoneBounty();
    board->GenerateNewStandardPhoneBounty();
    ASSERT_EQ(board->GetPhoneBountiesCount(), 2);
    // Ends the ringing begun by the first two requests; otherwise the check below could not tell
    // whether the third one rang.
    board->TogglePhoneNotification(false);
    board->GenerateNewStandardPhoneBounty();
    EXPECT_EQ(board->GetPhoneBountiesCount(), 2) << "two requests exist already";
    EXPECT_FALSE(board->phoneRinging) << "and the phone does not ring for the third";

    board->GenerateAttributeBounties(1, 3, 3, 2.0f);  // a visitor's request comes regardless
    // The flag is used up by a single pick-up: three requests are collected, the badge is shown,
    // and the flag is false again.
    phone->makeNextBountyPingReputation = true;
    phone->HandlePhoneClicked();
    EXPECT_EQ(board->GetAcceptedBountyCount(), 3);
    EXPECT_EQ(board->GetPhoneBountiesCount(), 0);
    EXPECT_EQ(notes.size(), 3u) << "one flying note per request";
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_FALSE(phone->makeNextBountyPingReputation);
    EXPECT_FALSE(board->phoneRinging) << "nothing is left waiting";
}

TEST_F(PhoneTest, AScreenThatPausesTheRingMutesItAndTheRoomGivesItsVolumeBack) {
    board->TogglePhoneSound(false);  // before the first ring there is nothing to mute
    EXPECT_EQ(board->HandsetSource(), nullptr);
    board->TogglePhoneNotification(true);
    // The handset's source is there only after the first ring, which is why muting has to cope
    // with having none.
    engine::AudioSource* source = board->HandsetSource();
    ASSERT_NE(source, nullptr);
    source->volume = 0.7f;
    // Unmuting restores the volume from this field, not from what the source had when it was
    // muted, so both are set to 0.7.
    board->defaultPhoneVolume = 0.7f;
    board->TogglePhoneSound(false);
    EXPECT_FLOAT_EQ(source->volume, 0.0f);
    EXPECT_TRUE(board->phoneRinging) << "muted, not stopped";
    board->TogglePhoneSound(true);
    EXPECT_FLOAT_EQ(source->volume, 0.7f);
}
