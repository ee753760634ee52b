#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogueSceneFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/RichText.h"
#include "game/ui/CursorManager.h"
#include "game/dialogue/EventVariableMapping.h"

using dialoguescene::DialogueSceneFixture;
using Emotion = CustomerEmoter::CustomerEmotionType;
using State = UIStateManager::UIStateType;

namespace {

// The id's node: "CounterTrade-CounterTrade.Story-2" -> "Story-2".
std::string Place(const std::string& lineId) {
    const auto dot = lineId.rfind('.');
    return dot == std::string::npos ? lineId : lineId.substr(dot + 1);
}

}  // namespace

// The shipped trade conversation in French from its first line to its end, through the shop's
// real loop: the cards and the price in the text, the first card a link to hover, the speaker's
// node tags, the waits, options chosen by mouse, by touch and by controller, the text at the slow
// speed, and the room after it.
TEST_F(DialogueSceneFixture, AConversationInFrenchRunsFromItsStartToTheRoomWithEveryKindOfInput) {
    OpenShop(LocalisationUtility::Language::French);
    StartTrade("Rizir");
    auto* states = Get<UIStateManager>();
    EXPECT_EQ(states->GetCurrentState(), State::DialogueState);
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(runner->TitleText(), "Rizir");
    EXPECT_EQ(emoter->emotions, std::vector<Emotion>{Emotion::Happy});
    game.Step();

    // The first line, in French, with the first card as a link; after the conversation's half
    // second, one character a frame at 30 frames a second (0.025 s a character; the normal speed
    // would show two).
    const std::string cardOne = variables.Find("CardOne")->variableText;
    ASSERT_FALSE(cardOne.empty());
    const std::string firstLine = "Bonjour ! Je cherche " + cardOne + " depuis toute la semaine.";
    EXPECT_EQ(engine::RichText::StripTags(Body().text()), firstLine);
    game.StepSeconds(0.4f);
    EXPECT_EQ(Body().maxVisibleCharacters, 0);
    int revealingFrames = 0;
    for (int shownBefore = 0; ui->dialogueRendering; game.Step()) {
        const int step = Body().maxVisibleCharacters - shownBefore;
        EXPECT_LE(step, 1);
        if (step == 1) ++revealingFrames;
        shownBefore = Body().maxVisibleCharacters;
    }
    EXPECT_EQ(revealingFrames, ui->currentLineLength);

    // A finger on the card link shows that card.
    const engine::Vector3 link = Body().LinkFirstCharacterWorldPosition(0);
    const engine::Vector2 onLink{link.x + 8, link.y + 10};
    game.input().TouchDown(1, onLink);
    game.input().MoveMouseTo(onLink);
    game.input().held().mouseFromTouch = true;
    game.input().SetMouseButton(0, true);
    game.Step(3);
    ASSERT_EQ(hover->shown.size(), 1u);
    EXPECT_TRUE(hover->shown[0]->Equals(variables.Find("CardOne")->card));
    game.input().TouchUp(1);
    game.input().SetMouseButton(0, false);
    game.Step(6);
    EXPECT_EQ(hover->ended, 1) << "lifting the finger ends the card's view";
    game.input().held().mouseFromTouch = false;

    // The mouse continues; the price line leads straight into the options.
    game.StepSeconds(0.25f);
    Click(CentreOf(ui->continueButton.Get()));
    game.Step();
    EXPECT_NE(Body().text().find(variables.Find("Price")->variableText), std::string::npos);
    RevealLine();
    game.Step(3);
    ASSERT_TRUE(ui->waitingForOptionSelection);
    EXPECT_EQ(ui->optionButtons[1]->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text(),
              "Vous avez autre chose ?");

    // The mouse picks "What else do you have?".
    game.StepSeconds(0.25f);
    Click(CentreOf(ui->optionButtons[1].Get()));
    EXPECT_EQ(Place(ui->currentLineId), "Question-1");
    EXPECT_EQ(emoter->emotions, (std::vector<Emotion>{Emotion::Happy, Emotion::Questioning}));
    RevealLine();
    game.Step(3);
    ASSERT_TRUE(ui->waitingForOptionSelection);

    // A tap picks "Tell me about it."; the bird's node speaks under its own name.
    game.StepSeconds(0.25f);
    Tap(CentreOf(ui->optionButtons[0].Get()));
    EXPECT_EQ(Place(ui->currentLineId), "Story-1");
    EXPECT_EQ(runner->TitleText(), "Zeridoda");

    // The controller: connecting it hands focus to the dialogue's buttons; its select continues.
    game.input().ConnectController();
    Press(engine::ActionButton::TopFaceButton);
    RevealLine();
    game.StepSeconds(0.3f);
    auto* controller = Get<ControllerManager>();
    ASSERT_TRUE(controller->controllerActive);
    EXPECT_EQ(controller->CurrentlyFocussedSelectable(), ui->continueButton->GetComponent<MwButtons::DialogueContinueButton>());
    Press(engine::ActionButton::SelectButton);
    // "wait 0" goes on at once, to the next line and no further.
    EXPECT_EQ(Place(ui->currentLineId), "Story-2");
    EXPECT_TRUE(ui->dialogueRendering);
    RevealLine();
    game.Step(3);
    ASSERT_TRUE(ui->waitingForOptionSelection);
    game.StepSeconds(0.3f);
    const auto option = [&](int i) { return ui->optionButtons[static_cast<std::size_t>(i)]->GetComponent<MwButtons::DialogueOptionButton>(); };
    EXPECT_EQ(controller->CurrentlyFocussedSelectable(), option(0)) << "the first option takes the focus";
    Press(engine::ActionButton::DPadRight);
    EXPECT_EQ(controller->CurrentlyFocussedSelectable(), option(1));
    Press(engine::ActionButton::DPadLeft);
    EXPECT_EQ(controller->CurrentlyFocussedSelectable(), option(0));
    Press(engine::ActionButton::SelectButton);  // "Then it is a trade."
    EXPECT_EQ(Place(ui->currentLineId), "Accept-1");
    EXPECT_EQ(runner->TitleText(), "Rizir") << "a node without a speaker of its own gives the line back";

    // "wait 1.5" holds the last line back for a second and a half; the instant speed shows it whole.
    ui->SetTextSpeedRegular(-1.0f);
    RevealLine();
    game.StepSeconds(0.3f);
    Press(engine::ActionButton::SelectButton);
    game.StepSeconds(1.3f);
    EXPECT_EQ(Place(ui->currentLineId), "Accept-1");
    game.StepSeconds(0.3f);
    EXPECT_EQ(Place(ui->currentLineId), "Accept-2");
    EXPECT_EQ(Body().maxVisibleCharacters, ui->currentLineLength + 1) << "whole in its first frame";
    EXPECT_EQ(engine::RichText::StripTags(Body().text()), "Et voilà. " + cardOne + " rejoint enfin mon deck !");

    // The last line closes the conversation into the room.
    game.StepSeconds(0.3f);
    Press(engine::ActionButton::SelectButton);
    game.Step(2);
    EXPECT_FALSE(runner->isDialogueRunning());
    EXPECT_EQ(states->GetCurrentState(), State::RoomState);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(runner->lastNodeSelected, "CounterTrade.Accept");
}

