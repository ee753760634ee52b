/*
 * Plays the island's tracks one after another from a shrinking bag. Start plays the first, and
 * Update starts another once the source has stopped.
 */
#include "island/IslandMusicManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/core/RandomUtility.h"

namespace CardGameIsland {

void IslandMusicManager::Awake() {
    if (engine::AudioSource* source = sourceToUse.Get()) defaultVolume = source->volume;
}

void IslandMusicManager::Start() { PlayNextSong(); }

void IslandMusicManager::Update() {
    timer += engine::Time::deltaTime();
    // The source is polled about once per timeToCheckTracks, so a short gap can follow each track.
    if (timer <= timeToCheckTracks) return;
    timer = 0.0f;
    engine::AudioSource* source = sourceToUse.Get();
    if (source && !source->isPlaying()) PlayNextSong();
}

void IslandMusicManager::PlayNextSong() {
    engine::AudioSource* source = sourceToUse.Get();
    if (!source || musicTracks.empty()) return;
    // A new round holds every track again, so the last one played may come up first.
    if (tracksToUse.empty()) tracksToUse = musicTracks;
    const auto pick = static_cast<std::size_t>(RandomUtility::Range(0, static_cast<std::int32_t>(tracksToUse.size())));
    source->clip = tracksToUse[pick];
    tracksToUse.erase(tracksToUse.begin() + static_cast<std::ptrdiff_t>(pick));
    source->Play();
}

void IslandMusicManager::ToggleMusicVolume(bool on) {
    if (engine::AudioSource* source = sourceToUse.Get()) source->volume = on ? defaultVolume : 0.0f;
}

}  // namespace CardGameIsland
