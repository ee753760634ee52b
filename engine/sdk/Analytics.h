#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/format/Json.h"
#include "engine/net/WebRequest.h"

namespace engine::sdk {

// JSON objects that keep their members in the order they were added.
using OrderedJson = nlohmann::ordered_json;

struct AnalyticsConfiguration {
    std::string writeKey;       // sent as HTTP Basic user; empty: none
    std::string storageFolder;  // kept for the SDK's own files; this stand-in keeps its queue in memory
    int flushAt = 1;            // queued events that start an upload
    int flushInterval = 10;     // seconds between uploads of whatever is queued
    // The batch address, asked at each upload (the service's address may come late).
    std::function<std::string()> endpoint;
};

// The analytics event SDK: identify, track, screen and group calls become events, pass through
// the first-stage plugins, queue, and go up as one JSON batch ({"batch": [...]}) once `flushAt`
// are queued or every `flushInterval` seconds. An upload that fails keeps its events for the
// next one; one upload runs at a time. While the service cannot be reached an empty batch is
// sent each interval, so reachability is learnt again.
class Analytics {
public:
    using Plugin = std::function<OrderedJson(OrderedJson event)>;
    static constexpr std::size_t kMaxQueued = 1000;

    explicit Analytics(AnalyticsConfiguration configuration);

    void Add(Plugin plugin) { plugins_.push_back(std::move(plugin)); }
    void Track(const std::string& event, const OrderedJson& properties);
    void Screen(const std::string& title, const OrderedJson& properties);
    void Identify(const std::string& userId, const OrderedJson& traits);
    void Group(const std::string& groupId, const OrderedJson& traits);

    // Called once a frame with the frame's real time.
    void Update(float seconds);
    void Flush();
    std::size_t queued() const { return queue_.size(); }
    bool uploading() const { return static_cast<bool>(upload_); }

private:
    void Enqueue(OrderedJson event);
    void FinishUpload();

    AnalyticsConfiguration configuration_;
    std::vector<Plugin> plugins_;
    std::deque<OrderedJson> queue_;
    std::shared_ptr<WebRequest> upload_;
    std::size_t uploadCount_ = 0;
    float sinceFlush_ = 0.0f;
};

}  // namespace engine::sdk
