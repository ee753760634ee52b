#include "publisher/LoginPhoneOTPView.h"

#include "publisher/Controller.h"

void LoginPhoneOTPView::Awake() {
    CodeView::Awake();
    viewId = QLVintaroDemo::ViewIds::LoginOTP;
}

void LoginPhoneOTPView::SubmitCode(const std::string& code) {
    if (controller) controller->OnOTPLoginClicked(code);
}

void LoginPhoneOTPView::RequestCodeAgain() {
    if (controller) controller->ResubmitPhoneLogin();
}
