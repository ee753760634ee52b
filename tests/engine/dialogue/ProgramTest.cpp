#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/dialogue/Compiler.h"
#include "engine/dialogue/DialogueError.h"
#include "engine/dialogue/Library.h"
#include "engine/dialogue/Program.h"

namespace engine::dialogue {
namespace {

using Op = Instruction::OpCode;
using Bytes = std::vector<std::uint8_t>;

const char* const kScript =
    "@node Start\n"
    "@tags name=Vel emotion=question\n"
    "A: hello\n"
    "@if $gold > 2.5 and visited(\"Start\")\n"
    "  @set $gold = $gold - 1\n"
    "  > Buy -> Start\n"
    "@endif\n"
    "<<wait 1.5>>\n"
    "@goto End\n"
    "@end\n"
    "@node End\n"
    "@set $done = true\n"
    "@end\n";

// Every node, tag, opcode and operand, as text, to compare two programs.
std::string Dump(const Program& program) {
    std::string text = program.Name() + "\n";
    for (const Node& node : program.Nodes()) {
        text += node.name + " [";
        for (const auto& tag : node.tags) text += tag + ";";
        text += "]\n";
        for (const auto& instruction : node.instructions) {
            text += std::string(Instruction::OpCodeName(instruction.opcode));
            for (std::size_t i = 0; i < instruction.operands.size(); ++i) text += " " + instruction.OperandString(i);
            text += "\n";
        }
    }
    return text;
}

Bytes Compiled() { return Compiler::Compile(kScript, "P.dlg").program.Serialize(); }

TEST(DialogueProgram, BytesReadBackToTheSameProgram) {
    const Program original = Compiler::Compile(kScript, "P.dlg").program;
    const Program parsed = Program::Parse(original.Serialize());
    EXPECT_EQ(Dump(parsed), Dump(original));
    EXPECT_EQ(parsed.Serialize(), original.Serialize());
}

TEST(DialogueProgram, EveryTruncationIsAClearErrorNotACrash) {
    const Bytes bytes = Compiled();
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_THROW(Program::Parse(std::span(bytes.data(), length)), DialogueError);
    }
}

// A corrupted byte gives one of two things: a clear error, or a program that is exactly what its
// bytes say (written back, it gives those bytes; read again, the same program), never a program
// read in part or mended on the way.
TEST(DialogueProgram, CorruptedBytesAreRejectedOrReadAsExactlyWhatTheySay) {
    const Bytes bytes = Compiled();
    int rejected = 0, read = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        for (const std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0x7F}, std::uint8_t{0xFF}}) {
            if (bytes[i] == value) continue;
            SCOPED_TRACE("byte " + std::to_string(i) + " set to " + std::to_string(value));
            Bytes corrupted = bytes;
            corrupted[i] = value;
            try {
                const Program parsed = Program::Parse(corrupted);
                ++read;
                EXPECT_EQ(parsed.Serialize(), corrupted);
                EXPECT_EQ(Dump(Program::Parse(parsed.Serialize())), Dump(parsed));
            } catch (const DialogueError& error) {
                ++rejected;
                EXPECT_GT(std::strlen(error.what()), 0u) << "the error names its fault";
            }
        }
    }
    EXPECT_GT(rejected, 0) << "broken structure is refused";
    EXPECT_GT(read, 0) << "a changed letter of a text is still a program";
}

// A one-node program whose bytes a test writes by hand.
Bytes HandMade(const std::vector<Bytes>& instructions, std::uint16_t version = 1) {
    Bytes b = {'D', 'L', 'G', 'P', static_cast<std::uint8_t>(version), 0, 0, 0, 0, 0, 1, 0, 0, 0,
               1, 0, 0, 0, 'N', 0, 0, 0, 0, static_cast<std::uint8_t>(instructions.size()), 0, 0, 0};
    for (const auto& instruction : instructions) b.insert(b.end(), instruction.begin(), instruction.end());
    return b;
}

Bytes Jump(std::uint8_t opcode, float target) {
    std::uint32_t raw;
    std::memcpy(&raw, &target, 4);
    return {opcode, 1, 1, static_cast<std::uint8_t>(raw), static_cast<std::uint8_t>(raw >> 8),
            static_cast<std::uint8_t>(raw >> 16), static_cast<std::uint8_t>(raw >> 24)};
}

