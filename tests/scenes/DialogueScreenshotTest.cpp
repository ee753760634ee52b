/*
 * Plays the opening of the trade conversation in each listed language and saves three pictures on
 * the way: a line half shown, a card link held down, and the options. The pictures are not
 * compared with anything here. A run fails when the conversation is not in the expected state,
 * when a character lies outside its label, or when a picture cannot be saved.
 */
#include <gtest/gtest.h>

#include <string>

#include "DialogueSceneFixture.h"
#include "engine/render/ScreenCapture.h"

using dialoguescene::DialogueSceneFixture;
using dialoguescene::OutputPath;

namespace {

// The tag goes into both the picture's file name and the test's name, so it has to be unique and
// made of characters that GoogleTest accepts in names.
struct Shot {
    LocalisationUtility::Language language;
    const char* tag;
};

class DialogueScreenshots : public DialogueSceneFixture, public ::testing::WithParamInterface<Shot> {
protected:
    // With the tag "fr", the moment "mid_line" is saved as dialogue_fr_mid_line.png.
    void Capture(const std::string& moment) {
        std::string error;
        const std::string path = OutputPath(std::string("dialogue_") + GetParam().tag + "_" + moment + ".png");
        ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(path, &error)) << error;
    }
    // Every character the label lays out lies inside its rectangle.
    static void ExpectFits(engine::Text& label, const std::string& what) {
        const engine::Rect box = label.GetComponent<engine::RectTransform>()->rect();
        const int n = label.characterCount();
        // Without this an empty label would pass, since the loop would have nothing to check.
        ASSERT_GT(n, 0) << what;
        for (int i = 0; i < n; ++i) {
            const auto c = label.characterInfo(i);
            // Blanks draw nothing, so one hanging over the edge at a line's end does no harm.
            if (c.character == U' ' || c.character == U'\n') continue;
            // Half a unit of slack on each side: with a left edge at -200, a character starting at
            // -200.4 passes and one at -201 fails.
            EXPECT_GE(c.bottomLeft.x, box.xMin() - 0.5f) << what << " character " << i << ": " << label.text();
            EXPECT_LE(c.topRight.x, box.xMax() + 0.5f) << what << " character " << i << ": " << label.text();
            EXPECT_GE(c.bottomLeft.y, box.yMin() - 0.5f) << what << " character " << i << ": " << label.text();
            EXPECT_LE(c.topRight.y, box.yMax() + 0.5f) << what << " character " << i << ": " << label.text();
        }
    }
};

// The dialogue box in the shop, drawn at 1280 x 720: a line half revealed, the card link held under
// the finger with the card's view, and the options.
TEST_P(DialogueScreenshots, TheBoxMidLineOverACardLinkAndWithOptions) {
    UseWindow();
    OpenShop(GetParam().language);
    StartTrade("Rizir");
    game.StepSeconds(0.5f);
    // At the slow speed about one character appears a frame, so these 14 frames land inside the
    // line, past the 3 characters and short of the full length checked below.
    for (int i = 0; i < 14; ++i) game.Step();
    ASSERT_TRUE(ui->dialogueRendering);
    ASSERT_GT(Body().maxVisibleCharacters, 3);
    ASSERT_LT(Body().maxVisibleCharacters, ui->currentLineLength);
    Capture("mid_line");

    RevealLine();
    ExpectFits(Body(), "first line");
    const engine::Vector3 link = Body().LinkFirstCharacterWorldPosition(0);
    game.input().MoveMouseTo({link.x + 10, link.y + 12});
    game.input().SetMouseButton(0, true);
    game.Step(3);
    ASSERT_EQ(hover->shown.size(), 1u);
    Capture("card_link");
    // The card's view closes in the frames after the release, before the click on the continue
    // button.
    game.input().SetMouseButton(0, false);
    game.Step(6);

    game.StepSeconds(0.25f);
    Click(CentreOf(ui->continueButton.Get()));
    RevealLine();
    game.Step(3);
    ASSERT_TRUE(ui->waitingForOptionSelection);
    ExpectFits(Body(), "price line");
    // The label is each button's first child. A button without text fails too, through the count
    // check in ExpectFits.
    for (const auto& button : ui->optionButtons)
        ExpectFits(*button->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>(), button->name());
    Capture("options");
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogueScreenshots,
                         ::testing::Values(Shot{LocalisationUtility::Language::French, "fr"},
                                           Shot{LocalisationUtility::Language::Japanese, "ja"}),
                         [](const ::testing::TestParamInfo<Shot>& info) { return std::string(info.param.tag); });

}  // namespace
