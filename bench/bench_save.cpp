// The daily autosave and the slot read of a continued game, with all three slots full, each beside
// the same bytes written raw (the same atomic write: temporary, fsync, rename) and read raw.
// Every iteration times both, one after the other, so the ratio holds on a loaded machine; the
// goal is a save within twice the raw write. The load is timed by turns with the floor of a load
// (the same file read and its records stepped over, nothing built), with the goal of 1.5 times it.
#include <benchmark/benchmark.h>

#include "BenchRuns.h"

#include <chrono>
#include <cstring>
#include <span>
#include <stdexcept>
#include <vector>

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

// The cheapest full reading of a stream: every record is stepped over, nothing is made but the
// member kinds each class declares (needed to find where its next record starts). The floor for
// any reader that must also build the objects; it checks only that each read stays in the bytes.
class RecordWalk {
public:
    explicit RecordWalk(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // The number of records stepped over.
    std::size_t Run() {
        Skip(17);  // header: kind, root id, header id, version
        for (;;) {
            const std::uint8_t kind = U8();
            if (kind == 11) break;  // end
            Record(kind);
        }
        return records_;
    }

private:
    struct Member {
        std::uint8_t binaryType;
        std::uint8_t primitive;
    };

    void Need(std::size_t n) const {
        if (bytes_.size() - pos_ < n) throw std::runtime_error("the stream ends early");
    }
    void Skip(std::size_t n) {
        Need(n);
        pos_ += n;
    }
    std::uint8_t U8() {
        Need(1);
        return bytes_[pos_++];
    }
    std::int32_t I32() {
        Need(4);
        std::int32_t v;
        std::memcpy(&v, bytes_.data() + pos_, 4);
        pos_ += 4;
        return v;
    }
    void Text() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint8_t b = U8();
            length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80) || shift > 21) break;
        }
        Skip(length);
    }
    void Primitive(std::uint8_t type) {
        switch (type) {
            case 1: case 2: case 10: Skip(1); break;  // Boolean, Byte, SByte
            case 3: {  // Char, UTF-8
                const std::uint8_t lead = U8();
                Skip(lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3);
                break;
            }
            case 5: Text(); break;                     // Decimal, as text
            case 7: case 14: Skip(2); break;
            case 8: case 11: case 15: Skip(4); break;
            default: Skip(8); break;
        }
    }
    void Types(std::vector<Member>& members) {
        for (auto& m : members) m.binaryType = U8();
        for (auto& m : members) {
            m.primitive = 0;
            if (m.binaryType == 0 || m.binaryType == 7) m.primitive = U8();
            else if (m.binaryType == 3) Text();
            else if (m.binaryType == 4) Text(), Skip(4);
        }
    }
    void Value(const Member& m) {
        if (m.binaryType == 0) Primitive(m.primitive);
        else Record(U8());
    }
    void Elements(std::int32_t length, const Member& element) {
        for (std::int32_t i = 0; i < length;) {
            if (element.binaryType == 0) {
                Primitive(element.primitive);
                ++i;
                continue;
            }
            const std::uint8_t kind = U8();
            if (kind == 13) i += U8();
            else if (kind == 14) i += I32();
            else Record(kind), ++i;
        }
    }
    void Record(std::uint8_t kind) {
        ++records_;
        switch (kind) {
            case 1: {  // ClassWithId
                I32();
                const auto& members = classes_.at(static_cast<std::size_t>(I32()));
                for (const auto& m : members) Value(m);
                break;
            }
            case 4: case 5: {  // a class with its members and their types
                const auto id = static_cast<std::size_t>(I32());
                Text();
                std::vector<Member> members(static_cast<std::size_t>(I32()));
                for (std::size_t i = 0; i < members.size(); ++i) Text();
                Types(members);
                if (kind == 5) Skip(4);
                if (classes_.size() <= id) classes_.resize(id + 1);
                classes_[id] = members;
                for (const auto& m : members) Value(m);
                break;
            }
            case 6: Skip(4), Text(); break;  // string
            case 7: {  // BinaryArray (single-dimensional)
                Skip(4);
                Skip(5);
                const std::int32_t length = I32();
                std::vector<Member> element(1);
                Types(element);
                Elements(length, element[0]);
                break;
            }
            case 8: Primitive(U8()); break;
            case 9: Skip(4); break;  // reference
            case 10: break;          // null
            case 12: Skip(4), Text(); break;  // library
            case 15: {  // primitive array
                Skip(4);
                const std::int32_t length = I32();
                Elements(length, Member{0, U8()});
                break;
            }
            case 16: case 17: {  // object or string array
                Skip(4);
                Elements(I32(), Member{2, 0});
                break;
            }
            default: throw std::runtime_error("an unknown record");
        }
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::size_t records_ = 0;
    std::vector<std::vector<Member>> classes_;  // member kinds by metadata id
};

// Seconds one call takes.
template <class F>
double Timed(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reports the game's operation against the raw one; the benchmark's own time is the game's.
void Report(benchmark::State& state, const FullSaveFile& file, double game, double raw, double goal = 0) {
    const double n = static_cast<double>(state.iterations());
    if (goal > 0) state.counters["goal_x_raw"] = goal;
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
    Report(state, file, game, raw, 2.0);
}
BENCHMARK(BM_SaveFullSlot)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor of a load: the file read and every record stepped over, nothing built.
std::size_t WalkTheSaveFile() {
    const auto bytes = engine::File::ReadAllBytes(SaveUtility::GetFilePath());
    return RecordWalk(bytes).Run();
}

void BM_LoadSaveFile(benchmark::State& state) {
    FullSaveFile file;
    engine::File::WriteAllBytes(file.rawPath, file.bytes);
    double game = 0, raw = 0;
    benchruns::Paired beside;
    for (auto _ : state) {
        raw += Timed([&] { benchmark::DoNotOptimize(engine::File::ReadAllBytes(file.rawPath).data()); });
        const double walk = Timed([&] { benchmark::DoNotOptimize(WalkTheSaveFile()); });
        const double t = Timed([&] {
            auto root = SaveUtility::GetSavedData();
            if (!root) state.SkipWithError("the sample save file did not read");
            benchmark::DoNotOptimize(root.get());
        });
        game += t;
        beside.Add(t, walk);
        state.SetIterationTime(t);
    }
    Report(state, file, game, raw);
    state.counters["walk_ms"] = beside.FloorSeconds() * 1e3;
    state.counters["x_walk"] = beside.Ratio();
    state.counters["goal_x_walk"] = 1.5;
}
BENCHMARK(BM_LoadSaveFile)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor of a load beside the same raw read.
void BM_WalkSaveFileRecords(benchmark::State& state) {
    FullSaveFile file;
    engine::File::WriteAllBytes(file.rawPath, file.bytes);
    double game = 0, raw = 0;
    std::size_t records = 0;
    for (auto _ : state) {
        raw += Timed([&] { benchmark::DoNotOptimize(engine::File::ReadAllBytes(file.rawPath).data()); });
        const double t = Timed([&] {
            records = WalkTheSaveFile();
            benchmark::DoNotOptimize(records);
        });
        game += t;
        state.SetIterationTime(t);
    }
    state.counters["records"] = static_cast<double>(records);
    Report(state, file, game, raw);
}
BENCHMARK(BM_WalkSaveFileRecords)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
