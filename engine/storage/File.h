#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file operations. Every failure throws IOException naming the path and the cause.
//
// Writes replace the file atomically: the bytes go to a temporary file beside the target, which
// is flushed to disk and then renamed over it. A crash or kill at any point leaves either the old
// file or the complete new one, never a shortened file. A killed writer leaves its temporary (a
// hidden ".<name>.XXXXXX.tmp" that no reader of <name> looks at); the next write of <name>
// removes those no live writer holds.
//
// A written file is created anew with owner read and write only (less what the umask takes
// away); the old file's mode is not carried over. A path that is a symbolic link is written
// where the link points, so a file linked elsewhere stays linked; a link to anything but a
// regular file (a device, a folder) is refused.
class File {
public:
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

    // True for an existing regular file (or a link to one).
    static bool Exists(const std::string& path);
    // The whole file. A file above maxBytes is refused with FileTooLargeException before any of
    // it is read (one that grows past it while being read, too).
    static std::vector<uint8_t> ReadAllBytes(const std::string& path, std::size_t maxBytes = kNoLimit);
    static std::string ReadAllText(const std::string& path, std::size_t maxBytes = kNoLimit);
    static void WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes);
    static void WriteAllText(const std::string& path, std::string_view text);
    // Removes the file; a file that does not exist is not an error.
    static void Delete(const std::string& path);
    // Renames within one file system, replacing the target.
    static void Move(const std::string& from, const std::string& to);

    // Tests: called after each chunk of a write reaches the temporary file, with the bytes
    // written so far (lets a test stop a writer half-way).
    static void SetWriteProgressHookForTests(std::function<void(std::size_t)> hook);

    // Tests: the reading steps an error can be injected into. Permissions stop nothing for root,
    // so the failures a player may meet are made here instead.
    enum class Step { OpenForReading = 0, Read = 1 };
    // The hook is asked before each step with the path; a non-zero errno value makes the step
    // fail with that error, 0 lets it run. An empty hook removes it.
    static void SetFaultHookForTests(std::function<int(Step, const std::string& path)> hook);
};

}  // namespace engine
