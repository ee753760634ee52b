/*
 * Prints each line to standard output and appends it, behind a UTC timestamp, to a file; a mutex
 * keeps lines from different threads apart, and if the file cannot be opened only the console
 * output remains.
 */
#include "service/ServiceLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <iostream>

ServiceLog::ServiceLog(const std::string& path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd_ >= 0) ::fchmod(fd_, 0600);
}

ServiceLog::~ServiceLog() {
    if (fd_ >= 0) ::close(fd_);
}

void ServiceLog::Line(const std::string& text) {
    std::lock_guard lock(mutex_);
    std::cout << text << std::endl;
    if (fd_ < 0) return;
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::gmtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ ", &tm);
    const std::string line = stamp + text + "\n";
    [[maybe_unused]] const auto written = ::write(fd_, line.data(), line.size());
}
