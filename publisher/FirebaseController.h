#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/sdk/MonitoringOptions.h"
#include "engine/sdk/RemoteConfig.h"
#include "publisher/DemoAppConfig.h"

// The login scene's remote configuration: registers the defaults, fetches the service's values,
// applies them to the monitoring options and the minimum version, then reports ready.
class FirebaseController : public engine::Component {
public:
    using RemoteValue = std::variant<bool, std::int64_t, std::string, std::vector<std::string>>;

    std::shared_ptr<engine::sdk::MonitoringOptions> _dataDogSettings;
    std::map<std::string, RemoteValue> _firebaseRemoteConfigDictionary;
    std::string _minAppVersion = "1.0";
    std::vector<std::string> _countryCodes;
    bool _configFlowComplete = false;

    // Scene data: the settings whose `apiUri` the fetch goes to, and the platform's dependency
    // check (here: the publisher service has said where it listens, or will not).
    std::shared_ptr<DemoAppConfig> appConfig;
    std::function<bool()> dependenciesReady;
    // The longest wait for the dependencies before fetching anyway.
    float dependencyWaitSeconds = 10.0f;

    bool IsReady() const { return _configFlowComplete; }
    bool AppUpdateRequired() const { return AppUpdateRequired(runningVersion, _minAppVersion); }
    // Versions as dot-separated decimal parts; a part that is not a number counts as 0.
    static bool AppUpdateRequired(const std::string& running, const std::string& minimum);
    const std::map<std::string, RemoteValue>& RemoteConfigDictionary() const { return _firebaseRemoteConfigDictionary; }
    static std::map<std::string, engine::sdk::RemoteConfig::Value> GetRemoteConfigDefaults();
    void ApplyRemoteConfig();
    void SaveDataToCache();

    void Start() override;
    void Update() override;

    // The running version (the application's; tests set another).
    std::string runningVersion;
    engine::sdk::RemoteConfig* remote() const { return remote_.get(); }

private:
    engine::Routine SetUp();
    std::unique_ptr<engine::sdk::RemoteConfig> remote_;
};
