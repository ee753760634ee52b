// Conversations with the cast in the real shop: the follow-up offer after a talking character's
// conversation, whose offer belongs to that conversation, the hearts and their animation, and the
// portraits and title of the dialogue box.
#include <gtest/gtest.h>

#include "CastSceneFixture.h"
#include "game/room/RoomStateManager.h"
#include "game/room/ZeridodaHumanManager.h"

using castscene::CastSceneFixture;
using castscene::End;
using castscene::State;

namespace {
// A short conversation to follow up with: one line, then the end.
auto FollowUp(End end = End::None) { return CastSceneFixture::Event("ZiverTournament", "TournamentRound2Intro", end); }
}  // namespace

// The offer after a talking character's conversation, by who it is and how often they have talked.
TEST_F(CastSceneFixture, TheFollowUpOfferDependsOnWhoTalksAndHowOften) {
    struct Case {
        const char* who;
        std::int32_t flavourIndex;
        std::size_t flavourEvents;
        const char* startText;
        const char* skipText;
        bool startShown;
        bool greyed;
        std::int32_t flavourIndexAfterOffer;
        State afterSkip;
    } const cases[] = {
        // A first meeting counts its flavour chat at once.
        {"Davo", 0, 1, "What can I do for you,  Davo?", "Seeya later!", true, false, 1, State::RoomState},
        {"Davo", 1, 1, "How's things?  Davo?", "Seeya later!", true, true, 1, State::RoomState},
        {"Rizir", 1, 3, "How's things?  Rizir?", "Seeya later!", true, false, 1, State::RoomState},
        {"Aoife", 0, 2, "What can I do for you,  Aoife?", "Seeya later!", false, false, 1, State::RoomState},
        {"Vuv", 0, 2, "What can I do for you,  Vuv?", "Seeya later!", false, false, 1, State::RoomState},
        {"Rarire", 0, 1, "What can I do for you,  Rarire Vuradu Vavuzu?", "Oooo, mail!", true, false, 0, State::MailState},
    };
    OpenShop();
    PostALetter();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " after " + std::to_string(c.flavourIndex) + " chats");
        auto& visitor = Visitor(c.who);
        visitor.flavourEvents.assign(c.flavourEvents, FollowUp());
        visitor.customer->npc->lastFlavourTextIndex = c.flavourIndex;
        TalkTo(visitor, Event("DavoFirstMeeting", "DavoFirstMeeting.Later"), FollowUp());
        Finish();
        ASSERT_TRUE(castscene::OfferShown(*ui));
        EXPECT_TRUE(runner->isDialogueRunning()) << "the offer keeps the conversation open";
        EXPECT_TRUE(box->activeSelf()) << "with its last line on screen";
        EXPECT_FALSE(ui->continueButton->activeSelf());
        EXPECT_EQ(StartButtonText(), c.startText);
        EXPECT_EQ(SkipButtonText(), c.skipText);
        EXPECT_EQ(ui->startSecondaryEventButton->gameObject()->activeSelf(), c.startShown);
        EXPECT_EQ(Shown(ui->startSecondaryEventButtonCover), c.startShown && c.greyed);
        EXPECT_EQ(visitor.customer->npc->lastFlavourTextIndex, c.flavourIndexAfterOffer);
        ui->skipSecondaryEventButton->Select();
        game.Step(2);
        EXPECT_FALSE(runner->isDialogueRunning());
        EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), c.afterSkip);
        EXPECT_FALSE(box->activeSelf());
        Get<UIStateManager>()->SwitchState(State::RoomState);
        visitor.customer->npc->lastFlavourTextIndex = 0;
    }
}

// Taking the offer: the follow-up runs in place of the conversation's close, and the end event of
// the conversation it follows is not lost (here it announces one more of the bird's dialogues).
TEST_F(CastSceneFixture, TakingTheFollowUpStillRunsTheFirstConversationsEnd) {
    OpenShop();
    auto& visitor = Visitor("Rizir");
    visitor.flavourEvents = {FollowUp(), FollowUp()};
    visitor.customer->npc->lastFlavourTextIndex = 1;
    game.StepSeconds(1.0f);  // the morning's own announcement is out of the way
    const int announcedBefore = bird->dialoguesInQueue;
    TalkTo(visitor, Event("DavoFirstMeeting", "DavoFirstMeeting.Later", End::TriggerZeridodaNotification), FollowUp(End::None));
    Finish();
    ASSERT_TRUE(castscene::OfferShown(*ui));
    EXPECT_EQ(bird->dialoguesInQueue, announcedBefore) << "nothing happens before the player chooses";

    game.StepSeconds(0.3f);
    ui->startSecondaryEventButton->Select();
    EXPECT_EQ(bird->dialoguesInQueue, announcedBefore + 1);
    EXPECT_TRUE(bird->dialogueReady);
    EXPECT_EQ(visitor.customer->npc->lastFlavourTextIndex, 2) << "a later chat counts when taken";
    game.Step(2);
    ASSERT_TRUE(runner->isDialogueRunning());
    EXPECT_TRUE(box->activeSelf());
    EXPECT_FALSE(castscene::OfferShown(*ui));
    EXPECT_EQ(runner->currentNodeName(), "TournamentRound2Intro");
    EXPECT_EQ(visitor.selectedDialogueEvent->startingNode, "TournamentRound2Intro");

    Finish();
    EXPECT_FALSE(runner->isDialogueRunning());
    EXPECT_FALSE(castscene::OfferShown(*ui)) << "a follow-up is not followed by another offer";
    EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), State::RoomState);
    EXPECT_EQ(bird->dialoguesInQueue, announcedBefore + 1) << "the first conversation's end ran once";
}

