#include "qblib/Platforms/Persistency/QBPlatformPersistency.h"

#include <stdexcept>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "qblib/Facade/QBPlayerPrefs.h"
#include "qblib/Platforms/Persistency/GenericPersistency.h"
#include "qblib/Platforms/QBPlatformTasks.h"
#include "qblib/QBPlatformManager.h"

namespace {

class NotSupportedException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The length other platforms count: UTF-16 code units of the UTF-8 text.
std::size_t Utf16Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80) n += (c >= 0xF0) ? 2 : 1;
    }
    return n;
}

bool AllowedNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '*' || c == '@';
}

std::string Full(const std::exception& e) { return QBPlatformTasks::FullText(e); }

}  // namespace

void QBPlatformPersistency::PlatformRulesCheckFileName(const std::string& fileName) {
    if (Utf16Length(fileName) > kMaxFileNameLength) {
        throw NotSupportedException("fileName:" + fileName +
                                    " not accepted! PS4 has 31 char limit for a DirName (we call fileName). So change "
                                    "this, otherwise it wouldn't work on PS4");
    }
    bool ok = !fileName.empty();
    for (char c : fileName) ok = ok && AllowedNameChar(c);
    if (!ok) {
        throw NotSupportedException(
            "Couldn't match expected naming rule for PS4 platform. It will likely not work for it. Filename:" + fileName +
            ". It just allows for the following regex:" + kFileNamePattern);
    }
}

void QBPlatformPersistency::SingletonAwake() {
    QBSingletonBehaviour<QBPlatformPersistency>::SingletonAwake();
    if (shared_->backend) return;
    QBThreadLogManager::Instance();  // workers log; the manager is made here, on the main thread
    shared_->backend = std::make_shared<GenericPersistency>();
    shared_->backend->Init();
}

void QBPlatformPersistency::OnDestroy() {
    QBSingletonBehaviour<QBPlatformPersistency>::OnDestroy();
    if (shared_->backend) shared_->backend->DeInit();
}

void QBPlatformPersistency::Update() {
    if (shared_->backend) shared_->backend->RunUpdate();
}

PersistencyConfig QBPlatformPersistency::GetConfig() { return shared_->backend->Config; }

bool QBPlatformPersistency::IsBusy() {
    return shared_->ReadWriteLock.IsReadLockHeld() || shared_->ReadWriteLock.IsWriteLockHeld();
}

// ---- worker routines ------------------------------------------------------------------------

engine::Task<QBSaveResult> QBPlatformPersistency::SaveAsync(const std::string& fileName, const SaveMetaData& meta,
                                                            std::vector<uint8_t> saveData) {
    const std::string title = meta.Title.value_or("");
    if (title.empty()) throw std::invalid_argument("saveMetaData must have a valid Title. Title:" + title);
    if (title == QBPlayerPrefs::AllGameSettingsBinarySlotMetaData.Title && fileName != QBPlayerPrefs::AllGameSettingsBinarySlotName) {
        throw std::invalid_argument("saveMetaData.Title:" + title +
                                    " is reserved to QBPlayerPrefs. Check QBPlayerPrefs.AllGameSettingsBinarySlotMetaData. "
                                    "You probably should be using all settings within QBPlayerPrefs aPI, and not saving "
                                    "by yourself");
    }
    Log.Debug("SaveAsync call fileName:" + fileName);
    return QBPlatformTasks::Pool().Run([backend = shared_->backend, fileName, meta, data = std::move(saveData)] {
        try {
            PlatformRulesCheckFileName(fileName);
            const std::string folder = backend->Config.DataPath;
            std::atomic<bool> answered{false}, exists{false};
            backend->ExistsDirAsync(folder, [&](bool e) {
                exists = e;
                answered = true;
            });
            while (!answered) std::this_thread::yield();
            if (!exists && backend->CreateDirTask(folder).Get() == QBCreateDirResult::Failure) {
                throw std::runtime_error("SaveAsync Exception! Create folder failed! Path:" + folder);
            }
            Log.Debug("SaveAsync START - call fileName:" + fileName);
            const QBSaveResult result = backend->Save(fileName, meta, data).Get();
            Log.Debug("SaveAsync END - call fileName:" + fileName);
            return result;
        } catch (const std::exception& e) {
            Log.Error("SaveAsync Exception - e:" + Full(e));
            return QBSaveResult::Failure;
        }
    });
}

