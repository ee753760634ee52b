#include "engine/assets/Assets.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>

#include <sys/stat.h>
#include <time.h>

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

// One entry of a folder as read from the disk: its kind, links followed, and whether it is a
// link itself.
struct FolderEntry {
    std::string name;
    bool regular = false;
    bool directory = false;
    bool link = false;
    bool exists = false;    // something is there (a link that leads nowhere is not)
    std::string kindError;  // why its kind could not be told (a link loop)
};

// An entry's kind as the disk has it now.
void ReadKind(FolderEntry& e, const fs::path& path) {
    std::error_code linkEc, kindEc;
    e.link = fs::is_symlink(fs::symlink_status(path, linkEc));
    const fs::file_status st = fs::status(path, kindEc);
    e.kindError = kindEc && kindEc != std::errc::no_such_file_or_directory ? kindEc.message() : std::string();
    e.regular = !kindEc && fs::is_regular_file(st);
    e.directory = !kindEc && fs::is_directory(st);
    e.exists = !kindEc && fs::exists(st);
}

// A folder's entries, in name order, as read at one change time of the folder.
struct Listing {
    timespec changed{};
    std::string error;     // why the folder could not be read through, if it could not
    bool settled = false;  // the folder had not changed for a while when it was read
    std::vector<FolderEntry> entries;
    const FolderEntry* Find(const std::string& name) const {
        const auto it = std::lower_bound(entries.begin(), entries.end(), name,
                                         [](const FolderEntry& e, const std::string& n) { return e.name < n; });
        return it != entries.end() && it->name == name ? &*it : nullptr;
    }
};

struct State {
    std::mutex mutex;
    std::string root = "data";
    std::map<std::type_index, ImporterEntry> importers;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    // The root with its links resolved, worked out once per root.
    std::optional<fs::path> rootCanon;
    // The folders read so far, by path: a lookup reads a folder's entries from here while the
    // folder's change time is what it was (one stat instead of reading it again, and instead of
    // resolving every path through the disk).
    std::unordered_map<std::string, Listing> listings;
    void Forget() {
        rootCanon.reset();
        listings.clear();
    }
};

std::string Lower(std::string s) {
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
    while (start <= end) {
        const std::size_t slash = std::min(key.find('/', start), end);
        const std::string part = key.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

// Notes the first reason a lookup found nothing: what the file system said about a path.
void Note(std::string* why, const fs::path& p, const std::string& reason) {
    if (why && why->empty()) *why = "'" + p.string() + "': " + reason;
}

// A folder's listing, read again only when the folder changed since. A folder changed in the
// last two seconds is read every time: a change within the same tick of the file system's clock
// leaves its change time as it was. Null when the path is not a folder (links followed). What
// stopped the folder being looked at or read through, beyond its not being there, goes to `why`.
const Listing* ListFolder(State& s, const fs::path& folder, std::string* why = nullptr) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) Note(why, folder, std::error_code(errno, std::generic_category()).message());
        return nullptr;
    }
    if (!S_ISDIR(st.st_mode)) return nullptr;
    Listing& listing = s.listings[folder.string()];
    if (!(listing.settled && listing.changed.tv_sec == st.st_mtim.tv_sec && listing.changed.tv_nsec == st.st_mtim.tv_nsec)) {
        listing.entries.clear();
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            FolderEntry e;
            e.name = it->path().filename().string();
            ReadKind(e, it->path());
            listing.entries.push_back(std::move(e));
        }
        std::sort(listing.entries.begin(), listing.entries.end(),
                  [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
        listing.error = ec ? ec.message() : std::string();
        listing.changed = st.st_mtim;
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        listing.settled = !ec && now.tv_sec - st.st_mtim.tv_sec > 2;
    }
    if (!listing.error.empty()) Note(why, folder, listing.error);
    return &listing;
}

const fs::path& RootCanon(State& s, std::error_code& ec) {
    if (!s.rootCanon) {
        const fs::path canon = fs::weakly_canonical(fs::path(s.root), ec);
        if (ec) {
            static const fs::path none;
            return none;
        }
        s.rootCanon = canon;
    }
    return *s.rootCanon;
}

// True when the path, links resolved, lies inside the root. A path whose links cannot be
// resolved (a link loop, a folder that cannot be searched) is not, and `why` says what stopped it.
bool InsideRoot(const fs::path& rootCanon, const fs::path& p, std::string* why = nullptr) {
    std::error_code ec;
    const fs::path c = fs::weakly_canonical(p, ec);
    if (ec) {
        Note(why, p, ec.message());
        return false;
    }
    auto r = rootCanon.begin();
    auto i = c.begin();
    for (; r != rootCanon.end(); ++r, ++i) {
        if (i == c.end() || *i != *r) return false;
    }
    return true;
}

// InsideRoot for a path under the root given relative to it (no "." or ".." parts), through the
// kept listings: a path with no link on it lies inside as it stands; one with a link is resolved
// through the disk.
bool InsideRootRelative(State& s, const fs::path& rootCanon, const fs::path& relative, std::string* why) {
    fs::path at(s.root);
    for (auto part = relative.begin(); part != relative.end(); ++part) {
        const Listing* listing = ListFolder(s, at, why);
        const FolderEntry* entry = listing ? listing->Find(part->string()) : nullptr;
        if (!entry) return true;  // the rest does not exist: it resolves to itself, under the root
        if (entry->link) return InsideRoot(rootCanon, fs::path(s.root) / relative, why);
        at /= *part;
    }
    return true;
}

