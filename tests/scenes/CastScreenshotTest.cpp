// The cast as the player sees it, drawn at 1280 x 720: Zeridoda waiting on the counter, his first
// conversation, a talking character's chat with both portraits, the title and the hearts, and
// the follow-up offer after it.
#include <gtest/gtest.h>

#include "CastSceneFixture.h"
#include "engine/render/ScreenCapture.h"

using castscene::CastSceneFixture;
using dialoguescene::OutputPath;

namespace {
struct CastScreenshots : CastSceneFixture {
    void Capture(const std::string& name) {
        std::string error;
        ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(OutputPath("cast_" + name + ".png"), &error)) << error;
    }
};
}  // namespace

TEST_F(CastScreenshots, ZeridodaInTheShopAndAConversationWithPortraitsTitleAndHearts) {
    UseWindow();
    OpenShop();
    game.StepSeconds(3.0f);  // past the morning's fade from black
    ASSERT_TRUE(bird->dialogueReady);
    ASSERT_TRUE(bird->rodedoveMesh->activeInHierarchy());
    Capture("zeridoda_in_shop");

    // His first conversation at its options.
    ui->SetTextSpeedRegular(-1.0f);
    bird->StartNextScriptedDialogue();
    for (int i = 0; i < 20 && !ui->waitingForOptionSelection; ++i) {
        game.StepSeconds(0.3f);
        if (ui->dialogueDisplaying) ui->MarkLineComplete(true);
    }
    ASSERT_TRUE(ui->waitingForOptionSelection);
    game.StepSeconds(0.3f);
    Capture("zeridoda_conversation");
    Finish();

    // Davo's first chat after the friendly answer: his portrait and Ziver's, his name and his
    // hearts counter with the heart just won.
    auto& visitor = Visitor("Davo");
    const auto davo = visitor.customer->npc;
    visitor.flavourEvents = davo->figureTemplate->GetComponent<CustomerDialogue>()->flavourEvents;
    TalkTo(visitor, visitor.flavourEvents.front());
    for (int i = 0; i < 20 && davo->nHearts == 0; ++i) {
        game.StepSeconds(0.3f);
        if (ui->waitingForOptionSelection) ui->SelectOption(0);
        else if (ui->dialogueDisplaying) ui->MarkLineComplete(true);
    }
    ASSERT_EQ(davo->nHearts, 1);
    game.StepSeconds(1.0f);
    ASSERT_EQ(runner->heartCount->text(), "x1");
    ASSERT_TRUE(Showing(runner->primaryPortraitGos.front()));
    ASSERT_TRUE(Showing(runner->rightPortraitGos.front()));
    EXPECT_EQ(runner->TitleText(), "Davo");
    Capture("conversation");

    Finish();

    // The offer after a regular's conversation.
    auto& regular = Visitor("Rizir");
    regular.flavourEvents = {Event("DavoFirstMeeting", "DavoFirstMeeting.Later"), Event("DavoFirstMeeting", "DavoFirstMeeting.Later")};
    regular.customer->npc->lastFlavourTextIndex = 1;
    TalkTo(regular, Event("DavoFirstMeeting", "DavoFirstMeeting.Later"), Event("DavoFirstMeeting", "DavoFirstMeeting.Listen"));
    Finish();
    ASSERT_TRUE(castscene::OfferShown(*ui));
    game.StepSeconds(0.3f);
    Capture("follow_up_offer");
}
