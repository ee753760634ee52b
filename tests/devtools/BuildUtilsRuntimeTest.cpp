/*
 * Runs real command-line tools through RunCommand and checks what a caller gets back: the output
 * text, the working folder, and the error when a tool fails, overruns its time or cannot start. A
 * tool that ran and failed raises CommandFailed, while one that never started raises
 * std::system_error. The tests need a POSIX system with sh, printf and pwd.
 */
#include "devtools/BuildUtilsRuntime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <system_error>

using namespace std::chrono_literals;

TEST(RunCommand, ArgumentsReachTheToolAsTheyStandWithNoShellBetween) {
    // Spaces, quotes, a semicolon and a dollar sign: a shell would split, strip or run them.
    const std::string out = BuildUtilsRuntime::RunCommand(
        "printf", {"[%s]\\n", "two words", "\"quoted\"", "it's", "; echo injected", "$HOME"}, std::string("/"));
    // printf repeats its format for each further argument, so every bracketed line is one argument
    // as the tool received it; splitting or joining would change the lines.
    EXPECT_EQ(out, "[two words]\n[\"quoted\"]\n[it's]\n[; echo injected]\n[$HOME]\n");
}

TEST(RunCommand, RunsInTheWorkingFolderGiven) {
    const auto folder = std::filesystem::temp_directory_path();
    // The expected path is made canonical because the temporary folder may be reached through a
    // symbolic link, which pwd can report resolved.
    EXPECT_EQ(BuildUtilsRuntime::RunCommand("pwd", {}, folder.string()),
              std::filesystem::canonical(folder).string() + "\n");
}

TEST(RunCommand, AFailingToolRaisesTheMessageWithBothOutputsAndItsExitCode) {
    try {
        BuildUtilsRuntime::RunCommand("sh", {"-c", "echo out; echo err >&2; exit 2"}, std::string("/"));
        FAIL() << "no error raised";
    } catch (const BuildUtilsRuntime::CommandFailed& e) {
        EXPECT_EQ(e.exitCode, 2);
        EXPECT_STREQ(e.what(),
                     "Failed running command:\"sh\" -c echo out; echo err >&2; exit 2.\n Stdout: \"out\n\"\n"
                     "exitCode:2\nErrorStream:err\n");
    }
}

// A runner that drained one stream to its end before the other would leave the tool blocked on a
// full pipe; the 20 s limit turns that into a failure.
TEST(RunCommand, LargeOutputOnBothStreamsDoesNotStallTheTool) {
    // Far more than a pipe holds, on both streams at once.
    const std::string out = BuildUtilsRuntime::RunCommand(
        "sh", {"-c", "head -c 300000 /dev/zero | tr '\\0' e >&2; head -c 300000 /dev/zero | tr '\\0' o"}, std::string("/"),
        20s);
    EXPECT_EQ(out.size(), 300000u);
}

TEST(RunCommand, AToolThatDoesNotEndIsKilledAtTheTimeLimit) {
    const auto start = std::chrono::steady_clock::now();
    // The second case closes its streams first, so only the wait can notice it.
    for (const char* script : {"echo started; sleep 30", "exec >&- 2>&-; sleep 30"}) {
        try {
            BuildUtilsRuntime::RunCommand("sh", {"-c", script}, std::string("/"), 300ms);
            FAIL() << "no error raised for " << script;
        } catch (const BuildUtilsRuntime::CommandFailed& e) {
            EXPECT_NE(std::string(e.what()).find("Timed out after 300 ms"), std::string::npos) << e.what();
        }
    }
    // Less than the 30 s each script sleeps, so passing shows the tools were not waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
}

TEST(RunCommand, AToolThatCannotBeStartedRaisesTheSystemsError) {
    EXPECT_THROW(BuildUtilsRuntime::RunCommand("/no/such/tool", {}, std::string("/")), std::system_error);
    // The tool exists here and only the folder is missing, which must raise the same kind of
    // error.
    EXPECT_THROW(BuildUtilsRuntime::RunCommand("true", {}, std::string("/no/such/folder")), std::system_error);
}
