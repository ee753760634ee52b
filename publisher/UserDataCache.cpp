/*
 * Keeps the signed-in account in a static map and mirrors it to the preferences store in encrypted
 * form. InitUserCache empties the map and loads the stored entries; both UpdateCache overloads
 * change the map first and then write it out through UpdatePlayerPrefs. A successful load also
 * identifies the user to analytics if the reporter exists by then.
 */
#include "publisher/UserDataCache.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/storage/PlayerPrefs.h"
#include "publisher/AesEncryption.h"
#include "publisher/Jwt.h"
#include "publisher/SegmentAPI.h"

std::map<UserDataCache::DataKeys, std::string> UserDataCache::userData;

namespace {
using Key = UserDataCache::DataKeys;
// These entries are only useful together, since the IV is needed to open the other three; they are
// checked and deleted as one set.
constexpr Key kCredentialKeys[] = {Key::IV, Key::AccessToken, Key::AccountId, Key::VQNId};
}  // namespace

const char* UserDataCache::KeyName(DataKeys key) {
    switch (key) {
        case DataKeys::IV: return "IV";
        case DataKeys::AccessToken: return "AccessToken";
        case DataKeys::AccountId: return "AccountId";
        case DataKeys::AppVersion: return "AppVersion";
        case DataKeys::VQNId: return "VQNId";
        case DataKeys::OfflineSegmentQueue: return "OfflineSegmentQueue";
    }
    return "";
}

// The account id alone decides whether there is a cache; the other lookups depend on this test.
bool UserDataCache::HasCache() { return userData.contains(DataKeys::AccountId); }

std::string UserDataCache::AccountId() { return HasCache() ? userData[DataKeys::AccountId] : std::string(); }

std::string UserDataCache::VQNAccountId() {
    if (!HasCache()) return {};
    const auto it = userData.find(DataKeys::VQNId);
    return it == userData.end() ? std::string() : it->second;
}

void UserDataCache::InitUserCache() {
    userData.clear();
    LoadPrevCachedData();
}

void UserDataCache::LoadPrevCachedData() {
    for (const Key k : kCredentialKeys)
        if (!engine::PlayerPrefs::HasKey(KeyName(k))) return;
    const auto iv = engine::Base64::Decode(engine::PlayerPrefs::GetString(KeyName(Key::IV)));
    // Values are gathered here first, so a failure on the second or third entry leaves userData
    // untouched.
    std::map<DataKeys, std::string> read;
    bool opened = iv.has_value();
    for (const Key k : {Key::AccessToken, Key::AccountId, Key::VQNId}) {
        if (!opened) break;
        // The entry name passed here must match the one UpdatePlayerPrefs gave to Encrypt.
        const auto value = AesEncryption::Decrypt(engine::PlayerPrefs::GetString(KeyName(k)), *iv, KeyName(k));
        if (!value) opened = false;
        else read[k] = *value;
    }
    if (!opened) {
        engine::Log::Warning("The cached sign-in could not be read and was removed");
        ClearPlayerPrefs();
        return;
    }
    for (auto& [k, v] : read) userData[k] = std::move(v);
    if (auto* segment = SegmentAPI::Instance())
        segment->Identify(userData[Key::VQNId], engine::sdk::OrderedJson{{"quilloryAccountId", userData[Key::AccountId]}});
}

// Merges into the map: keys absent from entries keep their present values.
void UserDataCache::UpdateCache(const std::map<DataKeys, std::string>& entries) {
    for (const auto& [k, v] : entries) userData[k] = v;
    UpdatePlayerPrefs();
}

void UserDataCache::UpdateCache(const std::string& accessToken) {
    // Extracted before anything is assigned, so a token that cannot be read throws with the old
    // account still in place.
    const JwtPayload payload = Jwt::ExtractPayload(accessToken);
    userData[DataKeys::AccessToken] = accessToken;
    userData[DataKeys::AccountId] = payload.scopes.ql.ext_id;
    userData[DataKeys::VQNId] = payload.scopes.ql.acc_id;
    UpdatePlayerPrefs();
}

void UserDataCache::UpdatePlayerPrefs() {
    // Without a cache key the account stays in memory for this run only.
    if (!AesEncryption::HasKey()) return;
    // A new IV is made on each write, so all three values must be encrypted again with it; one
    // left from an earlier write would no longer match the stored IV.
    const std::string iv = AesEncryption::GenerateNewIV();
    engine::PlayerPrefs::SetString(KeyName(Key::IV), engine::Base64::Encode(iv));
    for (const Key k : {Key::AccessToken, Key::AccountId, Key::VQNId})
        engine::PlayerPrefs::SetString(KeyName(k), AesEncryption::Encrypt(userData[k], iv, KeyName(k)));
}

void UserDataCache::ClearPlayerPrefs() {
    for (const Key k : kCredentialKeys) engine::PlayerPrefs::DeleteKey(KeyName(k));
}

void UserDataCache::ClearCache() {
    // The stored entries go first; otherwise the reload inside InitUserCache would bring the
    // account straight back.
    ClearPlayerPrefs();
    InitUserCache();
}
