/*
 * Runs two things side by side: Update times the logos, while the routine begun in Start loads two
 * assets and asks for the next scene. They meet at finishedDisplayingLogos, which Update raises
 * after the last logo and the routine waits for before the scene may activate. One timer serves
 * both the logo changes and the step sequence, and it restarts at each change, so step times count
 * from the start of the current logo.
 */
#include "game/flow/LogoManager.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioImporters.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ImageImporters.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/SceneUtility.h"
#include "game/flow/PlayerOptionsManager.h"
#include "game/room/AudioManager.h"

namespace {
// A preloaded asset that does not load is told and passed over: the logos never wait on it.
template <class T>
void Preload(const std::string& key) {
    auto handle = engine::Assets::LoadAsset<T>(key);
    if (!handle.Succeeded()) engine::Log::Warning("The logos' asset '" + key + "' did not load: " + handle.error);
}
}  // namespace

void LogoManager::Awake() {
    if (engine::Text* version = versionNumber.Get())
        version->SetText("v" + engine::Application::version() + " - " +
                         EnumName(MwUtilities::EnvironmentUtility::environment));
    SceneUtility::SetCurrentScene();
    currentLogo = 0;
}

void LogoManager::Start() { StartRoutine(LoadNextScene()); }

const LogoManager::LogoTime* LogoManager::CurrentLogo() const {
    return currentLogo < logoTimes.size() ? &logoTimes[currentLogo] : nullptr;
}

// Each NextFrame hands a frame back between the loads, so that Update and drawing get a turn. Each
// kind of importer is registered before the asset of that kind is loaded.
engine::Routine LogoManager::LoadNextScene() {
    // The first logo is drawn before anything is loaded.
    co_await engine::NextFrame();
    engine::RegisterAudioImporters();
    Preload<engine::AudioClip>(ambienceKey);
    co_await engine::NextFrame();
    engine::RegisterImageImporters();
    Preload<engine::Texture2D>(pictureKey);
    co_await engine::NextFrame();
    const PlayerOptionsManager* options = ManagerUtility::FindManager<PlayerOptionsManager>();
    // A missing options manager counts the same as option value 0: no language chosen, so
    // FlagSelect comes next.
    const bool languageChosen =
        options && options->GetOption(PlayerOptionsManager::PlayerOption::SelectedLanguage) != 0;
    SceneUtility::SwitchScene(languageChosen ? SceneUtility::Scene::MainMenu : SceneUtility::Scene::FlagSelect, false);
    co_await engine::WaitUntil([this] { return finishedDisplayingLogos; });
    SceneUtility::LetSceneActivate();
}

void LogoManager::Update() {
    timer += engine::Time::deltaTime();
    // The sequence runs before the change check, which may zero the timer; a step that falls due
    // in the logo's last frame is therefore still shown.
    if (const LogoTime* logo = CurrentLogo(); logo && logo->logoType == LogoType::Tamberlyn) HandleTamberlynLogoAnimation();
    CheckIfNeedingToChangeLogoType();
}

void LogoManager::HandleTamberlynLogoAnimation() {
    if (indexInSequence >= static_cast<std::int32_t>(tamberlynSequence.size())) return;
    const ToEnableAtTime& next = tamberlynSequence[static_cast<std::size_t>(indexInSequence)];
    // At most one step is taken per frame, and a later step is not looked at until this one is
    // done. The sequence thus has to be in ascending time: with 0.5 then 0.2, the second shows a
    // frame after the first.
    if (timer < next.timeToEnable) return;
    if (indexInSequence == 0)
        if (AudioManager* audio = ManagerUtility::FindManager<AudioManager>()) audio->PlayGlobalSound("TamberlynLogo");
    // Everything in the sequence is switched off before this step's objects go on, so an object
    // listed in several steps still ends up active. After the last step its objects stay on.
    for (const ToEnableAtTime& step : tamberlynSequence)
        for (const auto& object : step.objectsToEnable)
            if (engine::GameObject* go = object.Get()) go->SetActive(false);
    for (const auto& object : next.objectsToEnable)
        if (engine::GameObject* go = object.Get()) go->SetActive(true);
    ++indexInSequence;
}

void LogoManager::CheckIfNeedingToChangeLogoType() {
    const LogoTime* logo = CurrentLogo();
    if (!logo || !(timer > logo->timeOnLogo)) return;
    // The overshoot is dropped: a 2.0 second logo left at 2.03 starts the next one from 0, not
    // 0.03.
    timer = 0.0f;
    // On the last logo the index stays put, so its picture remains while the scene is still
    // loading. logoTimes needs at least one entry, since the flag is raised nowhere else.
    if (currentLogo + 1 >= logoTimes.size()) {
        finishedDisplayingLogos = true;
        return;
    }
    ++currentLogo;
    for (std::size_t i = 0; i < logoTimes.size(); ++i)
        if (engine::GameObject* parent = logoTimes[i].logoParent.Get()) parent->SetActive(i == currentLogo);
}
