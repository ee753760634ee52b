/*
 * Reports two analytics milestones when the scene starts, and passes the rate prompt and cache
 * clearing on to the classes that own them.
 */
#include "publisher/DemoStubs.h"

#include "publisher/RateMeManager.h"
#include "publisher/SegmentAPI.h"
#include "publisher/UserDataCache.h"

namespace QLVintaroDemo {

void GameStub::Start() {
    SegmentAPI* analytics = SegmentAPI::Instance();
    // Without an analytics instance neither the screen nor the event is sent.
    if (!analytics) return;
    analytics->Screen(SegmentAPI::Actions::GameOnboarding, nullptr);
    const SegmentAPI::Properties properties{{"packageName", ""}};
    analytics->Track(SegmentAPI::Actions::GameCompleted, &properties);
}

void GameStub::OpenRateUs() {
    if (auto* prompt = Quillory::RateMeExperience::RateMeManager::Instance) prompt->ShowPopup();
}

void DemoHelpers::ClearPlayerPrefs() { UserDataCache::ClearPlayerPrefs(); }

}  // namespace QLVintaroDemo
