#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/IOException.h"
#include "engine/storage/Path.h"

using engine::Directory;
using engine::File;
using engine::Path;

TEST(Storage, FilesAndFolders) {
    testsupport::TempFolder tmp;
    const std::string deep = Path::Combine(tmp.path(), "a/b/c");
    EXPECT_FALSE(Directory::Exists(deep));
    Directory::CreateDirectory(deep);
    Directory::CreateDirectory(deep);  // again: fine
    EXPECT_TRUE(Directory::Exists(deep));
    EXPECT_FALSE(File::Exists(deep));  // a folder is not a file

    File::WriteAllText(Path::Combine(deep, "one.sav"), "1");
    File::WriteAllText(Path::Combine(deep, "two.sav"), "22");
    File::WriteAllText(Path::Combine(deep, "note.txt"), "x");
    Directory::CreateDirectory(Path::Combine(deep, "dir.sav"));  // folders are never listed
    EXPECT_EQ(Directory::GetFiles(deep, "*.sav"),
              (std::vector<std::string>{deep + "/one.sav", deep + "/two.sav"}));
    EXPECT_EQ(Directory::GetFiles(deep).size(), 3u);
    EXPECT_EQ(File::ReadAllText(deep + "/two.sav"), "22");

    File::Delete(deep + "/two.sav");
    EXPECT_FALSE(File::Exists(deep + "/two.sav"));
    EXPECT_NO_THROW(File::Delete(deep + "/two.sav"));  // missing: not an error

    EXPECT_THROW(File::ReadAllBytes(deep + "/missing"), engine::IOException);
    EXPECT_THROW(Directory::GetFiles(tmp / "nowhere"), engine::IOException);
    EXPECT_THROW(File::WriteAllText(tmp / "nowhere/x", "x"), engine::IOException);
    File::WriteAllText(tmp / "blocker", "");
    EXPECT_THROW(Directory::CreateDirectory(tmp / "blocker/sub"), engine::IOException);
}

TEST(Storage, WriteReplacesWholeAndLeavesNoTemporary) {
    testsupport::TempFolder tmp;
    const std::string file = tmp / "save.game";
    File::WriteAllText(file, std::string(100000, 'a'));
    File::WriteAllText(file, "short");
    EXPECT_EQ(File::ReadAllText(file), "short");
    const std::vector<uint8_t> binary{0, 255, 0, 10, 13};
    File::WriteAllBytes(file, binary);
    EXPECT_EQ(File::ReadAllBytes(file), binary);
    EXPECT_EQ(Directory::GetFiles(tmp.path(), "*"), std::vector<std::string>{file});
}

TEST(Storage, PathText) {
    EXPECT_EQ(Path::Combine("a", "b"), "a/b");
    EXPECT_EQ(Path::Combine("a/", "b"), "a/b");
    EXPECT_EQ(Path::Combine("a", "/abs"), "/abs");
    EXPECT_EQ(Path::Combine("", "b"), "b");
    EXPECT_EQ(Path::GetFileName("x/y/save.game"), "save.game");
    EXPECT_EQ(Path::GetFileNameWithoutExtension("x/y.z/a.b.c"), "a.b");
    EXPECT_EQ(Path::GetExtension("x.y/name"), "");
    EXPECT_EQ(Path::GetExtension("x/name.sav"), ".sav");
    EXPECT_EQ(Path::GetDirectoryName("x/y/name"), "x/y");
    EXPECT_EQ(Path::GetDirectoryName("name"), "");
}

