#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/OggDecoder.h"

namespace engine {

namespace detail {
class ClipStream;
}

// A sound held in memory as interleaved float samples, mono or stereo. Clips are shared:
// sources and the mixer keep them alive while they play. Writing new samples never disturbs a
// sound already playing, which goes on with the samples it started with.
//
// A clip loaded from a sound file's bytes by DecodeOnFirstUse reads only the file's headers at
// once (its shape); its samples are decoded the first time something needs them. A long Ogg
// Vorbis clip so loaded (streamed()) is not decoded whole for playing: every voice decodes it
// piece by piece as it plays.
class AudioClip {
public:
    // A silent clip to fill with SetData. Throws std::invalid_argument for a length below 1,
    // a channel count other than 1 or 2, or a frequency outside 1..384000 Hz.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
    // A clip over samples made in code (same checks; the sample count must be whole frames).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels, int frequency,
                                                  std::vector<float> interleaved);
    // WAV or Ogg Vorbis, told apart by content; the name is the file name without extension.
    // Throws AudioFormatError for unreadable, damaged or unsupported files.
    static std::shared_ptr<AudioClip> LoadFromFile(const std::string& path);
    static std::shared_ptr<AudioClip> Decode(std::string name, std::span<const uint8_t> bytes);
    // Reads the headers now (AudioFormatError for a file whose headers Decode would refuse) and
    // the samples when first needed. Damage found then is logged and the clip plays as silence.
    static std::shared_ptr<AudioClip> DecodeOnFirstUse(std::string name, std::vector<uint8_t> bytes);
    // Clips of at least this many seconds loaded by DecodeOnFirstUse from Ogg Vorbis stream.
    static constexpr float kStreamedSeconds = 5.0f;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Length in sample frames, and in seconds.
    int samples() const { return frames_; }
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }

    // Copies interleaved samples in from a frame offset, clipped to the clip's end. False when
    // the offset is outside the clip.
    bool SetData(std::span<const float> data, int offsetSamples);
    bool GetData(std::span<float> out, int offsetSamples) const;

    // The current samples; a playing voice holds on to the buffer it started with.
    std::shared_ptr<const std::vector<float>> buffer() const {
        MakeSamples();
        return data_;
    }

    // Played piece by piece rather than from its samples: a long clip not yet decoded.
    bool streamed() const { return streamed_ && !data_; }
    // A stream of the clip from its start, for one voice (streamed clips).
    std::unique_ptr<detail::ClipStream> OpenStream() const;

private:
    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);
    AudioClip(std::string name, int channels, int frequency, int frames, std::shared_ptr<const std::vector<uint8_t>> encoded);
    // Makes the samples of a clip loaded by DecodeOnFirstUse.
    void MakeSamples() const;

    std::string name_;
    int channels_;
    int frequency_;
    int frames_;
    mutable std::shared_ptr<const std::vector<float>> data_;
    // The file's bytes, for a clip whose samples are made when first needed.
    mutable std::shared_ptr<const std::vector<uint8_t>> encoded_;
    bool streamed_ = false;
};

namespace detail {
// One voice's way through a streamed clip: frames decoded in order from the clip's start, as
// the voice asks for them. Beyond the stream's end (a file shorter than its headers said) the
// frames are silent.
class ClipStream {
public:
    ClipStream(int channels, int frames, std::shared_ptr<const std::vector<uint8_t>> encoded);
    ~ClipStream();
    // The samples of frames i and j (channels floats each) into a and b; false when the stream
    // cannot be read on (damaged): the voice ends.
    bool Frames(int i, int j, float* a, float* b);

private:
    bool Frame(int i, float* out);
    bool Refill(int i);
    int channels_;
    int frames_;
    std::unique_ptr<OggDecoder::Stream> stream_;
    std::vector<float> window_;  // decoded frames from windowStart_
    int windowStart_ = 0;
    int windowFrames_ = 0;
    int next_ = 0;  // the frame the stream gives next
    float first_[2] = {0.0f, 0.0f};
    float last_[2] = {0.0f, 0.0f};  // the frame before windowStart_, when hasLast_
    bool hasLast_ = false;
    bool failed_ = false;
};
}  // namespace detail

}  // namespace engine
