/*
 * A landing view whose next step continues a login.
 */
#pragma once
#include "publisher/LandingView.h"

class LoginLandingView : public LandingView {
public:
    engine::Text* bottomText = nullptr;
    void Awake() override;
    void OnNextClicked() override;
};
