#include "game/room/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/AchievementUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/SceneUtility.h"

void AudioManager::Awake() {
    if (SceneUtility::currentScene == SceneUtility::Scene::ZedoRoda)
        roomBoundsManager = ManagerUtility::FindManager<RoomBoundsManager>();

    // The catalogue entries as the scene set them: a pitch of 0 plays at 1, and effects sent to the
    // effects group go to the game-effects group, so the pause mute reaches them.
    std::vector<Sound> authored = std::move(sounds);
    sounds.clear();
    soundDictionary.clear();
    for (Sound& sound : authored) {
        if (sound.pitch == 0.0f) sound.pitch = 1.0f;
        if (sfxMixerGroup && gameSfxMixerGroup && sound.audioMixerGroup == sfxMixerGroup)
            sound.audioMixerGroup = gameSfxMixerGroup;
        AddToCatalogue(std::move(sound));
    }

    if (AudioManager* live = instance.Get(); live && live != this) {
        // A later scene's copy: its sounds join the instance's catalogue, and it stands down, so
        // no scene hands out a manager that is gone.
        live->TakeCatalogueOf(*this);
        engine::Destroy(StandsAlone() ? static_cast<engine::Object*>(gameObject()) : this);
        return;
    }
    instance = engine::Ref<AudioManager>(this);
    ManagerUtility::RegisterProcessWide(this);
    // It outlives its scene when its object holds nothing else; an object shared with other
    // managers stays with its scene, and the next scene's manager takes over.
    if (StandsAlone() && engine::Application::isPlaying()) {
        if (gameObject()->parent()) gameObject()->SetParent(nullptr);
        engine::GameObject::DontDestroyOnLoad(gameObject());
    }
}

void AudioManager::OnDestroy() {
    if (instance.Get() == this) instance = engine::Ref<AudioManager>();
}

bool AudioManager::StandsAlone() const {
    for (const auto& component : gameObject()->components()) {
        if (component.get() == this || !component->IsBehaviour()) continue;
        if (dynamic_cast<engine::AudioSource*>(component.get())) continue;
        return false;
    }
    return true;
}

void AudioManager::AddToCatalogue(Sound sound) {
    if (soundDictionary.count(sound.clipName)) return;  // names are unique: the first entry holds
    soundDictionary.emplace(sound.clipName, static_cast<std::int32_t>(sounds.size()));
    sounds.push_back(std::move(sound));
}

void AudioManager::TakeCatalogueOf(const AudioManager& newcomer) {
    if (!roomBoundsManager) roomBoundsManager = newcomer.roomBoundsManager;
    if (!masterMixerGroup) masterMixerGroup = newcomer.masterMixerGroup;
    if (!sfxMixerGroup) sfxMixerGroup = newcomer.sfxMixerGroup;
    if (!gameSfxMixerGroup) gameSfxMixerGroup = newcomer.gameSfxMixerGroup;
    for (const Sound& sound : newcomer.sounds) AddToCatalogue(sound);
    for (const std::string& name : newcomer.cardAppearSounds)
        if (std::find(cardAppearSounds.begin(), cardAppearSounds.end(), name) == cardAppearSounds.end())
            cardAppearSounds.push_back(name);
}

const AudioManager::Sound* AudioManager::Find(const std::string& name) const {
    const auto it = soundDictionary.find(name);
    return it == soundDictionary.end() ? nullptr : &sounds[static_cast<std::size_t>(it->second)];
}

engine::AudioSource* AudioManager::GlobalSource(const std::string& name) {
    if (engine::AudioSource* live = globalSources[name].Get()) return live;
    engine::GameObject* holder = globalSoundsSource.Get() ? globalSoundsSource.Get() : gameObject();
    auto& source = holder->AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    globalSources[name] = engine::Ref<engine::AudioSource>(&source);
    return &source;
}

void AudioManager::Configure(engine::AudioSource& source, const Sound& sound, float pitch, float volume,
                             float spatialBlend) const {
    source.clip = sound.clip;
    source.playOnAwake = sound.playOnAwake;
    source.loop = sound.loop;
    source.outputAudioMixerGroup = sound.audioMixerGroup;
    source.minDistance = soundDistance;
    source.maxDistance = soundDistance;
    source.volume = volume;
    source.pitch = pitch;
    source.spatialBlend = spatialBlend;
}

void AudioManager::StartSource(const Sound& sound, engine::AudioSource& source) const {
    if (sound.oneShot && source.isPlaying()) return;
    if (source.clip) source.Play();
}

void AudioManager::PlayWithCataloguePitch(const Sound& sound, engine::AudioSource& source) {
    float pitch = sound.pitch;
    if (sound.randomisePitch) {
        const auto k = static_cast<std::int32_t>(sound.randomPitchRange);
        const std::int32_t step = RandomUtility::Range(-k, k + 1);
        pitch = std::pow(1.05946f, static_cast<float>(step)) * sound.pitch;
        Configure(source, sound, pitch, sound.volume, sound.spatial);
    } else {
        Configure(source, sound, pitch, sound.volume, 0.0f);
    }
    if (sound.randomizeVolume != 0.0f) {
        const float v = RandomUtility::Range(-sound.randomizeVolume, sound.randomizeVolume);
        Configure(source, sound, pitch, (1.0f - v) * sound.volume, sound.spatial);
    }
    StartSource(sound, source);
}

engine::AudioSource* AudioManager::PlayGlobalSound(const std::string& name, float pitch) {
    return PlaySoundGlobally(name, pitch);
}

