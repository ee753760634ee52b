/*
 * Covers what the application offers to the rest of the game: where its data is kept, which
 * addresses it opens and how, and a routine that waits for work on the thread pool. Several tests
 * change process-wide state such as environment variables and put it back before they end. The
 * last test starts real child processes and counts them in /proc, so it needs Linux.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <future>

#include "engine/core/Application.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/WaitForTask.h"
#include "engine/testing/HeadlessGame.h"
#include "support/TempFolder.h"

using engine::Application;

TEST(Application, PersistentFolderFollowsXdgDataHomeUnlessOverridden) {
    engine::test::HeadlessGame game;
    const char* old = std::getenv("XDG_DATA_HOME");
    // A copy, because the setenv below may invalidate the pointer.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(Application::persistentDataPath(),
              "/tmp/xdg-test/" + Application::companyName() + "/" + Application::productName());
    // The override wins while the variable is still set, and it is used as given, with no company
    // or product folder added.
    Application::SetPersistentDataPath("/tmp/elsewhere");
    EXPECT_EQ(Application::persistentDataPath(), "/tmp/elsewhere");
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

TEST(Application, OpensOnlyWebAndMailAddresses) {
    engine::test::HeadlessGame game;
    std::vector<std::string> opened;
    // Records the addresses instead of starting anything; a refused address does not reach this
    // function.
    Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    for (const char* url : {"https://example.org/a?b=c", "http://example.org", "mailto:someone@example.org"})
        Application::OpenURL(url);
    // Refused are other schemes, text that would read as an option, the empty address, and control
    // characters anywhere in it. The two-byte sequences are U+0085 and U+009B, control characters
    // too, though no byte of them is below 0x20. The last literal is split so that 31 is not read
    // as part of the hex escape.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "--help", "", "https://x\nrm", "https://x\trm",
                            "https://x\r", "https://x\x1b[2J", "https://x\x7f", "mailto:a@b\x01", "https://x\xc2\x85",
                            "https://x\xc2\x9b" "31m"})
        Application::OpenURL(url);
    // The length is given because the text holds a zero byte: nine characters, the zero and one
    // more. Built from the pointer alone, it would end at the zero and look like a good address.
    Application::OpenURL(std::string("https://x\0y", 11));
    Application::OpenURL("https://example.org/caf\xc3\xa9");  // other non-ASCII text is fine
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a?b=c", "http://example.org",
                                                "mailto:someone@example.org", "https://example.org/caf\xc3\xa9"}));
    EXPECT_EQ(Application::platform(), engine::RuntimePlatform::Android);
}

namespace {
class Waiter : public engine::Component {
public:
    // The task is taken by value, so the coroutine keeps its own handle while it is suspended
    // across frames.
    engine::Routine Run(engine::Task<int> task) {
        co_await engine::WaitForTask(task);
        result = task.Get();
    }
    int result = 0;
};
}  // namespace

TEST(Application, RoutineWaitsForPoolWork) {
    engine::test::HeadlessGame game;
    auto& w = game.Spawn("W").AddComponent<Waiter>();
    game.Start();
    std::promise<void> gate;
    // A shared future can be copied, which lets the job hold its own.
    auto opened = gate.get_future().share();
    auto task = engine::ThreadPool::Shared().Run([opened] {
        opened.wait();
        return 42;
    });
    w.StartRoutine(w.Run(task));
    // The job is still blocked, so these frames also show that waiting suspends the routine and
    // not the game; a blocking wait would hang here.
    game.Step(3);
    EXPECT_EQ(w.result, 0);
    gate.set_value();
    // Waiting for the job first makes the outcome certain: the next single step has to find it
    // finished.
    task.Wait();
    game.Step();
    EXPECT_EQ(w.result, 42);
}

namespace {
// The children of this process still in the process table, zombies included.
int ChildProcesses() {
    // Counts the /proc entries whose parent is this process. A child that has ended keeps its
    // entry until it is waited for, which is what makes an unreaped one visible.
    int n = 0;
    const std::string self = std::to_string(::getpid());
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // Skips folders that are not processes, and processes that ended between the listing and
        // this read.
        if (!std::getline(stat, line)) continue;
        // pid (name) state ppid ...: the name may hold spaces, so read after its closing bracket.
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        std::string state, parent;
        rest >> state >> parent;
        n += parent == self;
    }
    return n;
}
}  // namespace

TEST(Application, TheDesktopOpenerGetsTheAddressAloneAndIsReaped) {
    engine::test::HeadlessGame game;
    testsupport::TempFolder tmp;
    const std::string log = tmp / "opened";
    {
        std::ofstream opener(tmp / "xdg-open");
        opener << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" << log << "'\n";
    }
    std::filesystem::permissions(tmp / "xdg-open", std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // In front of the old path, so this opener is found before an installed one.
    setenv("PATH", (tmp.path() + ":" + oldPath).c_str(), 1);
    const int before = ChildProcesses();
    // The space and the $(id) would be split or expanded if the address went through a shell;
    // arriving as one unchanged argument shows that it does not.
    for (const char* url : {"https://example.org/a b", "https://example.org/$(id)", "mailto:x@example.org"})
        Application::OpenURL(url);

    std::vector<std::string> lines;
    // Waits up to five seconds for both things: three lines in the log and the number of children
    // back at its starting value. The log is read afresh in each round.
    for (int i = 0; i < 500 && (lines.size() < 3 || ChildProcesses() > before); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        lines.clear();
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    setenv("PATH", oldPath.c_str(), 1);
    // The openers run side by side, so their lines can come in any order.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"1|https://example.org/$(id)", "1|https://example.org/a b",
                                               "1|mailto:x@example.org"}));
    EXPECT_EQ(ChildProcesses(), before) << "every opener that ended was waited for";
}
