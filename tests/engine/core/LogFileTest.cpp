#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/LogFile.h"
#include "support/TempFolder.h"

namespace {
std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}
}  // namespace

// The log goes to its file, each run afresh; only errors reach the console too, and the console
// has the log back once the file is let go.
TEST(LogFile, KeepsTheLogOffTheConsoleButItsErrors) {
    testsupport::TempFolder folder;
    const std::string path = folder.path() + "/logs/game.log";
    std::filesystem::create_directories(folder.path() + "/logs");
    std::ofstream(path) << "the last run's lines\n";
    testing::internal::CaptureStderr();
    {
        engine::LogFile file(path);
        EXPECT_EQ(file.path(), path);
        engine::Log::Info("started");
        engine::Log::Warning("a part is missing");
        engine::Log::Error("the save could not be written");
    }
    engine::Log::Warning("after the file");
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Read(path), "started\nWarning: a part is missing\nError: the save could not be written\n");
    EXPECT_EQ(console, "Error: the save could not be written\nWarning: after the file\n");
}

TEST(LogFile, AFileThatCannotBeOpenedLeavesTheLogOnTheConsole) {
    testsupport::TempFolder folder;
    std::ofstream(folder.path() + "/taken") << "a file, not a folder";
    testing::internal::CaptureStderr();
    {
        engine::LogFile file(folder.path() + "/taken/game.log");
        EXPECT_TRUE(file.path().empty());
        engine::Log::Warning("still seen");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: still seen\n");
}
