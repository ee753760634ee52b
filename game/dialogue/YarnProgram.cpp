/*
 * Finds the folder of compiled dialogue, loads programs with their string tables from it, and
 * builds the table for one language on demand. Load checks the name, resolves the folder, then
 * answers from a process-wide cache or reads the files and fills that cache. Programs handed out
 * for the same files share their text assets and one map of parsed tables, while each holds its
 * own copy of the compiled bytes.
 */
#include "game/dialogue/YarnProgram.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Application.h"
#include "engine/dialogue/Compiler.h"
#include "engine/dialogue/StringTable.h"
#include "engine/storage/File.h"

namespace {
// Unset until the folder is first asked for or set. An empty string is a remembered answer too, so
// a failed search is not repeated.
std::optional<std::string> g_compiledFolder;

// What Load read for a program, by the folders and name it read it from, and the tables read for
// it since (shared by every program handed out for it).
struct ShippedProgram {
    std::vector<std::uint8_t> compiledProgram;
    std::shared_ptr<engine::TextAsset> baseTable;
    std::vector<YarnTranslation> localizations;
    std::shared_ptr<YarnProgram::ReadTables> tables;
};
struct Loaded {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const ShippedProgram>> programs;
};
Loaded& LoadedPrograms() {
    static Loaded* loaded = new Loaded;  // lives as long as the process
    return *loaded;
}

// The error code makes a missing folder count as holding nothing instead of throwing.
bool HoldsCompiledProgram(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return false;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".dlgp") return true;
    return false;
}
}  // namespace

engine::dialogue::Program YarnProgram::GetProgram() const { return engine::dialogue::Program::Parse(compiledProgram); }

std::shared_ptr<const engine::dialogue::StringTable> YarnProgram::StringTableIn(const std::string& language) const {
    using engine::dialogue::StringTable;
    std::shared_ptr<engine::TextAsset> translation;
    // The first entry for the language decides. If its text is missing or empty it counts as no
    // translation, and the base table stands alone.
    for (const auto& t : localizations)
        if (t.languageName == language) {
            if (t.text && !t.text->bytes().empty()) translation = t.text;
            break;
        }
    // A first request creates an empty entry here. If reading the CSV below throws, no new table
    // is stored, so the next call tries again.
    ReadTable& read = (*readTables_)[language];
    // The stored table is reused only while both source assets are the same objects. Replacing
    // either one makes the next call read the CSV again.
    if (read.table && read.base == baseLocalisationStringTable && read.translation == translation) return read.table;
    if (!baseLocalisationStringTable) throw std::runtime_error("Dialogue program " + name + " has no base string table");
    auto table = std::make_shared<StringTable>(StringTable::FromCsv(baseLocalisationStringTable->text(), name + ".csv"));
    // Lines the translation leaves empty keep their base text.
    if (translation)
        *table = StringTable::FromCsv(translation->text(), language + "/" + name + ".csv").WithFallbackTo(*table);
    read = {baseLocalisationStringTable, translation, table};
    return read.table;
}

void YarnProgram::ForgetLoaded() {
    Loaded& loaded = LoadedPrograms();
    std::lock_guard lock(loaded.mutex);
    loaded.programs.clear();
}

std::string YarnProgram::FindCompiledFolder() {
    std::vector<std::filesystem::path> candidates;
    if (const char* env = std::getenv("CARDSHOP_DIALOGUE_DIR"); env && *env) candidates.emplace_back(env);
    if (const std::string exe = engine::Application::executableDirectory(); !exe.empty()) {
        candidates.emplace_back(std::filesystem::path(exe) / "data" / "dialogue");
        candidates.emplace_back(std::filesystem::path(exe) / ".." / "data" / "dialogue");
    }
#ifdef CARDSHOP_BUILD_DIALOGUE_DIR
    candidates.emplace_back(CARDSHOP_BUILD_DIALOGUE_DIR);
#endif
    // Normalising removes the ".." of the second candidate: /game/bin/../data/dialogue becomes
    // /game/data/dialogue. The result also forms part of the key in Load.
    for (const auto& folder : candidates)
        if (HoldsCompiledProgram(folder)) return folder.lexically_normal().string();
    return {};
}

