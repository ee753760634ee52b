#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/types/CardTypes.h"

// The developer editors' saves: the catalogue's card list and set list written back into the
// game's data folder in the files' own format ("Items" arrays, four-space indents), atomically,
// and read back at once through the game's own checked readers. A file the reader refuses is put
// back as it was and the reason raised, so a save never leaves a catalogue the game cannot load.
namespace CatalogueFiles {

inline constexpr const char* kCardFile = "cardList.json";
inline constexpr const char* kSetFile = "setList.json";

// The catalogue's cards as rows of the card list, in catalogue order.
std::vector<Types::JsonCard> CardRows();
// Writes the catalogue's cards to <dataFolder>/cardList.json and reloads them from it.
void SaveCardLibrary(const std::string& dataFolder);

// One set of the set editor: its name, its symbol's name and the card in each of its slots (an
// empty slot holds nothing), the Rare slot first, then the Uncommon and the Common ones.
struct EditedSet {
    std::string name;
    std::string symbol;
    std::vector<std::optional<std::int32_t>> rares, uncommons, commons;
    // A set read from the set list keeps the slots its cards need, and, while it holds the same
    // cards, their order in the file; a new set must have 1 Rare, 4 Uncommon and 7 Common slots.
    bool fromFile = false;
    std::vector<std::int32_t> fileCards;
};

inline constexpr std::size_t kRaresPerSet = 1, kUncommonsPerSet = 4, kCommonsPerSet = 7;

// The rows of the set list, or the message that stops the save at the first set that cannot be
// saved: "Set is missing cards" for an empty slot or a new set without its 1 Rare, 4 Uncommon and
// 7 Common slots, "Enter a Set name to save" for an unnamed set. A set keeps the booster picture
// and colour of the row with its id in `existing` (else "cardArt16" and none).
struct SetRows {
    std::vector<Types::SetJson> rows;
    std::string message;  // "SAVED!" when every set passed
};
SetRows MakeSetRows(const std::vector<EditedSet>& sets, const std::vector<Types::SetJson>& existing);
// Writes the rows to <dataFolder>/setList.json and reloads the sets from it.
void SaveSets(const std::vector<Types::SetJson>& rows, const std::string& dataFolder);
// The rows of the set list in the data folder (none when the file is missing or empty).
std::vector<Types::SetJson> ReadSetRows(const std::string& dataFolder);

}  // namespace CatalogueFiles