struct Resolved {
    std::vector<ResourceLocation> locations;
    std::string error;
};

Resolved Resolve(State& s, std::type_index type, const std::string& key) {
    const auto imp = s.importers.find(type);
    if (imp == s.importers.end()) return {{}, "No importer is registered for the asset type " + std::string(type.name())};
    const ImporterEntry& importer = imp->second;
    const std::string missing = "No asset of type " + importer.typeName + " at key '" + key + "'";
    if (!KeyTextIsSafe(key)) return {{}, "Refused the asset key '" + key + "': not a key inside the data folder"};

    // Why nothing was found, when the file system says more than that nothing is there.
    std::string why;
    const auto because = [&](const std::string& text) { return why.empty() ? text : text + " (" + why + ")"; };

    std::error_code ec;
    const fs::path root(s.root);
    const fs::path& rootCanon = RootCanon(s, ec);
    if (ec) {
        if (ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) Note(&why, root, ec.message());
        return {{}, because(missing)};
    }
    const bool folderKey = key.back() == '/';
    const fs::path relative(folderKey ? key.substr(0, key.size() - 1) : key);
    const fs::path base = root / relative;
    if (!InsideRootRelative(s, rootCanon, relative, &why)) {
        if (!why.empty()) return {{}, because(missing)};
        return {{}, "Refused the asset key '" + key + "': it leaves the data folder"};
    }

    const auto accepts = [&](const fs::path& p) {
        const std::string ext = Lower(p.extension().string());
        return std::find(importer.extensions.begin(), importer.extensions.end(), ext) != importer.extensions.end();
    };
    const auto locationOf = [&](const fs::path& file) {
        fs::path rel = file.lexically_relative(root);
        rel.replace_extension();
        return ResourceLocation{rel.generic_string(), file.string()};
    };

    std::vector<fs::path> files;
    // A file of the type, or why a candidate is none: a special file, a link that cannot be
    // followed. An entry of a folder inside the root lies inside too unless it is a link, whose
    // kind is read again (what it leads to may change while its folder does not).
    const auto take = [&](FolderEntry e, const fs::path& path) {
        if (e.link) ReadKind(e, path);
        if (e.regular) {
            if (!e.link || InsideRoot(rootCanon, path)) files.push_back(path);
        } else if (!e.kindError.empty()) {
            Note(&why, path, e.kindError);
        } else if (e.exists) {
            Note(&why, path, "not a regular file");
        }
    };
    if (ListFolder(s, base, &why)) {
        // Every file below, links to folders not followed.
        std::vector<fs::path> folders{base};
        while (!folders.empty()) {
            const fs::path folder = std::move(folders.back());
            folders.pop_back();
            const Listing* listing = ListFolder(s, folder, &why);
            if (!listing) continue;
            for (const FolderEntry& e : listing->entries) {
                const fs::path path = folder / e.name;
                if (e.directory && !e.link) folders.push_back(path);
                else if (accepts(path)) take(e, path);
            }
        }
    } else if (!folderKey) {
        const Listing* parent = ListFolder(s, base.parent_path(), &why);
        const FolderEntry* exact = parent && accepts(base) ? parent->Find(base.filename().string()) : nullptr;
        if (exact) {
            take(*exact, base);  // a key given with its extension
        } else if (parent) {
            const fs::path stem = base.filename();
            for (const FolderEntry& e : parent->entries) {
                const fs::path path = base.parent_path() / e.name;
                if (fs::path(e.name).stem() == stem && accepts(path)) take(e, path);
            }
        }
    }
    if (files.empty()) return {{}, because(missing)};
    std::sort(files.begin(), files.end());
    Resolved r;
    for (const auto& f : files) r.locations.push_back(locationOf(f));
    return r;
}

// Loads one located asset through the cache. Throws what the reader or importer throws.
std::shared_ptr<void> LoadOne(State& s, std::type_index type, const ResourceLocation& location) {
    const auto cacheKey = std::make_pair(type, location.filePath);
    if (auto it = s.cache.find(cacheKey); it != s.cache.end()) return it->second;
    auto asset = s.importers.at(type).make(location, File::ReadAllBytes(location.filePath));
    if (!asset) throw std::runtime_error("the importer made nothing of '" + location.key + "'");
    s.cache.emplace(cacheKey, asset);
    return asset;
}

template <class R>
AssetHandle<R> Failed(const std::string& error) {
    Log::Error(error);
    return {AssetStatus::Failed, R{}, error};
}

}  // namespace

void Assets::SetRoot(std::string folder) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.root = std::move(folder);
    s.cache.clear();
    s.Forget();
}

const std::string& Assets::Root() { return S().root; }

void Assets::RegisterImporterErased(std::type_index type, std::string typeName, std::vector<std::string> extensions,
                                    Importer make) {
    for (auto& e : extensions) e = Lower(e);
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.importers.insert_or_assign(type, ImporterEntry{std::move(typeName), std::move(extensions), std::move(make)});
}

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
    if (r.locations.empty()) return {AssetStatus::Failed, {}, r.error};
    return {AssetStatus::Succeeded, std::move(r.locations), {}};
}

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
    s.Forget();
}

void Assets::ResetForTests() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.root = "data";
    s.cache.clear();
    s.Forget();
    s.importers.clear();
    RegisterBuiltIns(s);
}

}  // namespace engine
