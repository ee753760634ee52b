// Any bytes handed to the sound decoders either decode or raise AudioFormatError; nothing else.
// A clip read from its headers only decodes when first read (damage found then leaves it silent)
// and a streamed one plays piece by piece: both give a sound of the shape the headers promised.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormatError.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto clip = engine::AudioClip::Decode("fuzz", std::span<const uint8_t>(data, size));
        if (clip->channels() < 1 || clip->channels() > 2 || clip->samples() < 1) __builtin_trap();
    } catch (const engine::AudioFormatError&) {
    }
    try {
        engine::LogCapture quiet;
        auto clip = engine::AudioClip::DecodeOnFirstUse("fuzz", std::vector<uint8_t>(data, data + size));
        if (clip->channels() < 1 || clip->channels() > 2 || clip->samples() < 1) __builtin_trap();
        const int frames = clip->samples();
        if (frames <= 1 << 16) {
            if (clip->streamed()) {
                auto stream = clip->OpenStream();
                float a[2], b[2];
                for (int i = 0; i + 1 < frames && stream->Frames(i, i + 1, a, b); i += 97) {
                }
            }
            std::vector<float> out(static_cast<std::size_t>(frames) * static_cast<std::size_t>(clip->channels()));
            if (!clip->GetData(out, 0)) __builtin_trap();
        }
    } catch (const engine::AudioFormatError&) {
    }
    return 0;
}
