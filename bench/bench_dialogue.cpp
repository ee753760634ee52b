// Dialogue runtime: compiling and loading a large script, and running many lines; the shipped
// scripts compiled as the build does and loaded as the game does (each load from files not read
// before in the process).
#include <benchmark/benchmark.h>

#include "BenchRuns.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/storage/File.h"
#include "engine/testing/HeadlessGame.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/YarnProgram.h"

#include "engine/dialogue/Compiler.h"
#include "engine/dialogue/Dialogue.h"
#include "engine/dialogue/MemoryVariableStorage.h"

namespace {

using namespace engine::dialogue;

// nodes nodes of a few lines, a condition, a command and an option set each, chained by options.
std::string Script(int nodes) {
    std::string script;
    for (int n = 0; n < nodes; ++n) {
        const std::string next = "N" + std::to_string((n + 1) % nodes);
        script += "@node N" + std::to_string(n) + "\n@tags name=Vel emotion=happy\n";
        script += "Vel: Line one of node " + std::to_string(n) + " with *CardOne* and <b>tags</b>.\n";
        script += "@if $gold > 3 and not visited(\"" + next + "\")\n  Vel: You look rich today.\n@else\n  Vel: Hello.\n@endif\n";
        script += "@set $gold = $gold + 1\n<<camera zoom>>\nVel: Shall we go on?\n";
        script += "> Yes -> " + next + "\n> No -> " + next + "\n@end\n";
    }
    return script;
}

void BM_CompileAndLoad200Nodes(benchmark::State& state) {
    const std::string script = Script(200);
    MemoryVariableStorage storage;
    Dialogue dialogue(storage);
    for (auto _ : state) {
        const auto result = Compiler::Compile(script, "Bench.dlg");
        const Program program = Program::Parse(result.program.Serialize());
        dialogue.SetProgram(program);
        benchmark::DoNotOptimize(dialogue.NodeExists("N199"));
    }
}
BENCHMARK(BM_CompileAndLoad200Nodes)->Unit(benchmark::kMillisecond);

void BM_Run10000Lines(benchmark::State& state) {
    const auto result = Compiler::Compile(Script(200), "Bench.dlg");
    MemoryVariableStorage storage;
    Dialogue dialogue(storage);
    dialogue.SetProgram(result.program);
    int lines = 0;
    dialogue.SetLineHandler([&](const Dialogue::Line&) {
        ++lines;
        return Dialogue::HandlerResult::Pause;
    });
    dialogue.SetCommandHandler([](const Dialogue::Command&) { return Dialogue::HandlerResult::Continue; });
    dialogue.SetOptionsHandler([&](const Dialogue::OptionSet&) { dialogue.SetSelectedOption(0); });
    dialogue.SetNodeCompleteHandler([](const std::string&) { return Dialogue::HandlerResult::Continue; });
    for (auto _ : state) {
        storage.Clear();
        lines = 0;
        dialogue.SetNode("N0");
        while (lines < 10000) dialogue.Continue();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Run10000Lines)->Unit(benchmark::kMillisecond);

// Every shipped script, as the build compiles it and as the game loads it.
namespace shipped {

namespace fs = std::filesystem;

std::vector<fs::path> Scripts() {
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(fs::path(CARDSHOP_DATA_DIR) / "dialogue"))
        if (entry.path().extension() == ".dlg") scripts.push_back(entry.path());
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

// The build's step: every script compiled into its program bytes and base table.
std::size_t CompileAll(const std::vector<fs::path>& scripts) {
    std::size_t bytes = 0;
    for (const auto& script : scripts) {
        const auto result = Compiler::CompileFile(script);
        bytes += result.program.Serialize().size() + result.BaseStringTable().ToCsv().size();
    }
    return bytes;
}

// The game's step: every compiled program read with its translations and added to a runner, in
// each of the six languages, from files not read before (as in a new process).
std::size_t LoadAll(DialogueRunner& runner, const std::vector<std::string>& names) {
    YarnProgram::ForgetLoaded();
    engine::Assets::ClearCache();
    std::size_t lines = 0;
    for (std::int32_t language = 0; language < 6; ++language) {
        runner.Clear();
        runner.SetLanguage(language);
        for (const auto& name : names) {
            const auto program = YarnProgram::Load(name);
            runner.AddScript(program, program->GetProgram().Nodes().front().name, nullptr);
        }
        lines += runner.strings.size();
    }
    return lines;
}

struct Setup {
    engine::test::HeadlessGame game;
    DialogueRunner* runner = nullptr;
    std::vector<fs::path> scripts = Scripts();
    std::vector<std::string> names;
    Setup() {
        engine::Assets::SetRoot(CARDSHOP_DATA_DIR);
        runner = &game.Spawn("Dialogue").AddComponent<DialogueRunner>();
        game.Start();
        for (const auto& script : scripts) names.push_back(script.stem().string());
    }
};

void BM_CompileAllShippedDialogue(benchmark::State& state) {
    const auto scripts = shipped::Scripts();
    for (auto _ : state) benchmark::DoNotOptimize(shipped::CompileAll(scripts));
    state.counters["scripts"] = static_cast<double>(scripts.size());
}
BENCHMARK(BM_CompileAllShippedDialogue)->Unit(benchmark::kMicrosecond);

void BM_LoadAllShippedDialogueInSixLanguages(benchmark::State& state) {
    shipped::Setup setup;
    for (auto _ : state) benchmark::DoNotOptimize(shipped::LoadAll(*setup.runner, setup.names));
}
BENCHMARK(BM_LoadAllShippedDialogueInSixLanguages)->Unit(benchmark::kMicrosecond);

// Every file the game reads for its dialogue (the compiled programs, their tables and every
// translation), read raw: the floor of loading them.
std::size_t ReadAllFiles(const std::vector<std::string>& names) {
    std::size_t bytes = 0;
    const auto read = [&](const fs::path& path) {
        std::error_code ec;
        if (fs::exists(path, ec)) bytes += engine::File::ReadAllBytes(path.string()).size();
    };
    for (const auto& name : names) {
        read(fs::path(YarnProgram::CompiledFolder()) / (name + ".dlgp"));
        read(fs::path(YarnProgram::CompiledFolder()) / (name + ".csv"));
        for (const char* language : engine::dialogue::StringTable::kLanguages)
            read(fs::path(CARDSHOP_DATA_DIR) / "dialogue" / "translations" / language / (name + ".csv"));
    }
    return bytes;
}

}  // namespace shipped

// Both steps timed in the same run, side by side: compiling every script once, then loading
// every compiled program in all six languages as a new process does; beside them the raw read
// of every file the load reads, timed in the same runs. The goal is both steps within 10 ms.
void BM_ShippedDialogueCompiledAndLoaded(benchmark::State& state) {
    shipped::Setup setup;
    double compileSeconds = 0, loadSeconds = 0;
    benchruns::Paired runs;
    for (auto _ : state) {
        const double compile = benchruns::Timed([&] { benchmark::DoNotOptimize(shipped::CompileAll(setup.scripts)); });
        const double load = benchruns::Timed([&] { benchmark::DoNotOptimize(shipped::LoadAll(*setup.runner, setup.names)); });
        const double read = benchruns::Timed([&] { benchmark::DoNotOptimize(shipped::ReadAllFiles(setup.names)); });
        compileSeconds += compile;
        loadSeconds += load;
        runs.Add(compile + load, read);
        state.SetIterationTime(compile + load);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["compile_us"] = compileSeconds / n * 1e6;
    state.counters["load6_us"] = loadSeconds / n * 1e6;
    state.counters["total_ms"] = runs.Seconds() * 1e3;
    state.counters["goal_ms"] = 10.0;
    state.counters["raw_read_ms"] = runs.FloorSeconds() * 1e3;
    state.counters["x_raw_read"] = runs.Ratio();
}
BENCHMARK(BM_ShippedDialogueCompiledAndLoaded)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
