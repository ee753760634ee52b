#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

// The game's sound catalogue and its global source; built with the audio catalogue.
class AudioManager : public engine::Component {
public:
    void PlayGlobalSound(const std::string& name, float pitch = 0.0f);
    void PlaySound(const std::string& name, engine::AudioSource* source);
    // Effects volume to 0, or back to the player's setting.
    void MuteGameSfx(bool mute);
    // Stop, pause, resume or fade out (over about a second) that sound's global source.
    void StopGlobalSound(const std::string& name);
    void PauseGlobalSound(const std::string& name);
    void UnpauseGlobalSound(const std::string& name);
    void FadeOutGlobalSound(const std::string& name);
};
