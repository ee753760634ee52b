#include "publisher/CreatePhoneOTPView.h"

#include "publisher/Controller.h"

void CreatePhoneOTPView::Awake() {
    CodeView::Awake();
    viewId = QLVintaroDemo::ViewIds::CreateOTP;
}

void CreatePhoneOTPView::SubmitCode(const std::string& code) {
    if (controller) controller->OnOTPCreateClicked(code);
}

void CreatePhoneOTPView::RequestCodeAgain() {
    if (controller) controller->ResubmitPhoneCreate();
}
