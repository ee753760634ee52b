#include "engine/audio/AudioImporters.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"

namespace engine {

void RegisterAudioImporters() {
    Assets::RegisterImporter<AudioClip>({".wav", ".ogg"}, [](const ResourceLocation& l, std::vector<uint8_t> bytes) {
        const auto slash = l.key.find_last_of('/');
        // Only the headers now: the samples when the sound is first played or read.
        return AudioClip::DecodeOnFirstUse(slash == std::string::npos ? l.key : l.key.substr(slash + 1), std::move(bytes));
    });
}

}  // namespace engine
