/*
 * Drives the code entry view in a headless game and checks what it hands on. A recording subclass
 * stores the submitted codes and counts the requests for a new one, so a test types by setting
 * field texts and reads the outcome directly. The fixture fills in the view while its object is
 * inactive and activates it once fields and label are in place. The countdown tests then move the
 * game's clock and read the label.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ui/GenericUIButton.h"
#include "publisher/CodeView.h"

namespace {

// The shared code view with what it hands on written down.
class RecordingCodeView : public CodeView {
public:
    std::vector<std::string> submitted;
    int resent = 0;

protected:
    void SubmitCode(const std::string& code) override { submitted.push_back(code); }
    void RequestCodeAgain() override { ++resent; }
    QLVintaroDemo::ViewIds BackView() const override { return QLVintaroDemo::ViewIds::LoginPhone; }
};

// A view with two layouts of four fields each, and a "send again" label with its trigger.
struct CodeEntry : ::testing::Test {
    engine::test::HeadlessGame game;
    engine::GameObject* object = nullptr;
    RecordingCodeView* view = nullptr;
    engine::Text* label = nullptr;
    MwButtons::GenericUIButton* trigger = nullptr;

    void SetUp() override {
        object = &game.Spawn("CodeView");
        object->SetActive(false);
        view = &object->AddComponent<RecordingCodeView>();
        // Only the two public lists are filled here. The view builds otpFieldSets, which Field
        // reads, by itself, so Field is for use after SetUp.
        for (auto* set : {&view->OTP0, &view->OTP1})
            for (int i = 0; i < 4; ++i) set->push_back(&game.SpawnChild(*object, "F").AddComponent<engine::InputField>());
        auto& labelObject = game.SpawnChild(*object, "SendAgain");
        label = &labelObject.AddComponent<engine::Text>();
        label->SetText("Didn't get it?");
        // The trigger sits on the label's own object and is not handed to the view, yet the view
        // has to disable it during the countdown.
        trigger = &labelObject.AddComponent<MwButtons::GenericUIButton>();
        view->SendAgainCountdownText = {label};
        object->SetActive(true);
        game.Start();
    }
    engine::InputField& Field(int set, int f) { return *view->otpFieldSets[set][f]; }
};

TEST_F(CodeEntry, FocusFollowsTheTypingAndAFullSetIsSentOnce) {
    Field(0, 0).ActivateInputField();
    for (int f = 0; f < 3; ++f) {
        // Types 1, 2 and 3 for f = 0, 1 and 2; each single character must move the focus one field
        // on.
        Field(0, f).SetText(std::string(1, static_cast<char>('1' + f)));
        EXPECT_TRUE(Field(0, f + 1).isFocused()) << f;
    }
    EXPECT_TRUE(view->submitted.empty());
    // The fourth character completes the set: the fields are joined in order, the code is sent,
    // and no field keeps the focus.
    Field(0, 3).SetText("4");
    EXPECT_EQ(view->submitted, std::vector<std::string>{"1234"});
    EXPECT_EQ(engine::InputField::focused(), nullptr);

    // Erasing moves back one field; in the first field the focus stays where it is.
    Field(0, 3).ActivateInputField();
    Field(0, 3).SetText("");
    EXPECT_TRUE(Field(0, 2).isFocused());
    Field(0, 0).ActivateInputField();
    Field(0, 0).SetText("");
    EXPECT_TRUE(Field(0, 0).isFocused());
    // Erasing must not send anything, so the only entry is still the one from the full set.
    EXPECT_EQ(view->submitted.size(), 1u);
}

TEST_F(CodeEntry, EachLayoutSendsItsOwnCodeAndPastingDoesNotMoveOn) {
    Field(0, 0).SetText("9");  // the first layout is left part-typed
    Field(1, 0).ActivateInputField();
    Field(1, 0).SetText("56");  // pasted: more than one character, the focus stays
    EXPECT_TRUE(Field(1, 0).isFocused());
    Field(1, 1).SetText("7");
    Field(1, 2).SetText("8");
    // The fields hold 56, 7 and 8, which is already four characters, but the last field is empty.
    // A set is complete when all its fields have text, whatever the length, and the 9 in the other
    // layout does not count.
    EXPECT_TRUE(view->submitted.empty());
    Field(1, 3).SetText("0");
    EXPECT_EQ(view->submitted, std::vector<std::string>{"56780"});
}

TEST_F(CodeEntry, TheBackButtonEmptiesEverySetWithoutSending) {
    // This is one field short of a full set, so the empty list at the end covers both the typing
    // and the clearing.
    for (int f = 0; f < 3; ++f) Field(1, f).SetText("1");
    view->OnBackClicked();
    for (int s = 0; s < 2; ++s)
        for (int f = 0; f < 4; ++f) EXPECT_EQ(Field(s, f).text(), "");
    EXPECT_TRUE(view->submitted.empty());
}

TEST_F(CodeEntry, SendAgainCountsDownFromThirtyAndAgainClickRestartsIt) {
    EXPECT_EQ(label->text(), "Didn't get it?");  // the scene's text until the first use
    view->ClickSendAgain();
    EXPECT_EQ(view->resent, 1);
    EXPECT_EQ(label->text(), "Resend in 30");
    EXPECT_FALSE(trigger->enabled());
    // 19.95 seconds remain, shown as 20. The extra 0.05 keeps the check away from the moment the
    // number changes.
    game.StepSeconds(10.05f);
    EXPECT_EQ(label->text(), "Resend in 20");
    // The trigger is disabled by now, but a direct call still asks for another code and starts the
    // count again at 30.
    view->ClickSendAgain();
    EXPECT_EQ(view->resent, 2);
    EXPECT_EQ(label->text(), "Resend in 30");
    // Half a second remains and the label says 1, so the rest is rounded up and a zero is not
    // shown here.
    game.StepSeconds(29.5f);
    EXPECT_EQ(label->text(), "Resend in 1");
    EXPECT_EQ(label->color, view->qlWaiting);
    game.StepSeconds(1.0f);
    EXPECT_EQ(label->text(), "Send Again");
    EXPECT_EQ(label->color, view->qlOrange);
    EXPECT_TRUE(trigger->enabled());
}

// Leaving the view stops its routines; coming back picks the count up where the clock is, once.
TEST_F(CodeEntry, TheCountGoesOnWhileTheViewIsHiddenAndIsNotDoubled) {
    view->ClickSendAgain();
    game.StepSeconds(5.05f);
    object->SetActive(false);
    // Hidden time counts: 5.05 + 10 = 15.05 seconds have passed, so 14.95 remain and the label
    // must say 15 as soon as the object is active again.
    game.StepSeconds(10.0f);
    object->SetActive(true);
    EXPECT_EQ(label->text(), "Resend in 15");
    object->SetActive(false);
    object->SetActive(true);
    game.StepSeconds(1.0f);
    EXPECT_EQ(label->text(), "Resend in 14");  // one count, not two
    game.StepSeconds(15.0f);
    EXPECT_EQ(label->text(), "Send Again");
    EXPECT_TRUE(trigger->enabled());
    // Coming back resumes the wait and must not request another code.
    EXPECT_EQ(view->resent, 1);
}

TEST_F(CodeEntry, ARefusedCodeShowsTheErrorAndTurnsTheUnderlineRed) {
    auto& border = game.SpawnChild(*object, "Underline");
    auto& image = border.AddComponent<engine::Image>();
    auto& error = game.SpawnChild(*object, "Error").AddComponent<engine::Text>();
    error.gameObject()->SetActive(false);
    view->errorTexts = {&error};
    // The second border has no Image component, so the view has to pass over it without failing.
    view->BottomOTPBorder = {&border, &game.SpawnChild(*object, "NoImage")};
    view->DisplayOTPError();
    EXPECT_TRUE(error.gameObject()->activeSelf());
    EXPECT_FALSE(error.text().empty());
    EXPECT_EQ(image.color, view->qlError);
}

}  // namespace
