#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/dialogue/Program.h"
#include "engine/dialogue/StringTable.h"

namespace engine {
class TextAsset;
}

// A string table of a program in one language other than its own.
class YarnTranslation {
public:
    YarnTranslation(std::string languageName, std::shared_ptr<engine::TextAsset> text)
        : languageName(std::move(languageName)), text(std::move(text)) {}

    std::string languageName;
    std::shared_ptr<engine::TextAsset> text;
};

// A compiled dialogue program as the game ships it: the program's bytes, its base string table
// (CSV with the columns "id" and "text") and its translations.
//
// The build compiles every script into the build folder's data/dialogue (<name>.dlgp and its base
// table <name>.csv); the translations stay in the data folder's dialogue/translations/<language>.
class YarnProgram {
public:
    std::string name;
    std::vector<std::uint8_t> compiledProgram;
    std::shared_ptr<engine::TextAsset> baseLocalisationStringTable;
    std::string baseLocalizationId;
    std::vector<YarnTranslation> localizations;

    // Parses the compiled bytes into a new program on every call; fails (DialogueError) on bytes
    // that are not a well-formed program.
    engine::dialogue::Program GetProgram() const;

    // The program's lines in the language: the base table, with the translation's text wherever
    // it has one (the base table alone in the base language or one with no translation). Each
    // table is read from its CSV once and kept with the program, and with every program Load
    // hands out for the same files. Fails (CsvError) as StringTable::FromCsv does.
    std::shared_ptr<const engine::dialogue::StringTable> StringTableIn(const std::string& language) const;

    // The shipped program of that name: the compiled files from the compiled-dialogue folder and
    // every translation the data folder holds for it. The files are read once per process (a new
    // program object is handed out each time). Fails (std::runtime_error) on a name that is not a
    // script name or a program that is not there.
    static std::shared_ptr<YarnProgram> Load(const std::string& programName);
    // Forgets the files read by Load (tests, benchmarks of a first load).
    static void ForgetLoaded();

    // Where the compiled programs are: the folder set here, else the first that holds a compiled
    // program of $CARDSHOP_DIALOGUE_DIR, data/dialogue beside the program or one level up, and the
    // build folder the game was built in. "" when there is none.
    static const std::string& CompiledFolder();
    static void SetCompiledFolder(std::string folder);
    static std::string FindCompiledFolder();

    // A table read for a language, and the texts it was read from.
    struct ReadTable {
        std::shared_ptr<engine::TextAsset> base, translation;
        std::shared_ptr<const engine::dialogue::StringTable> table;
    };
    using ReadTables = std::map<std::string, ReadTable>;

private:
    mutable std::shared_ptr<ReadTables> readTables_ = std::make_shared<ReadTables>();
};
