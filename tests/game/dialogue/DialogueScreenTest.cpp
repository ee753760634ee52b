/*
 * Runs DialogueUI frame by frame on a headless canvas and checks when characters appear, which
 * voices sound, when lines and options end, and how the controller and card links respond. A test
 * hands the screen a line through RunLine and then steps the game at 60 frames a second, so the
 * expected numbers are mostly frame counts. Progress is read from the body text's
 * maxVisibleCharacters, finished lines from a counter in the completion callback, and card views
 * from a hover handler that records its calls as strings. The managers keep static state, which
 * the fixture resets around each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"
#include "engine/input/ControllerActions.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/testing/HeadlessGame.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/TimerUtility.h"
#include "game/dialogue/DialogueUI.h"
#include "game/dialogue/EventVariableMapping.h"
#include "game/flow/GameStateManager.h"
#include "game/room/AudioManager.h"
#include "game/room/CardHoverCloneHandler.h"
#include "game/ui/ControlUtility.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"
#include "support/LoggedErrors.h"

using engine::ActionButton;

namespace {

struct RecordingHover : CardHoverCloneHandler {
    std::vector<std::string> calls;
    void StartFocus(const std::shared_ptr<Types::PhysicalCard>& card, bool tooltip, bool owned, bool history, bool threeD, float pitch,
                    const std::optional<engine::Decimal>& price) override {
        // Folds the whole argument list into one string. The expected call has the tooltip and 3D
        // on, owned and history off, a pitch of -1 and no price; any other combination adds " ?",
        // so a plain comparison of strings fails on it.
        calls.push_back("start " + card->serialNumber + (tooltip && !owned && !history && threeD && pitch == -1.0f && !price ? "" : " ?"));
    }
    void StartFocus(const std::shared_ptr<Types::LegendaryCard>& legendary) override { calls.push_back("legendary " + legendary->name); }
    void EndFocus(const std::shared_ptr<Types::PhysicalCard>& card) override { calls.push_back("end " + card->serialNumber); }
    void EndFocusRoutine() override { calls.push_back("end all"); }
    void EnableCardNameTear() override { calls.push_back("tear"); }
};

// The dialogue screen over a small box on a 1280 x 720 canvas: the body text across the top, three
// option buttons and the continue arrow below it; at 60 frames a second, outside the shop.
struct ScreenFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;
    engine::test::HeadlessGame game{1.0f / 60.0f};
    DialogueUI* ui = nullptr;
    engine::Text* body = nullptr;
    AudioManager* audio = nullptr;
    ControllerManager* controller = nullptr;
    CursorManager* cursor = nullptr;
    engine::GameObject* cursorObject = nullptr;
    RecordingHover* hover = nullptr;
    int completions = 0;

    void SetUp() override {
        ControlUtility::ResetForTests();
        TimerUtility::ResetForTests();
        AudioManager::ResetForTests();
        GameStateManager::gameState = GameStateManager::GameState::Gameplay;
        SceneUtility::currentScene = SceneUtility::Scene::Cutscene;
        auto& managers = game.Spawn("Managers");
        managers.AddComponent<InputManager>();
        cursor = &managers.AddComponent<CursorManager>();
        controller = &managers.AddComponent<ControllerManager>();
        managers.AddComponent<TimerUtility>();
        audio = &managers.AddComponent<AudioManager>();
        // Nineteen normal voices and three quiet ones are the full sets that the voice tests
        // expect to hear. They are added before game.Start, like the catalogue's sounds in a real
        // scene.
        for (int i = 1; i <= 19; ++i) AddSound("NPCVoice" + std::to_string(i));
        for (int i = 1; i <= 3; ++i) AddSound("NPCVoice" + std::to_string(i) + "Quiet");
        game.SpawnChild(managers, "Registry").AddComponent<ManagerUtility>();

        auto& canvas = game.Spawn("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        auto& bodyRect = engine::RectTransform::Create(canvas, "Body");
        // With anchors and pivot at zero, the box is placed by its lower left corner and covers
        // 100 to 1100 across and 400 to 600 up. The link test relies on this when it moves the
        // mouse out of the box.
        bodyRect.SetAnchors({0, 0}, {0, 0});
        bodyRect.SetPivot({0, 0});
        bodyRect.SetAnchoredPosition({100, 400});
        bodyRect.SetSizeDelta({1000, 200});
        body = &bodyRect.gameObject()->AddComponent<engine::Text>();
        body->fontSize = 30;
        auto& cursorRect = engine::RectTransform::Create(canvas, "Cursor");
        cursorObject = cursorRect.gameObject();
        cursor->cursorObject = cursorObject;

        ui = &game.SpawnChild(managers, "Dialogue").AddComponent<DialogueUI>();
        ui->bodyText = bodyRect.gameObject();
        for (int i = 0; i < 3; ++i) {
            auto& button = engine::RectTransform::Create(canvas, "Option " + std::to_string(i));
            button.SetSizeDelta({300, 80});
            auto& option = button.gameObject()->AddComponent<MwButtons::DialogueOptionButton>();
            option.index = i;
            option.dialogueRunner = ui;
            // The order of creation matters: the rich label becomes child 0 and the plain one
            // child 1, and the options test reads them by these indexes.
            engine::RectTransform::Create(*button.gameObject(), "Label").gameObject()->AddComponent<engine::Text>();
            auto& plain = engine::RectTransform::Create(*button.gameObject(), "PlainLabel").gameObject()->AddComponent<engine::Text>();
            plain.richText = false;
            ui->optionButtons.emplace_back(button.gameObject());
        }
        auto& next = engine::RectTransform::Create(canvas, "Continue");
        next.gameObject()->AddComponent<MwButtons::DialogueContinueButton>().dialogueRunner = ui;
        ui->continueButton = next.gameObject();
        ui->continueArrowObjects = {engine::Ref<engine::GameObject>(next.gameObject())};
        hover = &game.Spawn("Hover").AddComponent<RecordingHover>();
        ui->hoverClone = hover;
        // Copies each line the screen announces into the body text, whose visible characters the
        // tests then count.
        ui->onLineUpdate.AddListener([this](const std::string& line) { body->SetText(line); });
        game.Start();
        game.Step();
        // Calls made while the scene starts up are dropped, so a test sees only those it caused
        // itself.
        hover->calls.clear();
    }
    void TearDown() override {
        loggedErrors.Verify();
        ControlUtility::ResetForTests();
        TimerUtility::ResetForTests();
        GameStateManager::ResetForTests();
        SceneUtility::currentScene.reset();
        ManagerUtility::staticManagers.clear();
        AudioManager::ResetForTests();
    }
    void AddSound(const std::string& name) {
        AudioManager::Sound sound;
        sound.clipName = name;
        // Eighty samples at 8000 a second make a clip of a hundredth of a second, and the constant
        // 0.1 keeps it from being silence.
        sound.clip = engine::AudioClip::FromSamples(name, 1, 8000, std::vector<float>(80, 0.1f));
        audio->sounds.push_back(sound);
    }
    void Line(const std::string& id, const std::string& text, DialogueUIBehaviour::Mappings links = {}) {
        ui->RunLine({id}, {{id, text}}, [this] { ++completions; }, links);
    }
    // The sources are keyed by sound name, so this tells which voices have sounded but not how
    // often.
    std::set<std::string> VoicesPlayed() const {
        std::set<std::string> names;
        for (const auto& [name, source] : audio->globalSources) names.insert(name);
        return names;
    }
    // The frames until the line has shown its last character, and the one it finishes in.
    std::pair<int, int> RevealFrames(int length) {
        // Either number stays -1 if its moment doesn't come within 400 frames. The first is kept
        // once set, because the count moves on to length + 1 when the line finishes.
        int last = -1;
        for (int frame = 1; frame <= 400; ++frame) {
            game.Step();
            if (last < 0 && body->maxVisibleCharacters == length) last = frame;
            if (!ui->dialogueRendering) return {last, frame};
        }
        return {last, -1};
    }
};

TEST_F(ScreenFixture, OneCharacterAFrameAtSixtyFramesAndHalfASecondMoreForAConversationsFirstLine) {
    Line("L-1", "abcdefghij abcdefghij abcdefgh");
    EXPECT_EQ(body->maxVisibleCharacters, 0);
    // With one character a frame, the thirtieth appears in frame 30 and the line finishes in frame
    // 31. Finishing sets the count to one more than the length, hence 31 below.
    EXPECT_EQ(RevealFrames(30), std::make_pair(30, 31));
    EXPECT_EQ(body->maxVisibleCharacters, 31);
    EXPECT_EQ(VoicesPlayed().size(), 19u) << "all nineteen voices sound before any repeats";

    ui->MarkLineComplete(false);
    game.Step();
    ui->DialogueStarted(true);
    Line("L-2", "abcdefghij abcdefghij abcdefgh");
    // Thirty frames are exactly the half second of waiting. The reveal after it takes the same 31
    // frames as before, so the wait is added in front and does not slow the text.
    game.Step(30);
    EXPECT_EQ(body->maxVisibleCharacters, 0) << "the first line of a conversation waits half a second";
    EXPECT_EQ(RevealFrames(30).second, 31);
}

TEST_F(ScreenFixture, PunctuationHoldsTheNextCharacterAndAnyScriptsLineEndsWithItsLastCharacter) {
    Line("L-1", "a,b.c");
    std::vector<int> shownAt;
    for (int frame = 1; frame <= 40 && ui->dialogueRendering; ++frame) {
        const int before = body->maxVisibleCharacters;
        game.Step();
        if (body->maxVisibleCharacters != before) shownAt.push_back(frame);
    }
    // a, then the comma; b after 0.1125 s; the stop; c after 0.225 s; then the end.
    EXPECT_EQ(shownAt, (std::vector<int>{1, 2, 9, 10, 24, 25}));

    ui->MarkLineComplete(false);
    game.Step();
    // Five characters, a comma, two inside the bold tags and a stop make nine; the tags don't
    // count. The full-width comma causes no hold here, since nine characters take nine frames.
    Line("J-1", "こんにちは、<b>世界</b>。");
    EXPECT_EQ(ui->currentLineLength, 9) << "characters, not bytes";
    EXPECT_EQ(RevealFrames(9), std::make_pair(9, 10));
}

TEST_F(ScreenFixture, HoldingSelectRevealsTwoCharactersAFrameWithTheQuietVoices) {
    // The button goes down before the line starts, so the faster pace applies from the first
    // character and ten characters take five frames.
    game.input().SetMouseButton(0, true);
    game.Step(2);
    ASSERT_TRUE(ui->SpeedingUpText());
    Line("L-1", "abcdefghij");
    EXPECT_EQ(RevealFrames(10).first, 5);
    EXPECT_EQ(VoicesPlayed(), (std::set<std::string>{"NPCVoice1Quiet", "NPCVoice2Quiet", "NPCVoice3Quiet"}));
    game.input().SetMouseButton(0, false);
}

TEST_F(ScreenFixture, AtInstantSpeedALineShowsWholeInItsFirstFrameWithoutAVoice) {
    ui->SetTextSpeedRegular(-1.0f);
    Line("L-1", "All of it, at once.");
    game.Step();
    EXPECT_FALSE(ui->dialogueRendering);
    // The text has 19 characters, and a finished line shows one more than its length.
    EXPECT_EQ(body->maxVisibleCharacters, 20);
    EXPECT_EQ(body->text(), "All of it, at once.");
    EXPECT_TRUE(VoicesPlayed().empty());
}

TEST_F(ScreenFixture, ALineBeforeOptionsEndsByItselfAndALoneContinueShowsTheArrow) {
    // Naming the line here tells the screen that options follow it, so it completes without
    // waiting for a press.
    ui->nodesWithOptions = {"L-1"};
    Line("L-1", "Pick one.");
    RevealFrames(9);
    game.Step(2);
    EXPECT_EQ(completions, 1) << "no press needed";

    int chosen = -1;
    engine::dialogue::Dialogue::OptionSet set{{{0, "O-1", "A"}, {1, "O-2", "B"}}};
    ui->RunOptions(set, {{"O-1", "Yes"}, {"O-2", "<b>No</b>"}}, [&](int i) { chosen = i; });
    EXPECT_TRUE(ui->optionButtons[1]->activeSelf());
    EXPECT_FALSE(ui->optionButtons[2]->activeSelf());
    EXPECT_FALSE(ui->continueButton->activeSelf()) << "the arrow is not an option";
    EXPECT_EQ(ui->optionButtons[1]->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text(), "<b>No</b>");
    game.Step(20);
    ui->SelectOption(1);
    EXPECT_EQ(chosen, 1);
    // The callback has already run inside SelectOption, while the buttons are looked at only after
    // one more frame.
    game.Step();
    EXPECT_FALSE(ui->optionButtons[0]->activeSelf()) << "the buttons go once an option is chosen";

    engine::dialogue::Dialogue::OptionSet lone{{{0, "O-3", "A"}}};
    // A single option whose text is "Continue" is shown as the arrow. Its word goes to the plain
    // label, and the rich label is emptied so that the text from the earlier options doesn't
    // remain.
    ui->RunOptions(lone, {{"O-3", "Continue"}}, [&](int i) { chosen = 10 + i; });
    EXPECT_TRUE(ui->continueButton->activeSelf());
    EXPECT_EQ(ui->optionButtons[0]->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text(), "");
    EXPECT_EQ(ui->optionButtons[0]->transform()->GetChild(1)->gameObject()->GetComponent<engine::Text>()->text(), "Continue");
}

TEST_F(ScreenFixture, PressesWithinAFifthOfASecondEndOneLineAndAnEmptyTextLineIsSkipped) {
    Line("L-1", "First.");
    RevealFrames(6);
    // Waiting 0.3 s puts the first press clear of the fifth of a second in which presses are
    // ignored. The next press follows only a few frames later and must be refused.
    game.StepSeconds(0.3f);
    ui->MarkLineComplete(true);
    game.Step();
    EXPECT_EQ(completions, 1);
    Line("L-2", "Second line.");
    game.Step();
    ui->MarkLineComplete(true);
    game.Step(2);
    EXPECT_EQ(completions, 1) << "the second press came too soon";
    EXPECT_TRUE(ui->dialogueRendering);

    // Passing false ends the line even though the last accepted press was only a few frames ago;
    // the time limit applies to calls that pass true.
    ui->MarkLineComplete(false);
    game.Step(2);
    Line("L-3", "(Empty Text)");
    EXPECT_EQ(completions, 2);
    game.Step();
    EXPECT_EQ(completions, 3) << "a frame later, unshown";
    Line("L-4", "Shown");
    const auto [last, finished] = RevealFrames(5);
    EXPECT_GT(last, 0) << "the next line is revealed";
    EXPECT_EQ(finished, last + 1);
}

TEST_F(ScreenFixture, TheCursorLowOnTheScreenHandsTheControllerToTheDialogueButtons) {
    game.input().ConnectController();
    // Pressing and releasing a button makes the controller the active device, which the assertion
    // below confirms before the scheme is touched.
    game.input().SetButton(ActionButton::TopFaceButton, true);
    game.Step(2);
    game.input().SetButton(ActionButton::TopFaceButton, false);
    game.Step(2);
    ASSERT_TRUE(controller->controllerActive);
    // Starting from the Cursor scheme makes sure that the change seen at the end comes from moving
    // the cursor down.
    controller->currentScheme = ControllerManager::ControllerSchemeType::Cursor;
    ui->SetTextSpeedRegular(-1.0f);
    Line("L-1", "Look down.");
    game.Step();
    cursorObject->transform()->SetLocalPosition({0, -300, 0});
    game.StepSeconds(0.12f);
    EXPECT_EQ(controller->CurrentScheme(), ControllerManager::ControllerSchemeType::FullyActionDriven);
    EXPECT_EQ(controller->CurrentlyFocussedSelectable(), ui->continueButton->GetComponent<MwButtons::DialogueContinueButton>());
}

TEST_F(ScreenFixture, HoveringACardLinkShowsItsCardOnceAndLeavingItEndsTheView) {
    auto card = std::make_shared<Types::PhysicalCard>();
    card->serialNumber = "c-1";
    auto mapping = std::make_shared<EventVariableMapping>();
    mapping->card = card;
    mapping->lineId = "L-1";
    mapping->linkName = "Ember Fox0";
    mapping->nameTear = true;
    auto other = std::make_shared<EventVariableMapping>(*mapping);
    other->lineId = "L-9";  // another line's link is not this line's
    ui->SetTextSpeedRegular(-1.0f);
    // Both mappings name the same link and card and differ only in their line id. The screen keeps
    // the one for L-1, so a single entry is left although two were passed.
    Line("L-1", "Want " + EventVariableMapping::LinkMarkup("Ember Fox0", "Ember Fox") + "?", {other, mapping});
    game.Step();
    ASSERT_EQ(ui->currentVariableMapping.size(), 1u);
    // The offset of 6 units each way moves the point off the edge of the first character and into
    // it, so the mouse is clearly over the link.
    const engine::Vector3 onLink = body->LinkFirstCharacterWorldPosition(0) + engine::Vector3(6, 6, 0);
    game.input().MoveMouseTo({onLink.x, onLink.y});
    // The mouse rests on the link for several frames, yet the view must start only once. The
    // "tear" call follows because the mapping has nameTear set.
    game.Step(3);
    EXPECT_EQ(hover->calls, (std::vector<std::string>{"start c-1", "tear"}));
    game.input().MoveMouseTo({5, 5});
    game.Step(2);
    EXPECT_EQ(hover->calls, (std::vector<std::string>{"start c-1", "tear", "end c-1"}));
}

}  // namespace
