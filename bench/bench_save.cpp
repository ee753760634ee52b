// The daily autosave and the slot read of a continued game, with all three slots full, each beside
// the same bytes written raw (the same atomic write: temporary, fsync, rename) and read raw.
// Every iteration times both, one after the other, so the ratio holds on a loaded machine; the
// goal is a save and a load within twice the raw figure.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Application.h"
#include "engine/storage/File.h"
#include "game/core/SaveUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "tests/support/SaveSlotSamples.h"
#include "tests/support/TempFolder.h"

namespace {

// A long game: a few hundred owned cards and offers, a price for every catalogue card and a long
// price history.
constexpr int kFullSlotScale = 250;

class FullSaveFile {
public:
    FullSaveFile() {
        engine::Application::SetPersistentDataPath(folder.path());
        for (int i = 0; i < SaveUtility::kSlotCount; ++i) {
            slots.push_back(testsupport::FullSaveSlot(i, kFullSlotScale));
            if (!SaveUtility::SaveGame(slots.back())) throw std::runtime_error("could not write the sample save file");
        }
        bytes = engine::File::ReadAllBytes(SaveUtility::GetFilePath());
    }
    ~FullSaveFile() {
        SceneCommunicatorUtility::ResetForTests();
        engine::Application::Reset();
    }

    testsupport::TempFolder folder;
    std::vector<std::shared_ptr<SaveUtility::SaveData>> slots;
    std::vector<std::uint8_t> bytes;
    std::string rawPath = folder / "raw.game";
};

// Seconds one call takes.
template <class F>
double Timed(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reports the game's operation against the raw one; the benchmark's own time is the game's.
void Report(benchmark::State& state, const FullSaveFile& file, double game, double raw) {
    const double n = static_cast<double>(state.iterations());
    state.counters["fileBytes"] = static_cast<double>(file.bytes.size());
    state.counters["raw_ms"] = 1000.0 * raw / n;
    state.counters["x_raw"] = raw > 0 ? game / raw : 0.0;
}

void BM_SaveFullSlot(benchmark::State& state) {
    FullSaveFile file;
    double game = 0, raw = 0;
    for (auto _ : state) {
        raw += Timed([&] { engine::File::WriteAllBytes(file.rawPath, file.bytes); });
        const double t = Timed([&] {
            const auto result = SaveUtility::SaveGame(file.slots[1]);
            if (!result) state.SkipWithError(result.error.c_str());
        });
        game += t;
        state.SetIterationTime(t);
    }
    Report(state, file, game, raw);
}
BENCHMARK(BM_SaveFullSlot)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LoadSaveFile(benchmark::State& state) {
    FullSaveFile file;
    engine::File::WriteAllBytes(file.rawPath, file.bytes);
    double game = 0, raw = 0;
    for (auto _ : state) {
        raw += Timed([&] { benchmark::DoNotOptimize(engine::File::ReadAllBytes(file.rawPath).data()); });
        const double t = Timed([&] {
            auto root = SaveUtility::GetSavedData();
            if (!root) state.SkipWithError("the sample save file did not read");
            benchmark::DoNotOptimize(root.get());
        });
        game += t;
        state.SetIterationTime(t);
    }
    Report(state, file, game, raw);
}
BENCHMARK(BM_LoadSaveFile)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
