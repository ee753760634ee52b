/*
 * Finds asset files under one root folder by type and key, and turns their bytes into shared
 * objects through the importer registered for the type. A load takes the mutex, lets Resolve turn
 * the key into a sorted list of files, then has LoadOne fetch each from the cache or the disk.
 * Resolve and LoadOne do not lock, so their callers must hold the mutex. A key that finds nothing,
 * or a standard exception while loading, comes back as a failed handle with a message.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/storage/File.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct ImporterEntry {
    std::string typeName;
    std::vector<std::string> extensions;  // lower case, dot included
    Assets::Importer make;
};

// The cache is keyed by type and file path, so one file can be held once per asset type. Its
// shared pointers keep assets alive until the cache is cleared.
struct State {
    std::mutex mutex;
    std::string root = "data";
    std::map<std::type_index, ImporterEntry> importers;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
};

std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for negative char values.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void RegisterBuiltIns(State& s) {
    s.importers.insert_or_assign(
        std::type_index(typeid(TextAsset)),
        ImporterEntry{TypeName<TextAsset>(),
                      {".txt", ".json", ".csv", ".bytes", ".xml", ".yaml", ".tsv"},
                      [](const ResourceLocation& l, std::vector<uint8_t> bytes) -> std::shared_ptr<void> {
                          return std::make_shared<TextAsset>(fs::path(l.filePath).stem().string(), std::move(bytes));
                      }});
}

// Created on first use and never deleted, so it stays usable while other static objects are
// destroyed at exit.
State& S() {
    static State* s = [] {
        auto* st = new State;
        RegisterBuiltIns(*st);
        return st;
    }();
    return *s;
}

// A key's text is checked before it touches the disk: relative, '/'-separated, no empty, "."
// or ".." parts, no backslashes or control characters. A folder key may end with '/'.
bool KeyTextIsSafe(const std::string& key) {
    if (key.empty() || key.front() == '/') return false;
    for (unsigned char c : key) {
        if (c < 0x20 || c == 0x7f || c == '\\') return false;
    }
    std::size_t start = 0;
    const std::size_t end = key.back() == '/' ? key.size() - 1 : key.size();
    if (end == 0) return false;
    // For "a/b" the parts are "a" and "b", then start is 4, past the end at 3. The <= also catches
    // "a//": start reaches end, the part is empty and the key is refused.
    while (start <= end) {
        const std::size_t slash = std::min(key.find('/', start), end);
        const std::string part = key.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

// True when the path, links resolved, lies inside the root. A path whose links cannot be
// resolved (a link loop, a folder that cannot be searched) is not, and `why` says what stopped it.
bool InsideRoot(const fs::path& rootCanon, const fs::path& p, std::string* why = nullptr) {
    std::error_code ec;
    const fs::path c = fs::weakly_canonical(p, ec);
    if (ec) {
        if (why) *why = "'" + p.string() + "': " + ec.message();
        return false;
    }
    auto r = rootCanon.begin();
    auto i = c.begin();
    for (; r != rootCanon.end(); ++r, ++i) {
        if (i == c.end() || *i != *r) return false;
    }
    return true;
}

struct Resolved {
    std::vector<ResourceLocation> locations;
    std::string error;
};

// Returns at least one location, or none and an error text. A folder key gives all files of the
// type below it; a file key gives the file itself or those whose name without extension matches.
Resolved Resolve(State& s, std::type_index type, const std::string& key) {
    const auto imp = s.importers.find(type);
    if (imp == s.importers.end()) return {{}, "No importer is registered for the asset type " + std::string(type.name())};
    const ImporterEntry& importer = imp->second;
    const std::string missing = "No asset of type " + importer.typeName + " at key '" + key + "'";
    if (!KeyTextIsSafe(key)) return {{}, "Refused the asset key '" + key + "': not a key inside the data folder"};

    // Why nothing was found, when the file system says more than that nothing is there.
    std::string why;
    // Only the first reason is kept, and because adds it to the message.
    const auto note = [&why](const fs::path& p, const std::string& reason) {
        if (why.empty()) why = "'" + p.string() + "': " + reason;
    };
    // Nothing there at all is no reason beyond the missing asset.
    const auto noteError = [&note](const fs::path& p, const std::error_code& e) {
        if (e && e != std::errc::no_such_file_or_directory && e != std::errc::not_a_directory) note(p, e.message());
    };
    const auto because = [&](const std::string& text) { return why.empty() ? text : text + " (" + why + ")"; };

    std::error_code ec;
    const fs::path root(s.root);
    const fs::path rootCanon = fs::weakly_canonical(root, ec);
    if (ec) {
        noteError(root, ec);
        return {{}, because(missing)};
    }
    const bool folderKey = key.back() == '/';
    const fs::path base = root / (folderKey ? key.substr(0, key.size() - 1) : key);
    // A reason in why means the links could not be resolved, reported as a missing asset; without
    // one, the path really leads outside and is refused.
    if (!InsideRoot(rootCanon, base, &why)) {
        if (!why.empty()) return {{}, because(missing)};
        return {{}, "Refused the asset key '" + key + "': it leaves the data folder"};
    }

    const auto accepts = [&](const fs::path& p) {
        const std::string ext = Lower(p.extension().string());
        return std::find(importer.extensions.begin(), importer.extensions.end(), ext) != importer.extensions.end();
    };
    const auto locationOf = [&](const fs::path& file) {
        // Taken relative to the root as configured, with the extension dropped: under root "data",
        // "data/cards/fire.json" gets the key "cards/fire".
        fs::path rel = file.lexically_relative(root);
        rel.replace_extension();
        return ResourceLocation{rel.generic_string(), file.string()};
    };

    std::vector<fs::path> files;
    // A file of the type, or why a candidate is none: a special file, a link that cannot be followed.
    const auto take = [&](const fs::directory_entry& entry) {
        std::error_code typeEc;
        if (entry.is_regular_file(typeEc)) {
            // A link may lead out of the root even when the key does not, so each file is checked
            // too; one outside is left out without a note.
            if (InsideRoot(rootCanon, entry.path())) files.push_back(entry.path());
        } else if (typeEc) {
            noteError(entry.path(), typeEc);
        } else if (entry.exists(typeEc)) {
            note(entry.path(), "not a regular file");
        }
    };
    // A folder wins over files of the same name: with "cards/" and "cards.json" present, the key
    // "cards" gives the folder's contents.
    const bool isFolder = fs::is_directory(base, ec);
    noteError(base, ec);
    if (isFolder) {
        // Goes into subfolders but not through links to folders. An error ends the walk, and files
        // found before it still count.
        fs::recursive_directory_iterator it(base, ec), end;
        for (; !ec && it != end; it.increment(ec))
            if (accepts(it->path())) take(*it);
        noteError(base, ec);  // a folder that cannot be listed or searched
    } else if (!folderKey) {
        // symlink_status looks at the link itself, so a broken link goes to take instead of
        // starting the search by name.
        if (accepts(base) && fs::exists(fs::symlink_status(base, ec))) {
            take(fs::directory_entry(base, ec));  // a key given with its extension
        } else if (fs::is_directory(base.parent_path(), ec)) {
            // The key's whole last part must equal the stem: "icon" finds both icon.json and
            // icon.txt, and "a.b" finds a.b.json.
            const std::string stem = base.filename().string();
            for (fs::directory_iterator it(base.parent_path(), ec), end; !ec && it != end; it.increment(ec))
                if (it->path().stem() == stem && accepts(it->path())) take(*it);
            noteError(base.parent_path(), ec);
        } else {
            noteError(base.parent_path(), ec);
        }
    }
    if (files.empty()) return {{}, because(missing)};
    // Directory order varies between systems; sorting fixes which file comes first, the one
    // LoadAssetErased loads.
    std::sort(files.begin(), files.end());
    Resolved r;
    for (const auto& f : files) r.locations.push_back(locationOf(f));
    return r;
}

// Loads one located asset through the cache. Throws what the reader or importer throws.
std::shared_ptr<void> LoadOne(State& s, std::type_index type, const ResourceLocation& location) {
    const auto cacheKey = std::make_pair(type, location.filePath);
    if (auto it = s.cache.find(cacheKey); it != s.cache.end()) return it->second;
    // The importer runs with the mutex held, so it must not load assets itself. A failure is not
    // cached, and the next load tries again.
    auto asset = s.importers.at(type).make(location, File::ReadAllBytes(location.filePath));
    if (!asset) throw std::runtime_error("the importer made nothing of '" + location.key + "'");
    s.cache.emplace(cacheKey, asset);
    return asset;
}

// Logs the error as well as returning it.
template <class R>
AssetHandle<R> Failed(const std::string& error) {
    Log::Error(error);
    return {AssetStatus::Failed, R{}, error};
}

}  // namespace

// Drops the cache with the old root; assets already handed out live on with their holders.
void Assets::SetRoot(std::string folder) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.root = std::move(folder);
    s.cache.clear();
}

const std::string& Assets::Root() { return S().root; }

void Assets::RegisterImporterErased(std::type_index type, std::string typeName, std::vector<std::string> extensions,
                                    Importer make) {
    // Resolve compares against lower-cased file extensions, so ".JSON" must be stored as ".json".
    // Registering a type again replaces its importer.
    for (auto& e : extensions) e = Lower(e);
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.importers.insert_or_assign(type, ImporterEntry{std::move(typeName), std::move(extensions), std::move(make)});
}

// When the key matches several files, only the first in sorted order is loaded.
AssetHandle<std::shared_ptr<void>> Assets::LoadAssetErased(std::type_index type, const std::string& key) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    Resolved r = Resolve(s, type, key);
    if (r.locations.empty()) return Failed<std::shared_ptr<void>>(r.error);
    try {
        return {AssetStatus::Succeeded, LoadOne(s, type, r.locations.front()), {}};
    } catch (const std::exception& e) {
        return Failed<std::shared_ptr<void>>("Could not load the asset '" + key + "': " + e.what());
    }
}

AssetHandle<std::vector<ResourceLocation>> Assets::LoadLocationsErased(std::type_index type, const std::string& key) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    Resolved r = Resolve(s, type, key);
    // Not logged, unlike a failed load, so callers can probe for keys quietly.
    if (r.locations.empty()) return {AssetStatus::Failed, {}, r.error};
    return {AssetStatus::Succeeded, std::move(r.locations), {}};
}

// All or nothing: one file that fails makes the whole result fail, though those loaded before it
// stay cached.
AssetHandle<std::vector<std::shared_ptr<void>>> Assets::LoadAssetsErased(std::type_index type, const std::string& key) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    Resolved r = Resolve(s, type, key);
    if (r.locations.empty()) return Failed<std::vector<std::shared_ptr<void>>>(r.error);
    AssetHandle<std::vector<std::shared_ptr<void>>> out{AssetStatus::Succeeded, {}, {}};
    try {
        for (const auto& l : r.locations) out.result.push_back(LoadOne(s, type, l));
    } catch (const std::exception& e) {
        return Failed<std::vector<std::shared_ptr<void>>>("Could not load the assets under '" + key + "': " + e.what());
    }
    return out;
}

void Assets::ClearCache() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.cache.clear();
}

// Back to the starting state: importers registered since are dropped and only the built-in one for
// text returns.
void Assets::ResetForTests() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.root = "data";
    s.cache.clear();
    s.importers.clear();
    RegisterBuiltIns(s);
}

}  // namespace engine
