#include "game/room/RadioMusicManager.h"

#include "engine/core/NotBuiltYet.h"

void RadioMusicManager::ToggleRadioDip(bool toggle) {
    (void)toggle;
    NOT_BUILT_YET("RadioMusicManager::ToggleRadioDip");
}

void RadioMusicManager::StartRadioMusic() { NOT_BUILT_YET("RadioMusicManager::StartRadioMusic"); }

void RadioMusicManager::SwitchStation() { NOT_BUILT_YET("RadioMusicManager::SwitchStation"); }

void RadioMusicManager::ToggleRadioFade(bool) { NOT_BUILT_YET("RadioMusicManager::ToggleRadioFade"); }
