// Cost of mixing one device buffer with many voices at mixed pitches.
#include <benchmark/benchmark.h>

#include "BenchRuns.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OggDecoder.h"
#include "engine/testing/HeadlessGame.h"

static void BM_MixVoices(benchmark::State& state) {
    engine::test::HeadlessGame game;
    auto clip = engine::AudioClip::FromSamples("noise", 2, 44100, std::vector<float>(2 * 44100, 0.01f));
    const int voices = static_cast<int>(state.range(0));
    for (int i = 0; i < voices; ++i) {
        auto& source = game.Spawn("Source").AddComponent<engine::AudioSource>();
        source.clip = clip;
        source.loop = true;
        source.pitch = 0.8f + 0.01f * static_cast<float>(i);
    }
    game.Start();
    std::vector<float> buffer(2 * 1024);
    for (auto _ : state) {
        game.audio().Mix(buffer.data(), 1024);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024 * voices);
}
BENCHMARK(BM_MixVoices)->Arg(8)->Arg(32);

// A long song streamed through a voice from start to end, as a device pulls it (at the output's
// rate, so each frame of the song is blended into more than one of the output's), beside
// decoding the same song whole in the same iteration: streaming costs about what one decode does.
static void BM_MixStreamedSong(benchmark::State& state) {
    const std::string path = std::string(CARDSHOP_DATA_DIR) + "/Music/MusicWeMade/Counter Morning.ogg";
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    engine::test::HeadlessGame game;
    auto& source = game.Spawn("Radio").AddComponent<engine::AudioSource>();
    source.clip = engine::AudioClip::DecodeOnFirstUse("song", bytes);
    if (!source.clip->streamed()) {
        state.SkipWithError("the song is not streamed");
        return;
    }
    game.Start();
    const int buffers = static_cast<int>(source.clip->length() * 48000.0f / 1024.0f);
    std::vector<float> buffer(2 * 1024);
    benchruns::Paired beside;
    for (auto _ : state) {
        const double whole = benchruns::Timed([&] { benchmark::DoNotOptimize(engine::OggDecoder::Decode(bytes).samples.data()); });
        source.Stop();
        source.Play();
        const double t = benchruns::Timed([&] {
            for (int i = 0; i < buffers; ++i) game.audio().Mix(buffer.data(), 1024);
            benchmark::DoNotOptimize(buffer.data());
        });
        beside.Add(t, whole);
        state.SetIterationTime(t);
    }
    state.counters["whole_decode_ms"] = beside.FloorSeconds() * 1e3;
    state.counters["x_whole_decode"] = beside.Ratio();
}
BENCHMARK(BM_MixStreamedSong)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(benchruns::Times(3));
