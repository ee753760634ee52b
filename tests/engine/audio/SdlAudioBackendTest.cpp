/*
 * Checks SDL sound output in three steps: a device that really pulls the mix from its own thread,
 * the silent output used when a device cannot be opened, and the search for signs of an output
 * that comes before SDL is asked. The first two go through the SDL_AUDIODRIVER variable, which
 * belongs to the whole process, so its value has to be set before the device is opened. The search
 * is tested through replaceable functions and does not depend on the machine.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessGame.h"

// The real device path over SDL's dummy driver, which pulls sound on its own thread at the
// device's pace.
TEST(SdlAudioBackend, DevicePullsTheMixUntilAOneShotEnds) {
    // The last argument keeps a driver already chosen in the environment; dummy is only the
    // default.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::test::HeadlessGame game;
    // The device is declared before the system that plays through it, so it is destroyed after it.
    engine::SdlAudioBackend device(48000, 512);
    engine::AudioSystem system(device);
    game.loop().AddSystem(&system);
    ASSERT_GT(device.sampleRate(), 0);

    auto& source = game.Spawn("Source").AddComponent<engine::AudioSource>();
    game.Step();
    // 2400 frames at 48000 Hz are the 50 ms the wait below is about.
    source.PlayOneShot(engine::AudioClip::FromSamples("blip", 1, 48000, std::vector<float>(2400, 0.5f)));
    ASSERT_EQ(system.voiceCount(), 1u);

    // The 50 ms blip ends once the device has pulled that much; allow a slow machine plenty.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The device advances in real time while the game advances by steps, so the loop needs both:
    // the sleep lets the device pull, and the step lets the game notice that the voice has ended.
    while (source.isPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        game.Step();
    }
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(system.voiceCount(), 0u);
    // The device pulls whole blocks. If it grants the 512 frames asked for, the blip ends inside
    // the fifth block, at 2560 frames mixed.
    EXPECT_GT(device.framesMixed(), 2400);
    // The game was declared first and outlives the system, so its loop must let go of the pointer
    // before the system is destroyed.
    game.loop().RemoveSystem(&system);
}

TEST(SdlAudioBackend, WithoutADeviceTheGameFallsBackToSilence) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied now, because the setenv below may invalidate the pointer. After that, the pointer
    // only tells whether the variable was set.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    auto output = engine::SdlAudioBackend::OpenOrNull();
    // Put back before the checks. A variable that was not set is removed, since leaving it empty
    // would be a different state.
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_NE(dynamic_cast<engine::NullAudioBackend*>(output.get()), nullptr);
    EXPECT_TRUE(log.Contains("Playing without sound"));
}

// A machine with nothing to play on is recognised before SDL is asked (which would wait for its
// device watch thread); any sign of an output lets SDL try as before.
TEST(SdlAudioBackend, OutputIsLookedForBeforeSdlIsAsked) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        std::set<std::string> files;
        bool card;
        bool expected;
    };
    // The first case sets both folders without any files in them: the variables only say where to
    // look and are no sign of an output by themselves.
    const std::vector<Case> cases = {
        {"nothing at all", {{"HOME", "/home/p"}, {"XDG_RUNTIME_DIR", "/run/user/1"}}, {}, false, false},
        {"an empty driver setting counts as none", {{"SDL_AUDIODRIVER", ""}}, {}, false, false},
        {"a driver chosen by the player", {{"SDL_AUDIODRIVER", "dummy"}}, {}, false, true},
        {"a remote sound server", {{"PULSE_SERVER", "tcp:host"}}, {}, false, true},
        {"a sound server of the session",
         {{"XDG_RUNTIME_DIR", "/run/user/1"}},
         {"/run/user/1/pulse/native"},
         false,
         true},
        {"a pipewire session", {{"XDG_RUNTIME_DIR", "/run/user/1"}}, {"/run/user/1/pipewire-0"}, false, true},
        {"the system-wide sound server", {}, {"/run/pulse/native"}, false, true},
        {"an ALSA configuration of the player", {{"HOME", "/home/p"}}, {"/home/p/.asoundrc"}, false, true},
        {"a sound card", {}, {}, true, true},
        {"an OSS device", {}, {"/dev/dsp"}, false, true},
    };
    for (const Case& c : cases) {
        engine::SdlAudioBackend::Probe probe;
        // Answers from the table instead of the real environment. The returned pointer stays valid
        // because the cases outlive the probe.
        probe.getenv = [&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        probe.exists = [&](const std::string& path) { return c.files.count(path) > 0; };
        // The card is reported for this one folder only, so the case also fails if the search asks
        // about another one.
        probe.hasPlaybackCard = [&](const std::string& folder) { return c.card && folder == "/dev/snd"; };
        EXPECT_EQ(engine::SdlAudioBackend::OutputMayExist(probe), c.expected) << c.what;
    }
}
