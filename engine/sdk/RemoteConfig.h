#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/net/WebRequest.h"

namespace engine::sdk {

// The remote-configuration SDK: defaults registered by the game, values fetched from the
// service ("GET config/v1/remote", a JSON object of key to value) and activated on request.
// Reading a key gives the activated value, else the default. Every completion runs on the main
// thread from Update.
class RemoteConfig {
public:
    using Value = std::variant<bool, std::int64_t, std::string>;
    enum class FetchStatus { Pending, Success, Failure };

    // The base address of the service, asked at fetch time (empty: the fetch fails at once).
    explicit RemoteConfig(std::function<std::string()> baseAddress) : baseAddress_(std::move(baseAddress)) {}

    void SetDefaults(std::map<std::string, Value> defaults) { defaults_ = std::move(defaults); }
    void FetchAsync(std::function<void()> done);
    void ActivateAsync(std::function<void(bool)> done);
    FetchStatus lastFetchStatus() const { return status_; }

    bool GetBool(const std::string& key) const;
    std::int64_t GetLong(const std::string& key) const;
    std::string GetString(const std::string& key) const;

    // Drives the fetch; called once a frame.
    void Update();

private:
    const Value* Find(const std::string& key) const;
    std::function<std::string()> baseAddress_;
    std::map<std::string, Value> defaults_, fetched_, active_;
    FetchStatus status_ = FetchStatus::Pending;
    std::shared_ptr<WebRequest> fetch_;
    std::function<void()> fetchDone_;
};

}  // namespace engine::sdk
