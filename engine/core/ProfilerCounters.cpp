#include "engine/core/ProfilerCounters.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct Counter {
    CounterInfo info;
    std::int64_t value = 0;
};

std::vector<Counter>& Table() {
    static std::vector<Counter> table;
    return table;
}

struct LoopCounters {
    std::size_t frame, update, draw, systemMemory, totalMemory, components;
};

const LoopCounters& Loop() {
    static const LoopCounters c = {
        ProfilerCounters::Register("Internal", counters::kMainThreadFrame, CounterUnit::TimeNanoseconds),
        ProfilerCounters::Register("Internal", counters::kUpdateLoop, CounterUnit::TimeNanoseconds),
        ProfilerCounters::Register("Render", counters::kDraw, CounterUnit::TimeNanoseconds),
        ProfilerCounters::Register("Memory", counters::kSystemUsedMemory, CounterUnit::Bytes),
        ProfilerCounters::Register("Memory", counters::kTotalUsedMemory, CounterUnit::Bytes),
        ProfilerCounters::Register("Scripts", counters::kComponentCount, CounterUnit::Count),
    };
    return c;
}

}  // namespace

std::string CounterUnitName(CounterUnit unit) {
    switch (unit) {
        case CounterUnit::Undefined: return "Undefined";
        case CounterUnit::TimeNanoseconds: return "TimeNanoseconds";
        case CounterUnit::Bytes: return "Bytes";
        case CounterUnit::Count: return "Count";
        case CounterUnit::Percent: return "Percent";
        case CounterUnit::Frequency: return "FrequencyHz";
    }
    return "Undefined";
}

std::size_t ProfilerCounters::Register(const std::string& category, const std::string& name, CounterUnit unit) {
    if (const auto found = IndexOf(category, name); found >= 0) return static_cast<std::size_t>(found);
    Table().push_back({{category, name, unit}, 0});
    return Table().size() - 1;
}

void ProfilerCounters::Set(std::size_t index, std::int64_t value) {
    if (index < Table().size()) Table()[index].value = value;
}

std::vector<CounterInfo> ProfilerCounters::Available() {
    Loop();
    std::vector<CounterInfo> all;
    for (const auto& c : Table()) all.push_back(c.info);
    return all;
}

std::int64_t ProfilerCounters::IndexOf(const std::string& category, const std::string& name) {
    const auto& table = Table();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].info.category == category && table[i].info.name == name) return static_cast<std::int64_t>(i);
    return -1;
}

std::int64_t ProfilerCounters::LastValue(std::size_t index) { return index < Table().size() ? Table()[index].value : 0; }

std::int64_t ProfilerCounters::ResidentBytes() {
    // Read twice a second: a plain read, not a stream with its locale and buffers each time.
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[128];
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0) return 0;
    text[got] = '\0';
    long long size = 0, resident = 0;
    if (std::sscanf(text, "%lld %lld", &size, &resident) != 2) return 0;
    return static_cast<std::int64_t>(resident) * static_cast<std::int64_t>(::sysconf(_SC_PAGESIZE));
}

void ProfilerCounters::RecordFrame(std::int64_t frameNs, std::int64_t updateNs, std::int64_t drawNs) {
    const auto& c = Loop();
    Set(c.frame, frameNs);
    Set(c.update, updateNs);
    Set(c.draw, drawNs);
    // Memory is read from the system twice a second at 60 frames a second, not every frame.
    static unsigned frames = 0;
    if (frames++ % 30 == 0) {
        const std::int64_t resident = ResidentBytes();
        Set(c.systemMemory, resident);
        Set(c.totalMemory, resident);
    }
    Set(c.components, static_cast<std::int64_t>(Runtime::Get().ComponentCount()));
}

void ProfilerCounters::ResetForTests() {
    for (auto& c : Table()) c.value = 0;
}

CounterRecorder::CounterRecorder(const std::string& category, const std::string& name) {
    ProfilerCounters::Available();  // the loop's counters exist before the first frame
    index_ = ProfilerCounters::IndexOf(category, name);
}

std::int64_t CounterRecorder::LastValue() const {
    return index_ < 0 ? 0 : ProfilerCounters::LastValue(static_cast<std::size_t>(index_));
}

}  // namespace engine
