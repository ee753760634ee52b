/*
 * Passes the text typed on the login landing view to the controller to continue the login.
 */
#include "publisher/LoginLandingView.h"

#include "publisher/Controller.h"

void LoginLandingView::Awake() {
    LandingView::Awake();
    viewId = QLVintaroDemo::ViewIds::LoginLanding;
}

void LoginLandingView::OnNextClicked() {
    if (controller) controller->OnLoginContinue(userInput);
}
