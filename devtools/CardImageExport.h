#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/types/CardTypes.h"

// Writes the card shown by the card editor as a PNG named after its set and its name, in the
// "CardImages" folder of the persistent data folder. A "/" in a name becomes "&"; a name that
// could still lead the file elsewhere (a NUL or control character, too long for a file name) is
// refused, so the file never lands outside that folder.
class CardImageExport {
public:
    static constexpr const char* kFolderName = "CardImages";

    // "<set>_<card>.png", or nothing when the names cannot make a file name inside the folder.
    static std::optional<std::string> FileName(const std::string& setName, const std::string& cardName);

    // Gives the edited card the id of the catalogue card with its name, then writes the bytes
    // (replacing an earlier export). Returns the path written, or an empty path and the reason.
    static std::string Export(const std::vector<std::uint8_t>& png, Types::Card& editedCard, const std::string& folder,
                              std::string* why = nullptr);
    // The screen as drawn now, exported into the persistent data folder's "CardImages".
    static std::string CaptureAndExport(Types::Card& editedCard, std::string* why = nullptr);
};
