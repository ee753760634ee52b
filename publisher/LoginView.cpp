/*
 * Leads from the first choice to a login, a registration or offline play. The first two ask for an
 * anonymous token and then show their own landing view.
 */
#include "publisher/LoginView.h"

#include "engine/core/GameObject.h"
#include "publisher/Controller.h"
#include "publisher/SegmentAPI.h"

void LoginView::Awake() {
    View::Awake();
    viewId = QLVintaroDemo::ViewIds::Login;
}

// Set again at each update, so the notice follows the service's state in both directions and goes
// away once the service is reachable.
void LoginView::Update() {
    if (offlineNotice) offlineNotice->SetActive(QLVintaroDemo::Controller::ServiceUnreachable());
}

void LoginView::OnLoginClicked() {
    if (!controller) return;
    controller->FetchAnonymousToken();
    controller->DisplayLoginLandingView();
}

void LoginView::OnCreateClicked() {
    if (!controller) return;
    if (auto* s = SegmentAPI::Instance()) s->Track(SegmentAPI::Actions::RegistrationSelected, nullptr);
    controller->FetchAnonymousToken();
    controller->DisplayCreateLandingView();
}

void LoginView::OnPlayOfflineClicked() {
    if (controller) controller->PlayOffline();
}