engine::Task<AbstractQBPersistency::LoadOutcome> QBPlatformPersistency::LoadAsync(const std::string& fileName,
                                                                                  const std::string& typeName, Decoder decode) {
    Log.Debug("LoadAsync call fileName:" + fileName);
    return QBPlatformTasks::Pool().Run(
        [backend = shared_->backend, fileName, typeName, decode = std::move(decode)]() -> AbstractQBPersistency::LoadOutcome {
            try {
                PlatformRulesCheckFileName(fileName);
                Log.Debug("LoadAsync START - call fileName:" + fileName);
                auto outcome = backend->Load(fileName, typeName, decode).Get();
                Log.Debug("LoadAsync END - call fileName:" + fileName + " item1:" + EnumName(outcome.first) + " item2:" +
                          (outcome.second.has_value() ? typeName : std::string()));
                return outcome;
            } catch (const std::exception& e) {
                Log.Error("LoadAsync Exception - e:" + Full(e));
                return {QBLoadResult::Failure, std::any()};
            }
        });
}

engine::Task<QBDeleteResult> QBPlatformPersistency::DeleteAsync(const std::string& fileName) {
    Log.Debug("DeleteAsync call fileName:" + fileName);
    return QBPlatformTasks::Pool().Run([backend = shared_->backend, fileName] {
        try {
            PlatformRulesCheckFileName(fileName);
            Log.Debug("DeleteAsync START - call fileName:" + fileName);
            const QBDeleteResult result = backend->Delete(fileName).Get();
            Log.Debug("DeleteAsync END - call fileName:" + fileName);
            return result;
        } catch (const std::exception& e) {
            Log.Error("DeleteAsync Exception - e:" + Full(e));
            return QBDeleteResult::Failure;
        }
    });
}

engine::Task<AbstractQBPersistency::GetFilesOutcome> QBPlatformPersistency::GetFilesAsync(
    std::shared_ptr<std::vector<std::string>> files) {
    const std::string max = std::to_string(files->size());
    Log.Debug("GetFilesAsync call maximumFiles:" + max);
    return QBPlatformTasks::Pool().Run([backend = shared_->backend, files, max]() -> AbstractQBPersistency::GetFilesOutcome {
        try {
            Log.Debug("GetFilesAsync START - call maximumFiles:" + max);
            const auto outcome = backend->GetFilesTask(files).Get();
            if (outcome.first == QBGetFilesResult::Failure) throw std::runtime_error("GetFilesAsync Exception! maximumFiles:" + max);
            Log.Debug("GetFilesAsync END - call maximumFiles:" + max + " found:" + std::to_string(outcome.second));
            return {QBGetFilesResult::Success, outcome.second};
        } catch (const std::exception& e) {
            Log.Error("GetFilesAsync Exception - e:" + Full(e));
            return {QBGetFilesResult::Failure, 0};
        }
    });
}

namespace {
// The existence routine; callers run it on a worker.
std::pair<QBExistsResult, bool> ExistsFcn(const std::shared_ptr<AbstractQBPersistency>& backend, const std::string& fileName) {
    try {
        QBPlatformPersistency::PlatformRulesCheckFileName(fileName);
        return backend->ExistsAsync(fileName).Get();
    } catch (const std::exception& e) {
        QBPlatformPersistency::Log.Error("ExistsFcn Exception - e:" + Full(e));
        return {QBExistsResult::Failure, false};
    }
}
}  // namespace

// ---- blocking forms -------------------------------------------------------------------------

std::pair<QBExistsResult, bool> QBPlatformPersistency::ExistsSync(const std::string& fileName) {
    return QBPlatformTasks::Pool().Run([backend = shared_->backend, fileName] { return ExistsFcn(backend, fileName); }).Get();
}

std::pair<QBGetFilesResult, int32_t> QBPlatformPersistency::GetFilesSync(std::vector<std::string>& files) {
    auto buffer = std::make_shared<std::vector<std::string>>(files);
    const auto outcome = GetFilesAsync(buffer).Get();
    for (int32_t i = 0; i < outcome.second; ++i) files[static_cast<std::size_t>(i)] = (*buffer)[static_cast<std::size_t>(i)];
    return outcome;
}

QBSaveResult QBPlatformPersistency::SaveSync(const std::string& fileName, const SaveMetaData& meta,
                                             const std::vector<uint8_t>& saveData) {
    auto shared = shared_;
    shared->ReadWriteLock.EnterWriteLock();
    shared->backend->PreSave();
    const auto done = [&] {
        shared->backend->PostSave();
        shared->ReadWriteLock.ExitWriteLock();
    };
    QBSaveResult result;
    try {
        result = SaveAsync(fileName, meta, saveData).Get();
    } catch (...) {
        done();
        throw;
    }
    done();
    return result;
}

std::pair<QBLoadResult, std::any> QBPlatformPersistency::LoadSyncAny(const std::string& fileName, const std::string& typeName,
                                                                     Decoder decode) {
    auto shared = shared_;
    shared->ReadWriteLock.EnterReadLock();
    auto outcome = LoadAsync(fileName, typeName, std::move(decode)).Get();
    shared->ReadWriteLock.ExitReadLock();
    return outcome;
}

QBDeleteResult QBPlatformPersistency::DeleteSync(const std::string& fileName) {
    auto shared = shared_;
    shared->ReadWriteLock.EnterWriteLock();
    const QBDeleteResult result = DeleteAsync(fileName).Get();
    shared->ReadWriteLock.ExitWriteLock();
    return result;
}

