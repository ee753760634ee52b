/*
 * The code view of the phone login, from which going back leads to the phone view.
 */
#pragma once
#include "publisher/CodeView.h"

class LoginPhoneOTPView : public CodeView {
public:
    void Awake() override;

protected:
    void SubmitCode(const std::string& code) override;
    void RequestCodeAgain() override;
    QLVintaroDemo::ViewIds BackView() const override { return QLVintaroDemo::ViewIds::LoginPhone; }
};
