#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Loop.h"

namespace engine {

class AudioBackend;
class AudioClip;
class AudioSource;

// What one playing voice is doing, for tests and debugging.
struct VoiceInfo {
    uint64_t id = 0;
    const AudioSource* source = nullptr;
    std::string clipName;
    bool oneShot = false;
    bool paused = false;
    bool loop = false;
    float gainLeft = 0.0f;   // linear gain of each output side after every volume stage
    float gainRight = 0.0f;
    float pitch = 1.0f;
    float time = 0.0f;       // seconds into the clip
};

// The voices of every playing source and the mix of them. The main thread starts, stops and
// tunes voices (and refreshes their volumes from their sources once per frame, after the late
// update); the backend pulls the mix, possibly from its own thread. Pitch is applied by
// resampling each voice, so every source has its own. The most recently constructed live
// system is the one sources play through.
class AudioSystem final : public LoopSystem {
public:
    using VoiceId = uint64_t;

    explicit AudioSystem(AudioBackend& backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Current();

    void Render() override;

    // Adds the voices into out: frames × 2 interleaved floats, cleared first, clipped to [-1, 1].
    void Mix(float* out, int frames);
    // Moves every voice on as Mix over this many frames would, ending and looping them alike,
    // without reading or adding their samples: for output that nobody hears.
    void Pass(int frames);
    int sampleRate() const;

    std::vector<VoiceInfo> Voices() const;
    std::size_t voiceCount() const;

    // For sources.
    VoiceId StartVoice(const AudioSource& source, const std::shared_ptr<AudioClip>& clip, bool oneShot,
                       float volumeScale, double startFrame);
    void StopVoice(VoiceId id);
    void StopVoices(const AudioSource& source);
    bool IsActive(VoiceId id) const;
    // Active and not paused.
    bool IsSounding(VoiceId id) const;
    void SetPaused(VoiceId id, bool paused);
    // Position in clip frames; -1 for a voice that is not active.
    double Position(VoiceId id) const;
    void Seek(VoiceId id, double frame);
    // Takes the source's current settings into its voices.
    void Refresh(const AudioSource& source);

private:
    struct Voice;
    void RefreshLocked(Voice& v) const;
    Voice* FindLocked(VoiceId id);
    const Voice* FindLocked(VoiceId id) const;

    AudioBackend& backend_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Voice>> voices_;
    AudioSystem* outer_ = nullptr;
};

}  // namespace engine