// ---- callback forms -------------------------------------------------------------------------

void QBPlatformPersistency::ExistsAny(const std::string& fileName, std::function<void(QBExistsResult, bool)> callback) {
    QBPlatformTasks::Pool().Run([backend = shared_->backend, fileName, callback = std::move(callback)] {
        const auto [result, exists] = ExistsFcn(backend, fileName);
        callback(result, exists);
    });
}

void QBPlatformPersistency::GetFilesAny(std::shared_ptr<std::vector<std::string>> files,
                                        std::function<void(QBGetFilesResult, int32_t)> onComplete) {
    try {
        if (!engine::MainThreadQueue::Current()) throw std::runtime_error("The calling thread has no synchronisation context");
        GetFilesAsync(std::move(files)).ContinueOnMainThread([onComplete](engine::Task<AbstractQBPersistency::GetFilesOutcome> t) {
            const auto outcome = t.Get();
            onComplete(outcome.first, outcome.second);
        });
    } catch (const std::exception&) {
        onComplete(QBGetFilesResult::Failure, 0);
    }
}

void QBPlatformPersistency::SaveAny(const std::string& fileName, const SaveMetaData& meta, std::vector<uint8_t> saveData,
                                    std::function<void(QBSaveResult)> onComplete) {
    auto shared = shared_;
    bool locked = false;
    try {
        if (!engine::MainThreadQueue::Current()) throw std::runtime_error("The calling thread has no synchronisation context");
        shared->ReadWriteLock.EnterWriteLock();
        locked = true;
        shared->backend->PreSave();
        SaveAsync(fileName, meta, std::move(saveData)).ContinueOnMainThread([shared, onComplete](engine::Task<QBSaveResult> t) {
            shared->backend->PostSave();
            shared->ReadWriteLock.ExitWriteLock();
            onComplete(t.Get());
        });
    } catch (const std::exception&) {
        if (locked) {
            shared->backend->PostSave();
            shared->ReadWriteLock.ExitWriteLock();
        }
        onComplete(QBSaveResult::Failure);
    }
}

void QBPlatformPersistency::LoadAny(const std::string& fileName, const std::string& typeName, Decoder decode,
                                    std::function<void(QBLoadResult, std::any)> onComplete) {
    auto shared = shared_;
    bool locked = false;
    try {
        if (!engine::MainThreadQueue::Current()) throw std::runtime_error("The calling thread has no synchronisation context");
        shared->ReadWriteLock.EnterReadLock();
        locked = true;
        LoadAsync(fileName, typeName, std::move(decode))
            .ContinueOnMainThread([shared, onComplete](engine::Task<AbstractQBPersistency::LoadOutcome> t) {
                shared->ReadWriteLock.ExitReadLock();
                auto outcome = t.Get();
                onComplete(outcome.first, std::move(outcome.second));
            });
    } catch (const std::exception&) {
        if (locked) shared->ReadWriteLock.ExitReadLock();
        onComplete(QBLoadResult::Failure, std::any());
    }
}

void QBPlatformPersistency::DeleteAny(const std::string& fileName, std::function<void(QBDeleteResult)> onComplete) {
    auto shared = shared_;
    bool locked = false;
    try {
        if (!engine::MainThreadQueue::Current()) throw std::runtime_error("The calling thread has no synchronisation context");
        shared->ReadWriteLock.EnterWriteLock();
        locked = true;
        DeleteAsync(fileName).ContinueOnMainThread([shared, onComplete](engine::Task<QBDeleteResult> t) {
            shared->ReadWriteLock.ExitWriteLock();
            onComplete(t.Get());
        });
    } catch (const std::exception&) {
        if (locked) shared->ReadWriteLock.ExitWriteLock();
        onComplete(QBDeleteResult::Failure);
    }
}

// ---- game settings --------------------------------------------------------------------------

QBSaveResult QBPlatformPersistency::SaveGameSettingsSync(const GameSettings& allData) {
    return SaveSync(QBPlayerPrefs::AllGameSettingsBinarySlotName, QBPlayerPrefs::AllGameSettingsBinarySlotMetaData,
                    QBSerializer::ToByteArray(allData, false));
}

std::pair<QBLoadResult, std::optional<IQBPlatformPersistency::GameSettings>> QBPlatformPersistency::LoadGameSettingsSync() {
    IQBPlatformPersistency* facade = QBPlatformManager::Instance()->Persistency();
    const auto exists = facade->ExistsSync(QBPlayerPrefs::AllGameSettingsBinarySlotName);
    if (exists.first == QBExistsResult::Success && exists.second) {
        return LoadSync<GameSettings>(QBPlayerPrefs::AllGameSettingsBinarySlotName);
    }
    return {QBLoadResult::Success, std::nullopt};
}
