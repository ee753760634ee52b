#pragma once
#include <mutex>
#include <string>

// The service's own log: each line to standard output (its console, which the game passes on)
// and to "service.log" in its data folder (0600). It never holds a password, a secret or a token.
class ServiceLog {
public:
    explicit ServiceLog(const std::string& path);
    ~ServiceLog();
    void Line(const std::string& text);

private:
    std::mutex mutex_;
    int fd_ = -1;
};
