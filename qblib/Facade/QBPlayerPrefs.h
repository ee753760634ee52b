#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/format/NrbfBox.h"
#include "qblib/Platforms/Persistency/QBPersistencyResults.h"
#include "qblib/Platforms/Persistency/SaveMetaData.h"

class QBCore;

// The library's typed preferences store, kept in its reserved settings save: one dictionary for
// the life of the process, loaded once by Init and written whole by Save (and on the quit
// request). Main thread only.
//
// A settings save that exists but could not be loaded is never written over: the store starts
// empty, and every save of this process is refused (and says so) until the file can be read.
class QBPlayerPrefs {
public:
    static constexpr const char* AllGameSettingsBinarySlotName = "QBReservedGameSettings";
    static inline const SaveMetaData AllGameSettingsBinarySlotMetaData{"Game Settings", "OptSubTitle", "OptDescription"};
    static constexpr const char* GameSettingsKey = "QBReservedGameSettings";

    // A typed read of a key written with another type.
    class InvalidCast : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // An operation before Init loaded the store.
    class NotLoaded : public std::logic_error {
    public:
        using std::logic_error::logic_error;
    };

    // Saves before the core quits, then loads the dictionary.
    static void Init(QBCore* core);
    static void LoadPrefsData();
    // Writes the whole dictionary to the reserved save. Failure when it could not be written, or
    // must not be: the save found at load could not be read.
    static QBSaveResult Save();
    static void SaveBeforeQuit(const std::function<void()>& onFinished);
    static QBSaveResult DeleteAll();
    static void DeleteKey(const std::string& key);
    static bool HasKey(const std::string& key);
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasGameSettings();
    static QBSaveResult SetGameSettings(const std::vector<std::string>& allLines);
    static std::vector<std::string> GetGameSettings();

    // Whether the dictionary has been loaded.
    static bool Loaded() { return _dataDic.has_value(); }
    // Why saves are refused, or empty when they are not.
    static const std::string& SavesRefusedBecause() { return savesRefusedBecause_; }
    // Back to process start: nothing loaded (tests).
    static void ResetForTests();

private:
    using Dictionary = std::map<std::string, engine::NrbfBox>;
    static Dictionary& Data();
    template <class V>
    static V Read(const std::string& key, V defaultValue, const char* typeName);

    static inline std::optional<Dictionary> _dataDic;
    static inline std::string savesRefusedBecause_;
};
