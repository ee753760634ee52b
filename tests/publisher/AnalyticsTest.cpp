/*
 * Follows analytics events from SegmentAPI to the local service, including the spell when the
 * service cannot be reached. Events tracked while offline go into a separate queue that can be
 * stored in PlayerPrefs, and they are sent ahead of later events once an upload has succeeded.
 * Other tests cover how global and caller properties merge, how duplicate components are removed
 * and what the device id looks like. Uploads finish over several frames, so tests pump the game
 * until the SDK is idle before they read the service's record.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <fstream>

#include "ClientFixture.h"
#include "engine/core/GameObject.h"
#include "engine/crypto/Base64.h"
#include "publisher/AnalyticsLifecycleRelay.h"
#include "publisher/DemoStubs.h"
#include "publisher/SegmentAPI.h"

namespace {

using Actions = SegmentAPI::Actions;
using Properties = SegmentAPI::Properties;

struct Analytics : ClientFixture {
    SegmentAPI* segment = nullptr;
    void SetUp() override {
        SegmentAPI::ResetForTests();
        ClientFixture::SetUp();
        segment = &game.Spawn("Segment").AddComponent<SegmentAPI>();
        // The configuration has to be in place before the next frame, because the SDK starts in
        // it.
        segment->appConfig = config;
        game.Step();  // the SDK starts with the frame
    }
    void TearDown() override {
        ClientFixture::TearDown();
        SegmentAPI::ResetForTests();
        AnalyticsLifecycleRelay::ResetForTests();
    }
    // Names of the track events in the order the service recorded them; screen events and other
    // types are left out.
    std::vector<std::string> TrackedNames() const {
        std::vector<std::string> names;
        for (const auto& e : service->Events())
            if (e.value("type", "") == "track") names.push_back(e.value("event", ""));
        return names;
    }
    // True when the SDK has nothing under way and nothing waiting. The offline queue is separate
    // and is not looked at.
    bool Settled() { return !segment->analytics->uploading() && segment->analytics->queued() == 0; }
};

TEST_F(Analytics, EventsQueuedOfflineGoFirstOnceTheServiceIsBack) {
    const std::string live = config->qlVintaroApiConfig.apiUri;
    config->qlVintaroApiConfig.apiUri = "https://127.0.0.1:9/";  // nothing listens there
    segment->Track(Actions::GameStarted, nullptr);              // fails to upload: now offline
    // The failed upload is what marks the service unreachable, so the next two events must not be
    // tracked before it has ended.
    ASSERT_TRUE(testsupport::PumpUntil(game, [&] { return !segment->analytics->uploading(); }));
    EXPECT_EQ(engine::HttpClient::internetReachability(), engine::NetworkReachability::NotReachable);
    const Properties first{{"n", 1}}, second{{"n", 2}};
    segment->Track(Actions::LoginSucceeded, &first);
    segment->Track(Actions::AccountLoggedOut, &second);
    // Two, not three: the first event was tracked before the failure was known and stayed with the
    // SDK.
    EXPECT_EQ(segment->offlineQueue.Count(), 2u);
    segment->SaveOfflineEvents();
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("OfflineSegmentQueue"));

    config->qlVintaroApiConfig.apiUri = live;
    // The SDK sends its interval's batch (the event it kept), which tells it the service is back.
    segment->analytics->Flush();
    ASSERT_TRUE(testsupport::PumpUntil(game, [&] { return Settled(); }));
    // Tracking something new after the successful upload lets the offline queue go out first. The
    // expected order is therefore the kept event, the two queued ones and then this one, four in
    // all.
    segment->Track(Actions::ApplicationClosed, nullptr);
    ASSERT_TRUE(testsupport::PumpUntil(game, [&] { return Settled() && TrackedNames().size() == 4; }));
    EXPECT_EQ(TrackedNames(), (std::vector<std::string>{"Game Started", "Login Succeeded", "Account Logged Out",
                                                         "Application Closed"}));
    EXPECT_TRUE(segment->offlineQueue.Empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("OfflineSegmentQueue"));
    // A queued event keeps the time it was queued at and its properties.
    const auto events = service->Events();
    // Index 0 is the event the SDK kept, so index 1 is the first one from the offline queue,
    // tracked with n = 1.
    EXPECT_EQ(events[1]["properties"]["n"], 1);
    EXPECT_TRUE(events[1]["properties"].contains("timestamp"));
    EXPECT_TRUE(events[1]["context"].contains("device"));
}

TEST_F(Analytics, TheStoredQueueComesBackInOrderAndADamagedOneIsIgnored) {
    SegmentOfflineEventQueue queue;
    queue.Enqueue(std::make_shared<SegmentOfflineEvent>("Login Succeeded", Properties{{"a", "x"}}));
    queue.Enqueue(std::make_shared<SegmentOfflineEvent>("Game Started", Properties{{"b", 2}}));
    const auto back = SegmentOfflineEventQueue::Deserialise(queue.Serialise());
    ASSERT_EQ(back.Count(), 2u);
    EXPECT_EQ(back.events[0]->ActionKey, "Login Succeeded");
    EXPECT_EQ(back.events[1]->Properties["b"], 2);
    // Two kinds of damage: text that does not decode at all, and valid Base64 whose content is not
    // a queue.
    for (const std::string& bad : {std::string("not base64!"), engine::Base64::Encode("garbage bytes")})
        EXPECT_THROW(SegmentOfflineEventQueue::Deserialise(bad), std::exception);
    // The damaged value is planted before the new component starts, since the queue is loaded at
    // that point. It must neither stop the start nor be overwritten.
    engine::PlayerPrefs::SetString("OfflineSegmentQueue", "not base64!");
    SegmentAPI::ResetForTests();
    auto& fresh = game.Spawn("Again").AddComponent<SegmentAPI>();
    game.Step();
    EXPECT_TRUE(fresh.offlineQueue.Empty());
    EXPECT_EQ(engine::PlayerPrefs::GetString("OfflineSegmentQueue"), "not base64!");
    fresh.SaveOfflineEvents();  // an empty queue leaves the stored one alone
    EXPECT_EQ(engine::PlayerPrefs::GetString("OfflineSegmentQueue"), "not base64!");
}

TEST_F(Analytics, CallersWinOverGlobalsAndTheFirstGlobalWins) {
    segment->SetGlobalMetaData(SegmentAPI::MetaDataKeyNames::GameName, "first");
    segment->SetGlobalMetaData(SegmentAPI::MetaDataKeyNames::GameName, "second");
    segment->SetGlobalMetaData(SegmentAPI::MetaDataKeyNames::GameId, "id");
    const Properties mine{{"gameName", "mine"}};
    // The caller's gameName replaces the global one, while gameId, which the caller left out, is
    // filled in from the globals.
    const auto merged = segment->Merge(&mine);
    EXPECT_EQ(merged["gameName"], "mine");
    EXPECT_EQ(merged["gameId"], "id");
    EXPECT_TRUE(merged.contains("timestamp"));
    // Without caller properties the global shows through, and it is the value set first: the
    // second call did not replace it.
    EXPECT_EQ(segment->Merge(nullptr)["gameName"], "first");
}

TEST_F(Analytics, LifecycleOwnersNeverDouble) {
    // The reference turns false once its component is destroyed, which shows that the later copy
    // gave way and the first instance stayed.
    engine::Ref<SegmentAPI> second(&game.Spawn("SecondSegment").AddComponent<SegmentAPI>());
    game.Step();
    EXPECT_EQ(SegmentAPI::Instance(), segment);
    EXPECT_FALSE(static_cast<bool>(second));
    AnalyticsLifecycleRelay::Initialize();
    game.Spawn("Stray").AddComponent<AnalyticsLifecycleRelay>();
    game.Step();
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<AnalyticsLifecycleRelay>(true).size(), 1u);
    // Focus lost once: one "Application Backgrounded".
    engine::Application::NotifyFocusChanged(false);
    ASSERT_TRUE(testsupport::PumpUntil(game, [&] { return Settled(); }));
    const auto names = TrackedNames();
    // An exact count matters here, because a second live relay would report the same loss of focus
    // again.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Application Backgrounded"), 1);
}

TEST(AnalyticsDevice, TheDeviceIdIsAnAppSpecificDigestNotTheMachineId) {
    const std::string id = SegmentAPI::DeviceId();
    EXPECT_EQ(id.size(), 32u);
    // If the file cannot be read the string stays empty and the comparison is skipped. Otherwise
    // the search also rules out an id that is merely a piece of the machine's.
    std::string machine;
    std::ifstream("/etc/machine-id") >> machine;
    if (!machine.empty()) EXPECT_EQ(machine.find(id), std::string::npos);
    EXPECT_EQ(SegmentAPI::DeviceId(), id);
}

}  // namespace

// The demo's stand-in game reports its two milestones when its scene starts.
TEST_F(Analytics, TheDemosGameStubReportsOnboardingThenCompletion) {
    game.Spawn("Game").AddComponent<QLVintaroDemo::GameStub>();
    game.Step();
    // Sends the batch now instead of waiting for the SDK's interval.
    segment->analytics->Flush();
    ASSERT_TRUE(testsupport::PumpUntil(game, [&] { return Settled() && TrackedNames().size() == 1; }));
    EXPECT_EQ(TrackedNames(), std::vector<std::string>{"Game Completed"});
    bool onboarding = false;
    for (const auto& e : service->Events()) {
        // Onboarding arrives as a screen event, so it is missing from the tracked names and is
        // looked for in the event's whole JSON text.
        if (e.value("type", "") == "screen") onboarding = onboarding || e.dump().find("Game Onboarding") != std::string::npos;
        if (e.value("event", "") == "Game Completed") EXPECT_EQ(e["properties"]["packageName"], "");
    }
    EXPECT_TRUE(onboarding);
}
