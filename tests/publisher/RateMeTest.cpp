/*
 * Follows the rating prompt from its timer to the analytics events that reach the service. SetUp
 * adds the analytics component to the client fixture; each test then calls Make with its own
 * delay, which creates the manager and a template that builds pop-ups and notes them in made.
 * Opened pages are written to opened, and Events polls the service until enough review events have
 * arrived. TearDown closes what is left and waits for uploads before the base fixture cleans up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientFixture.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "game/ui/GenericUIButton.h"
#include "publisher/DemoStubs.h"
#include "publisher/RateMeManager.h"
#include "publisher/SegmentAPI.h"

namespace {

using namespace Quillory::RateMeExperience;

// The prompt's manager with a plain pop-up template, and the analytics events it sends, as the
// service received them.
struct RatePrompt : ClientFixture {
    SegmentAPI* segment = nullptr;
    RateMeManager* manager = nullptr;
    // Not owned: the views belong to their game objects, so an entry can be used only until its
    // pop-up has closed.
    std::vector<RateMeView*> made;
    std::vector<std::string> opened;

    void SetUp() override {
        SegmentAPI::ResetForTests();
        ClientFixture::SetUp();
        // The pop-up's buttons play no sound here: there is no scene with a sound player.
        loggedErrors.Allow("UiSoundPlayer");
        config->segmentApiConfig.eventSource = "cardshop_test";
        segment = &game.Spawn("Segment").AddComponent<SegmentAPI>();
        segment->appConfig = config;
    }
    void Make(double minutes) {
        engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
        RateMeView::ratingsPageUrl = "https://127.0.0.1:9/games/rate";
        RateMeView::helpPageUrl = "https://127.0.0.1:9/help";
        manager = &game.Spawn("RateMe").AddComponent<RateMeManager>();
        // Settings and template are assigned before the Step at the end of Make, so the manager
        // has both when its first frame runs.
        manager->_rateMeSettings = std::make_shared<Internal::RateMeSettings>();
        manager->_rateMeSettings->ShowRateMeAfterMinutes = minutes;
        // Runs once for each pop-up, so each has its own object and buttons, and made keeps them
        // in the order they were opened.
        manager->_rateMeViewTemplate = [this] {
            auto& root = game.Spawn("Popup");
            auto& view = root.AddComponent<RateMeView>();
            view._parentObject = &root;
            view._leaveRatingButton = &game.SpawnChild(root, "Leave").AddComponent<MwButtons::GenericUIButton>();
            view._contactUsButton = &game.SpawnChild(root, "Contact").AddComponent<MwButtons::GenericUIButton>();
            view._closeButton = &game.SpawnChild(root, "Close").AddComponent<MwButtons::GenericUIButton>();
            made.push_back(&view);
            return &view;
        };
        game.Step();
    }
    void TearDown() override {
        for (auto* view : engine::GameObject::FindObjectsOfType<RateMeView>()) view->ClosePopup(false);
        // No upload is left going to this test's service when it stops.
        testsupport::PumpUntil(game, [] { return engine::HttpClient::inFlight() == 0; });
        RateMeView::ratingsPageUrl.clear();
        RateMeView::helpPageUrl.clear();
        ClientFixture::TearDown();
        SegmentAPI::ResetForTests();
    }
    int Popups() const { return static_cast<int>(engine::GameObject::FindObjectsOfType<RateMeView>().size()); }
    // "event/buttonText/screenName" of every review event the service has.
    std::vector<std::string> Events(std::size_t count) {
        std::vector<std::string> out;
        testsupport::PumpUntil(game, [&] {
            // The service returns its whole list at each poll, so the result starts over;
            // otherwise earlier events would be counted again.
            out.clear();
            for (const auto& e : service->Events()) {
                const std::string name = e.value("event", "");
                // A search that may only match at position 0 is a test for the prefix; other
                // analytics events are passed over.
                if (name.rfind("InGame Review", 0) != 0) continue;
                const auto& p = e["properties"];
                EXPECT_EQ(p.value("eventSource", ""), "cardshop_test");
                out.push_back(name + "/" + p.value("buttonText", "-") + "/" + p.value("screenName", ""));
            }
            // Waits for at least this many but returns all that were found, so a surplus event
            // already received fails an exact comparison.
            return out.size() >= count;
        });
        return out;
    }
};

TEST_F(RatePrompt, HalfAMinuteShowsItAfterThirtySecondsOfPlay) {
    // 0.5 minutes is 30 seconds: nothing at 29.5, one pop-up at 30.5.
    Make(0.5);
    game.StepSeconds(29.5f);
    EXPECT_EQ(Popups(), 0);
    game.StepSeconds(1.0f);
    EXPECT_EQ(Popups(), 1);
}

TEST_F(RatePrompt, AHundredthOfAMinuteShowsItOnTheNextFrameAndNoneMeansNever) {
    // 0.01 minutes would be 0.6 seconds, but the test does not wait for that: it allows two frames
    // after the one in Make.
    Make(0.01);
    game.Step(2);
    EXPECT_EQ(Popups(), 1);
    // The first manager goes before the second is made. Its pop-up is an object of its own and
    // stays open, which is why one is still counted at the end.
    engine::Destroy(manager->gameObject());
    game.Step();
    // Zero turns the timer off, so two minutes of play open nothing.
    Make(0);
    game.StepSeconds(120.0f);
    EXPECT_EQ(Popups(), 1);  // only the earlier one
}

TEST_F(RatePrompt, LeavingARatingThenComingBackIsTrackedOnceAndCloses) {
    Make(0);
    manager->ShowPopup();
    manager->ShowPopup();  // each call its own pop-up
    game.Step();
    ASSERT_EQ(Popups(), 2);
    // Goes through the button's event, which also shows that the view connected its handler; the
    // other pop-up is closed by a direct call.
    made[0]->_leaveRatingButton->selectEvent.Invoke();
    game.Step(3);
    EXPECT_EQ(opened, std::vector<std::string>{"https://127.0.0.1:9/games/rate"});
    made[1]->OnClosePopupClick();
    game.Step();
    ASSERT_EQ(Popups(), 1);
    // Regaining focus means the player is back from the ratings page. The second notice must add
    // nothing, so the list below has a single Submitted event.
    engine::Application::NotifyFocusChanged(true);
    engine::Application::NotifyFocusChanged(true);
    game.Step();
    EXPECT_EQ(Popups(), 0);
    // Two pop-ups viewed, the rating click, the view that follows it, the close click and one
    // submission make six, in the order of the actions above.
    const auto events = Events(6);
    const std::vector<std::string> expected{
        "InGame Review Viewed/-/Custom Load Screen",        "InGame Review Viewed/-/Custom Load Screen",
        "InGame Review Clicked/Leave Rating/Custom Load Screen", "InGame Review Viewed/Leave Rating/Native Load Screen",
        "InGame Review Clicked/Close/Custom Load Screen",    "InGame Review Submitted/-/Custom Load Screen"};
    EXPECT_EQ(events, expected);
}

TEST_F(RatePrompt, ContactUsOpensTheHelpPageAndAMissingReviewFlowClosesSilently) {
    Make(0);
    manager->ShowPopup();
    game.Step();
    made[0]->ContactUs();
    game.Step();
    EXPECT_EQ(opened, std::vector<std::string>{"https://127.0.0.1:9/help"});
    // Without a ratings page the review flow fails, but the click itself is still tracked.
    RateMeView::ratingsPageUrl.clear();
    manager->ShowPopup();
    game.Step();
    made[1]->LeaveRating();
    game.Step(3);
    // The first pop-up is included, so ContactUs has closed its own as well.
    EXPECT_EQ(Popups(), 0);
    const auto events = Events(4);
    EXPECT_EQ(events.size(), 4u);  // viewed, contact, viewed, leave: nothing for the failed flow
    EXPECT_EQ(events.back(), "InGame Review Clicked/Leave Rating/Custom Load Screen");
}

}  // namespace

// The demo's stand-in game opens the prompt through the manager's instance.
TEST_F(RatePrompt, TheDemosGameStubOpensThePrompt) {
    // The manager has to exist first, because OpenRateUs is given none. With the timer off, the
    // one pop-up can only come from the stub.
    Make(0);
    engine::GameObject& stub = game.Spawn("Game");
    stub.SetActive(false);  // its scene-start report needs no analytics here
    stub.AddComponent<QLVintaroDemo::GameStub>().OpenRateUs();
    game.Step();
    EXPECT_EQ(Popups(), 1);
}
