/*
 * Reports the application's opening to analytics when the loading view starts, and hides the
 * loading text once an error arrives.
 */
#include "publisher/LoadingView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "publisher/Controller.h"
#include "publisher/SegmentAPI.h"
#include "publisher/UserDataCache.h"

void LoadingView::Awake() {
    View::Awake();
    viewId = QLVintaroDemo::ViewIds::Loading;
}

// Without a SegmentAPI instance the event is skipped and the view goes on as usual.
void LoadingView::Start() {
    auto* segment = SegmentAPI::Instance();
    if (!segment) return;
    const SegmentAPI::Properties p{{"fromBackground", false},
                                   {"version", SegmentAPI::ProductVersion},
                                   {"userName", UserDataCache::AccountId()},
                                   {"gameName", SegmentAPI::ProductName}};
    segment->Track(SegmentAPI::Actions::ApplicationOpened, &p);
}

// The base view handles the error first; nothing in this class turns the loading text on again.
void LoadingView::PopulateWithError(EventIds id, std::int64_t status, const ErrorResponse& error) {
    View::PopulateWithError(id, status, error);
    if (loadingText) loadingText->gameObject()->SetActive(false);
}
