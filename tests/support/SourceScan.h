#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace testsupport {

// The first group of every match of the pattern in the game's sources (every .cpp and .h under
// game, island, publisher, devtools and scenes of the checkout).
inline std::set<std::string> ScanSources(const std::regex& pattern) {
    std::set<std::string> found;
    for (const char* folder : {"game", "island", "publisher", "devtools", "scenes"}) {
        const std::filesystem::path root = std::filesystem::path(CARDSHOP_SOURCE_DIR) / folder;
        if (!std::filesystem::exists(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream file(entry.path());
            const std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            for (auto it = std::sregex_iterator(source.begin(), source.end(), pattern); it != std::sregex_iterator(); ++it)
                found.insert((*it)[1].str());
        }
    }
    return found;
}

}  // namespace testsupport
