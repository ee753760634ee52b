#include "engine/sdk/Analytics.h"

#include <chrono>
#include <ctime>

#include "engine/crypto/Base64.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/net/HttpClient.h"

namespace engine::sdk {

namespace {
std::string UtcNow() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

OrderedJson Event(const char* type) {
    return OrderedJson{{"type", type}, {"messageId", SecureRandom::Hex(16)}, {"sentAt", UtcNow()}, {"context", OrderedJson::object()}};
}
}  // namespace

Analytics::Analytics(AnalyticsConfiguration configuration) : configuration_(std::move(configuration)) {}

void Analytics::Track(const std::string& event, const OrderedJson& properties) {
    OrderedJson e = Event("track");
    e["event"] = event;
    e["properties"] = properties.is_object() ? properties : OrderedJson::object();
    Enqueue(std::move(e));
}

void Analytics::Screen(const std::string& title, const OrderedJson& properties) {
    OrderedJson e = Event("screen");
    e["name"] = title;
    e["properties"] = properties.is_object() ? properties : OrderedJson::object();
    Enqueue(std::move(e));
}

void Analytics::Identify(const std::string& userId, const OrderedJson& traits) {
    OrderedJson e = Event("identify");
    e["userId"] = userId;
    e["traits"] = traits.is_object() ? traits : OrderedJson::object();
    Enqueue(std::move(e));
}

void Analytics::Group(const std::string& groupId, const OrderedJson& traits) {
    OrderedJson e = Event("group");
    e["groupId"] = groupId;
    e["traits"] = traits.is_object() ? traits : OrderedJson::object();
    Enqueue(std::move(e));
}

void Analytics::Enqueue(OrderedJson event) {
    for (const auto& plugin : plugins_) event = plugin(std::move(event));
    queue_.push_back(std::move(event));
    while (queue_.size() > kMaxQueued) queue_.pop_front();
    if (static_cast<int>(queue_.size()) >= configuration_.flushAt) Flush();
}

void Analytics::Update(float seconds) {
    if (upload_ && upload_->isDone()) {
        const bool sent = upload_->result == WebRequest::Result::Success;
        FinishUpload();
        // What queued up meanwhile goes at once; after a failure it waits for the interval.
        if (sent && static_cast<int>(queue_.size()) >= configuration_.flushAt) Flush();
    }
    sinceFlush_ += seconds;
    if (sinceFlush_ < static_cast<float>(configuration_.flushInterval)) return;
    sinceFlush_ = 0.0f;
    if (!queue_.empty() || HttpClient::internetReachability() == NetworkReachability::NotReachable) Flush();
}

void Analytics::Flush() {
    if (upload_) return;
    const std::string endpoint = configuration_.endpoint ? configuration_.endpoint() : std::string();
    if (endpoint.empty()) return;
    OrderedJson batch = OrderedJson::array();
    for (const auto& e : queue_) batch.push_back(e);
    upload_ = WebRequest::Post(endpoint, OrderedJson{{"batch", batch}}.dump(-1, ' ', false, OrderedJson::error_handler_t::replace), "application/json");
    upload_->timeoutSeconds = 15;
    if (!configuration_.writeKey.empty())
        upload_->SetRequestHeader("Authorization", "Basic " + Base64::Encode(configuration_.writeKey + ":"));
    uploadCount_ = queue_.size();
    HttpClient::Send(upload_);
}

void Analytics::FinishUpload() {
    if (upload_->result == WebRequest::Result::Success)
        for (std::size_t i = 0; i < uploadCount_ && !queue_.empty(); ++i) queue_.pop_front();
    upload_.reset();
    uploadCount_ = 0;
}

}  // namespace engine::sdk