// The phone's call: its state comes a frame after the start, the node's tag names the caller, and
// the lone "Continue" is the arrow.
TEST_F(DialogueSceneFixture, APhoneCallOpensItsStateAFrameLaterAndItsTagNamesTheCaller) {
    OpenShop(LocalisationUtility::Language::Japanese);
    ui->SetTextSpeedRegular(-1.0f);
    const auto program = YarnProgram::Load("ShopPhone");
    ui->AnalyseNodes(*program);
    runner->Add(program, "ShopPhone.Ring", nullptr, nullptr);
    auto* states = Get<UIStateManager>();
    const State before = states->GetCurrentState();
    runner->StartDialogue("ShopPhone.Ring", nullptr, "Need to set name in tags", State::PhoneCallState, nullptr, nullptr);
    EXPECT_EQ(states->GetCurrentState(), before) << "not yet";
    game.Step();
    EXPECT_EQ(states->GetCurrentState(), State::PhoneCallState);
    EXPECT_EQ(runner->TitleText(), "ジヴァー");
    EXPECT_EQ(Body().text(), "もしもし？古い噴水のそばのカードショップですか？");
    game.StepSeconds(0.6f);
    ui->MarkLineComplete(true);
    game.Step(2);
    EXPECT_EQ(Body().text(), "今週末のトーナメントのことで電話したんだ。") << "visited() is false on the first call";
    game.Step(3);
    ASSERT_TRUE(ui->waitingForOptionSelection);
    EXPECT_FALSE(ui->continueButton->activeSelf());
    EXPECT_TRUE(ui->continueArrowObjects[0]->activeInHierarchy()) << "the lone Continue shows as the arrow";
    game.StepSeconds(0.3f);
    ui->HandleControllerInput(0);
    game.Step(2);
    EXPECT_EQ(Body().text(), "一番のデッキを持ってきて。テーブルを一つ空けておくよ！");
    game.StepSeconds(0.3f);
    ui->MarkLineComplete(true);
    game.Step(2);
    EXPECT_EQ(states->GetCurrentState(), State::RoomState);
}

// A scheduled visit's camera position moves the view a frame after the start; the counter keeps it.
TEST_F(DialogueSceneFixture, AScheduledVisitsCameraTakesOverAFrameAfterItsStartUnlessItIsTheCounters) {
    OpenShop(LocalisationUtility::Language::English);
    auto* rig = engine::GameObject::Create("PartyCameraRig");
    engine::GameObject::CreateChild(rig, "Camera")->AddComponent<engine::Camera>();
    runner->cameraPositions = {{DialogueCameraPositionState::PartyGroup1, rig, false}};
    const auto program = YarnProgram::Load("ShopPhone");
    auto* cursor = Get<CursorManager>();
    for (const auto position : {DialogueCameraPositionState::Counter, DialogueCameraPositionState::PartyGroup1}) {
        runner->Clear();
        auto script = std::make_shared<Types::NpcScript>();
        script->cameraPosition = position;
        runner->Add(program, "ShopPhone.Ring", nullptr, script);
        runner->StartDialogue("ShopPhone.Ring", nullptr, "Ziver", State::DialogueState, nullptr, nullptr);
        const engine::Camera* before = cursor->CurrentCamera();
        game.Step();
        const engine::Camera* party = rig->transform()->GetChild(0)->gameObject()->GetComponent<engine::Camera>();
        EXPECT_EQ(cursor->CurrentCamera(), position == DialogueCameraPositionState::Counter ? before : party);
        runner->Stop();
    }
}
