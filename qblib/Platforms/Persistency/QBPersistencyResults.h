#pragma once
#include <cstdint>
#include <string>

// Results of the persistence operations. Success means the step ran without an error, not that
// something was found.
enum class QBExistsResult : int32_t { Success = 0, Failure = 1 };
enum class QBGetFilesResult : int32_t { Success = 0, Failure = 1 };
enum class QBSaveResult : int32_t { Success = 0, Failure = 1 };
enum class QBDeleteResult : int32_t { Success = 0, Failure = 1 };
enum class QBCreateDirResult : int32_t { Success = 0, Failure = 1 };
enum class QBLoadResult : int32_t { Success = 0, CorruptedFileDeleted = 1, Failure = 2 };

// The result's name, as log lines write it.
inline std::string EnumName(QBLoadResult v) {
    switch (v) {
        case QBLoadResult::Success: return "Success";
        case QBLoadResult::CorruptedFileDeleted: return "CorruptedFileDeleted";
        case QBLoadResult::Failure: return "Failure";
    }
    return std::to_string(static_cast<int32_t>(v));
}
