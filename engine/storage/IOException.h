#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

// A file or folder operation that failed; the text names the path and the cause.
class IOException : public std::runtime_error {
public:
    explicit IOException(const std::string& what) : std::runtime_error(what) {}
};

// A file larger than its reader accepts; refused before its bytes are read.
class FileTooLargeException : public IOException {
public:
    FileTooLargeException(const std::string& path, std::uint64_t size, std::uint64_t limit)
        : IOException("The file '" + path + "' holds " + std::to_string(size) + " bytes, more than the " +
                      std::to_string(limit) + " it may hold"),
          size_(size), limit_(limit) {}
    std::uint64_t size() const { return size_; }
    std::uint64_t limit() const { return limit_; }

private:
    std::uint64_t size_;
    std::uint64_t limit_;
};

}  // namespace engine
