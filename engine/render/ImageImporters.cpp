#include "engine/render/ImageImporters.h"

#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
std::string FileName(const ResourceLocation& l) {
    const auto slash = l.key.find_last_of('/');
    return slash == std::string::npos ? l.key : l.key.substr(slash + 1);
}

// The header is checked when the file is read; the pixels are decoded when first used, and a
// file whose body turns out damaged then leaves the picture transparent and says so in the log.
std::shared_ptr<Texture2D> Decode(const ResourceLocation& l, std::vector<uint8_t> bytes) {
    int width = 0, height = 0;
    std::string error;
    if (!PngCodec::ReadSize(bytes, width, height, error)) throw std::runtime_error(l.filePath + ": " + error);
    auto texture =
        Texture2D::CreateDeferred(width, height, [bytes = std::move(bytes), path = l.filePath](Texture2D& t) {
            std::string why;
            if (!t.LoadImage(bytes, &why)) Log::Error(path + ": " + why);
        });
    texture->name = FileName(l);
    return texture;
}
}  // namespace

void RegisterImageImporters() {
    Assets::RegisterImporter<Texture2D>(
        {".png"}, [](const ResourceLocation& l, std::vector<uint8_t> bytes) { return Decode(l, std::move(bytes)); });
    Assets::RegisterImporter<Sprite>({".png"}, [](const ResourceLocation& l, std::vector<uint8_t> bytes) {
        auto sprite = Sprite::Create(Decode(l, std::move(bytes)));
        sprite->name = FileName(l);
        return sprite;
    });
}

}  // namespace engine
