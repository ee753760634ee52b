#include "publisher/AnalyticsLifecycleRelay.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "publisher/SegmentAPI.h"

void AnalyticsLifecycleRelay::Initialize() {
    if (instance_) return;
    engine::GameObject::Create("AnalyticsLifecycleRelay")->AddComponent<AnalyticsLifecycleRelay>();
}

void AnalyticsLifecycleRelay::Awake() {
    if (instance_ && instance_ != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    focusListener_ = engine::Application::focusChanged().AddListener([this](bool focused) { OnApplicationFocus(focused); });
}

void AnalyticsLifecycleRelay::OnDestroy() {
    if (instance_ != this) return;
    engine::Application::focusChanged().RemoveListener(focusListener_);
    instance_ = nullptr;
}

void AnalyticsLifecycleRelay::OnApplicationFocus(bool focused) {
    if (focused) {
        StartRoutine(SegmentAPI::CheckForApplicationUpdate());
        SegmentAPI::TrackOpened();
        return;
    }
    SegmentAPI::TrackLostFocus();
    if (auto* segment = SegmentAPI::Instance()) segment->SaveOfflineEvents();
    try {
        engine::PlayerPrefs::Save();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The preferences could not be saved: ") + e.what());
    }
}

void AnalyticsLifecycleRelay::OnApplicationQuit() {
    if (instance_ == this) SegmentAPI::TrackQuit();
}
