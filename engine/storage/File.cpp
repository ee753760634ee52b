#include "engine/storage/File.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <new>
#include <random>
#include <string_view>

#include "engine/storage/IOException.h"
#include "engine/storage/Path.h"

namespace engine {

namespace {

std::mutex hookMutex;
std::function<void(std::size_t)> progressHook;
std::function<int(File::Step, const std::string&)> faultHook;

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
    throw IOException(what + " '" + path + "': " + std::strerror(err));
}

int InjectedFault(File::Step step, const std::string& path) {
    std::function<int(File::Step, const std::string&)> hook;
    {
        std::lock_guard lock(hookMutex);
        hook = faultHook;
    }
    return hook ? hook(step, path) : 0;
}

struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    explicit Descriptor(int f) : fd(f) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Where a write of the path lands: the path, or the end of its chain of symbolic links. Only a
// regular file (or nothing yet) may be replaced.
std::string WriteTarget(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno == ENOENT) return current;  // a new file, possibly where a link points
            Fail("Could not look at", current, errno);
        }
        if (!S_ISLNK(st.st_mode)) {
            if (!S_ISREG(st.st_mode))
                throw IOException("Could not replace '" + path + "': '" + current + "' is not a regular file");
            return current;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0) Fail("Could not follow the link", current, errno);
        if (static_cast<std::size_t>(n) >= target.size()) Fail("Could not follow the link", current, ENAMETOOLONG);
        target.resize(static_cast<std::size_t>(n));
        current = target.front() == '/' ? target : Path::Combine(Path::GetDirectoryName(current), target);
    }
    Fail("Could not replace", path, ELOOP);
}

std::string TempPrefix(const std::string& target) { return "." + Path::GetFileName(target) + "."; }
constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::size_t kTempRandomLength = 6;

bool IsTempOf(const std::string& name, const std::string& prefix) {
    return name.size() == prefix.size() + kTempRandomLength + kTempSuffix.size() && name.starts_with(prefix) &&
           name.ends_with(kTempSuffix);
}

// Temporaries of this target left by writers that died: a live writer holds a lock on its own.
void RemoveStaleTemporaries(const std::string& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;  // the write itself will report why the folder cannot be used
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir))
        if (IsTempOf(entry->d_name, prefix)) stale.emplace_back(entry->d_name);
    ::closedir(dir);
    for (const auto& name : stale) {
        const std::string path = Path::Combine(folder, name);
        Descriptor temp(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (temp.fd < 0) continue;
        if (::flock(temp.fd, LOCK_EX | LOCK_NB) != 0) continue;  // in use, or locks unsupported: keep it
        struct stat opened {};
        struct stat named {};
        if (::fstat(temp.fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::lstat(path.c_str(), &named) == 0 &&
            SameFile(opened, named))
            ::unlink(path.c_str());
    }
}

std::string RandomSuffix() {
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random(std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32));
    std::string out(kTempRandomLength, 'x');
    for (char& c : out) c = kChars[random() % (sizeof kChars - 1)];
    return out;
}

// Closes the descriptor and removes the temporary unless the write got to the rename.
struct TempFile {
    int fd = -1;
    std::string path;
    bool keep = false;
    ~TempFile() {
        if (fd >= 0) ::close(fd);
        if (!keep && !path.empty()) ::unlink(path.c_str());
    }
};

// A new temporary beside the target, created with owner read and write only (the umask applies)
// and locked for as long as this writer lives.
void CreateTemporary(const std::string& folder, const std::string& prefix, const std::string& target, TempFile& temp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = Path::Combine(folder, prefix + RandomSuffix() + std::string(kTempSuffix));
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            Fail("Could not create a temporary file for", target, errno);
        }
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        // A cleaner that took the lock first may have removed it: start again with a new name.
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) != 0 || ::lstat(path.c_str(), &named) != 0 || !SameFile(opened, named)) {
            ::close(fd);
            continue;
        }
        temp.fd = fd;
        temp.path = std::move(path);
        return;
    }
    Fail("Could not create a temporary file for", target, EEXIST);
}

