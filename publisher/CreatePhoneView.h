/*
 * A phone screen for new accounts, whose way back leads to the create landing view.
 */
#pragma once
#include "publisher/PhoneView.h"

class CreatePhoneView : public PhoneView {
public:
    void Awake() override;

protected:
    void Send(PhoneChannelType channel) override;
    QLVintaroDemo::ViewIds BackView() const override { return QLVintaroDemo::ViewIds::CreateLanding; }
};
