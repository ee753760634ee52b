#pragma once
#include <stdexcept>
#include <string>

namespace CardGameIsland {

// The island's scene data or a saved run cannot be used as it stands (a bag with nothing in it,
// a node type with no icon, a saved card the catalogue lacks, ...). The message says what and
// where, so that it can be shown as it is.
class IslandDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace CardGameIsland
