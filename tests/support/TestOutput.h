#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

// Where a test writes a file for people to look at (screenshots): the build's test-output
// folder, made when missing.
inline std::string TestOutputPath(const std::string& name) {
    const std::filesystem::path dir(CARDSHOP_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

}  // namespace testsupport
