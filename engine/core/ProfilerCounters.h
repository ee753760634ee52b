#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The engine's live performance counters: each has a category, a name and a unit, and keeps the
// last value the engine gave it. The frame loop sets the frame, update and draw times and the
// process's memory every frame; tools read them through recorders. Main thread only.
enum class CounterUnit { Undefined, TimeNanoseconds, Bytes, Count, Percent, Frequency };

std::string CounterUnitName(CounterUnit unit);

struct CounterInfo {
    std::string category;
    std::string name;
    CounterUnit unit = CounterUnit::Undefined;
};

// The names the engine offers.
namespace counters {
inline constexpr const char* kMainThreadFrame = "Main Thread";
inline constexpr const char* kUpdateLoop = "PlayerLoop";
inline constexpr const char* kDraw = "Render Frame";
inline constexpr const char* kSystemUsedMemory = "System Used Memory";
inline constexpr const char* kTotalUsedMemory = "Total Used Memory";
inline constexpr const char* kComponentCount = "Component Count";
}  // namespace counters

class ProfilerCounters {
public:
    // Adds a counter (or returns the one of that category and name) and gives its index.
    static std::size_t Register(const std::string& category, const std::string& name, CounterUnit unit);
    static void Set(std::size_t index, std::int64_t value);
    static std::vector<CounterInfo> Available();
    // -1 when no counter has that category and name.
    static std::int64_t IndexOf(const std::string& category, const std::string& name);
    static std::int64_t LastValue(std::size_t index);

    // The loop's own counters, set once a frame.
    static void RecordFrame(std::int64_t frameNs, std::int64_t updateNs, std::int64_t drawNs);
    // Resident memory of the process in bytes, 0 where it cannot be read.
    static std::int64_t ResidentBytes();

    static void ResetForTests();
};

// Keeps reading one counter: LastValue is the value at the last frame the counter was set.
class CounterRecorder {
public:
    CounterRecorder() = default;
    // A recorder of a counter that does not exist is not valid and reads 0.
    CounterRecorder(const std::string& category, const std::string& name);
    bool Valid() const { return index_ >= 0; }
    std::int64_t LastValue() const;
    void Stop() { index_ = -1; }

private:
    std::int64_t index_ = -1;
};

}  // namespace engine
