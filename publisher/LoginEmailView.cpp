/*
 * Sends the typed password to the controller for an e-mail login, or opens the password reset page
 * in the browser.
 */
#include "publisher/LoginEmailView.h"

#include "engine/core/Application.h"
#include "publisher/Controller.h"

void LoginEmailView::Awake() {
    PasswordView::Awake();
    viewId = QLVintaroDemo::ViewIds::LoginEmail;
}

// Without a controller TakePassword is not called, so the typed password stays in the fields.
void LoginEmailView::OnLoginClicked() {
    if (controller) controller->OnEmailLoginClicked(TakePassword());
}

void LoginEmailView::ForgotPasswordClicked() {
    if (controller && controller->appConfig)
        engine::Application::OpenURL(controller->appConfig->qlVintaroApiConfig.ssoUri + "reset-password");
}
