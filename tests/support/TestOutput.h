#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

// A file in the test run's output folder (screenshots), the folder made on first use.
inline std::string TestOutputPath(const std::string& name) {
    const std::filesystem::path dir(CARDSHOP_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

}  // namespace testsupport
