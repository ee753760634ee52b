#pragma once
#include <string>

#include "game/core/ManagerUtility.h"
#include "game/room/AudioManager.h"

namespace CardGameIsland {

// Sounds of the card game's rules, played by name from the audio catalogue; a scene without the
// audio manager (a headless match) plays none.
class CardGameSounds {
public:
    static void Play(const std::string& name, float pitch = 0.0f) {
        if (AudioManager* audio = ManagerUtility::FindManager<AudioManager>()) audio->PlayGlobalSound(name, pitch);
    }
};

}  // namespace CardGameIsland
