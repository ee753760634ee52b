#include "engine/storage/PlayerPrefs.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <variant>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/Directory.h"
#include "engine/storage/File.h"
#include "engine/storage/IOException.h"
#include "engine/storage/Path.h"

namespace engine {

namespace {

using Value = std::variant<int32_t, float, std::string>;
using Store = std::map<std::string, Value>;

struct State {
    std::mutex mutex;
    std::optional<Store> store;
    // Why the file on disk must not be written over (it could not be read, or a damaged one
    // could not be moved aside); empty when saving may replace it.
    std::string keepFile;
    Event<>::Handle quitHandle = 0;
};

// Far above what a store of options holds; a larger file is not one of ours.
constexpr std::size_t kMaxFileBytes = 1 << 20;

State& S() {
    static State s;
    return s;
}

// Floats are kept as their shortest exact text, so every value reads back as is. Only finite ones
// are stored: no option is infinite or not a number.
std::string FloatText(float f) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

std::optional<float> ParseFloat(const std::string& s) {
    float f = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), f);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(f)) return std::nullopt;
    return f;
}

// Throws std::runtime_error on anything that is not a store written by Save.
Store Decode(const std::string& text) {
    const nlohmann::json doc = nlohmann::json::parse(text);
    if (!doc.is_object()) throw std::runtime_error("the top level is not an object");
    Store store;
    for (const auto& [key, entry] : doc.items()) {
        if (!entry.is_object() || entry.size() != 1) throw std::runtime_error("bad entry for key '" + key + "'");
        const auto first = entry.begin();
        const std::string& type = first.key();
        const nlohmann::json& v = first.value();
        if (type == "int" && v.is_number_integer()) {
            const auto i = v.get<int64_t>();
            if (i < INT32_MIN || i > INT32_MAX) throw std::runtime_error("integer out of range for key '" + key + "'");
            store.emplace(key, static_cast<int32_t>(i));
        } else if (type == "float" && v.is_string()) {
            const auto f = ParseFloat(v.get<std::string>());
            if (!f) throw std::runtime_error("bad float for key '" + key + "'");
            store.emplace(key, *f);
        } else if (type == "string" && v.is_string()) {
            store.emplace(key, v.get<std::string>());
        } else {
            throw std::runtime_error("bad entry for key '" + key + "'");
        }
    }
    return store;
}

std::string Encode(const Store& store) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : store) {
        if (const auto* i = std::get_if<int32_t>(&value)) doc[key] = {{"int", *i}};
        else if (const auto* f = std::get_if<float>(&value)) doc[key] = {{"float", FloatText(*f)}};
        else doc[key] = {{"string", std::get<std::string>(value)}};
    }
    return doc.dump(1);
}

void SetAside(const std::string& path) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string target = path + ".damaged-" + stamp;
    for (int n = 1; File::Exists(target); ++n) target = path + ".damaged-" + stamp + "-" + std::to_string(n);
    File::Move(path, target);
    Log::Warning("The preferences file was damaged and has been kept as '" + target + "'; starting empty");
}

void SaveLocked(State& s) {
    const std::string path = PlayerPrefs::FilePath();
    if (!s.keepFile.empty())
        throw IOException("The preferences were not saved: '" + path + "' " + s.keepFile + ", so it is left as it is");
    Directory::CreateDirectory(Path::GetDirectoryName(path));
    File::WriteAllText(path, Encode(*s.store));
}

// The loaded store; reads the file on first use. Called with the mutex held.
Store& Loaded(State& s) {
    if (s.store) return *s.store;
    const std::string path = PlayerPrefs::FilePath();
    Store store;
    s.keepFile.clear();
    if (File::Exists(path)) {
        // Only a file read whole counts as damaged; one too large to be a store is damaged too.
        std::string damage;
        try {
            store = Decode(File::ReadAllText(path, kMaxFileBytes));
        } catch (const FileTooLargeException& e) {
            damage = e.what();
        } catch (const IOException& e) {
            // Unreadable (permissions, I/O): it may read fine next time, so nothing replaces it.
            s.keepFile = std::string("could not be read (") + e.what() + ")";
            Log::Warning("Could not read the preferences file; it is left as it is and the options are not saved: " +
                         std::string(e.what()));
        } catch (const std::exception& e) {
            damage = e.what();
        }
        if (!damage.empty()) {
            Log::Warning("Preferences file damaged: " + damage);
            try {
                SetAside(path);
            } catch (const IOException& moveError) {
                s.keepFile = std::string("is damaged and could not be kept aside (") + moveError.what() + ")";
                Log::Error(std::string("Could not keep the damaged preferences file aside: ") + moveError.what());
            }
        }
    }
    s.store = std::move(store);
    // Whatever was set reaches the file when the application quits.
    Application::quitting().RemoveListener(s.quitHandle);
    s.quitHandle = Application::quitting().AddListener([] {
        try {
            PlayerPrefs::Save();
        } catch (const std::exception& e) {
            Log::Error(std::string("Could not save the preferences: ") + e.what());
        }
    });
    return *s.store;
}

template <class T>
T Get(const std::string& key, T defaultValue) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    const Store& store = Loaded(s);
    const auto it = store.find(key);
    if (it == store.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

void Set(const std::string& key, Value value) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    Loaded(s)[key] = std::move(value);
}

}  // namespace

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t d) { return Get<int32_t>(key, d); }
float PlayerPrefs::GetFloat(const std::string& key, float d) { return Get<float>(key, d); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& d) { return Get<std::string>(key, d); }
void PlayerPrefs::SetInt(const std::string& key, int32_t v) { Set(key, v); }
void PlayerPrefs::SetFloat(const std::string& key, float v) {
    if (!std::isfinite(v)) throw std::invalid_argument("The preference '" + key + "' cannot hold " + FloatText(v));
    Set(key, v);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& v) { Set(key, v); }

bool PlayerPrefs::HasKey(const std::string& key) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return Loaded(s).count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    Loaded(s).erase(key);
}

void PlayerPrefs::DeleteAll() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    Loaded(s).clear();
}

void PlayerPrefs::Save() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    Loaded(s);
    SaveLocked(s);
}

std::string PlayerPrefs::FilePath() { return Path::Combine(Application::persistentDataPath(), "prefs.json"); }

void PlayerPrefs::ResetForTests() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.store.reset();
    s.keepFile.clear();
}

}  // namespace engine
