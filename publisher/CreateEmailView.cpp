/*
 * Passes the password typed on this screen to the controller's account creation, if a controller
 * is set.
 */
#include "publisher/CreateEmailView.h"

#include "publisher/Controller.h"

void CreateEmailView::Awake() {
    PasswordView::Awake();
    viewId = QLVintaroDemo::ViewIds::CreateEmail;
}

void CreateEmailView::OnCreateClicked() {
    if (controller) controller->OnEmailCreateClicked(TakePassword());
}
