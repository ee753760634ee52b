#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/sdl/SdlSubsystem.h"

namespace engine {

// The default sound device through SDL, fed by the audio system's mixer from SDL's audio
// thread as 32-bit float stereo. The device may choose its own rate; the mixer resamples to it.
class SdlAudioBackend final : public AudioBackend {
public:
    // Throws std::runtime_error when SDL's audio or a device cannot be opened; a caller that
    // can do without sound falls back to the null backend.
    explicit SdlAudioBackend(int sampleRate = 48000, int bufferFrames = 1024);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // The sound device when one opens, else a null output (with a warning in the log), so the
    // game runs on machines without sound. SDL is not asked when no output can be reached.
    static std::unique_ptr<AudioBackend> OpenOrNull(int sampleRate = 48000, int bufferFrames = 1024);

    // Whether any sound output may be reachable: a driver chosen by SDL_AUDIODRIVER, a sound
    // server's socket, an ALSA configuration, a sound card or an OSS device. Starting SDL's
    // audio and stopping it again after a failed open costs up to a tenth of a second (its
    // device watch thread), which a machine with none of these need not wait for.
    struct Probe {
        std::function<const char*(const char*)> getenv;
        std::function<bool(const std::string&)> exists;
        std::function<bool(const std::string&)> hasPlaybackCard;  // a pcmC*D*p node in the folder
    };
    static bool OutputMayExist(const Probe& probe);
    static Probe SystemProbe();

    void Start(AudioSystem& system) override;
    void Stop() override;
    int sampleRate() const override { return sampleRate_; }

    // Frames handed to the device so far.
    int64_t framesMixed() const { return framesMixed_.load(); }

private:
    static void Callback(void* self, uint8_t* stream, int length);

    SdlSubsystem audio_;
    uint32_t device_ = 0;
    int sampleRate_ = 0;
    std::atomic<AudioSystem*> system_{nullptr};
    std::atomic<int64_t> framesMixed_{0};
};

}  // namespace engine
