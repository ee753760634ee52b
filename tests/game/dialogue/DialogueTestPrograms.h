#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/dialogue/Compiler.h"
#include "game/dialogue/YarnProgram.h"

namespace dialoguetest {

inline std::shared_ptr<engine::TextAsset> Text(const std::string& name, const std::string& text) {
    return std::make_shared<engine::TextAsset>(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// A program asset over a program made in the test, with its base table.
inline std::shared_ptr<YarnProgram> Asset(const engine::dialogue::Program& program, const engine::dialogue::StringTable& table) {
    auto asset = std::make_shared<YarnProgram>();
    asset->name = program.Name();
    asset->compiledProgram = program.Serialize();
    asset->baseLocalisationStringTable = Text(program.Name(), table.ToCsv());
    asset->baseLocalizationId = "en-AU";
    return asset;
}

// A program asset compiled from a script written in the test; the file's stem names it.
inline std::shared_ptr<YarnProgram> Compiled(const std::string& script, const std::string& file) {
    const auto result = engine::dialogue::Compiler::Compile(script, file);
    return Asset(result.program, result.BaseStringTable());
}

}  // namespace dialoguetest