TEST(DialogueProgram, MalformedProgramsNameTheirFault) {
    const Bytes stop = {15, 0};
    struct Case {
        Bytes bytes;
        const char* fragment;
    };
    Bytes badMagic = HandMade({stop});
    badMagic[0] = 'X';
    Bytes trailing = HandMade({stop});
    trailing.push_back(0);
    const Case cases[] = {
        {badMagic, "not a compiled dialogue program"},
        {HandMade({stop}, 9), "unsupported format version 9"},
        {HandMade({{16, 0}}), "unknown opcode 16"},
        {HandMade({{15, 1, 0, 0, 0, 0, 0}}), "Stop takes 0 operands, found 1"},
        {HandMade({{8, 1, 2, 5}}), "boolean operand is neither 0 nor 1"},
        {HandMade({{8, 1, 0, 0, 0, 0, 0}}), "operand of the wrong kind"},
        {HandMade({Jump(0, 0), stop}), "jump target 0 is not a later instruction"},
        {HandMade({stop, Jump(1, 9)}), "jump target 9 is not a later instruction"},
        {HandMade({Jump(0, 1.5f), stop}), "jump target 1.5 is not a later instruction"},
        {HandMade({{13, 1, 0, 2, 0, 0, 0, '+', '+'}}), "unknown operator \"++\""},
        {HandMade({{14, 1, 0, 0, 0, 0, 0}}), "empty node name"},
        {HandMade({{6, 1, 0, 0xFF, 0xFF, 0xFF, 0x7F}}), "operand is longer than the rest of the program"},
        {trailing, "unexpected data after the last node"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fragment);
        try {
            Program::Parse(c.bytes);
            ADD_FAILURE() << "parsed";
        } catch (const DialogueError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
    EXPECT_NO_THROW(Program::Parse(HandMade({Jump(0, 1), stop})));
}

TEST(DialogueProgram, NodesBuiltInCodeMeetTheSameRulesAsParsedOnes) {
    Program program("Code");
    const auto refused = [&](std::vector<Instruction> instructions) {
        EXPECT_THROW(program.AddNode(Node{"N", {}, std::move(instructions)}), DialogueError);
    };
    refused({Instruction(Op::JumpTo, {0.0f})});
    refused({Instruction(Op::JumpTo, {std::string("1")}), Instruction(Op::Stop, {})});
    refused({Instruction(Op::RunLine, {})});
    refused({Instruction(Op::PushNumber, {std::numeric_limits<float>::infinity()})});
    EXPECT_TRUE(program.Empty());
    program.AddNode(Node{"N", {}, {Instruction(Op::JumpTo, {1.0f})}});
    EXPECT_THROW(program.AddNode(Node{"N", {}, {}}), DialogueError);
}

TEST(DialogueProgram, CombineKeepsNodeOrderAndRefusesRepeatedNames) {
    const auto a = Compiler::Compile("@node A1\n@end\n@node A2\n@end\n", "A.dlg").program;
    const auto b = Compiler::Compile("@node B1\n@end\n", "B.dlg").program;
    const Program combined = Program::Combine({a, b});
    std::vector<std::string> names;
    for (const auto& node : combined.Nodes()) names.push_back(node.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A1", "A2", "B1"}));
    EXPECT_THROW(Program::Combine({a, b, a}), DialogueError);
}

TEST(DialogueValue, ConversionsBetweenKinds) {
    struct Case {
        Value value;
        float number;
        const char* text;
        bool flag;
    };
    const Case cases[] = {
        {Value(2), 2, "2", true},
        {Value(1.5f), 1.5f, "1.5", true},
        {Value(0), 0, "0", false},
        {Value(" 3.25 "), 3.25f, " 3.25 ", true},
        {Value("abc"), 0, "abc", true},
        {Value(""), 0, "", false},
        {Value(true), 1, "true", true},
        {Value::Null(), 0, "null", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(c.value.AsNumber(), c.number);
        EXPECT_EQ(c.value.AsString(), c.text);
        EXPECT_EQ(c.value.AsBool(), c.flag);
    }
    EXPECT_TRUE(Value::Null().Equals(Value()));
    EXPECT_FALSE(Value::Null().Equals(Value(0)));
    EXPECT_TRUE(Value("2").Equals(Value(2)));
    EXPECT_FALSE(Value("a").Equals(Value("A")));
}

TEST(DialogueLibrary, FunctionsAndProceduresWithCheckedParameterCounts) {
    Library library;
    int calls = 0;
    library.Register("double", 1, [](const std::vector<Value>& args) { return Value(args[0].AsNumber() * 2); });
    library.Register("note", 0, [&](const std::vector<Value>&) { ++calls; });
    EXPECT_TRUE(library.ReturnsValue("double"));
    EXPECT_FALSE(library.ReturnsValue("note"));
    EXPECT_FLOAT_EQ(library.Call("double", {Value(4)})->AsNumber(), 8.0f);
    EXPECT_FALSE(library.Call("note", {}).has_value());
    EXPECT_EQ(calls, 1);
    EXPECT_THROW(library.Call("double", {}), DialogueError);
    EXPECT_THROW(library.Call("missing", {}), DialogueError);
    library.Deregister("double");
    EXPECT_EQ(library.ParameterCount("double"), -1);
}

}  // namespace
}  // namespace engine::dialogue
