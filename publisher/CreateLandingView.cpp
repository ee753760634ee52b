/*
 * Sends the typed text on to account creation, or crosses over to the login landing view; without
 * a controller both clicks do nothing.
 */
#include "publisher/CreateLandingView.h"

#include "publisher/Controller.h"

void CreateLandingView::Awake() {
    LandingView::Awake();
    viewId = QLVintaroDemo::ViewIds::CreateLanding;
}

void CreateLandingView::OnNextClicked() {
    if (controller) controller->OnCreateContinue(userInput);
}

void CreateLandingView::OnLoginClicked() {
    if (controller) controller->DisplayView(QLVintaroDemo::ViewIds::LoginLanding);
}
