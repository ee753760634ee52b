#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// Waits for the one redirect of a sign-in in the system browser: an HTTP listener on 127.0.0.1
// and a port the system picks, for one GET of `path` within the time-out. A connection from any
// other address is closed unanswered; once the callback came (or the time ran out) the port is
// closed, so a second callback never reaches the game. The wait runs on its own thread; the game
// polls for the outcome on the main thread.
class LoopbackRedirectListener {
public:
    enum class Outcome { Waiting, Called, TimedOut, Failed, Cancelled };

    LoopbackRedirectListener() = default;
    ~LoopbackRedirectListener();
    LoopbackRedirectListener(const LoopbackRedirectListener&) = delete;
    LoopbackRedirectListener& operator=(const LoopbackRedirectListener&) = delete;

    // Binds and starts waiting; false (and the reason in `error`) when no port could be had.
    bool Start(const std::string& path, double timeoutSeconds, std::string* error = nullptr);
    int port() const { return port_; }
    // "http://127.0.0.1:PORT" + path.
    std::string redirectUri() const;
    Outcome outcome() const;
    // The callback's query parameters, decoded (once Called).
    std::map<std::string, std::string> query() const;
    // Stops waiting (the player gave up); the port is closed.
    void Cancel();

    // The query part of a request target, decoded ("a=1&b=x%20y").
    static std::map<std::string, std::string> ParseQuery(const std::string& query);

private:
    void Run(int listener, std::string path, double timeoutSeconds);
    void Finish(Outcome outcome);

    std::thread thread_;
    std::atomic<bool> stop_{false};
    int port_ = 0;
    std::string path_;
    mutable std::mutex mutex_;
    Outcome outcome_ = Outcome::Waiting;
    std::map<std::string, std::string> query_;
};

}  // namespace engine
