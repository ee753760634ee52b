/*
 * Passes the code typed for a phone login, or the wish for a new one, to the controller. Without a
 * controller the handlers do nothing.
 */
#include "publisher/LoginPhoneOTPView.h"

#include "publisher/Controller.h"

void LoginPhoneOTPView::Awake() {
    CodeView::Awake();
    viewId = QLVintaroDemo::ViewIds::LoginOTP;
}

void LoginPhoneOTPView::OnSubmitClicked() {
    if (controller) controller->OnOTPLoginClicked(userInput);
}

void LoginPhoneOTPView::OnResendClicked() {
    if (controller) controller->ResubmitPhoneLogin();
}

void LoginPhoneOTPView::OnBackClicked() {
    if (controller) controller->OnBackToLoginPhoneClicked();
}
