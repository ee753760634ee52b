#include "qblib/Facade/QBPlayerPrefs.h"

#include "qblib/Log/QBLog.h"
#include "qblib/Platforms/Persistency/IQBPlatformPersistency.h"
#include "qblib/QBCore.h"
#include "qblib/QBPlatformManager.h"

namespace {
QBLog<QBPlayerPrefs> Log;
}

void QBPlayerPrefs::Init(QBCore* core) {
    if (core) core->AddOnRequestQuit([](std::function<void()> onFinished) { SaveBeforeQuit(onFinished); });
    LoadPrefsData();
}

void QBPlayerPrefs::LoadPrefsData() {
    auto [result, loaded] = QBPlatformManager::Instance()->Persistency()->LoadGameSettingsSync();
    savesRefusedBecause_.clear();
    if (result == QBLoadResult::Success && loaded) {
        _dataDic = std::move(*loaded);
        return;
    }
    _dataDic = Dictionary{};
    // A settings save that is there but could not be read stays as it is: the player's settings
    // may be in it, and a later load (after the cause is mended) would find them again.
    if (result == QBLoadResult::Failure) {
        savesRefusedBecause_ = std::string("the settings save ") + AllGameSettingsBinarySlotName +
                               " could not be loaded, and is kept as it is";
        QB_DEV_LOG(Log.Warning, "LoadPrefsData - " + savesRefusedBecause_ + "; the settings start empty");
    }
}

QBPlayerPrefs::Dictionary& QBPlayerPrefs::Data() {
    if (!_dataDic) throw NotLoaded("QBPlayerPrefs is used before Init loaded it");
    return *_dataDic;
}

QBSaveResult QBPlayerPrefs::Save() {
    const Dictionary& data = Data();
    if (!savesRefusedBecause_.empty()) {
        QB_DEV_LOG(Log.Warning, "Save refused: " + savesRefusedBecause_);
        return QBSaveResult::Failure;
    }
    const QBSaveResult result = QBPlatformManager::Instance()->Persistency()->SaveGameSettingsSync(data);
    if (result != QBSaveResult::Success) QB_DEV_LOG(Log.Warning, "Save failed: the settings were not written");
    return result;
}

void QBPlayerPrefs::SaveBeforeQuit(const std::function<void()>& onFinished) {
    Save();
    if (onFinished) onFinished();
}

QBSaveResult QBPlayerPrefs::DeleteAll() {
    Data().clear();
    return Save();
}

void QBPlayerPrefs::DeleteKey(const std::string& key) { Data().erase(key); }

bool QBPlayerPrefs::HasKey(const std::string& key) { return Data().count(key) != 0; }

template <class V>
V QBPlayerPrefs::Read(const std::string& key, V defaultValue, const char* typeName) {
    const Dictionary& data = Data();
    const auto found = data.find(key);
    if (found == data.end()) return defaultValue;
    if (!found->second.Is<V>()) throw InvalidCast("The preference '" + key + "' is not " + typeName);
    return found->second.Get<V>();
}

int32_t QBPlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    return Read<int32_t>(key, defaultValue, "an integer");
}

float QBPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Read<float>(key, defaultValue, "a float");
}

std::string QBPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Read<std::string>(key, defaultValue, "a string");
}

void QBPlayerPrefs::SetInt(const std::string& key, int32_t value) { Data()[key] = value; }

void QBPlayerPrefs::SetFloat(const std::string& key, float value) { Data()[key] = value; }

void QBPlayerPrefs::SetString(const std::string& key, const std::string& value) { Data()[key] = value; }

bool QBPlayerPrefs::HasGameSettings() { return HasKey(GameSettingsKey); }

QBSaveResult QBPlayerPrefs::SetGameSettings(const std::vector<std::string>& allLines) {
    Data()[GameSettingsKey] = engine::NrbfBox::StringList(allLines);
    return Save();
}

std::vector<std::string> QBPlayerPrefs::GetGameSettings() {
    const Dictionary& data = Data();
    const auto found = data.find(GameSettingsKey);
    if (found == data.end()) throw std::out_of_range(std::string("The preference '") + GameSettingsKey + "' is missing");
    if (!found->second.Is<engine::NrbfBox::StringList>())
        throw InvalidCast(std::string("The preference '") + GameSettingsKey + "' is not a list of strings");
    return found->second.Get<engine::NrbfBox::StringList>();
}

void QBPlayerPrefs::ResetForTests() {
    _dataDic.reset();
    savesRefusedBecause_.clear();
}