engine::AudioSource* AudioManager::PlaySoundGlobally(const std::string& name, float pitch) {
    const Sound* sound = Find(name);
    if (!sound) return nullptr;
    engine::AudioSource* source = GlobalSource(name);
    if (pitch == 0.0f) {
        PlayWithCataloguePitch(*sound, *source);
        return source;
    }
    Configure(*source, *sound, pitch, sound->volume, sound->spatial);
    if (sound->randomizeVolume != 0.0f) {
        const float v = RandomUtility::Range(-sound->randomizeVolume, sound->randomizeVolume);
        Configure(*source, *sound, pitch, (1.0f - v) * sound->volume, sound->spatial);
    }
    StartSource(*sound, *source);
    return source;
}

void AudioManager::PlaySound(const std::string& name, engine::AudioSource* source) {
    const Sound* sound = Find(name);
    if (!sound || !source) return;
    PlayWithCataloguePitch(*sound, *source);
}

void AudioManager::PlaySound(const std::string& name, engine::AudioSource* source, float pitch) {
    const Sound* sound = Find(name);
    if (!sound || !source) return;
    Configure(*source, *sound, pitch, sound->volume, sound->spatial);
    StartSource(*sound, *source);
}

void AudioManager::PlaySound(const std::string& name, engine::AudioSource* source, float pitch, float volume) {
    const Sound* sound = Find(name);
    if (!sound || !source) return;
    Configure(*source, *sound, pitch, volume, sound->spatial);
    StartSource(*sound, *source);
}

void AudioManager::StopGlobalSound(const std::string& name) {
    const auto it = globalSources.find(name);
    if (it == globalSources.end()) return;
    if (engine::AudioSource* source = it->second.Get()) source->Stop();
}

void AudioManager::PauseGlobalSound(const std::string& name) {
    const auto it = globalSources.find(name);
    if (it == globalSources.end()) return;
    if (engine::AudioSource* source = it->second.Get()) source->Pause();
}

void AudioManager::UnpauseGlobalSound(const std::string& name) {
    const auto it = globalSources.find(name);
    if (it == globalSources.end()) return;
    if (engine::AudioSource* source = it->second.Get()) source->UnPause();
}

void AudioManager::FadeOutGlobalSound(const std::string& name) { fadingOutSounds.emplace(name, 1.0f); }

void AudioManager::PlayCardAppearSound(float pitch) {
    if (cardAppearSounds.empty()) return;
    PlaySoundGlobally(RandomUtility::SelectRandomElementFromList(cardAppearSounds), pitch);
}

void AudioManager::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    if (muteSfxTimer < timeToUnmuteSfx) {
        muteSfxTimer += dt;
        SetMixerLevel(kSfxVolume, kSilence);
        if (muteSfxTimer >= timeToUnmuteSfx) SetSFXVolume(sfxVolumeToSet);
    }

    std::vector<std::string> done;
    for (auto& [name, factor] : fadingOutSounds) {
        const auto source = globalSources.find(name);
        const Sound* sound = Find(name);
        if (source == globalSources.end() || !source->second || !sound) {
            done.push_back(name);
            continue;
        }
        source->second->volume = sound->volume * factor;
        factor -= dt;
        if (factor < 0.0f) done.push_back(name);
    }
    for (const std::string& name : done) {
        StopGlobalSound(name);
        fadingOutSounds.erase(name);
    }
}

float AudioManager::MasterLevel(std::int32_t option, float defaultMaster) {
    return option == 0 ? kSilence : 4.0f * static_cast<float>(option) + defaultMaster;
}

float AudioManager::SfxLevel(std::int32_t option, float defaultSfx) {
    return option == 0 ? kSilence : 2.0f * static_cast<float>(option) + defaultSfx;
}

float AudioManager::MusicLevel(std::int32_t option) {
    return option == 0 ? kSilence : 4.0f * static_cast<float>(option) - 20.0f;
}

void AudioManager::SetMixerLevel(const char* parameter, float level) const {
    if (!masterMixerGroup) return;
    if (auto mixer = masterMixerGroup->audioMixer()) mixer->SetFloat(parameter, level);
}

void AudioManager::MuteGameSfx(bool mute) {
    if (mute) {
        SetMixerLevel(kSfxVolume, kSilence);
    } else {
        SetSFXVolume(unmutedSfxVolume);
    }
}

void AudioManager::SetMasterVolume(std::int32_t option) { SetMixerLevel(kMasterVolume, MasterLevel(option, defaultMasterVolume)); }

void AudioManager::SetSFXVolume(std::int32_t option) { SetMixerLevel(kSfxVolume, SfxLevel(option, defaulttSFXVolume)); }

void AudioManager::SetMusicVolume(std::int32_t option) {
    SetMixerLevel(kMusicVolume, MusicLevel(option));
    if (option == 0) AchievementUtility::CompleteAchievement(AchievementUtility::AchievementCondition::SecretPlaylist);
}

void AudioManager::SetUnmutedSfxVolume(std::int32_t option) {
    unmutedSfxVolume = option;
    sfxVolumeToSet = option;
    SetSFXVolume(option);
}

void AudioManager::PanSoundInRoom(engine::AudioSource* source) {
    RoomBoundsManager* bounds = roomBoundsManager.Get();
    if (!source || !bounds) return;
    const float p = bounds->GetHorizontalProportion(source->transform()->position());
    source->panStereo = std::clamp((2.0f * p - 1.0f) * 2.0f, -1.0f, 1.0f);
}

void RoomBoundsManager::Awake() {
    if (engine::GameObject* l = left.Get()) leftMostPoint = l->transform()->position().x;
    if (engine::GameObject* r = right.Get()) rightMostPoint = r->transform()->position().x;
}

float RoomBoundsManager::GetHorizontalProportion(const engine::Vector3& position) const {
    return (position.x - leftMostPoint) / (rightMostPoint - leftMostPoint);
}
