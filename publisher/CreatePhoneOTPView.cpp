/*
 * Passes the typed code, the resend request and the step back to the controller; while no
 * controller is set, each click does nothing.
 */
#include "publisher/CreatePhoneOTPView.h"

#include "publisher/Controller.h"

void CreatePhoneOTPView::Awake() {
    CodeView::Awake();
    viewId = QLVintaroDemo::ViewIds::CreateOTP;
}

void CreatePhoneOTPView::OnSubmitClicked() {
    if (controller) controller->OnOTPCreateClicked(userInput);
}

void CreatePhoneOTPView::OnResendClicked() {
    if (controller) controller->ResubmitPhoneCreate();
}

void CreatePhoneOTPView::OnBackClicked() {
    if (controller) controller->OnBackToCreatePhoneClicked();
}
