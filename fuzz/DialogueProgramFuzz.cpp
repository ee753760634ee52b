// libFuzzer target: compiled dialogue program bytes, as read from game data.
// Whatever the bytes, parsing either yields a program or throws DialogueError; a program that parses
// writes back to the same bytes, and running any of its nodes ends in a pause, the end or a
// DialogueError, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/dialogue/Dialogue.h"
#include "engine/dialogue/DialogueError.h"
#include "engine/dialogue/MemoryVariableStorage.h"
#include "engine/dialogue/Program.h"

using namespace engine::dialogue;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Program program;
    try {
        program = Program::Parse(std::span(data, size));
    } catch (const DialogueError&) {
        return 0;
    }
    const auto written = program.Serialize();
    if (written.size() != size || !std::equal(written.begin(), written.end(), data)) __builtin_trap();

    MemoryVariableStorage storage;
    Dialogue dialogue(storage);
    dialogue.SetLogErrorHandler([](const std::string&) {});
    // Lines and commands pause, as the game's screen does until the player goes on: a program
    // may loop over its lines forever, each Continue still returns.
    dialogue.SetLineHandler([](const Dialogue::Line&) { return Dialogue::HandlerResult::Pause; });
    dialogue.SetCommandHandler([](const Dialogue::Command&) { return Dialogue::HandlerResult::Pause; });
    dialogue.SetOptionsHandler([&](const Dialogue::OptionSet& set) {
        dialogue.SetSelectedOption(static_cast<int>(set.options.size()) - 1);
    });
    dialogue.SetProgram(program);
    for (const Node& node : program.Nodes()) {
        try {
            dialogue.SetNode(node.name);
            for (int step = 0; step < 64 && dialogue.IsActive(); ++step) dialogue.Continue();
        } catch (const DialogueError&) {
        }
    }
    return 0;
}
