/*
 * Brings remote settings into the running scene. Start creates the remote configuration and
 * launches SetUp, which waits for the dependencies, registers defaults, fetches, activates and
 * then applies the values, while Update ticks the same object every frame. Applying fills the
 * shared monitoring options, the minimum version and the country codes, and writes the options to
 * a cache file. IsReady turns true whether or not the fetch succeeded, so code waiting on it is
 * not held up by a failed fetch.
 */
#include "publisher/FirebaseController.h"

#include <charconv>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/File.h"

namespace {
using Value = engine::sdk::RemoteConfig::Value;

// Empty parts are kept: "1..2" gives "1", "" and "2", and an empty text gives one empty part.
// Blanks are not trimmed.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

// A missing part reads as 0, so "1.2" equals "1.2.0". The whole part must be a number that fits:
// "3b" also reads as 0, not 3.
long long Part(const std::vector<std::string>& parts, std::size_t i) {
    if (i >= parts.size()) return 0;
    long long v = 0;
    const auto& p = parts[i];
    const auto r = std::from_chars(p.data(), p.data() + p.size(), v);
    return r.ec == std::errc() && r.ptr == p.data() + p.size() ? v : 0;
}
}  // namespace

// For the keys ApplyRemoteConfig reads, the type given here matches the getter used there; change
// both together.
std::map<std::string, Value> FirebaseController::GetRemoteConfigDefaults() {
    return {{"EnableDatadog", true},
            {"ClientToken", std::string()},
            {"Env", std::string()},
            {"ServiceName", std::string()},
            {"DatadogSite", std::int64_t{0}},
            {"BatchSize", std::int64_t{1}},
            {"UploadFrequency", std::int64_t{1}},
            {"BatchProcessingLevel", std::int64_t{1}},
            {"EnableCrashReporting", true},
            {"ForwardEngineLogs", true},
            {"RemoteLogThreshold", std::int64_t{3}},
            {"EnableRUM", true},
            {"EnableAutomaticSceneTracking", true},
            {"RUMApplicationId", std::string()},
            {"SessionSampleRate", std::int64_t{100}},
            {"TraceSampleRate", std::int64_t{100}},
            {"TraceContextInjection", std::int64_t{0}},
            {"SDKVerbosity", std::int64_t{1}},
            {"TelemetrySampleRate", std::int64_t{20}},
            {"MinAppVersion", std::string("1.0")},
            {"CountryCodes", std::string("IN,BR")}};
}

// The first differing part decides, compared as numbers: running "1.9" against minimum "1.10"
// gives 9 < 10, so an update is required, though as text "1.9" would sort later. Equal versions
// need none.
bool FirebaseController::AppUpdateRequired(const std::string& running, const std::string& minimum) {
    const auto a = Split(running, '.'), b = Split(minimum, '.');
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const long long x = Part(a, i), y = Part(b, i);
        if (x != y) return x < y;
    }
    return false;
}

void FirebaseController::Start() {
    if (runningVersion.empty()) runningVersion = engine::Application::version();
    // The lambda shares ownership of the settings and reads the address when called, so an apiUri
    // filled in after Start is still picked up.
    remote_ = std::make_unique<engine::sdk::RemoteConfig>([config = appConfig] {
        return config ? config->qlVintaroApiConfig.apiUri : std::string();
    });
    StartRoutine(SetUp());
}

void FirebaseController::Update() {
    if (remote_) remote_->Update();
}

engine::Routine FirebaseController::SetUp() {
    float waited = 0.0f;
    // An empty check means no wait. Otherwise the check is polled once a frame until it holds or
    // the limit is reached, and the fetch goes ahead in both cases. Unscaled time keeps the limit
    // independent of the game's time scale.
    while (dependenciesReady && !dependenciesReady() && waited < dependencyWaitSeconds) {
        co_await engine::NextFrame();
        waited += engine::Time::unscaledDeltaTime();
    }
    remote_->SetDefaults(GetRemoteConfigDefaults());
    bool fetched = false;
    // The callback writes to a local of this routine, which stays alive across the suspension
    // because it lives in the coroutine's frame.
    remote_->FetchAsync([&fetched] { fetched = true; });
    co_await engine::WaitUntil([&fetched] { return fetched; });
    if (remote_->lastFetchStatus() == engine::sdk::RemoteConfig::FetchStatus::Success) {
        bool activated = false;
        remote_->ActivateAsync([&activated](bool) { activated = true; });
        co_await engine::WaitUntil([&activated] { return activated; });
        _configFlowComplete = true;
        ApplyRemoteConfig();
    } else {
        // After a failed fetch nothing is applied, so the minimum version and country codes keep
        // the values they had.
        _configFlowComplete = true;
    }
}

void FirebaseController::ApplyRemoteConfig() {
    if (!remote_) return;
    // Existing options are filled in place, so other holders of the shared pointer see the new
    // values.
    if (!_dataDogSettings) _dataDogSettings = std::make_shared<engine::sdk::MonitoringOptions>();
    auto& o = *_dataDogSettings;
    const auto& r = *remote_;
    // Values beyond 32 bits lose their upper bits: 4294967297 becomes 1.
    const auto narrow = [](std::int64_t v) { return static_cast<std::int32_t>(v); };
    o.enabled = r.GetBool("EnableDatadog");
    o.env = r.GetString("Env");
    o.serviceName = r.GetString("ServiceName");
    o.batchSize = narrow(r.GetLong("BatchSize"));
    o.uploadFrequency = narrow(r.GetLong("UploadFrequency"));
    o.batchProcessingLevel = narrow(r.GetLong("BatchProcessingLevel"));
    o.crashReporting = r.GetBool("EnableCrashReporting");
    o.forwardEngineLogs = r.GetBool("ForwardEngineLogs");
    o.remoteLogThreshold = narrow(r.GetLong("RemoteLogThreshold"));
    o.rumEnabled = r.GetBool("EnableRUM");
    o.automaticSceneTracking = r.GetBool("EnableAutomaticSceneTracking");
    o.sessionSampleRate = static_cast<float>(r.GetLong("SessionSampleRate"));
    o.traceSampleRate = static_cast<float>(r.GetLong("TraceSampleRate"));
    o.traceContextInjection = narrow(r.GetLong("TraceContextInjection"));
    o.sdkVerbosity = narrow(r.GetLong("SDKVerbosity"));
    o.telemetrySampleRate = static_cast<float>(r.GetLong("TelemetrySampleRate"));
    _minAppVersion = r.GetString("MinAppVersion");
    _countryCodes = Split(r.GetString("CountryCodes"), ',');
    _firebaseRemoteConfigDictionary["MinAppVersion"] = _minAppVersion;
    _firebaseRemoteConfigDictionary["CountryCodes"] = _countryCodes;
    // Saved last, so that the cache file holds the values just applied.
    SaveDataToCache();
}

void FirebaseController::SaveDataToCache() {
    if (!_dataDogSettings) return;
    // A failed write ends as a warning, because the values already applied in memory do not depend
    // on the file.
    try {
        std::filesystem::create_directories(engine::Application::persistentDataPath());
        engine::File::WriteAllText(engine::sdk::MonitoringOptions::CachedOptionsPath(), _dataDogSettings->ToJson());
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The monitoring options could not be cached: ") + e.what());
    }
}
