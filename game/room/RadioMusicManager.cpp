/*
 * Moves the room between stations by volume: the sources are muted rather than stopped, and the
 * current one is the one heard. StartRadioMusic must come first, since it loads the clips, builds
 * the sources and lets Update work. SwitchStation then moves the index and opens a gap of noise,
 * which Update times and StartNextStation closes. musicVolume is the shared level that tuning,
 * fades and the rain dip aim at, and musicTracksToChooseFrom is the pool the stations draw from.
 */
#include "game/room/RadioMusicManager.h"

#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioImporters.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/RandomUtility.h"
#include "qblib/Utils/QBUtils.h"

namespace {

std::runtime_error NoTracks() {
    return std::runtime_error(std::string("The radio has no tracks: no audio clip under the address key '") +
                              RadioMusicManager::kMusicAddressKey + "'");
}

}  // namespace

RadioMusicManager::RadioStation* RadioMusicManager::CurrentStation() {
    if (currentStationIndex < 0 || static_cast<std::size_t>(currentStationIndex) >= stations.size()) return nullptr;
    return &stations[static_cast<std::size_t>(currentStationIndex)];
}

void RadioMusicManager::StartRadioMusic() {
    // The undipped level is kept first, because DipMusicForRain computes from it.
    defaultMusicVolume = musicVolume;
    LoadAllMusic();
    SetUpStations();
    // The radio is tuned in as the shop opens: a second of noise, then the next station.
    SwitchStation();
    // Set last: if loading throws for want of tracks, Update stays idle.
    musicStarted = true;
}

void RadioMusicManager::LoadAllMusic() {
    engine::RegisterAudioImporters();
    const auto clips = QBUtils::LoadAssetsSync<engine::AudioClip>(kMusicAddressKey);
    musicTracksAll = clips ? *clips : std::vector<std::shared_ptr<engine::AudioClip>>{};
    if (musicTracksAll.empty()) throw NoTracks();
    musicTracksToChooseFrom = musicTracksAll;
}

engine::AudioSource& RadioMusicManager::NewSource(float volume) {
    engine::GameObject* holder = radioAudioSource.Get() ? radioAudioSource.Get() : gameObject();
    auto& source = holder->AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.outputAudioMixerGroup = musicMixerGroup;
    source.spatialBlend = 1.0f;
    source.minDistance = 5000.0f;
    source.maxDistance = 5000.0f;
    source.volume = volume;
    return source;
}

void RadioMusicManager::SetUpStations() {
    fadeTimerMax = fadeCurve.LastKeyTime();
    stations.clear();
    for (int i = 0; i < nStations; ++i) stations.push_back({&NewSource(1.0f)});
    // Only the current station gets a track now; the others stay stopped until StartNextStation
    // first tunes to them.
    if (RadioStation* current = CurrentStation()) GetTrackToPlayForStation(*current);
    engine::AudioSource& tuning = NewSource(1.0f);
    tuning.loop = true;
    tuning.clip = radioTuningClip;
    tuning.Play();
    radioTuningSource = &tuning;
}

void RadioMusicManager::GetTrackToPlayForStation(RadioStation& station) {
    // A drawn track leaves the shared pool, so it isn't drawn again by any station until the pool
    // runs dry and is refilled.
    if (musicTracksToChooseFrom.empty()) musicTracksToChooseFrom = musicTracksAll;
    if (musicTracksToChooseFrom.empty()) throw NoTracks();
    const auto track = RandomUtility::PopRandomElementFromList(musicTracksToChooseFrom);
    if (engine::AudioSource* source = station.source.Get()) {
        source->Stop();
        source->clip = track;
        source->SetTime(0.0f);
        source->Play();
    }
}

void RadioMusicManager::SwitchStation() {
    if (stations.empty()) return;
    // Wraps round: with three stations 0, 1, 2 go to 1, 2, 0.
    currentStationIndex = (currentStationIndex + 1) % static_cast<int>(stations.size());
    for (auto& station : stations)
        if (engine::AudioSource* source = station.source.Get()) source->volume = 0.0f;
    if (engine::AudioSource* tuning = radioTuningSource.Get()) tuning->volume = tuningVolume;
    // A further click during the noise restarts the wait, and StartNextStation then tunes to the
    // latest index.
    tuningTimer = 0.0f;
}

void RadioMusicManager::StartNextStation() {
    if (engine::AudioSource* tuning = radioTuningSource.Get()) tuning->volume = 0.0f;
    RadioStation* current = CurrentStation();
    engine::AudioSource* source = current ? current->source.Get() : nullptr;
    if (!source) return;
    source->volume = musicVolume;
    if (source->isPlaying()) return;
    // A station that has stopped starts a new track somewhere in its first bars.
    GetTrackToPlayForStation(*current);
    source->SetTime(RandomUtility::Range(5.0f, 15.0f));
}

void RadioMusicManager::ToggleRadioFade(bool fadeIn) {
    fadeDown = !fadeIn;
    fadeTimer = 0.0f;
}

void RadioMusicManager::DipMusicForRain(bool dip) {
    // Taken from the default, so repeated dips don't add up: 0.5 gives 0.2 each time.
    musicVolume = dip ? defaultMusicVolume * 0.4f : defaultMusicVolume;
    if (RadioStation* current = CurrentStation())
        if (engine::AudioSource* source = current->source.Get()) source->volume = musicVolume;
}

void RadioMusicManager::TurnOffMusic() {
    for (auto& station : stations)
        if (engine::AudioSource* source = station.source.Get()) source->volume = 0.0f;
}

void RadioMusicManager::Update() {
    if (!musicStarted) return;
    const float dt = engine::Time::deltaTime();
    // tuningTimer starts at FLT_MAX, so nothing is due until SwitchStation zeroes it.
    if (tuningTimer < tuningTimerMax) {
        tuningTimer += dt;
        if (tuningTimer >= tuningTimerMax) StartNextStation();
    }
    checkIsPlayingTimer += dt;
    if (checkIsPlayingTimer > checkIsPlayingTimerMax) {
        checkIsPlayingTimer = 0.0f;
        // Only the current station gets a new track when its own ends; a muted one waits for
        // StartNextStation.
        if (RadioStation* current = CurrentStation())
            if (engine::AudioSource* source = current->source.Get(); source && !source->isPlaying())
                GetTrackToPlayForStation(*current);
    }
    if (fadeTimer < fadeTimerMax) {
        fadeTimer += dt;
        RadioStation* current = CurrentStation();
        engine::AudioSource* source = current ? current->source.Get() : nullptr;
        if (source) {
            // With musicVolume 0.5, halfway through the 1.5 s curve c is 0.5 and the volume 0.25
            // in either direction.
            const float c = fadeCurve.Evaluate(fadeTimer);
            source->volume = fadeDown ? musicVolume * (1.0f - c) : musicVolume * c;
            // The last step usually overshoots the curve's end, so the exact end volume is set
            // here.
            if (fadeTimer >= fadeTimerMax) source->volume = fadeDown ? 0.0f : musicVolume;
        }
    }
}
