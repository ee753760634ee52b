#pragma once
#include <string>

namespace engine {
class AudioSource;
}

// The sounds the framework's buttons and room objects play by name. The scene's audio manager
// implements it; the framework finds it through the registry.
class UiSoundPlayer {
public:
    virtual ~UiSoundPlayer() = default;
    // Played globally.
    virtual void PlayUiSound(const std::string& name) = 0;
    // Played on that source (the room object's own).
    virtual void PlayUiSound(const std::string& name, engine::AudioSource* source) = 0;
};
