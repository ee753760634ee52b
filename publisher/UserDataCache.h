#pragma once
#include <cstdint>
#include <map>
#include <string>

// The signed-in account, in memory and encrypted in the preferences store, so that the next
// start skips the login screens.
class UserDataCache {
public:
    enum class DataKeys : std::int32_t { IV = 0, AccessToken, AccountId, AppVersion, VQNId, OfflineSegmentQueue };
    static const char* KeyName(DataKeys key);

    static std::map<DataKeys, std::string> userData;

    static bool HasCache();
    static std::string AccountId();
    static std::string VQNAccountId();
    static void InitUserCache();
    // Reads the four entries; one that is missing means no cache, and entries that do not open
    // (changed, or written under another key) count as none and are removed.
    static void LoadPrevCachedData();
    static void UpdateCache(const std::map<DataKeys, std::string>& entries);
    // The token and the two account ids of its payload. Throws when the payload cannot be read.
    static void UpdateCache(const std::string& accessToken);
    static void UpdatePlayerPrefs();
    // Removes the credential entries ("IV", "AccessToken", "AccountId", "VQNId"); the analytics
    // service's "AppVersion" and its offline queue stay.
    static void ClearPlayerPrefs();
    static void ClearCache();
};
