/*
 * Plays sounds in a headless game, steps it frame by frame and checks the result from two sides:
 * the state a source reports (time, playing or not, effective volume, voices in use) and the
 * samples mixed in the last frame. The clips generated here hold one constant level, so an
 * expected peak can be worked out by hand as level times gain. A block is mixed only while the
 * output is listened to, so Listen has to come before the Step whose sound is read. Tests that
 * start a sound themselves step the game once first, so that the scene has started.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessGame.h"

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using engine::test::HeadlessGame;

namespace {

// A constant level makes the mixed output equal to the gain times the level.
std::shared_ptr<AudioClip> Level(float value, float seconds, int frequency = 48000) {
    // The fraction of a frame is cut off: 0.31 s at 22050 Hz is 6835.5 frames and gives 6835.
    const int frames = static_cast<int>(seconds * static_cast<float>(frequency));
    return AudioClip::FromSamples("level", 1, frequency, std::vector<float>(static_cast<std::size_t>(frames), value));
}

// The three exposed levels over master, effects and music, as the game's mixer is laid out.
struct MixerFixture {
    // Declared before the groups, because members are built in this order and both groups are made
    // by the mixer.
    std::shared_ptr<AudioMixer> mixer = AudioMixer::Create("Main");
    std::shared_ptr<engine::AudioMixerGroup> sfx = mixer->AddGroup("SFX");
    std::shared_ptr<engine::AudioMixerGroup> music = mixer->AddGroup("Music");
    MixerFixture() {
        mixer->ExposeVolume("MasterVolume", mixer->master());
        mixer->ExposeVolume("SFXVolume", sfx);
        mixer->ExposeVolume("MusicVolume", music);
    }
};

// Nothing sounds until the test calls Play, and looping keeps the one-second clip from ending in
// the middle of a measurement. A null group leaves the source with no mixer level applied. The
// reference is to a component of the spawned object, so it is good only as long as that object
// lives.
AudioSource& LoopingSource(HeadlessGame& game, const char* name, std::shared_ptr<engine::AudioMixerGroup> group) {
    auto& source = game.Spawn(name).AddComponent<AudioSource>();
    source.clip = Level(0.5f, 1.0f);
    source.loop = true;
    source.playOnAwake = false;
    source.outputAudioMixerGroup = std::move(group);
    return source;
}

}  // namespace

// The gain is 10^(dB/20), so -20 dB gives 0.1. The scale is cut at both ends: from -80 dB down the
// gain is zero, where the formula would still give 0.0001, and above +20 dB it stays at 10. NaN
// counts as silence.
TEST(AudioMixer, DecibelLevelsBecomeGains) {
    struct Case {
        float db;
        float gain;
    };
    const std::vector<Case> cases = {
        {0.0f, 1.0f},
        {-6.0206f, 0.5f},
        {-20.0f, 0.1f},
        {-79.9f, std::pow(10.0f, -79.9f / 20.0f)},
        {-80.0f, 0.0f},
        {-std::numeric_limits<float>::max(), 0.0f},  // the lowest float: silence
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {40.0f, 10.0f},  // held at +20 dB
    };
    // The tolerance is a tenth of the 0.0001 that separates -79.9 dB from the cut at -80 dB, so a
    // cut that came too early would fail.
    for (const auto& c : cases) EXPECT_NEAR(AudioMixer::DecibelsToGain(c.db), c.gain, 1e-5f) << c.db;
}

// Follows one level at a time through source, group and master. The clip level is 0.5 throughout,
// so each halving of the gain shows as a peak of 0.25.
TEST(AudioMixer, GroupLevelsApplyToTheirSourcesThroughTheChain) {
    HeadlessGame game;
    game.audioOutput().Listen();
    MixerFixture m;
    auto& effect = LoopingSource(game, "Effect", m.sfx);
    auto& song = LoopingSource(game, "Song", m.music);
    game.Step();
    effect.Play();
    game.Step();
    EXPECT_NEAR(game.audioOutput().lastPeak(0), 0.5f, 1e-5f);

    // One half in decibels: the peak goes from 0.5 to 0.25 without the source being started again.
    ASSERT_TRUE(m.mixer->SetFloat("SFXVolume", -6.0206f));
    game.Step();
    // The effective volume is the gain alone. The clip's own level of 0.5 comes in only at the
    // peak.
    EXPECT_NEAR(effect.EffectiveVolume(), 0.5f, 1e-4f);
    EXPECT_NEAR(game.audioOutput().lastPeak(0), 0.25f, 1e-4f) << "the playing sound takes the new level";

    // The effects level is still at one half here. If it leaked into the music group, the song
    // would read 0.25 instead of 0.5.
    ASSERT_TRUE(m.mixer->SetFloat("MasterVolume", -6.0206f));
    effect.Stop();
    song.Play();
    game.Step();
    EXPECT_NEAR(song.EffectiveVolume(), 0.5f, 1e-4f) << "master applies, the effects level does not";
    EXPECT_NEAR(game.audioOutput().lastPeak(1), 0.25f, 1e-4f);

    ASSERT_TRUE(m.mixer->SetFloat("MusicVolume", -std::numeric_limits<float>::max()));
    game.Step();
    // An exact comparison, since a gain of zero has to leave no residue in the samples.
    EXPECT_EQ(game.audioOutput().lastPeak(0), 0.0f);
    EXPECT_TRUE(song.isPlaying()) << "a silenced group still plays";

    float level = 0.0f;
    // The level is read back in decibels as it was set, not as the gain made from it.
    ASSERT_TRUE(m.mixer->GetFloat("SFXVolume", level));
    EXPECT_FLOAT_EQ(level, -6.0206f);
    // A name that was not exposed is reported by the return value, for setting and for reading
    // alike.
    EXPECT_FALSE(m.mixer->SetFloat("VoiceVolume", 0.0f));
    EXPECT_FALSE(m.mixer->GetFloat("VoiceVolume", level));
    EXPECT_EQ(m.sfx->audioMixer(), m.mixer);
}

// The mixer checks ownership in both calls that take a group, so a level cannot end up steering a
// group of another mixer. Names are unique within the mixer, and a child group with a new name is
// accepted and keeps its parent.
TEST(AudioMixer, GroupsBelongToOneMixerAndHaveUniqueNames) {
    auto a = AudioMixer::Create("A");
    auto b = AudioMixer::Create("B");
    auto sfx = a->AddGroup("SFX");
    EXPECT_THROW(b->AddGroup("Child", sfx), std::invalid_argument);
    EXPECT_THROW(b->ExposeVolume("SFXVolume", sfx), std::invalid_argument);
    EXPECT_THROW(a->AddGroup("SFX"), std::invalid_argument);
    EXPECT_EQ(a->AddGroup("GameSFX", sfx)->parent(), sfx);
}

TEST(AudioSourcePlayback, PauseHoldsTheTimeAndResumeGoesOn) {
    // With frames of 0.02 s, ten steps are 0.2 s of playback.
    HeadlessGame game(1.0f / 50.0f);
    game.audioOutput().Listen();
    auto& source = LoopingSource(game, "Source", nullptr);
    // The last part of the test needs the clip to reach its end.
    source.loop = false;
    game.Step();
    source.Play();
    game.Step(10);
    EXPECT_NEAR(source.time(), 0.2f, 1e-3f);

    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    game.Step(10);
    EXPECT_NEAR(source.time(), 0.2f, 1e-3f);
    EXPECT_EQ(game.audioOutput().lastPeak(0), 0.0f);

    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    game.Step(10);
    EXPECT_NEAR(source.time(), 0.4f, 1e-3f);
    EXPECT_NEAR(game.audioOutput().lastPeak(0), 0.5f, 1e-5f);

    source.Pause();
    source.PlayOneShot(Level(0.5f, 0.5f));
    // The clip's own voice is still paused at this point, so the answer comes from the one-shot
    // alone.
    EXPECT_TRUE(source.isPlaying()) << "a one-shot started while paused is heard";
    // Stop has to clear the one-shot as well: it would last 25 frames, and the voice count six
    // frames later is expected to be zero.
    source.Stop();
    source.Play();
    // 0.9 s plus six frames of 0.02 s is 1.02 s, just past the end of the one-second clip. The
    // time then reads zero again instead of staying at the end.
    source.SetTime(0.9f);
    game.Step(6);
    EXPECT_FALSE(source.isPlaying()) << "a sound that is not looped ends";
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_EQ(game.audio().voiceCount(), 0u);
}

TEST(AudioSourcePlayback, OneShotsFreeTheirVoicesWhenTheyEndOrStop) {
    HeadlessGame game(1.0f / 50.0f);
    game.audioOutput().Listen();
    auto& source = game.Spawn("Source").AddComponent<AudioSource>();
    game.Step();
    source.PlayOneShot(Level(0.5f, 0.1f), 0.5f);
    source.PlayOneShot(Level(0.5f, 0.3f));
    EXPECT_EQ(game.audio().voiceCount(), 2u);
    // 0.5 at scale 0.5 plus 0.5 at full scale is 0.25 + 0.5 = 0.75.
    game.Step();
    EXPECT_NEAR(game.audioOutput().lastPeak(0), 0.75f, 1e-5f) << "one-shots add up, each with its own scale";

    // Six frames have now passed since both were started: 0.12 s, beyond the 0.1 s clip but well
    // inside the 0.3 s one.
    game.Step(5);
    EXPECT_EQ(game.audio().voiceCount(), 1u) << "the 0.1 s one-shot is gone after 0.12 s";
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_EQ(game.audio().voiceCount(), 0u);
    EXPECT_FALSE(source.isPlaying());

    engine::LogCapture log;
    // A null clip takes no voice and leaves a message in the log instead of throwing.
    source.PlayOneShot(nullptr);
    EXPECT_EQ(game.audio().voiceCount(), 0u);
    EXPECT_TRUE(log.Contains("without a clip"));
}

// The clip time moves by elapsed time times pitch, whatever rate the clip was recorded at: 0.2 s
// at pitch 0.5 is 0.1 s of a 22050 Hz clip just as it would be at 48000 Hz.
TEST(AudioSourcePlayback, PitchResamplesPerSource) {
    struct Case {
        int clipFrequency;
        float pitch;
        float expectedTime;  // after 0.2 s of frames
    };
    const std::vector<Case> cases = {{48000, 1.0f, 0.2f}, {48000, 2.0f, 0.4f}, {22050, 1.0f, 0.2f}, {22050, 0.5f, 0.1f}};
    // Time has to advance the same way whether samples are mixed or not, so each case runs both
    // ways.
    for (const bool heard : {true, false}) {
      for (const auto& c : cases) {
        HeadlessGame game(1.0f / 50.0f);
        game.audioOutput().Listen(heard);
        auto& source = game.Spawn("Source").AddComponent<AudioSource>();
        source.clip = Level(0.5f, 1.0f, c.clipFrequency);
        source.pitch = c.pitch;
        game.Step();
        source.Play();
        game.Step(10);
        EXPECT_NEAR(source.time(), c.expectedTime, 2e-3f)
            << c.clipFrequency << " Hz at pitch " << c.pitch << (heard ? ", heard" : ", unheard");
        ASSERT_EQ(game.audio().Voices().size(), 1u);
        // The voice shows the pitch set on the source. The conversion from the clip's rate is not
        // folded in, so a 22050 Hz clip at pitch 1 still reads 1.
        EXPECT_FLOAT_EQ(game.audio().Voices()[0].pitch, c.pitch);
      }
    }
}

// A source left at its defaults plays on awake. Deactivating its object frees the voice inside the
// call, and activating it again starts the sound anew.
TEST(AudioSourcePlayback, EnableAndDestroyStartAndStopTheSource) {
    HeadlessGame game;
    auto& object = game.Spawn("Radio");
    auto& source = object.AddComponent<AudioSource>();
    source.clip = Level(0.5f, 1.0f);
    source.loop = true;
    game.Start();
    EXPECT_TRUE(source.isPlaying()) << "play on awake";
    object.SetActive(false);
    EXPECT_EQ(game.audio().voiceCount(), 0u);
    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    engine::DestroyImmediate(&object);
    EXPECT_EQ(game.audio().voiceCount(), 0u);
    // One more frame runs with the source already gone, so a voice or list entry still pointing at
    // it would be touched here.
    game.Step();
}

// Logarithmic rolloff is minDistance / distance, held at 1 inside the minimum: 1/4 = 0.25. Linear
// falls from 1 at the minimum to 0 at the maximum: (5 - 4) / (5 - 1) = 0.25, and nothing is left
// at 9. The blend mixes that with full volume: half of 1 plus half of 0.25 is 0.625.
TEST(AudioSourcePlayback, DistanceToTheListenerAttenuatesBySpatialBlend) {
    struct Case {
        engine::AudioRolloffMode mode;
        float blend;
        float distance;
        float expected;
    };
    const std::vector<Case> cases = {
        {engine::AudioRolloffMode::Logarithmic, 1.0f, 0.5f, 1.0f},
        {engine::AudioRolloffMode::Logarithmic, 1.0f, 4.0f, 0.25f},
        {engine::AudioRolloffMode::Logarithmic, 0.5f, 4.0f, 0.625f},
        {engine::AudioRolloffMode::Logarithmic, 0.0f, 4.0f, 1.0f},
        {engine::AudioRolloffMode::Linear, 1.0f, 4.0f, 0.25f},
        {engine::AudioRolloffMode::Linear, 1.0f, 9.0f, 0.0f},
    };
    for (const auto& c : cases) {
        HeadlessGame game;
        game.audioOutput().Listen();
        game.Spawn("Ears").AddComponent<engine::AudioListener>();
        auto& source = game.Spawn("Mouth").AddComponent<AudioSource>();
        source.transform()->SetPosition({0, c.distance, 0});
        source.spatialBlend = c.blend;
        source.rolloffMode = c.mode;
        source.minDistance = 1.0f;
        source.maxDistance = 5.0f;
        game.Start();
        // The source has no clip; its effective volume follows from its position and settings
        // alone.
        EXPECT_NEAR(source.EffectiveVolume(), c.expected, 1e-5f)
            << "blend " << c.blend << " at " << c.distance << " mode " << static_cast<int>(c.mode);
    }
}

TEST(AudioSourcePlayback, PanTurnsDownTheFarSide) {
    HeadlessGame game;
    game.audioOutput().Listen();
    auto& source = LoopingSource(game, "Source", nullptr);
    source.panStereo = 0.5f;
    game.Step();
    source.Play();
    game.Step();
    // Pan 0.5 to the right scales the left channel by 1 - 0.5, which gives 0.25. The right channel
    // keeps its 0.5 and is not raised to make up for it.
    EXPECT_NEAR(game.audioOutput().lastPeak(0), 0.25f, 1e-5f);
    EXPECT_NEAR(game.audioOutput().lastPeak(1), 0.5f, 1e-5f);
}

// A long song loaded for decoding on first use plays piece by piece, and what reaches the
// output is what the same song decoded whole gives, through the loop back to its start.
TEST(AudioSourcePlayback, AStreamedSongMixesAsItsWholeDecode) {
    const auto path = std::filesystem::path(CARDSHOP_SOURCE_DIR) / "data/Music/MusicWeMade/Counter Morning.ogg";
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto streamed = AudioClip::DecodeOnFirstUse("song", bytes);
    // Without this the test could compare two whole decodes and prove nothing about streaming.
    ASSERT_TRUE(streamed->streamed());
    const auto whole = AudioClip::Decode("song", bytes);

    // (one game at a time: the audio system a source plays through is the running game's)
    const int frames = static_cast<int>(whole->length() * 50.0f) + 20;  // past the end and round again
    // What is heard from frame `from` on; the frames before it go by unheard.
    auto play = [frames](const std::shared_ptr<AudioClip>& clip, int from = 0) {
        HeadlessGame game(1.0f / 50.0f);
        auto& source = game.Spawn("Source").AddComponent<AudioSource>();
        source.clip = clip;
        source.loop = true;
        std::vector<float> out;
        for (int f = 0; f <= frames; ++f) {
            // Set before each Step because the step does the mixing. An unheard frame leaves an
            // empty block, so it adds nothing to the result and a run that joins late comes out
            // shorter.
            game.audioOutput().Listen(f >= from);
            game.Step();
            const auto& block = game.audioOutput().lastBlock();
            out.insert(out.end(), block.begin(), block.end());
        }
        EXPECT_TRUE(source.isPlaying());
        return out;
    };
    const auto heard = play(streamed);
    // Two silent results would also be equal, so first make sure there is something to hear.
    EXPECT_GT(*std::max_element(heard.begin(), heard.end()), 0.05f);
    // Compared sample for sample with no tolerance: streaming must not change a single value.
    EXPECT_EQ(heard, play(whole));
    EXPECT_TRUE(streamed->streamed()) << "playing did not decode the song whole";

    // Unheard for a while (into the second time round), the song then sounds as if heard throughout.
    const int from = frames - 10;
    const auto joined = play(streamed, from);
    // The shorter run is lined up with the tail of the full one.
    const std::size_t skipped = heard.size() - joined.size();
    // An empty range would compare as equal.
    ASSERT_GT(joined.size(), 0u);
    EXPECT_TRUE(std::equal(joined.begin(), joined.end(), heard.begin() + static_cast<std::ptrdiff_t>(skipped)));
}

// A sound that nobody hears still ends, and frees its voice, on the frame it would if heard.
TEST(AudioSourcePlayback, UnheardSoundsEndWhenHeardOnesDo) {
    auto endsAfter = [](bool heard) {
        HeadlessGame game(1.0f / 50.0f);
        game.audioOutput().Listen(heard);
        auto& source = game.Spawn("Source").AddComponent<AudioSource>();
        game.Step();
        // 15.5 frames long, so the sound ends in the middle of a frame and any difference in
        // rounding between the two paths would change the count.
        source.PlayOneShot(Level(0.5f, 0.31f, 22050));
        int steps = 0;
        // The limit turns a voice that is never freed into a failed count instead of an endless
        // loop.
        while (game.audio().voiceCount() > 0 && steps < 100) {
            game.Step();
            ++steps;
        }
        EXPECT_EQ(game.audioOutput().lastBlock().empty(), !heard);
        return steps;
    };
    EXPECT_EQ(endsAfter(false), endsAfter(true));
    EXPECT_EQ(endsAfter(true), 16);  // 0.31 s of 0.02 s frames
}
