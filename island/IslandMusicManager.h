#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace CardGameIsland {

// The island's music: its tracks in random order, each once before any repeats. The island's
// screens mute and unmute it; it plays on while muted.
class IslandMusicManager : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::AudioClip>> musicTracks;
    engine::Ref<engine::AudioSource> sourceToUse;
    // The tracks not played yet in this round.
    std::vector<std::shared_ptr<engine::AudioClip>> tracksToUse;
    float timer = 0.0f;
    float timeToCheckTracks = 1.0f;
    // The source's volume when the scene was built: the volume the music unmutes to.
    float defaultVolume = 1.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Pops a track at random from this round's bag (a fresh round when it is empty) and plays it.
    void PlayNextSong();
    void ToggleMusicVolume(bool on);
};

}  // namespace CardGameIsland