// A pending follow-up belongs to the customer conversation it was set for: offered at its end or
// dropped there, never kept for the next character, never read by a conversation with nobody.
TEST_F(CastSceneFixture, APendingFollowUpIsNeverOfferedByAnotherConversation) {
    OpenShop();
    PostALetter();
    // Set for a conversation that ends in the mailbox: no offer, and dropped.
    auto& postmanFree = Visitor("Bee");
    postmanFree.flavourEvents = {FollowUp()};
    TalkTo(postmanFree, Event("DavoFirstMeeting", "DavoFirstMeeting.Later", End::Mail), FollowUp());
    Finish();
    EXPECT_FALSE(castscene::OfferShown(*ui));
    EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), State::MailState);
    EXPECT_FALSE(runner->startSecondaryEventOnFinish);

    // The next character's conversation, with no follow-up of its own, simply ends.
    Get<UIStateManager>()->SwitchState(State::RoomState);
    auto& next = Visitor("Ridider");
    next.flavourEvents = {FollowUp()};
    TalkTo(next, Event("DavoFirstMeeting", "DavoFirstMeeting.Later"));
    Finish();
    EXPECT_FALSE(castscene::OfferShown(*ui));
    EXPECT_FALSE(runner->isDialogueRunning());

    // A follow-up set and then a conversation without a customer: the bird's last line waits for
    // its continue rather than ending at once, and nobody gets the follow-up afterwards.
    runner->SetSecondaryEvent(FollowUp());
    bird->StartDialogue(Event("ZeridodaDaily", "ZeridodaChat"));
    ui->SetTextSpeedRegular(-1.0f);
    game.StepSeconds(0.6f);
    ui->MarkLineComplete(true);
    game.StepSeconds(0.6f);
    ASSERT_EQ(ui->currentLineId, "ZeridodaDaily-ZeridodaChat-2");
    game.StepSeconds(1.0f);
    EXPECT_TRUE(runner->isDialogueRunning()) << "the last line stays until the player continues";
    ui->MarkLineComplete(true);
    game.Step(3);
    EXPECT_FALSE(runner->isDialogueRunning());
    EXPECT_FALSE(runner->startSecondaryEventOnFinish);
    TalkTo(next, Event("DavoFirstMeeting", "DavoFirstMeeting.Later"));
    Finish();
    EXPECT_FALSE(castscene::OfferShown(*ui));
}

