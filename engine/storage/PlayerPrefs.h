#pragma once
#include <cstdint>
#include <string>

namespace engine {

// The key-value preferences store: 32-bit integers, floats and strings under text keys, kept in
// one file ("prefs.json") in the persistent data folder.
//
// The file is read on first use and written whole, atomically, by Save and when the application
// quits. A file that was read but is not a store (or is far too large to be one) is renamed
// aside ("prefs.json.damaged-<time>") and the store starts empty, so a damaged file is never
// silently overwritten. A file that cannot be opened or read (permissions, an I/O error) is left
// where it is: the store starts empty and is not saved over it for as long as it is loaded.
// A key holds one type at a time; reading it as another type gives the default. Thread-safe.
class PlayerPrefs {
public:
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int32_t value);
    // Throws std::invalid_argument for an infinite value or one that is not a number.
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store to its file. Throws IOException when the file cannot be written, or must
    // not be: the file found at load could not be read.
    static void Save();

    // The store's file in the current persistent data folder.
    static std::string FilePath();
    // Forgets what was loaded, unsaved changes included; the next use reads the file again.
    static void ResetForTests();
};

}  // namespace engine
