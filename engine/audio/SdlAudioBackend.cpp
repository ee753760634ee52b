#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

SdlAudioBackend::SdlAudioBackend(int sampleRate, int bufferFrames) : audio_(SDL_INIT_AUDIO) {
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(bufferFrames);
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) throw std::runtime_error(std::string("No sound device could be opened: ") + SDL_GetError());
    sampleRate_ = have.freq;
}

bool SdlAudioBackend::OutputMayExist(const Probe& probe) {
    const auto set = [&](const char* name) {
        const char* value = probe.getenv(name);
        return value && *value;
    };
    if (set("SDL_AUDIODRIVER") || set("PULSE_SERVER") || set("AUDIODEVICE")) return true;
    std::vector<std::string> candidates = {"/run/pulse/native", "/var/run/pulse/native", "/etc/asound.conf", "/dev/dsp",
                                           "/tmp/sndio"};
    if (const char* runtime = probe.getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        candidates.push_back(std::string(runtime) + "/pulse/native");
        candidates.push_back(std::string(runtime) + "/pipewire-0");
    }
    if (const char* home = probe.getenv("HOME"); home && *home) candidates.push_back(std::string(home) + "/.asoundrc");
    for (const auto& path : candidates)
        if (probe.exists(path)) return true;
    return probe.hasPlaybackCard("/dev/snd");
}

SdlAudioBackend::Probe SdlAudioBackend::SystemProbe() {
    Probe probe;
    probe.getenv = [](const char* name) { return static_cast<const char*>(std::getenv(name)); };
    probe.exists = [](const std::string& path) {
        std::error_code ec;
        return std::filesystem::exists(path, ec);
    };
    probe.hasPlaybackCard = [](const std::string& folder) {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.starts_with("pcmC") && name.ends_with('p')) return true;
        }
        return false;
    };
    return probe;
}

std::unique_ptr<AudioBackend> SdlAudioBackend::OpenOrNull(int sampleRate, int bufferFrames) {
    if (!OutputMayExist(SystemProbe())) {
        Log::Warning("Playing without sound: no sound server, sound card or audio driver setting was found");
        return std::make_unique<NullAudioBackend>(sampleRate);
    }
    try {
        return std::make_unique<SdlAudioBackend>(sampleRate, bufferFrames);
    } catch (const std::runtime_error& e) {
        Log::Warning(std::string("Playing without sound: ") + e.what());
        return std::make_unique<NullAudioBackend>(sampleRate);
    }
}

SdlAudioBackend::~SdlAudioBackend() {
    Stop();
    SDL_CloseAudioDevice(device_);
}

void SdlAudioBackend::Start(AudioSystem& system) {
    system_ = &system;
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioBackend::Stop() {
    // Taking the device lock waits for a callback in progress, so none runs after this.
    SDL_LockAudioDevice(device_);
    system_ = nullptr;
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 1);
}

void SdlAudioBackend::Callback(void* self, uint8_t* stream, int length) {
    auto& backend = *static_cast<SdlAudioBackend*>(self);
    const int frames = length / static_cast<int>(2 * sizeof(float));
    AudioSystem* system = backend.system_.load();
    if (!system) {
        std::memset(stream, 0, static_cast<std::size_t>(length));
        return;
    }
    system->Mix(reinterpret_cast<float*>(stream), frames);
    backend.framesMixed_ += frames;
}

}  // namespace engine
