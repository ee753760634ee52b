#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "publisher/DemoAppConfig.h"

// The login scene's settings holder: the scene gives it the settings asset.
class Configuration : public engine::Component {
public:
    std::shared_ptr<DemoAppConfig> appConfig;
};
