#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

AudioSystem* gCurrent = nullptr;
std::atomic<uint64_t> gNextVoice{1};

}  // namespace

struct AudioSystem::Voice {
    VoiceId id;
    const AudioSource* source;
    std::shared_ptr<const LifeToken> sourceAlive;
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<const std::vector<float>> samples;  // the clip's samples when the voice started
    std::unique_ptr<detail::ClipStream> stream;          // or its stream, for a streamed clip
    int channels;
    int frames;
    int frequency;
    bool oneShot;
    float volumeScale;
    // Written by the main thread, read by the mixer (both under the mutex).
    bool paused = false;
    bool loop = false;
    float gainLeft = 0.0f;
    float gainRight = 0.0f;
    float pitch = 1.0f;
    // Written by the mixer.
    double position = 0.0;
    bool finished = false;
};

AudioSystem::AudioSystem(AudioBackend& backend) : backend_(backend), outer_(gCurrent) {
    gCurrent = this;
    backend_.Start(*this);
}

AudioSystem::~AudioSystem() {
    backend_.Stop();
    if (gCurrent == this) gCurrent = outer_;
}

AudioSystem* AudioSystem::Current() { return gCurrent; }

int AudioSystem::sampleRate() const { return backend_.sampleRate(); }

void AudioSystem::RefreshLocked(Voice& v) const {
    if (!v.sourceAlive->alive) {  // its source went while another system was current
        v.finished = true;
        return;
    }
    v.source->VoiceGains(v.volumeScale, v.gainLeft, v.gainRight);
    v.pitch = std::clamp(v.source->pitch, 0.0f, 3.0f);
    if (!(v.pitch == v.pitch)) v.pitch = 1.0f;
    v.loop = !v.oneShot && v.source->loop;
}

void AudioSystem::Render() {
    {
        std::lock_guard lock(mutex_);
        for (auto& v : voices_)
            if (!v->finished) RefreshLocked(*v);
    }
    backend_.Advance(Time::unscaledDeltaTime());
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [](const std::unique_ptr<Voice>& v) { return v->finished; });
}

namespace {

// One voice added into the mix: its frames resampled to the output rate by linear blending.
// frameOf(i, j, a, b) gives the samples of frames i and j, or false when there are none more.
// Not sampled, the voice only moves on, through the very same steps.
template <bool sampled = true, class Voice, class FrameOf>
void MixVoice(Voice& v, float* out, int frames, double outRate, FrameOf&& frameOf) {
    const double step = static_cast<double>(v.pitch) * v.frequency / outRate;
    const double length = v.frames;
    double pos = v.position;
    float a[2], b[2];
    for (int f = 0; f < frames; ++f) {
        if (pos >= length) {
            if (!v.loop || step <= 0.0) {
                v.finished = true;
                break;
            }
            pos = std::fmod(pos, length);
        }
        if constexpr (!sampled) {
            pos += step;
            continue;
        }
        const int i0 = static_cast<int>(pos);
        int i1 = i0 + 1;
        if (i1 >= v.frames) i1 = v.loop ? 0 : i0;
        const float t = static_cast<float>(pos - i0);
        if (!frameOf(i0, i1, a, b)) {
            v.finished = true;
            break;
        }
        float left, right;
        if (v.channels == 1) {
            left = right = a[0] + (b[0] - a[0]) * t;
        } else {
            left = a[0] + (b[0] - a[0]) * t;
            right = a[1] + (b[1] - a[1]) * t;
        }
        out[2 * f] += left * v.gainLeft;
        out[2 * f + 1] += right * v.gainRight;
        pos += step;
    }
    if (!v.finished && pos >= length && !v.loop) v.finished = true;
    v.position = pos;
}

}  // namespace

void AudioSystem::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    const double outRate = static_cast<double>(backend_.sampleRate());
    std::lock_guard lock(mutex_);
    for (auto& vp : voices_) {
        Voice& v = *vp;
        if (v.finished || v.paused) continue;
        if (v.stream) {
            MixVoice(v, out, frames, outRate, [&](int i, int j, float* a, float* b) { return v.stream->Frames(i, j, a, b); });
            continue;
        }
        const float* s = v.samples->data();
        const int channels = v.channels;
        MixVoice(v, out, frames, outRate, [s, channels](int i, int j, float* a, float* b) {
            a[0] = s[channels * i];
            b[0] = s[channels * j];
            if (channels == 2) {
                a[1] = s[2 * i + 1];
                b[1] = s[2 * j + 1];
            }
            return true;
        });
    }
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioSystem::Pass(int frames) {
    const double outRate = static_cast<double>(backend_.sampleRate());
    std::lock_guard lock(mutex_);
    for (auto& vp : voices_) {
        Voice& v = *vp;
        if (v.finished || v.paused) continue;
        MixVoice<false>(v, nullptr, frames, outRate, [](int, int, float*, float*) { return true; });
    }
}

AudioSystem::VoiceId AudioSystem::StartVoice(const AudioSource& source, const std::shared_ptr<AudioClip>& clip,
                                             bool oneShot, float volumeScale, double startFrame) {
    auto v = std::make_unique<Voice>();
    v->id = gNextVoice++;
    v->source = &source;
    v->sourceAlive = source.Token();
    v->clip = clip;
    if (clip->streamed()) v->stream = clip->OpenStream();
    else v->samples = clip->buffer();
    v->channels = clip->channels();
    v->frames = clip->samples();
    v->frequency = clip->frequency();
    v->oneShot = oneShot;
    v->volumeScale = volumeScale;
    v->position = std::clamp(startFrame, 0.0, static_cast<double>(v->frames));
    const VoiceId id = v->id;
    std::lock_guard lock(mutex_);
    RefreshLocked(*v);
    voices_.push_back(std::move(v));
    return id;
}

AudioSystem::Voice* AudioSystem::FindLocked(VoiceId id) {
    for (auto& v : voices_)
        if (v->id == id) return v.get();
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::FindLocked(VoiceId id) const {
    for (const auto& v : voices_)
        if (v->id == id) return v.get();
    return nullptr;
}

void AudioSystem::StopVoice(VoiceId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const std::unique_ptr<Voice>& v) { return v->id == id; });
}

void AudioSystem::StopVoices(const AudioSource& source) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&source](const std::unique_ptr<Voice>& v) { return v->source == &source; });
}

bool AudioSystem::IsActive(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = FindLocked(id);
    return v && !v->finished;
}

bool AudioSystem::IsSounding(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = FindLocked(id);
    return v && !v->finished && !v->paused;
}

void AudioSystem::SetPaused(VoiceId id, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = FindLocked(id)) v->paused = paused;
}

double AudioSystem::Position(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = FindLocked(id);
    return v && !v->finished ? v->position : -1.0;
}

void AudioSystem::Seek(VoiceId id, double frame) {
    std::lock_guard lock(mutex_);
    if (Voice* v = FindLocked(id)) v->position = std::clamp(frame, 0.0, static_cast<double>(v->frames));
}

void AudioSystem::Refresh(const AudioSource& source) {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v->source == &source && !v->finished) RefreshLocked(*v);
}

std::vector<VoiceInfo> AudioSystem::Voices() const {
    std::lock_guard lock(mutex_);
    std::vector<VoiceInfo> out;
    for (const auto& v : voices_) {
        if (v->finished) continue;
        out.push_back({v->id, v->source, v->clip->name(), v->oneShot, v->paused, v->loop, v->gainLeft, v->gainRight,
                       v->pitch, static_cast<float>(v->position / v->frequency)});
    }
    return out;
}

std::size_t AudioSystem::voiceCount() const { return Voices().size(); }

}  // namespace engine
