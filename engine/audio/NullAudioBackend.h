#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Sound that goes nowhere, in step with the frame clock: each frame moves the voices on by
// exactly the frames that the frame's real time covers, so they advance, end and free
// themselves as they would on a device. Only while something listens (Listen) are those frames
// mixed, and the last block mixed kept to measure; otherwise no sample is read or decoded.
class NullAudioBackend final : public AudioBackend {
public:
    explicit NullAudioBackend(int sampleRate = 48000) : sampleRate_(sampleRate) {}

    void Start(AudioSystem& system) override { system_ = &system; }
    void Stop() override { system_ = nullptr; }
    int sampleRate() const override { return sampleRate_; }
    void Advance(float seconds) override;

    // Mixes each frame's sound from now on (or, with false, no longer).
    void Listen(bool on = true) { listening_ = on; }
    bool listening() const { return listening_; }
    // Interleaved stereo frames of the last mix (empty while nothing listens).
    const std::vector<float>& lastBlock() const { return block_; }
    // Largest absolute sample of the last mix on each side.
    float lastPeak(int side) const;
    // Frames the voices were moved on by, mixed or not.
    int64_t framesMixed() const { return framesMixed_; }

private:
    AudioSystem* system_ = nullptr;
    int sampleRate_;
    double owed_ = 0.0;
    bool listening_ = false;
    std::vector<float> block_;
    int64_t framesMixed_ = 0;
};

}  // namespace engine
