/*
 * A password screen for new accounts whose way back leads to the create landing view.
 */
#pragma once
#include "publisher/PasswordView.h"

class CreateEmailView : public PasswordView {
public:
    void Awake() override;
    void OnCreateClicked();

protected:
    QLVintaroDemo::ViewIds BackView() const override { return QLVintaroDemo::ViewIds::CreateLanding; }
};
