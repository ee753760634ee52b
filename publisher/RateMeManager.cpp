/*
 * Shows a rating pop-up after a set time and reports to analytics what the player does with it.
 * The manager waits in a routine and then calls a template function that makes the pop-up. The
 * view listens to its buttons and to the application's focus: a rating click opens the ratings
 * page, and the return of focus afterwards counts as a submitted rating. The ways out meet in
 * ClosePopup, which destroys the pop-up.
 */
#include "publisher/RateMeManager.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/ui/GenericUIButton.h"
#include "publisher/SegmentAPI.h"

namespace Quillory::RateMeExperience {

void RateMeManager::Start() {
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // Minutes become whole seconds: 1.5 gives 90. A tiny positive setting such as 0.01 truncates
    // to 0, and ShowAfter then waits one frame instead of a time.
    if (_rateMeSettings && _rateMeSettings->ShowRateMeAfterMinutes > 0)
        StartRoutine(ShowAfter(static_cast<float>(std::trunc(_rateMeSettings->ShowRateMeAfterMinutes * 60.0))));
}

void RateMeManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

engine::Routine RateMeManager::ShowAfter(float seconds) {
    if (seconds > 0) co_await engine::WaitForSeconds(seconds);
    else co_await engine::NextFrame();
    ShowPopup();
}

void RateMeManager::ShowPopup() {
    if (_rateMeViewTemplate) _rateMeViewTemplate();
}

void RateMeView::Start() {
    if (_leaveRatingButton) leaveHandle_ = _leaveRatingButton->selectEvent.AddListener([this] { LeaveRating(); });
    if (_contactUsButton) contactHandle_ = _contactUsButton->selectEvent.AddListener([this] { ContactUs(); });
    if (_closeButton) closeHandle_ = _closeButton->selectEvent.AddListener([this] { OnClosePopupClick(); });
    // The focus event belongs to the application and outlives this view, so OnDestroy must remove
    // the listener or it would call a destroyed object.
    focusHandle_ = engine::Application::focusChanged().AddListener([this](bool focused) {
        if (focused) OnRatingSubmitted();
    });
    // Replaces the built-in event source, which stays in use when there is no SegmentAPI.
    if (auto* s = SegmentAPI::Instance()) _eventSource = s->GetEventSource();
    Send(static_cast<int>(SegmentAPI::Actions::InGameReviewViewed), nullptr, _CUSTOM_SCREEN_NAME);
}

void RateMeView::OnDestroy() {
    if (_leaveRatingButton) _leaveRatingButton->selectEvent.RemoveListener(leaveHandle_);
    if (_contactUsButton) _contactUsButton->selectEvent.RemoveListener(contactHandle_);
    if (_closeButton) _closeButton->selectEvent.RemoveListener(closeHandle_);
    engine::Application::focusChanged().RemoveListener(focusHandle_);
}

void RateMeView::Send(int action, const char* buttonText, const char* screenName) {
    SegmentAPI::Properties p{{"eventSource", _eventSource}};
    // Views and submissions without a button leave the key out altogether.
    if (buttonText) p["buttonText"] = buttonText;
    p["screenName"] = screenName;
    if (auto* s = SegmentAPI::Instance()) s->Track(static_cast<SegmentAPI::Actions>(action), &p);
}

void RateMeView::LeaveRating() {
    Send(static_cast<int>(SegmentAPI::Actions::InGameReviewClicked), "Leave Rating", _CUSTOM_SCREEN_NAME);
    StartRoutine(ReviewFlow());
}

engine::Routine RateMeView::ReviewFlow() {
    // Asking for the review flow: there is one only where the ratings page is set.
    co_await engine::NextFrame();
    if (ratingsPageUrl.empty()) {
        ClosePopup(false);
        co_return;
    }
    engine::Application::OpenURL(ratingsPageUrl);
    // The page counts as viewed one frame after it was opened; focus regained before that closes
    // the pop-up without a submission.
    co_await engine::NextFrame();
    OnViewedNativeRateMeModal();
}

void RateMeView::OnViewedNativeRateMeModal() {
    _hasViewedNativeRateMeModal = true;
    Send(static_cast<int>(SegmentAPI::Actions::InGameReviewViewed), "Leave Rating", _NATIVE_SCREEN_NAME);
}

void RateMeView::OnRatingSubmitted() {
    if (_isClosing) return;
    // Set before anything else so that a second focus event cannot report or destroy twice. Focus
    // regained without a viewed ratings page closes the pop-up too, just without the event.
    _isClosing = true;
    if (_hasViewedNativeRateMeModal && !_hasSubmittedRating) {
        _hasSubmittedRating = true;
        Send(static_cast<int>(SegmentAPI::Actions::InGameReviewSubmitted), nullptr, _CUSTOM_SCREEN_NAME);
    }
    ClosePopup(false);
}

void RateMeView::ContactUs() {
    Send(static_cast<int>(SegmentAPI::Actions::InGameReviewClicked), "Contact Us", _CUSTOM_SCREEN_NAME);
    engine::Application::OpenURL(helpPageUrl);
    ClosePopup(false);
}

void RateMeView::OnClosePopupClick() { ClosePopup(true); }

void RateMeView::ClosePopup(bool logEvent) {
    // The close button alone asks for this event; the other callers have sent their own or have
    // nothing to report.
    if (logEvent) Send(static_cast<int>(SegmentAPI::Actions::InGameReviewClicked), "Close", _CUSTOM_SCREEN_NAME);
    engine::Destroy(_parentObject ? _parentObject : gameObject());
}

}  // namespace Quillory::RateMeExperience
