#pragma once
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace engine {

// Sends the engine log to a file for as long as it lives, so the console keeps to what the player
// needs: error lines go to stderr as well. The file is written afresh each run. When it cannot be
// opened the log stays on stderr and path() is empty.
class LogFile {
public:
    explicit LogFile(const std::string& path);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    const std::string& path() const { return path_; }

private:
    struct Target {
        std::mutex mutex;
        std::ofstream out;
    };
    std::shared_ptr<Target> target_;
    std::string path_;
    Log::Sink previous_;
    bool installed_ = false;
};

}  // namespace engine