// Hearts change on the outcome's node, never below 0, with the gain or loss animation and the
// counter redrawn when it ends.
TEST_F(CastSceneFixture, HeartsChangeOnTheOutcomesNodeWithTheirAnimation) {
    OpenShop();
    auto& visitor = Visitor("Davo");
    const auto davo = visitor.customer->npc;
    davo->nHearts = 1;
    TalkTo(visitor, Event("DavoFirstMeeting", "DavoFirstMeeting", End::None, -3, "DavoFirstMeeting.Listen"));
    EXPECT_TRUE(Shown(engine::Ref<engine::GameObject>(runner->heartCount->gameObject()->parent()))) << "a talking character shows hearts";
    EXPECT_EQ(runner->heartCount->text(), "x1");
    ui->SetTextSpeedRegular(-1.0f);
    for (int i = 0; i < 40 && !ui->waitingForOptionSelection; ++i) {
        game.StepSeconds(0.3f);
        if (ui->dialogueDisplaying) ui->MarkLineComplete(true);
    }
    ASSERT_TRUE(ui->waitingForOptionSelection);
    game.StepSeconds(0.3f);
    ui->SelectOption(0);  // "I'd love to hear about it."
    game.Step();
    EXPECT_EQ(davo->nHearts, 0) << "1 - 3 stops at 0";
    EXPECT_FALSE(Shown(runner->heartDecreaseAnimation)) << "the animation waits 0.3 s";
    game.StepSeconds(0.35f);
    EXPECT_TRUE(Shown(runner->heartDecreaseAnimation));
    EXPECT_FALSE(Shown(runner->heartIcon));
    EXPECT_EQ(runner->heartCount->text(), "x1") << "the count is redrawn after the animation";
    game.StepSeconds(0.65f);
    EXPECT_TRUE(Shown(runner->heartIcon));
    EXPECT_FALSE(Shown(runner->heartDecreaseAnimation));
    EXPECT_EQ(runner->heartCount->text(), "x0");
    Finish();

    // A gain, a line at a time: one heart for every line of the node.
    TalkTo(visitor, Event("DavoFirstMeeting", "DavoFirstMeeting.Listen", End::None, 2, "DavoFirstMeeting.Listen"));
    game.StepSeconds(0.4f);
    EXPECT_EQ(davo->nHearts, 2);
    EXPECT_TRUE(Shown(runner->heartIncreaseAnimation));
    game.StepSeconds(0.7f);
    EXPECT_EQ(runner->heartCount->text(), "x2");
    Finish();

    // Nobody of the visit rotation: no hearts shown.
    auto& postman = Visitor("Rarire");
    TalkTo(postman, Event("DavoFirstMeeting", "DavoFirstMeeting.Later"));
    EXPECT_FALSE(runner->heartCount->gameObject()->parent()->activeSelf());
    Finish();
}

// Which pictures frame the box: the speaker, the one who stepped aside, the room's other party.
TEST_F(CastSceneFixture, ThePortraitsShowTheRostersPicturesAndNeverAStaleOne) {
    OpenShop();
    const auto& primary = runner->primaryPortraitGos.front();
    const auto& secondary = runner->secondaryPortraitGos.front();
    const auto& right = runner->rightPortraitGos.front();
    const engine::Vector3 home = primary->transform()->localPosition();

    runner->SetCharacterPortrait("Bee", true);
    EXPECT_EQ(Showing(primary), PortraitOf("Bee"));
    EXPECT_EQ(runner->currentCharacterInPrimaryPortrait, "Bee");
    roster->GetNpcFromName("Davo")->portraitOffset = {12, -8};
    runner->SetCharacterPortrait("Davo", true);
    EXPECT_EQ(primary->transform()->localPosition(), home + engine::Vector3(12, -8, 0)) << "the character's offset";
    runner->SetCharacterPortrait("Nobody at all", true);
    EXPECT_FALSE(Showing(primary)) << "a name the roster does not know hides the portrait";
    EXPECT_EQ(runner->currentCharacterInPrimaryPortrait, "Davo");

    // The right portrait: Ziver, turned to face the box, or the human Zeridoda when he serves.
    runner->SetRightPortrait();
    EXPECT_EQ(Showing(right), PortraitOf("Ziver"));
    EXPECT_NEAR(right->transform()->localEulerAngles().y, 180.0f, 0.01f);
    auto* human = Get<ZeridodaHumanManager>();
    human->humanZeridodaActive = human->humanZeridodaServing = true;
    runner->SetRightPortrait();
    EXPECT_EQ(Showing(right), PortraitOf("Human Zeridoda"));
    EXPECT_NEAR(right->transform()->localEulerAngles().y, 0.0f, 0.01f);

    // With the human form active, "Zeridoda" is the face turned right; the title says Zeridoda.
    runner->SetCharacterPortrait("zeridoda", true);
    EXPECT_EQ(Showing(primary), PortraitOf("Zeridoda Facing Right"));
    runner->SetDialogueTitle("Zeridoda Facing Right");
    EXPECT_EQ(runner->TitleText(), "Zeridoda");
    human->humanZeridodaActive = human->humanZeridodaServing = false;

    // On a tournament night a second speaker leaves only the primary portrait.
    runner->SetCharacterPortrait("Rizir", false);
    EXPECT_EQ(Showing(secondary), PortraitOf("Rizir"));
    Get<RoomStateManager>()->currentRoomState = RoomStateManager::RoomState::Tournament;
    runner->defaultDialogueTitleText = "Davo";
    runner->SetAlternateCharacter("Bee");
    EXPECT_FALSE(Showing(secondary));
    EXPECT_EQ(Showing(primary), PortraitOf("Bee"));
    EXPECT_EQ(runner->TitleText(), "Bee");
    Get<RoomStateManager>()->currentRoomState = RoomStateManager::RoomState::Default;

    // The developer's walk through the roster.
    runner->SetCharacterPortrait("Vuv", true);
    EXPECT_EQ(runner->NextCharacterPortrait(), "Rarire Vuradu Vavuzu");
    EXPECT_EQ(Showing(primary), PortraitOf("Rarire"));
}
