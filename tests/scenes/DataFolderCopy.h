#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempFolder.h"

namespace scenetest {

// A copy of the shipped data folder under `folder` with the first `from` of one file's text
// changed to `to`; answers the copy's path.
inline std::string DataWith(const testsupport::TempFolder& folder, const std::string& file, const std::string& from,
                            const std::string& to) {
    const std::string data = folder / "data";
    std::filesystem::copy(CARDSHOP_DATA_DIR, data, std::filesystem::copy_options::recursive);
    std::ifstream in(data + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    const auto at = content.find(from);
    EXPECT_NE(at, std::string::npos) << file << " has no " << from;
    if (at != std::string::npos) content.replace(at, from.size(), to);
    std::ofstream(data + "/" + file, std::ios::trunc) << content;
    return data;
}

}  // namespace scenetest
