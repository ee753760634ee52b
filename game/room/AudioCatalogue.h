#pragma once
#include <memory>
#include <string>

namespace engine {
class AudioMixer;
}
class AudioManager;

// The game's mixer and the sound catalogues that scenes give their audio managers.
//
// The mixer is one asset for the whole process: "Master", with "Music" and "SFX" under it and
// "GameSFX" under "SFX"; the parameters "MasterVolume", "SFXVolume" and "MusicVolume" set the
// master, effects and music groups.
//
// A catalogue file is JSON: {"sounds": [{"clipName", "clip" (asset key of a WAV or Ogg file),
// "group" ("Music", "SFX" or "GameSFX"), "volume", "randomizeVolume", "pitch", "randomisePitch",
// "randomPitchRange", "loop", "playOnAwake", "oneShot", "spatial"}], "cardAppearSounds": [names]}.
class AudioCatalogue {
public:
    static std::shared_ptr<engine::AudioMixer> Mixer();

    // Gives the manager the mixer's groups and the catalogue's sounds, each clip loaded by its key.
    // Fails (FormatException) on a malformed file, an unknown group or a clip that cannot be loaded.
    static void LoadInto(AudioManager& manager, const std::string& catalogueJson, const std::string& sourceName);
    // The same from the catalogue file at an asset key.
    static void LoadAssetInto(AudioManager& manager, const std::string& key);

    // A fresh mixer at the next use (tests).
    static void ResetForTests();
};
