/*
 * POSIX and standard-library helpers that restrict a folder, test for a file, read it whole and
 * replace it whole. Read and WritePrivate throw on failure, while Exists reports an error as
 * false.
 */
#include "service/ServiceFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ServiceFiles {

void PrepareFolder(const std::string& folder) {
    std::filesystem::create_directories(folder);
    ::chmod(folder.c_str(), 0700);
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WritePrivate(const std::string& path, const std::string& contents) {
    // The temporary file sits beside the target, so the rename stays within one file system and
    // readers see either the old contents or the new.
    const std::string temp = path + ".tmp";
    // The mode applies only when open creates the file; the fchmod below covers a leftover one.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("Cannot write " + temp + ": " + std::strerror(errno));
    ::fchmod(fd, 0600);
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            throw std::runtime_error("Cannot write " + temp + ": " + std::strerror(errno));
        }
        // write may take only part: with 60 of 100 bytes taken, the next round starts at offset
        // 60.
        done += static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) != 0) throw std::runtime_error("Cannot replace " + path);
}

}  // namespace ServiceFiles
