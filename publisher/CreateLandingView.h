/*
 * The landing screen for new accounts, with a way across to login.
 */
#pragma once
#include "publisher/LandingView.h"

class CreateLandingView : public LandingView {
public:
    void Awake() override;
    void OnNextClicked() override;
    void OnLoginClicked();
};