void WriteAtomically(const std::string& path, const uint8_t* data, std::size_t size) {
    const std::string target = WriteTarget(path);
    const std::string folder = Path::GetDirectoryName(target);
    const std::string dir = folder.empty() ? "." : folder;
    const std::string prefix = TempPrefix(target);
    RemoveStaleTemporaries(dir, prefix);
    TempFile temp;
    CreateTemporary(dir, prefix, target, temp);

    std::function<void(std::size_t)> hook;
    {
        std::lock_guard lock(hookMutex);
        hook = progressHook;
    }
    constexpr std::size_t kChunk = 1 << 16;
    std::size_t written = 0;
    while (written < size) {
        const std::size_t want = std::min(kChunk, size - written);
        const ssize_t n = ::write(temp.fd, data + written, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("Could not write", path, errno);
        }
        written += static_cast<std::size_t>(n);
        if (hook) hook(written);
    }
    if (::fsync(temp.fd) != 0) Fail("Could not flush", path, errno);
    if (::rename(temp.path.c_str(), target.c_str()) != 0) Fail("Could not replace", path, errno);
    temp.keep = true;
    // The lock is held up to here so that no cleaner takes the temporary before the rename; the
    // bytes are on disk since the flush, so closing cannot lose them.
    ::close(temp.fd);
    temp.fd = -1;
    // Make the rename itself durable; a folder that cannot be opened only loses that guarantee.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

}  // namespace

bool File::Exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<uint8_t> File::ReadAllBytes(const std::string& path, std::size_t maxBytes) {
    if (const int err = InjectedFault(Step::OpenForReading, path)) Fail("Could not open", path, err);
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.fd < 0) Fail("Could not open", path, errno);
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) Fail("Could not read", path, errno);
    const bool regular = S_ISREG(st.st_mode);
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (regular && size > maxBytes) throw FileTooLargeException(path, size, maxBytes);
    // A regular file is read straight into a buffer of its size; what lies beyond it (a file
    // that grew meanwhile, or one that has no size) comes through a block at a time.
    std::vector<uint8_t> out;
    try {
        if (regular) out.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        throw IOException("Could not read '" + path + "': its " + std::to_string(size) +
                          " bytes do not fit in memory");
    }
    std::size_t got = 0;
    uint8_t buf[1 << 16];
    for (;;) {
        if (const int err = InjectedFault(Step::Read, path)) Fail("Could not read", path, err);
        const bool direct = got < out.size();
        const ssize_t n = direct ? ::read(file.fd, out.data() + got, out.size() - got) : ::read(file.fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("Could not read", path, errno);
        }
        if (n == 0) break;
        const auto count = static_cast<std::size_t>(n);
        if (count > maxBytes - got) throw FileTooLargeException(path, got + count, maxBytes);
        if (!direct) {
            try {
                out.insert(out.end(), buf, buf + count);
            } catch (const std::bad_alloc&) {
                throw IOException("Could not read '" + path + "': it does not fit in memory");
            }
        }
        got += count;
    }
    out.resize(got);  // a file that shrank meanwhile
    return out;
}

std::string File::ReadAllText(const std::string& path, std::size_t maxBytes) {
    const auto bytes = ReadAllBytes(path, maxBytes);
    return std::string(bytes.begin(), bytes.end());
}

void File::WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes) {
    WriteAtomically(path, bytes.data(), bytes.size());
}

void File::WriteAllText(const std::string& path, std::string_view text) {
    WriteAtomically(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void File::Delete(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("Could not delete", path, errno);
}

void File::Move(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("Could not move", from, errno);
}

void File::SetWriteProgressHookForTests(std::function<void(std::size_t)> hook) {
    std::lock_guard lock(hookMutex);
    progressHook = std::move(hook);
}

void File::SetFaultHookForTests(std::function<int(Step, const std::string&)> hook) {
    std::lock_guard lock(hookMutex);
    faultHook = std::move(hook);
}

}  // namespace engine
