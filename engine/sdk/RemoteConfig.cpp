#include "engine/sdk/RemoteConfig.h"

#include "engine/format/Json.h"
#include "engine/net/HttpClient.h"

namespace engine::sdk {

void RemoteConfig::FetchAsync(std::function<void()> done) {
    const std::string base = baseAddress_ ? baseAddress_() : std::string();
    fetchDone_ = std::move(done);
    if (base.empty()) {
        status_ = FetchStatus::Failure;
        if (auto d = std::exchange(fetchDone_, nullptr)) d();
        return;
    }
    status_ = FetchStatus::Pending;
    fetch_ = WebRequest::Get(base + "config/v1/remote");
    fetch_->timeoutSeconds = 8;
    HttpClient::Send(fetch_);
}

void RemoteConfig::Update() {
    if (!fetch_ || !fetch_->isDone()) return;
    const auto request = std::exchange(fetch_, nullptr);
    status_ = FetchStatus::Failure;
    if (request->result == WebRequest::Result::Success) {
        try {
            const auto values = Json::Parse(request->downloadText, "remote configuration");
            if (values.is_object()) {
                fetched_.clear();
                for (const auto& [key, v] : values.items()) {
                    // Values of other kinds are not configuration; they are left out.
                    if (v.is_boolean()) fetched_[key] = v.get<bool>();
                    else if (v.is_number_integer()) fetched_[key] = v.get<std::int64_t>();
                    else if (v.is_string()) fetched_[key] = v.get<std::string>();
                }
                status_ = FetchStatus::Success;
            }
        } catch (const std::exception&) {
        }
    }
    if (auto d = std::exchange(fetchDone_, nullptr)) d();
}

void RemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    const bool changed = active_ != fetched_;
    active_ = fetched_;
    if (done) done(changed);
}

const RemoteConfig::Value* RemoteConfig::Find(const std::string& key) const {
    if (const auto it = active_.find(key); it != active_.end()) return &it->second;
    if (const auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
    return nullptr;
}

bool RemoteConfig::GetBool(const std::string& key) const {
    const Value* v = Find(key);
    if (!v) return false;
    if (const auto* b = std::get_if<bool>(v)) return *b;
    if (const auto* i = std::get_if<std::int64_t>(v)) return *i != 0;
    const auto& s = std::get<std::string>(*v);
    return s == "true" || s == "1";
}

std::int64_t RemoteConfig::GetLong(const std::string& key) const {
    const Value* v = Find(key);
    if (!v) return 0;
    if (const auto* i = std::get_if<std::int64_t>(v)) return *i;
    if (const auto* b = std::get_if<bool>(v)) return *b ? 1 : 0;
    try {
        return std::stoll(std::get<std::string>(*v));
    } catch (const std::exception&) {
        return 0;
    }
}

std::string RemoteConfig::GetString(const std::string& key) const {
    const Value* v = Find(key);
    if (!v) return {};
    if (const auto* s = std::get_if<std::string>(v)) return *s;
    if (const auto* b = std::get_if<bool>(v)) return *b ? "true" : "false";
    return std::to_string(std::get<std::int64_t>(*v));
}

}  // namespace engine::sdk
