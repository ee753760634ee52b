#pragma once
#include "publisher/DemoAppConfig.h"
#include "publisher/View.h"

// The forced update: the only way on is the store.
class UpdateGameView : public View {
public:
    AppUpdateSettings _appUpdateSettings;
    void Awake() override;
    void UpdateMyApp();
};
