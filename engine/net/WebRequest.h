#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One HTTP exchange: what to send, and once it is done, how it ended. Made and read on the main
// thread; `HttpClient::Send` starts it and sets the outcome on the main thread when it finishes.
class WebRequest {
public:
    enum class Result : std::int32_t {
        InProgress = 0,
        Success = 1,
        ConnectionError = 2,    // no answer: refused, unreachable, timed out, untrusted or bad address
        ProtocolError = 3,      // an answer with a status of 300 or above (redirects are not followed)
        DataProcessingError = 4,  // an answer that could not be taken in (too large)
    };

    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, const std::string& contentType);

    std::string method = "GET";
    std::string url;
    std::string body;
    int timeoutSeconds = 0;  // 0: no limit of its own

    // Sets a header, replacing one of the same name (names compare without case).
    void SetRequestHeader(const std::string& name, const std::string& value);
    const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }
    std::string GetRequestHeader(const std::string& name) const;

    // The outcome, set once when the exchange ends.
    bool isDone() const { return result != Result::InProgress; }
    Result result = Result::InProgress;
    std::int64_t responseCode = 0;
    std::string downloadText;
    std::string error;

private:
    std::vector<std::pair<std::string, std::string>> headers_;
};

}  // namespace engine
