#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/DecodedAudio.h"

namespace engine {

// Ogg Vorbis files, mono or stereo, through libvorbisfile. A damaged or unsupported stream, or
// one that would decode to more than an hour of sound, throws AudioFormatError.
class OggDecoder {
public:
    static bool Recognises(std::span<const uint8_t> bytes);
    static DecodedAudio Decode(std::span<const uint8_t> bytes);
    // The stream's shape from its headers and the position of its last page, decoding nothing;
    // fails where Decode fails before its first sample.
    static AudioShape ReadShape(std::span<const uint8_t> bytes);

    // A stream decoded piece by piece from its start, giving the very samples Decode gives.
    class Stream {
    public:
        // Holds on to the bytes. Fails (AudioFormatError) where ReadShape fails.
        explicit Stream(std::shared_ptr<const std::vector<uint8_t>> bytes);
        ~Stream();
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;
        // Up to `frames` frames of interleaved samples; fewer only at the end. Fails
        // (AudioFormatError) on damage found on the way.
        int Read(float* out, int frames);
        // Back to the first sample.
        void Rewind();

    private:
        struct State;
        std::unique_ptr<State> state_;
    };
};

}  // namespace engine
