#include "game/room/AudioCatalogue.h"

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioImporters.h"
#include "engine/audio/AudioMixer.h"
#include "engine/format/FormatException.h"
#include "engine/format/Json.h"
#include "game/room/AudioManager.h"

namespace {
std::shared_ptr<engine::AudioMixer> g_mixer;
}  // namespace

std::shared_ptr<engine::AudioMixer> AudioCatalogue::Mixer() {
    if (g_mixer) return g_mixer;
    g_mixer = engine::AudioMixer::Create("GameMixer");
    const auto music = g_mixer->AddGroup("Music");
    const auto sfx = g_mixer->AddGroup("SFX");
    g_mixer->AddGroup("GameSFX", sfx);
    g_mixer->ExposeVolume(AudioManager::kMasterVolume, g_mixer->master());
    g_mixer->ExposeVolume(AudioManager::kSfxVolume, sfx);
    g_mixer->ExposeVolume(AudioManager::kMusicVolume, music);
    return g_mixer;
}

void AudioCatalogue::ResetForTests() { g_mixer.reset(); }

void AudioCatalogue::LoadInto(AudioManager& manager, const std::string& catalogueJson, const std::string& sourceName) {
    const auto mixer = Mixer();
    manager.masterMixerGroup = mixer->master();
    manager.sfxMixerGroup = mixer->FindGroup("SFX");
    manager.gameSfxMixerGroup = mixer->FindGroup("GameSFX");
    engine::RegisterAudioImporters();

    const auto doc = engine::Json::Parse(catalogueJson, sourceName);
    try {
        const auto& sounds = doc.at("sounds");
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            const auto& item = sounds[i];
            const std::string where = sourceName + ", sound " + std::to_string(i) + ", field ";
            const auto number = [&](const char* name, float fallback) {
                return engine::Json::ToFloat(item.value(name, engine::Json::Value(fallback)), where + name);
            };
            const auto flag = [&](const char* name) {
                return engine::Json::ToBool(item.value(name, engine::Json::Value(false)), where + name);
            };
            AudioManager::Sound sound;
            sound.clipName = item.at("clipName").get<std::string>();
            const std::string group = item.at("group").get<std::string>();
            if (group != "Music" && group != "SFX" && group != "GameSFX")
                throw engine::FormatException(sourceName + ": sound " + sound.clipName + " has an unknown group " + group);
            sound.audioMixerGroup = mixer->FindGroup(group);
            const std::string key = item.at("clip").get<std::string>();
            auto clip = engine::Assets::LoadAsset<engine::AudioClip>(key);
            if (!clip.Succeeded())
                throw engine::FormatException(sourceName + ": sound " + sound.clipName + ": " + clip.error);
            sound.clip = clip.result;
            sound.volume = number("volume", 1.0f);
            sound.randomizeVolume = number("randomizeVolume", 0.0f);
            sound.pitch = number("pitch", 1.0f);
            sound.randomisePitch = flag("randomisePitch");
            sound.randomPitchRange = number("randomPitchRange", 0.0f);
            sound.loop = flag("loop");
            sound.playOnAwake = flag("playOnAwake");
            sound.oneShot = flag("oneShot");
            sound.spatial = number("spatial", 0.0f);
            manager.sounds.push_back(std::move(sound));
        }
        for (const auto& name : doc.value("cardAppearSounds", engine::Json::Value::array()))
            manager.cardAppearSounds.push_back(name.get<std::string>());
    } catch (const nlohmann::json::exception& e) {
        throw engine::FormatException(sourceName + ": " + e.what());
    }
}

void AudioCatalogue::LoadAssetInto(AudioManager& manager, const std::string& key) {
    auto text = engine::Assets::LoadAsset<engine::TextAsset>(key);
    if (!text.Succeeded()) throw engine::FormatException("Sound catalogue '" + key + "' could not be loaded: " + text.error);
    LoadInto(manager, text.result->text(), key);
}
