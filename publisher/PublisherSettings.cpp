/*
 * Builds the settings from the environment and a JSON file, and makes the secrets that are still
 * missing. Load checks the file's mode before reading it, picks the values, then creates a cache
 * key and, for the local service, a client secret. These are written back when the file was read
 * without trouble or could not be found, so a file that was refused is not overwritten.
 */
#include "publisher/PublisherSettings.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/format/Json.h"
#include "engine/storage/File.h"

namespace {
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Lets a path be appended directly. An empty address stays empty, since that is how
// usesLocalService recognises the local service.
std::string WithSlash(std::string address) {
    if (!address.empty() && address.back() != '/') address += '/';
    return address;
}

// A missing key and a value that is not a string both read as empty, so a wrong type in the file
// does not throw.
std::string Text(const engine::Json::Value& o, const char* key) {
    const auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

std::string PublisherSettings::FilePath() { return engine::Application::persistentDataPath() + "/publisher-settings.json"; }

PublisherSettings PublisherSettings::Load() {
    PublisherSettings s;
    const std::string path = FilePath();
    engine::Json::Value file = engine::Json::Value::object();
    bool fileTrusted = false;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        // The mask 077 covers the rights of the group and of others: mode 0600 leaves 0 and
        // passes, 0640 leaves 040 and the file is not read.
        if ((st.st_mode & 077) != 0) {
            s.fileProblem = "the settings file can be read by others; set its mode to 0600";
        } else {
            try {
                file = engine::Json::Parse(engine::File::ReadAllText(path, 1u << 16), path);
                if (!file.is_object()) throw std::runtime_error("not a JSON object");
                fileTrusted = true;
            } catch (const std::exception& e) {
                s.fileProblem = std::string("the settings file cannot be read: ") + e.what();
                // Parsing may have succeeded with an array, for example, so `file` becomes an
                // empty object again, which the lookups and the new secrets below need.
                file = engine::Json::Value::object();
            }
        }
    } else {
        fileTrusted = true;  // none yet: one may be made
    }
    const auto pick = [&file](const char* env, const char* key) {
        const std::string fromEnv = Env(env);
        return fromEnv.empty() ? Text(file, key) : fromEnv;
    };
    s.accountService = WithSlash(pick("CARDSHOP_ACCOUNT_SERVICE", "accountService"));
    s.signOnService = WithSlash(pick("CARDSHOP_SIGN_ON_SERVICE", "signOnService"));
    // An empty id leaves the default of the struct in place.
    if (const std::string id = pick("CARDSHOP_CLIENT_ID", "clientId"); !id.empty()) s.clientId = id;
    s.clientSecret = pick("CARDSHOP_CLIENT_SECRET", "clientSecret");
    s.trustedCaFile = pick("CARDSHOP_SERVICE_CA", "trustedCaFile");
    s.analyticsWriteKey = pick("CARDSHOP_ANALYTICS_WRITE_KEY", "analyticsWriteKey");
    // A key that is not Base64 or does not decode to 32 bytes counts as missing: one of 16 bytes
    // is ignored, and a random key is made below.
    if (const auto key = engine::Base64::Decode(pick("CARDSHOP_CACHE_KEY", "cacheKey")); key && key->size() == 32)
        s.cacheKey = *key;

    bool made = false;
    if (s.cacheKey.empty()) {
        s.cacheKey = engine::SecureRandom::Bytes(32);
        // Just the new secret is added to `file`, so values that came from the environment are not
        // written to disk and the file's other members are kept.
        file["cacheKey"] = engine::Base64::Encode(s.cacheKey);
        made = true;
    }
    // With another service named, an empty secret stays empty: that service would not know one
    // made at random here.
    if (s.clientSecret.empty() && s.usesLocalService()) {
        s.clientSecret = engine::SecureRandom::Hex(24);
        file["clientSecret"] = s.clientSecret;
        made = true;
    }
    if (made && fileTrusted) {
        try {
            std::filesystem::create_directories(engine::Application::persistentDataPath());
            engine::File::WriteAllText(path, engine::Json::Dump(file, 2));
        } catch (const std::exception&) {
            // Kept for this run only: the next start makes new ones (and finds no cached sign-in).
        }
    }
    return s;
}
