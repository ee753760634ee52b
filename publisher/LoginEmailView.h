/*
 * The password view for logging in, from which going back leads to the login landing view.
 */
#pragma once
#include "publisher/PasswordView.h"

class LoginEmailView : public PasswordView {
public:
    void Awake() override;
    void OnLoginClicked();
    void ForgotPasswordClicked();

protected:
    QLVintaroDemo::ViewIds BackView() const override { return QLVintaroDemo::ViewIds::LoginLanding; }
};
