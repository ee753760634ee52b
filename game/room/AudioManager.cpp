#include "game/room/AudioManager.h"

#include "engine/core/NotBuiltYet.h"

void AudioManager::PlayGlobalSound(const std::string&, float) { NOT_BUILT_YET("AudioManager::PlayGlobalSound"); }

void AudioManager::PlaySound(const std::string&, engine::AudioSource*) { NOT_BUILT_YET("AudioManager::PlaySound"); }

void AudioManager::MuteGameSfx(bool) { NOT_BUILT_YET("AudioManager::MuteGameSfx"); }

void AudioManager::StopGlobalSound(const std::string&) { NOT_BUILT_YET("AudioManager::StopGlobalSound"); }
void AudioManager::PauseGlobalSound(const std::string&) { NOT_BUILT_YET("AudioManager::PauseGlobalSound"); }
void AudioManager::UnpauseGlobalSound(const std::string&) { NOT_BUILT_YET("AudioManager::UnpauseGlobalSound"); }
void AudioManager::FadeOutGlobalSound(const std::string&) { NOT_BUILT_YET("AudioManager::FadeOutGlobalSound"); }
