/*
 * Runs the audio manager inside a headless game and checks what reaches its sources, the shared
 * mixer and the engine's voices. A fixture test that plays sounds fills the manager's list first
 * and starts the game afterwards, because the start is when pitches and groups in that list are
 * put right. Results are read back from the returned source, from mixer parameters or from the
 * list of voices, often after stepping the clock. The manager's instance and the registry's list
 * are static, so each test clears them before it builds objects and again at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/HeadlessGame.h"
#include "game/core/AchievementUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/SceneUtility.h"
#include "game/room/AudioCatalogue.h"
#include "game/room/AudioManager.h"
#include "support/LoggedErrors.h"

namespace {

using Condition = AchievementUtility::AchievementCondition;

// Keeps completions in call order with repeats, so a test can tell one report from two.
struct AchievementRecorder : AchievementUtility::Reporter {
    std::vector<Condition> completed;
    void Initialize() override {}
    void CompleteAchievement(Condition condition) override { completed.push_back(condition); }
};

// The sample count is 8000 times the length, cut to a whole number: the default half second gives
// 4000 samples. Tests that step the clock depend on this length, since a clip that does not loop
// is over after it.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds = 0.5f) {
    return engine::AudioClip::FromSamples(name, 1, 8000, std::vector<float>(static_cast<std::size_t>(8000 * seconds), 0.1f));
}

// The volume of 0.8 is the base the fade test multiplies. Whatever is not set here keeps the
// struct's defaults, and a test overrides single fields before the game starts.
AudioManager::Sound Sound(const std::string& name, std::shared_ptr<engine::AudioMixerGroup> group = nullptr) {
    AudioManager::Sound sound;
    sound.clipName = name;
    sound.clip = Clip(name);
    sound.audioMixerGroup = std::move(group);
    sound.volume = 0.8f;
    return sound;
}

// The expectation matters because the fallback 0 is also a real level (music option 5 gives it),
// so a failed lookup could otherwise pass as a correct reading.
float Level(const char* parameter) {
    float value = 0.0f;
    EXPECT_TRUE(AudioCatalogue::Mixer()->GetFloat(parameter, value));
    return value;
}

// Being a set, the result hides how often a clip is playing; a test that must rule out a second
// voice asks for the voice count instead.
std::set<std::string> PlayingClips(engine::test::HeadlessGame& game) {
    std::set<std::string> names;
    for (const auto& voice : game.audio().Voices())
        if (!voice.paused) names.insert(voice.clipName);
    return names;
}

// A manager root with the registry and the audio manager on an object of its own.
struct AudioFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;
    engine::test::HeadlessGame game;
    AchievementRecorder achievements;
    AudioManager* audio = nullptr;

    void SetUp() override {
        AudioCatalogue::ResetForTests();
        AudioManager::ResetForTests();
        ManagerUtility::staticManagers.clear();
        RandomUtility::ResetForTests(true, 7);
        // The utility gets a pointer to a member of this fixture, so TearDown has to withdraw it
        // before the fixture is destroyed.
        AchievementUtility::SetReporter(&achievements);
        auto& root = game.Spawn("Managers");
        game.SpawnChild(root, "Registry").AddComponent<ManagerUtility>();
        audio = &game.SpawnChild(root, "Audio").AddComponent<AudioManager>();
        const auto mixer = AudioCatalogue::Mixer();
        audio->masterMixerGroup = mixer->master();
        audio->sfxMixerGroup = mixer->FindGroup("SFX");
        audio->gameSfxMixerGroup = mixer->FindGroup("GameSFX");
    }
    void TearDown() override {
        loggedErrors.Verify();
        AchievementUtility::SetReporter(nullptr);
        ManagerUtility::staticManagers.clear();
        AudioManager::ResetForTests();
        engine::SceneManager::ClearRegistry();
    }
};

TEST_F(AudioFixture, TheCatalogueFixesPitchAndGroupsAndUnknownNamesPlayNothing) {
    // The group given here is SFX, yet the start must move the sound to GameSFX, while the music
    // entry keeps the group it came with.
    auto zeroPitch = Sound("Chime", AudioCatalogue::Mixer()->FindGroup("SFX"));
    zeroPitch.pitch = 0.0f;
    audio->sounds = {zeroPitch, Sound("Music", AudioCatalogue::Mixer()->FindGroup("Music"))};
    game.Start();

    EXPECT_EQ(audio->sounds[0].pitch, 1.0f) << "a pitch of 0 in the scene plays at 1";
    EXPECT_EQ(audio->sounds[0].audioMixerGroup, audio->gameSfxMixerGroup) << "effects go to the game-effects group";
    EXPECT_EQ(audio->sounds[1].audioMixerGroup->name(), "Music");
    engine::AudioSource* chime = audio->PlayGlobalSound("Chime");
    ASSERT_NE(chime, nullptr);
    EXPECT_EQ(chime->pitch, 1.0f);
    EXPECT_EQ(chime->outputAudioMixerGroup, audio->gameSfxMixerGroup);
    EXPECT_EQ(audio->PlayGlobalSound("Chime"), chime) << "one global source per name";

    // An unknown name gives null when played, and stopping or fading it must leave the running
    // Chime alone. One step is far shorter than the half-second clip, so Chime is still heard at
    // the end.
    EXPECT_EQ(audio->PlayGlobalSound("NoSuchSound"), nullptr);
    audio->StopGlobalSound("NoSuchSound");
    audio->FadeOutGlobalSound("NoSuchSound");
    game.Step();
    EXPECT_EQ(PlayingClips(game), std::set<std::string>{"Chime"});
}

TEST_F(AudioFixture, AOneShotSoundIsNotRestartedButItsSettingsAreRewrittenAndAClipLessSoundNeverStarts) {
    auto bell = Sound("Bell");
    bell.oneShot = true;
    auto silent = Sound("Silent");
    silent.clip = nullptr;
    audio->sounds = {bell, silent};
    game.Start();

    engine::AudioSource* source = audio->PlayGlobalSound("Bell");
    // After 0.2 of the clip's 0.5 seconds the bell is still sounding, so the next request meets a
    // busy source. A restart would put its time back to 0, below the time noted here.
    game.StepSeconds(0.2f);
    const float timeBefore = source->time();
    audio->PlayGlobalSound("Bell", 1.5f);
    EXPECT_EQ(source->pitch, 1.5f) << "the second request still sets the source";
    EXPECT_GE(source->time(), timeBefore) << "and does not start it again";
    EXPECT_EQ(game.audio().voiceCount(), 1u);

    // A sound without a clip still gets a source, so null means an unknown name and not a silent
    // one.
    engine::AudioSource* none = audio->PlayGlobalSound("Silent");
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->isPlaying());
}

TEST_F(AudioFixture, RandomPitchTakesWholeSemitoneStepsWithinTheTruncatedRange) {
    auto voice = Sound("Voice");
    voice.randomisePitch = true;
    // The range is cut to 2, not rounded to 3, so the allowed steps run from -2 to 2.
    voice.randomPitchRange = 2.9f;
    audio->sounds = {voice};
    game.Start();
    std::set<long> steps;
    for (int i = 0; i < 400; ++i) {
        const float pitch = audio->PlayGlobalSound("Voice")->pitch;
        // One semitone multiplies the pitch by about 1.05946, so dividing logarithms gives the
        // number of steps: a pitch of 1.1225 comes out as 2. With five possible values, 400 draws
        // make it very unlikely that one is missed.
        const double step = std::log(pitch) / std::log(1.05946);
        EXPECT_NEAR(step, std::round(step), 1e-3);
        steps.insert(std::lround(step));
    }
    EXPECT_EQ(steps, (std::set<long>{-2, -1, 0, 1, 2}));
}

TEST_F(AudioFixture, OptionsSetTheMixerLevelsAndZeroIsSilence) {
    game.Start();
    struct Case {
        int option;
        float master, sfx, music;
    };
    // The expected levels lie on straight lines: master is 4 * option - 6, effects 2 * option -
    // 2.5 and music 4 * option - 20. Option 5 therefore gives 14, 7.5 and 0.
    for (const Case& c : {Case{1, -2.0f, -0.5f, -16.0f}, Case{5, 14.0f, 7.5f, 0.0f}, Case{10, 34.0f, 17.5f, 20.0f}}) {
        audio->SetMasterVolume(c.option);
        audio->SetUnmutedSfxVolume(c.option);
        audio->SetMusicVolume(c.option);
        EXPECT_FLOAT_EQ(Level(AudioManager::kMasterVolume), c.master) << c.option;
        EXPECT_FLOAT_EQ(Level(AudioManager::kSfxVolume), c.sfx) << c.option;
        EXPECT_FLOAT_EQ(Level(AudioManager::kMusicVolume), c.music) << c.option;
    }
    EXPECT_TRUE(achievements.completed.empty());

    // Option 0 leaves the line, which would give -6 for master, and takes the silence level
    // instead. The gain check shows that this level really multiplies by 0.
    audio->SetMasterVolume(0);
    audio->SetMusicVolume(0);
    EXPECT_EQ(Level(AudioManager::kMasterVolume), AudioManager::kSilence);
    EXPECT_EQ(Level(AudioManager::kMusicVolume), AudioManager::kSilence);
    EXPECT_EQ(AudioCatalogue::Mixer()->master()->Gain(), 0.0f);
    // Repeating the same option must report again: two calls with music 0 give two entries, and
    // master 0 adds none.
    audio->SetMusicVolume(0);
    EXPECT_EQ(achievements.completed, (std::vector<Condition>{Condition::SecretPlaylist, Condition::SecretPlaylist}))
        << "every time music 0 is applied";
}

TEST_F(AudioFixture, EffectsAreSilentForTheFirstSecondAndThePauseMuteIsSilenceNotFullVolume) {
    game.Start();
    audio->SetUnmutedSfxVolume(3);  // as the options apply the effects option at scene start
    game.StepSeconds(0.5f);
    EXPECT_EQ(Level(AudioManager::kSfxVolume), AudioManager::kSilence) << "the start-up mute holds";
    // The two waits add up to 1.05 seconds, just past the mute. The option set before it was
    // remembered, and 3 gives 2 * 3 - 2.5 = 3.5.
    game.StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(Level(AudioManager::kSfxVolume), 3.5f) << "then the effects option applies";

    const auto sfx = AudioCatalogue::Mixer()->FindGroup("SFX");
    audio->MuteGameSfx(true);
    EXPECT_EQ(Level(AudioManager::kSfxVolume), AudioManager::kSilence);
    EXPECT_EQ(sfx->Gain(), 0.0f) << "muted effects are silent";
    audio->MuteGameSfx(false);
    EXPECT_FLOAT_EQ(Level(AudioManager::kSfxVolume), 3.5f);
}

TEST_F(AudioFixture, AFadeRunsLinearlyOverASecondThenStops) {
    auto rain = Sound("Rain");
    // The clip lasts half a second and the fade a full one, so without looping the source would
    // end before the fade does.
    rain.loop = true;
    audio->sounds = {rain};
    game.Start();
    engine::AudioSource* source = audio->PlayGlobalSound("Rain");
    audio->FadeOutGlobalSound("Rain");
    game.StepSeconds(0.5f);
    EXPECT_NEAR(source->volume, 0.8f * 0.5f, 0.03f);
    // A fade begun afresh from the present 0.4 would stand near 0.24 after another 0.4 seconds;
    // the first fade, left running, is at 0.08.
    audio->FadeOutGlobalSound("Rain");  // asking again changes nothing
    game.StepSeconds(0.4f);
    EXPECT_NEAR(source->volume, 0.8f * 0.1f, 0.03f);
    EXPECT_TRUE(source->isPlaying());
    game.StepSeconds(0.2f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(audio->fadingOutSounds.empty());
}

// Three scenes, each with its own manager root and audio manager: the second brings a sound of its
// own. The first scene's manager stays the one instance, every registry hands it out, and the second
// scene's sound is still there after the third scene loads.
TEST(AudioScenes, AfterTwoSceneSwitchesTheOneInstancePlaysASoundOnlyTheSecondSceneBrought) {
    testsupport::LoggedErrorCheck loggedErrors;
    engine::test::HeadlessGame game;
    AudioManager::ResetForTests();
    ManagerUtility::staticManagers.clear();
    auto build = [](std::vector<std::string> names) {
        // The names are captured by value because the builder runs later, when its scene loads,
        // after the list passed to build is gone.
        return [names](engine::Scene&) {
            auto* root = engine::GameObject::Create("Managers");
            engine::GameObject::CreateChild(root, "Registry")->AddComponent<ManagerUtility>();
            auto& manager = engine::GameObject::CreateChild(root, "Audio")->AddComponent<AudioManager>();
            for (const auto& name : names) manager.sounds.push_back(Sound(name));
        };
    };
    engine::SceneManager::RegisterScene("first", build({"Common"}));
    engine::SceneManager::RegisterScene("second", build({"Common", "SecondOnly"}));
    engine::SceneManager::RegisterScene("third", build({"Common"}));
    game.Start();

    engine::SceneManager::LoadScene("first");
    game.Step(2);
    AudioManager* first = ManagerUtility::GetManager<AudioManager>();
    ASSERT_EQ(first, AudioManager::Instance());
    for (const char* scene : {"second", "third"}) {
        engine::SceneManager::LoadScene(scene);
        game.Step(2);
        EXPECT_EQ(ManagerUtility::GetManager<AudioManager>(), first) << scene << ": the registry hands out the instance";
        // The newcomer's manager must be gone two steps after the load, with its new sounds
        // already handed to the first one.
        EXPECT_EQ(engine::GameObject::FindObjectsOfType<AudioManager>(true).size(), 1u) << scene;
    }
    // The third scene is loaded now and lists only Common, so this sound can only have been kept
    // from the second.
    ASSERT_NE(first->PlayGlobalSound("SecondOnly"), nullptr);
    game.Step();
    EXPECT_EQ(PlayingClips(game), std::set<std::string>{"SecondOnly"});
    // The three scenes bring four entries in all, three of them Common, and two remain.
    EXPECT_EQ(first->sounds.size(), 2u) << "a name already in the catalogue is not added twice";

    loggedErrors.Verify();
    engine::SceneManager::ClearRegistry();
    ManagerUtility::staticManagers.clear();
    AudioManager::ResetForTests();
}

}  // namespace
