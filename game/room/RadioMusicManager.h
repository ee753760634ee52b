#pragma once
#include <cfloat>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
class GameObject;
}  // namespace engine

// The room radio: three stations playing tracks from one shared pool, a burst of tuning noise
// between stations, and fades and a rain dip of the station tuned in. Stations that are not
// tuned in play on silently, so tuning back finds a track where it has got to.
class RadioMusicManager : public engine::Component {
public:
    // Where the radio's tracks are, by address key.
    static constexpr const char* kMusicAddressKey = "Music/MusicWeMade";

    struct RadioStation {
        engine::Ref<engine::AudioSource> source;
    };

    engine::Ref<engine::GameObject> radioMesh;
    std::shared_ptr<engine::AudioMixerGroup> musicMixerGroup;
    std::shared_ptr<engine::AudioClip> radioTuningClip;
    engine::Ref<engine::GameObject> radioAudioSource;
    engine::Ref<engine::AudioSource> radioTuningSource;
    float tuningTimer = FLT_MAX;
    float tuningTimerMax = 1.0f;
    float musicVolume = 0.5f;
    float defaultMusicVolume = 0.5f;
    float tuningVolume = 0.25f;
    float checkIsPlayingTimer = 0.0f;
    float checkIsPlayingTimerMax = 1.5f;
    bool musicStarted = false;
    int nStations = 3;
    int currentStationIndex = 0;
    std::vector<RadioStation> stations;
    std::vector<std::shared_ptr<engine::AudioClip>> musicTracksAll;
    std::vector<std::shared_ptr<engine::AudioClip>> musicTracksToChooseFrom;
    float fadeTimer = FLT_MAX;
    float fadeTimerMax = 0.0f;
    bool fadeDown = false;
    engine::AnimationCurve fadeCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.5f, 1.0f);

    void Update() override;

    // Once, when the shop game starts (at the scene's start): the tracks, the stations, and the
    // first tuning (a second of noise, then the station after the first). A radio without
    // tracks under its address key is the scene's data error, named here.
    void StartRadioMusic();
    void SwitchStation();
    void StartNextStation();
    // Restarts the fade of the station tuned in: up when fadeIn, down otherwise.
    void ToggleRadioFade(bool fadeIn);
    void DipMusicForRain(bool dip);
    void TurnOffMusic();
    // The UI states' wish to duck the music; the radio keeps playing as it is.
    void ToggleRadioDip(bool toggle) { (void)toggle; }
    void GetTrackToPlayForStation(RadioStation& station);
    void LoadAllMusic();
    void SetUpStations();

    RadioStation* CurrentStation();

private:
    engine::AudioSource& NewSource(float volume);
};
