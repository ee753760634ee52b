#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "publisher/DemoAppConfig.h"

// The login scene's settings holder: the scene gives it the settings asset, and it hands the
// client id, the redirect address and the service's addresses to the web sign-in of the login
// view ("Controller" / "Login").
class Configuration : public engine::Component {
public:
    std::shared_ptr<DemoAppConfig> appConfig;
    void Start() override;
};