const std::string& YarnProgram::CompiledFolder() {
    if (!g_compiledFolder) g_compiledFolder = FindCompiledFolder();
    return *g_compiledFolder;
}

// Programs already cached stay cached, since the folder is part of their key. Setting "" makes
// Load throw rather than search again.
void YarnProgram::SetCompiledFolder(std::string folder) { g_compiledFolder = std::move(folder); }

std::shared_ptr<YarnProgram> YarnProgram::Load(const std::string& programName) {
    // Names come from scene data; one that is not a script name could reach outside the folder.
    if (!engine::dialogue::Compiler::IsValidName(programName) || programName.find("..") != std::string::npos)
        throw std::runtime_error("Dialogue program name \"" + programName + "\" is not a script name");
    const std::string& folder = CompiledFolder();
    if (folder.empty()) throw std::runtime_error("No compiled dialogue folder found for program " + programName);
    Loaded& loaded = LoadedPrograms();
    // Translations come from the assets root, so it belongs in the key beside the folder: changing
    // either one leads to a fresh read.
    const std::string readKey = folder + '\n' + engine::Assets::Root() + '\n' + programName;
    {
        std::lock_guard lock(loaded.mutex);
        if (const auto it = loaded.programs.find(readKey); it != loaded.programs.end()) {
            // A hit still builds a new object, so a caller can change its name, bytes or list of
            // translations without altering the cached record.
            auto program = std::make_shared<YarnProgram>();
            program->name = programName;
            program->compiledProgram = it->second->compiledProgram;
            program->baseLocalisationStringTable = it->second->baseTable;
            program->baseLocalizationId = engine::dialogue::StringTable::kBaseLanguage;
            program->localizations = it->second->localizations;
            program->readTables_ = it->second->tables;
            return program;
        }
    }
    const std::filesystem::path base = std::filesystem::path(folder) / programName;
    const std::string programPath = base.string() + ".dlgp";
    const std::string tablePath = base.string() + ".csv";
    if (!engine::File::Exists(programPath) || !engine::File::Exists(tablePath))
        throw std::runtime_error("Dialogue program " + programName + " is not in " + folder);

    auto program = std::make_shared<YarnProgram>();
    program->name = programName;
    program->compiledProgram = engine::File::ReadAllBytes(programPath);
    program->baseLocalisationStringTable =
        std::make_shared<engine::TextAsset>(programName, engine::File::ReadAllBytes(tablePath));
    program->baseLocalizationId = engine::dialogue::StringTable::kBaseLanguage;
    for (const char* language : engine::dialogue::StringTable::kLanguages) {
        if (program->baseLocalizationId == language) continue;
        const std::string key = std::string("dialogue/translations/") + language + "/" + programName;
        // A missing translation is no fault (the base table serves), so it is not asked for.
        if (!engine::File::Exists(engine::Assets::Root() + "/" + key + ".csv")) continue;
        auto handle = engine::Assets::LoadAsset<engine::TextAsset>(key);
        // A translation that exists but fails to load is left out, and the base text serves for
        // that language.
        if (handle.Succeeded()) program->localizations.emplace_back(language, handle.result);
    }
    auto shipped = std::make_shared<ShippedProgram>();
    shipped->compiledProgram = program->compiledProgram;
    shipped->baseTable = program->baseLocalisationStringTable;
    shipped->localizations = program->localizations;
    shipped->tables = program->readTables_;
    // The lock was not held while the files were read, so another thread may have stored the same
    // key meanwhile. emplace then keeps the first record, and this caller keeps the program it
    // read itself.
    std::lock_guard lock(loaded.mutex);
    loaded.programs.emplace(readKey, std::move(shipped));
    return program;
}
