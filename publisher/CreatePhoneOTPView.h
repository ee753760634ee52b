/*
 * The code entry screen of account creation by phone, built on CodeView.
 */
#pragma once
#include "publisher/CodeView.h"

class CreatePhoneOTPView : public CodeView {
public:
    void Awake() override;
    void OnSubmitClicked() override;
    void OnResendClicked() override;
    void OnBackClicked() override;
};
