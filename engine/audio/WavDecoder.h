#pragma once
#include <cstdint>
#include <span>

#include "engine/audio/DecodedAudio.h"

namespace engine {

// RIFF WAVE files: integer PCM of 8, 16, 24 or 32 bits and IEEE float of 32 or 64 bits, plain
// or in the extensible layout, mono or stereo. Anything else, or a damaged file, throws
// AudioFormatError.
class WavDecoder {
public:
    static bool Recognises(std::span<const uint8_t> bytes);
    static DecodedAudio Decode(std::span<const uint8_t> bytes);
    // What Decode would give, samples aside (the same checks, so the same failures).
    static AudioShape ReadShape(std::span<const uint8_t> bytes);
};

}  // namespace engine
