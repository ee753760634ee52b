/*
 * Checks the timed screen blackout and the notification badge in small scenes built by hand. SetUp
 * creates and wires the objects but does not start them; each test calls Begin for that, so it can
 * still alter the setup first. Blackout tests then start a blackout, add callbacks that write to a
 * shared log, move the clock forward and compare the log's contents and order. Badge tests change
 * the count or the notifying state and read back the scale, colours and visibility.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiSceneFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PauseManager.h"
#include "game/ui/NotificationCircle.h"
#include "game/ui/ScreenBlackoutManager.h"
#include "game/ui/UIElementAnimate.h"

namespace {

// A one-second blackout whose day text shows from 0.3 s to 0.7 s.
struct BlackoutFixture : UiSceneFixture {
    ScreenBlackoutManager* blackout = nullptr;
    PauseManager* pause = nullptr;
    UIElementAnimate* fade = nullptr;
    engine::Image* image = nullptr;
    // Parent of the primary text. The blackout is given only the child, yet this parent is what
    // the tests see switched on and off.
    engine::GameObject* dayText = nullptr;
    engine::GameObject* trafficIcon = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        UiSceneFixture::SetUp();
        pause = &managers->AddComponent<PauseManager>();
        blackout = &game.SpawnChild(*managers, "Blackout").AddComponent<ScreenBlackoutManager>();
        auto& screen = game.Spawn("BlackoutImage");
        image = &screen.AddComponent<engine::Image>();
        fade = &screen.AddComponent<UIElementAnimate>();
        fade->animateColour = true;
        // Rises until 0.3 s, stays full until 0.7 s and is back at zero at 1 s. The last key's
        // time matches the fadeTimerMax the tests expect.
        fade->curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.3f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}});
        dayText = &game.Spawn("DayText");
        auto& primary = game.SpawnChild(*dayText, "Primary");
        primary.AddComponent<engine::Text>();
        dayText->SetActive(false);
        auto& secondary = game.Spawn("Secondary");
        secondary.AddComponent<engine::Text>();
        trafficIcon = &game.Spawn("Traffic");
        blackout->blackoutObject = &screen;
        blackout->blackoutPrimaryTextGo = &primary;
        blackout->blackoutSecondaryTextGo = &secondary;
        blackout->trafficIcon = &trafficIcon->AddComponent<engine::Image>();
    }
    ScreenBlackoutManager::BlackoutEvent Note(std::string what) {
        // The text is captured by value because the callback runs long after Note has returned.
        // The captured fixture pointer is fine for as long as the test runs.
        return [this, what] { log.push_back(what); };
    }
    // Steps until the blackout's clock has passed t (it starts when StartBlackout is called).
    void StepTo(float t) {
        while (blackout->fadeTimer < t && blackout->fadeTimer < blackout->fadeTimerMax) game.Step();
    }
};

// StartBlackout clears both callback lists, so callbacks must be added after it; the two added
// before it never reach the log. The halfway point of this one-second blackout is 0.5 s, bracketed
// here by 0.45 and 0.55.
TEST_F(BlackoutFixture, HalfwayAndEndCallbacksRunOnceAtTheirPoints) {
    Begin();
    EXPECT_FLOAT_EQ(blackout->fadeTimerMax, 1.0f);
    blackout->AddHalfwayEvent(Note("dropped halfway"));
    blackout->AddEndEvent(Note("dropped end"));
    blackout->StartBlackout();
    blackout->AddHalfwayEvent(Note("halfway"));
    blackout->AddEndEvent(Note("end"));

    StepTo(0.45f);
    EXPECT_TRUE(log.empty());
    StepTo(0.55f);
    EXPECT_EQ(log, (std::vector<std::string>{"halfway"}));
    StepTo(0.95f);
    EXPECT_EQ(log.size(), 1u);
    game.StepSeconds(0.2f);
    // A whole further second, long enough for another blackout, shows that neither callback runs
    // again.
    game.StepSeconds(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"halfway", "end"}));
}

// A callback may start a new blackout while the callback list is still being run. From then on the
// old blackout's remaining callbacks are void, while those added after the inner StartBlackout
// belong to the new one.
TEST_F(BlackoutFixture, ANestedBlackoutDropsTheCallbacksAfterItInTheSameList) {
    Begin();
    blackout->StartBlackout();
    blackout->AddHalfwayEvent(Note("first halfway"));
    blackout->AddHalfwayEvent([this] {
        log.push_back("restart");
        blackout->StartBlackout();
        // Added during the halfway run but not run in it: it waits for the second blackout's own
        // 0.5 s, so it is absent from the first log check.
        blackout->AddHalfwayEvent(Note("second halfway"));
        blackout->AddEndEvent(Note("second end"));
    });
    blackout->AddHalfwayEvent(Note("after the nested start"));
    blackout->AddEndEvent(Note("first end"));

    while (log.empty()) game.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"first halfway", "restart"}))
        << "the callback before the restart runs, the one after it does nothing";
    EXPECT_LT(blackout->fadeTimer, 0.1f) << "the second blackout runs from its start";
    // Covers the second blackout's full second with 0.2 s to spare.
    game.StepSeconds(1.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"first halfway", "restart", "second halfway", "second end"}))
        << "the first blackout's end callbacks are dropped; the second's run at their points";
}

// The same rule for the end list, where the first blackout is already over when the restart
// happens. Each 1.05 s wait goes just past one full blackout, so the second one finishes within
// the second wait.
TEST_F(BlackoutFixture, AnEndCallbackThatStartsABlackoutDropsTheNextEndCallback) {
    Begin();
    blackout->StartBlackout();
    blackout->AddEndEvent([this] {
        log.push_back("restart");
        blackout->StartBlackout();
        blackout->AddEndEvent(Note("second end"));
    });
    blackout->AddEndEvent(Note("first end"));
    game.StepSeconds(1.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"restart"}));
    game.StepSeconds(1.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"restart", "second end"}));
}

// The clock starts at 0.7 s, past the 0.5 s point, so a halfway callback is never run, even when
// added after the start. The waits bring it to about 0.95 s, before the end, and then 1.05 s,
// after it.
TEST_F(BlackoutFixture, StartingHalfwaySkipsTheHalfwayCallbacks) {
    Begin();
    blackout->StartBlackoutHalfway();
    blackout->AddHalfwayEvent(Note("halfway"));
    blackout->AddEndEvent(Note("end"));
    EXPECT_FLOAT_EQ(blackout->fadeTimer, 0.7f);
    game.StepSeconds(0.25f);
    EXPECT_TRUE(log.empty());
    game.StepSeconds(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));
}

TEST_F(BlackoutFixture, TheDayTextShowsInsideItsWindow) {
    Begin();
    // Unlike callbacks, the text may be set before the start; StartBlackout keeps it.
    blackout->SetPrimaryText("Day 4");
    blackout->StartBlackout();
    StepTo(0.25f);
    EXPECT_FALSE(dayText->activeSelf());
    StepTo(0.4f);
    EXPECT_TRUE(dayText->activeSelf());
    EXPECT_EQ(dayText->GetChild(0)->GetComponent<engine::Text>()->text(), "Day 4");
    StepTo(0.75f);
    EXPECT_FALSE(dayText->activeSelf());
}

// Two separate holds stop the clock: the game-wide pause, and PauseBlackout, which also pauses the
// fade animation so that picture and clock stay together.
TEST_F(BlackoutFixture, PausesHoldTheClock) {
    Begin();
    blackout->StartBlackout();
    blackout->AddEndEvent(Note("end"));
    StepTo(0.2f);
    const float held = blackout->fadeTimer;

    pause->paused = true;
    // StepSeconds, not StepTo: StepTo loops until the blackout clock moves on, and would never
    // return while it is held.
    game.StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(blackout->fadeTimer, held);
    pause->paused = false;

    // No frame runs between lifting the first pause and this call, so the held value still
    // applies.
    blackout->PauseBlackout();
    EXPECT_TRUE(fade->Paused());
    game.StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(blackout->fadeTimer, held);
    EXPECT_TRUE(log.empty());
    blackout->ResumeBlackout();
    EXPECT_FALSE(fade->Paused());
    // From about 0.2 s, another 0.9 s reaches 1.1 s, past the end.
    game.StepSeconds(0.9f);
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));
}

TEST_F(BlackoutFixture, AColouredBlackoutFadesInThatColour) {
    Begin();
    blackout->StartBlackout(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(fade->finalColour.r, 1.0f);
    EXPECT_FLOAT_EQ(fade->finalColour.a, 1.0f);
    // The fade runs from a transparent start to the given colour, so the alpha follows the curve.
    EXPECT_FLOAT_EQ(fade->startingColour.a, 0.0f);
    // At 0.5 s the curve is on its flat stretch at 1, so the image should have all but reached the
    // final colour.
    StepTo(0.5f);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
    EXPECT_GT(image->color.a, 0.9f);
}

TEST_F(BlackoutFixture, AnEmptySecondaryTextHidesTheTrafficIconForGood) {
    Begin();
    blackout->SetSecondaryText("Roadworks");
    EXPECT_TRUE(trafficIcon->activeSelf());
    blackout->SetSecondaryText("");
    EXPECT_FALSE(trafficIcon->activeSelf());
    // The same text that left the icon showing at first does not bring it back once it has been
    // hidden.
    blackout->SetSecondaryText("Roadworks");
    EXPECT_FALSE(trafficIcon->activeSelf());
}

TEST_F(BlackoutFixture, ABlackoutCurveNeedsThreeKeys) {
    fade->curve = engine::AnimationCurve({{0.0f, 0.0f}, {1.0f, 1.0f}});
    // Capturing must start before Begin, which is when the curve is checked. The two-key curve
    // replaces the fixture's four-key one for the same reason.
    engine::LogCapture captured;
    Begin();
    EXPECT_TRUE(captured.Contains("The blackout curve needs at least three keys"));
}

struct CircleFixture : UiSceneFixture {
    NotificationCircle* circle = nullptr;
    engine::Image* image = nullptr;
    engine::Text* count = nullptr;
    void SetUp() override {
        UiSceneFixture::SetUp();
        auto& badge = game.Spawn("Badge");
        image = &badge.AddComponent<engine::Image>();
        circle = &badge.AddComponent<NotificationCircle>();
        auto& number = game.SpawnChild(badge, "Number");
        count = &number.AddComponent<engine::Text>();
        circle->number = &number;
        // A flat 1.5 means that a pulse shows as exactly that scale at whatever moment it is
        // sampled.
        circle->notificationAnimation = engine::AnimationCurve({{0.0f, 1.5f}, {10.0f, 1.5f}});
    }
};

// The count outranks the notifying state: turning notifications on does not show a badge at zero,
// but the next non-zero count does.
TEST_F(CircleFixture, AZeroCountHidesTheBadgeEvenWhenNotifying) {
    Begin();
    circle->SetNumber(0);
    circle->ToggleNotification(true);
    EXPECT_FALSE(circle->gameObject()->activeSelf());
    circle->SetNumber(12);
    EXPECT_TRUE(circle->gameObject()->activeSelf());
    EXPECT_EQ(count->text(), "12");
}

TEST_F(CircleFixture, NotifyingRestsTwoSecondsThenPulsesAndOffResets) {
    Begin();
    circle->SetNumber(1);
    circle->ToggleNotification(true);
    EXPECT_FLOAT_EQ(image->color.g, 1.0f);
    EXPECT_FLOAT_EQ(count->color.g, 0.5f);
    EXPECT_FLOAT_EQ(circle->transform()->localScale().x, 1.0f);
    // The two samples, at 1.9 s and 2.1 s, bracket the two-second rest before the pulse.
    game.StepSeconds(1.9f);
    EXPECT_FLOAT_EQ(circle->transform()->localScale().x, 1.0f);
    game.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(circle->transform()->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(circle->transform()->localScale().z, 0.0f);

    circle->ToggleNotification(false);
    EXPECT_FLOAT_EQ(circle->transform()->localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(image->color.g, 0.5f);
    // Longer than the rest, so a pulse that had not been cancelled would have changed the scale by
    // now.
    game.StepSeconds(3.0f);
    EXPECT_FLOAT_EQ(circle->transform()->localScale().x, 0.8f);
}

}  // namespace
