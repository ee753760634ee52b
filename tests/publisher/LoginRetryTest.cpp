/*
 * Hands finished requests straight to the controller's completion handler and watches whether it
 * runs them again. Nothing is sent: a failed request carries a rerun that only counts, and
 * stepping the game lets the waits pass. The controller keeps one attempt counter for all events,
 * which a failure raises and a success sets back to zero, so the tests use a success to start
 * afresh.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/HeadlessGame.h"
#include "publisher/Controller.h"
#include "publisher/QLVintaroAPI.h"
#include "support/TempFolder.h"

namespace {

using QLVintaroDemo::Controller;

struct LoginRetry : ::testing::Test {
    testsupport::TempFolder folder;
    // Small steps, because the waits below are checked with a margin of only 0.02 seconds on
    // either side.
    engine::test::HeadlessGame game{0.01f};
    Controller* controller = nullptr;
    int reruns = 0;

    void SetUp() override {
        engine::Application::SetPersistentDataPath(folder.path());
        engine::PlayerPrefs::ResetForTests();
        controller = &game.Spawn("Login").AddComponent<Controller>();
        game.Start();
    }
    void TearDown() override {
        QLVintaroAPI::ResetForTests();
        engine::PlayerPrefs::ResetForTests();
    }

    // A finished request with this status (0: a connection error) whose rerun is counted.
    QLVintaroAPI::ServiceCall Failed(std::int64_t status) {
        auto r = std::make_shared<engine::WebRequest>();
        r->result = status == 0 ? engine::WebRequest::Result::ConnectionError : engine::WebRequest::Result::ProtocolError;
        r->responseCode = status;
        return {r, [this] { ++reruns; }};
    }
    QLVintaroAPI::ServiceCall Succeeded() {
        auto r = std::make_shared<engine::WebRequest>();
        r->result = engine::WebRequest::Result::Success;
        r->responseCode = 200;
        return {r, nullptr};
    }
};

// Status by attempt: retried (with its wait) or reported.
TEST_F(LoginRetry, RetriesTimeoutsAndServerErrorsThreeTimesWithGrowingWaits) {
    struct Case {
        std::int64_t status;
        bool retried;
    };
    // The table brackets the rule: 408 and 500 to 599 are retried, while 600 is just past the
    // range and 0 is a connection error without any status.
    for (const Case c : {Case{408, true}, Case{500, true}, Case{503, true}, Case{599, true}, Case{400, false},
                         Case{401, false}, Case{404, false}, Case{409, false}, Case{600, false}, Case{0, false}}) {
        // Sets the counter back to zero; otherwise the failures of one status would use up the
        // retries of the next.
        controller->OnServiceCallComplete(EventIds::PhoneLoginResubmit, Succeeded());
        // The wait doubles with each attempt, and the fourth failure gets none because three
        // retries are the limit.
        const float waits[] = {0.2f, 0.4f, 0.8f};
        for (int attempt = 1; attempt <= 4; ++attempt) {
            reruns = 0;
            controller->OnServiceCallComplete(EventIds::NativeLogin, Failed(c.status));
            EXPECT_EQ(controller->serviceCallAttempts, attempt);
            const bool expected = c.retried && attempt <= 3;
            if (!expected) {
                // One second is longer than the longest wait of 0.8, so a rerun scheduled by
                // mistake would show up here.
                game.StepSeconds(1.0f);
                EXPECT_EQ(reruns, 0) << c.status << " attempt " << attempt;
                if (!c.retried) break;
                continue;
            }
            // Stops just before the wait ends and then goes just past it: on the first attempt
            // there is no rerun at 0.18 seconds and one at 0.22.
            game.StepSeconds(waits[attempt - 1] - 0.02f);
            EXPECT_EQ(reruns, 0) << c.status << " attempt " << attempt << " ran early";
            game.StepSeconds(0.04f);
            EXPECT_EQ(reruns, 1) << c.status << " attempt " << attempt << " was not sent again";
        }
    }
}

TEST_F(LoginRetry, FailuresOfDifferentRequestsAddUpUntilASuccess) {
    // A 401 is not retried but still counts, so the 503 that follows is the fourth failure and
    // gets no rerun.
    for (int i = 0; i < 3; ++i) controller->OnServiceCallComplete(EventIds::AnonymousToken, Failed(401));
    reruns = 0;
    controller->OnServiceCallComplete(EventIds::NativeLogin, Failed(503));
    game.StepSeconds(1.0f);
    EXPECT_EQ(reruns, 0);
    controller->OnServiceCallComplete(EventIds::PhoneLoginResubmit, Succeeded());
    EXPECT_EQ(controller->serviceCallAttempts, 0);
    // After the success this is attempt 1 again, with a wait of 0.2 seconds, so 0.25 is enough.
    controller->OnServiceCallComplete(EventIds::NativeLogin, Failed(503));
    game.StepSeconds(0.25f);
    EXPECT_EQ(reruns, 1);
}

TEST_F(LoginRetry, TheBusySignalComesBackForTheRetryAndGoesWithItsAnswer) {
    auto& signal = game.Spawn("Busy");
    controller->LoadSignal = &signal;
    controller->DisplayBusySignal();
    controller->OnServiceCallComplete(EventIds::NativeLogin, Failed(500));
    // The signal is on during the wait already, before the rerun has started.
    EXPECT_TRUE(signal.activeSelf());
    game.StepSeconds(0.25f);
    EXPECT_EQ(reruns, 1);
    // This is the answer to the retry. A 401 is final, so nothing is left to wait for and the
    // signal goes off.
    controller->OnServiceCallComplete(EventIds::NativeLogin, Failed(401));
    EXPECT_FALSE(signal.activeSelf());
}

}  // namespace
