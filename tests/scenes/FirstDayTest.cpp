// A new game's first day through the real loop with the mouse, as a player plays it: the bird
// waits on the counter with his first conversation, it plays by clicks and releases the morning's
// clock; then the day's talking character's first chat wins a heart, which the night's save and a
// reload keep.
#include <gtest/gtest.h>

#include "CastSceneFixture.h"
#include "engine/render/Camera.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/events/CalendarManager.h"
#include "game/flow/ClockAnimator.h"
#include "game/ui/CursorManager.h"
#include "game/ui/RoomFocusManager.h"

using castscene::CastSceneFixture;
using castscene::State;

namespace {
struct FirstDayFixture : CastSceneFixture {
    // Where a point of the room is on the screen.
    engine::Vector2 OnScreen(const engine::Vector3& world) {
        const engine::Vector3 p = Get<CursorManager>()->CurrentCamera()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Continues every line and takes the option at `choice`, each with a click on its button.
    void PlayByClicks(int choice) {
        for (int i = 0; i < 60 && runner->isDialogueRunning() && !castscene::OfferShown(*ui); ++i) {
            game.StepSeconds(0.3f);
            if (ui->waitingForOptionSelection) Click(CentreOf(ui->optionButtons[static_cast<std::size_t>(choice)].Get()));
            else if (ui->continueButton->activeInHierarchy()) Click(CentreOf(ui->continueButton.Get()));
        }
    }
};
}  // namespace

TEST_F(FirstDayFixture, TheBirdsFirstConversationReleasesTheClockAndAHeartWonSurvivesTheNight) {
    LoadShop(0, false);
    runner = Get<DialogueRunner>();
    ui = runner->GetComponent<DialogueUI>();
    box = ui->bodyText->parent();
    roster = Get<NPCUtility>();
    bird = Get<RodedoveManager>();
    auto* turns = Get<GameTurnManager>();
    auto* clock = Get<ClockAnimator>();
    auto* states = Get<UIStateManager>();
    ASSERT_EQ(turns->currentTurn, 1);
    ASSERT_TRUE(turns->pauseTimeForTutorial);

    // The day opens outside the shop; the morning screen's button takes the player in.
    ASSERT_EQ(states->GetCurrentState(), State::MorningShopExteriorState);
    game.StepSeconds(1.0f);
    engine::GameObject* goInside =
        states->GetUIStateObjectFromState(State::MorningShopExteriorState).UIObject->FindChild("MorningPanel")->FindChild("GoInside");
    ASSERT_TRUE(goInside && goInside->activeInHierarchy());
    Click(CentreOf(goInside));
    EXPECT_EQ(states->GetCurrentState(), State::RoomState);
    game.StepSeconds(3.0f);
    EXPECT_FLOAT_EQ(clock->m_customTime.Hours(), 7.0f) << "the first morning waits for the tutorial";
    ASSERT_TRUE(bird->dialogueReady);

    // The player clicks the bird.
    ui->SetTextSpeedRegular(-1.0f);  // the text speed option's fastest
    Click(OnScreen(bird->zeridodaCollider->transform()->position()));
    ASSERT_TRUE(runner->isDialogueRunning());
    EXPECT_EQ(states->GetCurrentState(), State::RodedoveDialogueState);
    EXPECT_EQ(runner->TitleText(), "Zeridoda");
    EXPECT_EQ(runner->currentNodeName(), "ZeridodaWelcome");
    PlayByClicks(0);  // "Show me how."
    EXPECT_FALSE(runner->isDialogueRunning());
    EXPECT_EQ(runner->lastNodeSelected, "ZeridodaWelcome.Stands");
    EXPECT_EQ(states->GetCurrentState(), State::RoomState);

    // Its end releases the clock and opens what it names.
    EXPECT_FALSE(turns->pauseTimeForTutorial);
    EXPECT_TRUE(Get<OwnedCardsUIManager>()->collectionUnlocked);
    EXPECT_TRUE(Get<CalendarManager>()->calendarUnlocked);
    EXPECT_FALSE(bird->dialogueReady);
    game.StepSeconds(2.0f);
    EXPECT_GT(clock->m_customTime.Hours(), 7.2f) << "the first morning runs at full speed";

    // The day's talking character comes in for his first chat; a click on the friendly answer
    // wins a heart, and the first meeting's offer is left with "Seeya later!".
    const auto davo = roster->GetTalkingNpc();
    ASSERT_TRUE(davo);
    ASSERT_EQ(davo->name, "Davo");
    auto& visitor = Visitor("Davo");
    visitor.flavourEvents = davo->figureTemplate->GetComponent<CustomerDialogue>()->flavourEvents;
    ASSERT_FALSE(visitor.flavourEvents.empty());
    TalkTo(visitor, visitor.flavourEvents.front(), Event("CounterTrade", "CounterTrade.Start"));
    EXPECT_EQ(runner->heartCount->text(), "x0");
    PlayByClicks(0);  // "I'd love to hear about it."
    ASSERT_TRUE(castscene::OfferShown(*ui));
    EXPECT_EQ(davo->nHearts, 1);
    EXPECT_EQ(SkipButtonText(), "Seeya later!");
    game.StepSeconds(1.0f);
    EXPECT_EQ(runner->heartCount->text(), "x1");
    Click(CentreOf(ui->skipSecondaryEventButton->gameObject()));
    EXPECT_FALSE(runner->isDialogueRunning());
    EXPECT_EQ(states->GetCurrentState(), State::RoomState);
    EXPECT_EQ(davo->lastFlavourTextIndex, 1) << "a first meeting counts its chat";

    // The night's save, and the next morning from the save.
    turns->StartNewTurn(true);
    LoadShop(0, true);
    const auto davoAgain = Get<NPCUtility>()->GetTalkingNPCFromName("Davo");
    ASSERT_TRUE(davoAgain);
    EXPECT_NE(davoAgain, davo) << "a new roster";
    EXPECT_EQ(davoAgain->nHearts, 1);
    EXPECT_EQ(davoAgain->lastFlavourTextIndex, 1);
    EXPECT_EQ(Get<NPCUtility>()->GetTalkingNPCFromName("Rizir")->nHearts, 0);
}
