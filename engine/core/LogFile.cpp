#include "engine/core/LogFile.h"

#include <filesystem>
#include <iostream>

namespace engine {

LogFile::LogFile(const std::string& path) : target_(std::make_shared<Target>()) {
    std::error_code ec;
    const std::filesystem::path file(path);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    target_->out.open(file, std::ios::out | std::ios::trunc);
    if (!target_->out) return;
    path_ = path;
    previous_ = Log::SetSink([target = target_](const LogEntry& entry) {
        static const char* const prefixes[] = {"", "Warning: ", "Error: "};
        const char* prefix = prefixes[static_cast<int>(entry.type)];
        {
            std::lock_guard lock(target->mutex);
            target->out << prefix << entry.text << '\n';
            target->out.flush();
        }
        if (entry.type == LogType::Error) std::cerr << prefix << entry.text << '\n';
    });
    installed_ = true;
}

LogFile::~LogFile() {
    if (installed_) Log::SetSink(std::move(previous_));
}

}  // namespace engine