// A writer killed half-way through replacing a file must leave the old file as it was.
TEST(Storage, WriterKilledMidWriteLeavesTheOldFileIntact) {
    testsupport::TempFolder tmp;
    const std::string file = tmp / "save.game";
    const std::string old(300000, 'o');
    File::WriteAllText(file, old);

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        File::SetWriteProgressHookForTests([fd = ready[1]](std::size_t written) {
            if (written < 100000) return;
            const char c = 'w';
            (void)!::write(fd, &c, 1);  // half the new bytes are out: let the parent kill us
            for (;;) ::pause();
        });
        File::WriteAllText(file, std::string(400000, 'n'));
        ::_exit(0);  // not reached
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(File::ReadAllText(file), old);
    // Its temporary is left beside the file but lists under no save pattern.
    EXPECT_EQ(Directory::GetFiles(tmp.path(), "*.game"), std::vector<std::string>{file});
    EXPECT_EQ(Directory::GetFiles(tmp.path(), "*").size(), 2u);
    // The next write succeeds and clears the dead writer's leftover away.
    File::WriteAllText(file, "next");
    EXPECT_EQ(File::ReadAllText(file), "next");
    EXPECT_EQ(Directory::GetFiles(tmp.path(), "*"), std::vector<std::string>{file});
}

namespace {

std::size_t OpenDescriptors() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode;
}

// Sets the umask for one test and puts the old one back.
struct Umask {
    explicit Umask(mode_t mask) : old(::umask(mask)) {}
    ~Umask() { ::umask(old); }
    mode_t old;
};

struct FaultHook {
    explicit FaultHook(std::function<int(File::Step, const std::string&)> hook) {
        File::SetFaultHookForTests(std::move(hook));
    }
    ~FaultHook() { File::SetFaultHookForTests(nullptr); }
};

}  // namespace

