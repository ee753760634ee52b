#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/ui/UiSoundPlayer.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
class GameObject;
}  // namespace engine
class RoomBoundsManager;

// The one place through which the game plays its sounds: a catalogue of named sounds, played on a
// shared global source per name or on a scene object's own source, and the three exposed levels
// of the mixer set from the player's options. A name the catalogue lacks plays nothing.
//
// Process-wide: the first manager created becomes the instance and outlives its scene (when it
// stands on an object of its own); a later scene's copy hands its catalogue's new sounds to the
// instance and stands down, and every scene's registry hands out the instance.
class AudioManager : public engine::Component, public UiSoundPlayer {
public:
    // One catalogue entry; its values are scene data.
    class Sound {
    public:
        std::string clipName;
        std::shared_ptr<engine::AudioClip> clip;
        std::shared_ptr<engine::AudioMixerGroup> audioMixerGroup;
        float volume = 1.0f;
        // r: when not 0, each play scales the volume by (1 - v), v uniform in [-r, r].
        float randomizeVolume = 0.0f;
        // 0 in the scene means 1.
        float pitch = 1.0f;
        bool randomisePitch = false;
        // The range of semitone steps, truncated to a whole number.
        float randomPitchRange = 0.0f;
        bool loop = false;
        bool playOnAwake = false;
        // A play request is ignored while the source is still playing.
        bool oneShot = false;
        float spatial = 0.0f;
        float minDistance3Dsound = 0.0f;
        float maxDistance3DSound = 0.0f;
    };

    // The mixer parameters the options set.
    static constexpr const char* kMasterVolume = "MasterVolume";
    static constexpr const char* kSfxVolume = "SFXVolume";
    static constexpr const char* kMusicVolume = "MusicVolume";

    static inline engine::Ref<AudioManager> instance;
    static inline float soundDistance = 1000.0f;

    std::vector<Sound> sounds;
    engine::Ref<RoomBoundsManager> roomBoundsManager;
    // Where the global sources are created; the manager's own object when none is set.
    engine::Ref<engine::GameObject> globalSoundsSource;
    std::map<std::string, engine::Ref<engine::AudioSource>> globalSources;
    std::map<std::string, float> fadingOutSounds;
    float defaultMasterVolume = -6.0f;
    float defaulttSFXVolume = -2.5f;
    // The options' default until the options are applied.
    std::int32_t unmutedSfxVolume = 5;
    std::shared_ptr<engine::AudioMixerGroup> masterMixerGroup;
    std::shared_ptr<engine::AudioMixerGroup> gameSfxMixerGroup;
    std::shared_ptr<engine::AudioMixerGroup> sfxMixerGroup;
    std::map<std::string, std::int32_t> soundDictionary;
    float muteSfxTimer = 0.0f;
    float timeToUnmuteSfx = 1.0f;
    std::int32_t sfxVolumeToSet = 5;
    std::vector<std::string> cardAppearSounds;

    void Awake() override;
    // The start-up mute and the fades, after the other per-frame steps.
    void LateUpdate() override;
    void OnDestroy() override;

    // Play on the sound's global source; nullptr when the name is not in the catalogue. Pitch 0
    // means the catalogue's or a random pitch.
    engine::AudioSource* PlayGlobalSound(const std::string& name, float pitch = 0.0f);
    engine::AudioSource* PlaySoundGlobally(const std::string& name, float pitch);
    // Play on a caller's source: catalogue or random pitch and random volume; or with the given
    // pitch (and volume) and no randomness.
    void PlaySound(const std::string& name, engine::AudioSource* source);
    void PlaySound(const std::string& name, engine::AudioSource* source, float pitch);
    void PlaySound(const std::string& name, engine::AudioSource* source, float pitch, float volume);
    // The framework's buttons and room objects.
    void PlayUiSound(const std::string& name) override { PlayGlobalSound(name); }
    void PlayUiSound(const std::string& name, engine::AudioSource* source) override { PlaySound(name, source); }
    void StopGlobalSound(const std::string& name);
    void PauseGlobalSound(const std::string& name);
    void UnpauseGlobalSound(const std::string& name);
    // A one-second linear fade of the global source, then a stop.
    void FadeOutGlobalSound(const std::string& name);
    void PlayCardAppearSound(float pitch);

    // Effects to silence, or back to the player's effects option.
    void MuteGameSfx(bool mute);
    void SetMasterVolume(std::int32_t option);
    void SetSFXVolume(std::int32_t option);
    void SetMusicVolume(std::int32_t option);
    void SetUnmutedSfxVolume(std::int32_t option);
    void PanSoundInRoom(engine::AudioSource* source);

    // The level an option gives a parameter (silence for option 0).
    static float MasterLevel(std::int32_t option, float defaultMaster);
    static float SfxLevel(std::int32_t option, float defaultSfx);
    static float MusicLevel(std::int32_t option);
    static constexpr float kSilence = -3.4028235e38f;

    bool HasSound(const std::string& name) const { return soundDictionary.count(name) != 0; }
    // The live instance, or nullptr.
    static AudioManager* Instance() { return instance.Get(); }
    static void ResetForTests() { instance = engine::Ref<AudioManager>(); }

private:
    const Sound* Find(const std::string& name) const;
    void AddToCatalogue(Sound sound);
    void TakeCatalogueOf(const AudioManager& newcomer);
    engine::AudioSource* GlobalSource(const std::string& name);
    void Configure(engine::AudioSource& source, const Sound& sound, float pitch, float volume, float spatialBlend) const;
    // Steps 4 to 8 of a play: catalogue or random pitch, random volume, one-shot, start.
    void PlayWithCataloguePitch(const Sound& sound, engine::AudioSource& source);
    void StartSource(const Sound& sound, engine::AudioSource& source) const;
    void SetMixerLevel(const char* parameter, float level) const;
    bool StandsAlone() const;
};

// The shop room's left and right edges, for panning a source by its place in the room.
class RoomBoundsManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> top, bottom, left, right;
    float leftMostPoint = 0.0f;
    float rightMostPoint = 0.0f;

    void Awake() override;
    // (x - left) / (right - left), unclamped.
    float GetHorizontalProportion(const engine::Vector3& position) const;
};
