/*
 * Captures the screen and saves it as a PNG named after the edited card and its set.
 * CaptureAndExport hands the encoded bytes to Export, which looks the card up by name in the
 * catalogue, asks FileName for a usable name and then writes. A step that cannot go on returns
 * through Fail, so an empty path tells the caller to read the reason.
 */
#include "devtools/CardImageExport.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/File.h"
#include "game/cards/CardLibraryManager.h"

namespace {

constexpr std::size_t kMaxFileNameBytes = 255;

std::string Fail(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return {};
}

}  // namespace

std::optional<std::string> CardImageExport::FileName(const std::string& setName, const std::string& cardName) {
    std::string name = setName + "_" + cardName;
    for (char& c : name) {
        // Without the cast, a UTF-8 byte such as 0xC3 is negative where char is signed and would
        // be refused as below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return std::nullopt;
        if (c == '/') c = '&';
    }
    name += ".png";
    // The limit counts bytes and includes "_" and ".png", so the two names together may take 250.
    if (name.size() > kMaxFileNameBytes) return std::nullopt;
    return name;
}

std::string CardImageExport::Export(const std::vector<std::uint8_t>& png, Types::Card& editedCard,
                                    const std::string& folder, std::string* why) {
    std::shared_ptr<Types::Card> catalogueCard;
    // The first card with the name wins, in catalogue order.
    for (const auto& card : CardLibraryManager::GetAllCards())
        if (card->name == editedCard.name) {
            catalogueCard = card;
            break;
        }
    if (!catalogueCard) return Fail(why, "No catalogue card is named \"" + editedCard.name + "\"");
    // The id stays assigned even when a later step returns a reason.
    editedCard.id = catalogueCard->id;
    const auto set = CardLibraryManager::GetSetForCard(*catalogueCard);
    if (!set) return Fail(why, "\"" + editedCard.name + "\" is in no set");
    const auto fileName = FileName(Types::Set::WithoutSymbol(set->name), editedCard.name);
    if (!fileName) return Fail(why, "\"" + editedCard.name + "\" cannot be used as a file name");
    const std::filesystem::path path = std::filesystem::path(folder) / *fileName;
    try {
        std::filesystem::create_directories(folder);
        engine::File::WriteAllBytes(path.string(), png);
    } catch (const std::exception& e) {
        return Fail(why, e.what());
    }
    return path.string();
}

std::string CardImageExport::CaptureAndExport(Types::Card& editedCard, std::string* why) {
    const auto screen = engine::ScreenCapture::CaptureScreenshotAsTexture();
    if (!screen) return Fail(why, "The screen could not be captured");
    const std::string folder = (std::filesystem::path(engine::Application::persistentDataPath()) / kFolderName).string();
    return Export(screen->EncodeToPNG(), editedCard, folder, why);
}