TEST(Storage, ReadFailuresNameTheCauseAndKeepNoDescriptor) {
    testsupport::TempFolder tmp;
    const std::string file = tmp / "save.game";
    File::WriteAllText(file, "0123456789");
    const std::size_t before = OpenDescriptors();

    struct Case {
        File::Step step;
        int error;
        const char* text;
    } const cases[] = {
        {File::Step::OpenForReading, EACCES, "Permission denied"},
        {File::Step::Read, EIO, "Input/output error"},
    };
    for (const auto& c : cases) {
        FaultHook hook([&](File::Step step, const std::string& path) { return step == c.step && path == file ? c.error : 0; });
        try {
            File::ReadAllBytes(file);
            ADD_FAILURE() << c.text;
        } catch (const engine::IOException& e) {
            EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
        EXPECT_EQ(OpenDescriptors(), before) << c.text;
    }
    EXPECT_EQ(File::ReadAllText(file), "0123456789") << "without the hook the file reads again";

    // A limit refuses a larger file before reading it, and one that grows past it while read.
    EXPECT_EQ(File::ReadAllText(file, 10), "0123456789");
    try {
        File::ReadAllBytes(file, 9);
        ADD_FAILURE() << "read past its limit";
    } catch (const engine::FileTooLargeException& e) {
        EXPECT_EQ(e.size(), 10u);
        EXPECT_EQ(e.limit(), 9u);
        EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
    }
    EXPECT_THROW(File::ReadAllBytes("/dev/zero", 1 << 20), engine::FileTooLargeException);
    EXPECT_EQ(OpenDescriptors(), before);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STORAGE_TEST_UNDER_ASAN 1
#endif
#endif

// A buffer that cannot be had is an IOException naming the file, and the file is closed again.
TEST(Storage, AFileTooBigForMemoryIsRefusedWithItsDescriptorClosed) {
#ifdef STORAGE_TEST_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer's allocator ends the process on an address-space limit";
#else
    testsupport::TempFolder tmp;
    const std::string file = tmp / "huge.game";
    {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t{1} << 34), 0);  // 16 GiB of holes: no disk used
        ::close(fd);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::size_t before = OpenDescriptors();
        // One more GiB of address space than in use: the 16 GiB buffer cannot be had.
        std::size_t pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%zu", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t{1} << 30);
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(5);
        int code = 1;
        try {
            File::ReadAllBytes(file);
        } catch (const engine::IOException& e) {
            const std::string what = e.what();
            code = what.find(file) != std::string::npos && what.find("memory") != std::string::npos ? 0 : 2;
        } catch (...) {
            code = 3;
        }
        if (code == 0 && OpenDescriptors() != before) code = 4;
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: read whole, 2: unclear message, 3: another error, 4: descriptor kept, 5: no limit set";
#endif
}

TEST(Storage, WrittenFilesAreOwnerOnlyWhateverModeTheOldOneHad) {
    testsupport::TempFolder tmp;
    const Umask mask(022);
    const std::string file = tmp / "save.game";
    File::WriteAllText(file, "new");
    EXPECT_EQ(ModeOf(file) & 07777, 0600u);
    for (const mode_t old : {mode_t{04755}, mode_t{02755}, mode_t{01777}, mode_t{0666}}) {
        ASSERT_EQ(::chmod(file.c_str(), old), 0);
        File::WriteAllText(file, "again");
        EXPECT_EQ(ModeOf(file) & 07777, 0600u) << std::oct << old;
    }
    // Under the umask: a mask that takes the owner's write away is honoured.
    const Umask strict(0277);
    File::WriteAllText(file, "read only");
    EXPECT_EQ(ModeOf(file) & 07777, 0400u);
}

TEST(Storage, ALinkedFileIsWrittenWhereTheLinkPoints) {
    testsupport::TempFolder tmp;
    const Umask mask(022);
    Directory::CreateDirectory(tmp / "elsewhere");
    Directory::CreateDirectory(tmp / "data");
    const std::string real = tmp / "elsewhere/real.game";
    const std::string link = tmp / "data/save.game";
    File::WriteAllText(real, "old");
    ASSERT_EQ(::symlink("../elsewhere/real.game", link.c_str()), 0);

    File::WriteAllText(link, "new");
    EXPECT_TRUE(S_ISLNK(ModeOf(link))) << "the player's link stays";
    EXPECT_EQ(File::ReadAllText(real), "new");
    EXPECT_EQ(ModeOf(real) & 07777, 0600u) << "owner read and write only";
    EXPECT_EQ(Directory::GetFiles(tmp / "data"), std::vector<std::string>{link}) << "nothing is left beside the link";

    // A link to a file not there yet creates it there; a chain of links is followed to its end.
    File::Delete(real);
    const std::string second = tmp / "data/chain.game";
    ASSERT_EQ(::symlink(link.c_str(), second.c_str()), 0);
    File::WriteAllText(second, "through two links");
    EXPECT_EQ(File::ReadAllText(real), "through two links");
    EXPECT_TRUE(S_ISLNK(ModeOf(link)) && S_ISLNK(ModeOf(second)));

    // Anything but a regular file at the end is refused, and stays as it is.
    const std::string device = tmp / "data/device.game";
    ASSERT_EQ(::symlink("/dev/null", device.c_str()), 0);
    EXPECT_THROW(File::WriteAllText(device, "x"), engine::IOException);
    EXPECT_TRUE(S_ISLNK(ModeOf(device)));
    EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));
    const std::string loop = tmp / "data/loop.game";
    ASSERT_EQ(::symlink("loop.game", loop.c_str()), 0);
    EXPECT_THROW(File::WriteAllText(loop, "x"), engine::IOException);
}

TEST(Storage, AWriteRemovesOnlyItsOwnDeadTemporaries) {
    testsupport::TempFolder tmp;
    const std::string file = tmp / "save.game";
    const std::string dead = tmp / ".save.game.Ab3dE9.tmp";
    const std::string live = tmp / ".save.game.Zz0000.tmp";
    const std::vector<std::string> others = {tmp / ".prefs.json.Ab3dE9.tmp", tmp / ".save.game.tmp",
                                             tmp / ".save.game.Ab3dE9.tmp.keep", tmp / "save.game.Ab3dE9.tmp"};
    for (const auto& path : others) File::WriteAllText(path, "not ours");
    File::WriteAllText(dead, "left by a killed writer");
    File::WriteAllText(live, "a writer at work");
    const int held = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);  // as a live writer holds its temporary

    File::WriteAllText(file, "saved");
    ::close(held);
    EXPECT_EQ(File::ReadAllText(file), "saved");
    EXPECT_FALSE(std::filesystem::exists(dead));
    EXPECT_TRUE(std::filesystem::exists(live));
    for (const auto& path : others) EXPECT_TRUE(std::filesystem::exists(path)) << path;
}
