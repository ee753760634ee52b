#pragma once
#include <string>

// Where the publisher services are and the secrets they use, read at run time: the settings
// file "publisher-settings.json" in the persistent data folder, which must be the owner's alone
// (mode 0600; a file others can read is not trusted with secrets), then the environment, which
// overrides it:
//   CARDSHOP_ACCOUNT_SERVICE  the account service's base address (https; then no local service
//                             is started)
//   CARDSHOP_SIGN_ON_SERVICE  the sign-on service's base address (web login)
//   CARDSHOP_CLIENT_ID, CARDSHOP_CLIENT_SECRET   the game's OAuth 2 client
//   CARDSHOP_SERVICE_CA       a CA file trusted instead of the system's store
//   CARDSHOP_ANALYTICS_WRITE_KEY, CARDSHOP_CACHE_KEY (Base64 of 32 bytes)
// With no service named, the game runs its own on loopback: a client secret and a cache key
// that are missing are then made at random and kept in the settings file. Nothing here is ever
// logged or shown.
struct PublisherSettings {
    std::string accountService;  // ends in "/"; empty: the local service
    std::string signOnService;
    std::string clientId = "cardshop-game";
    std::string clientSecret;
    std::string trustedCaFile;
    std::string analyticsWriteKey;
    std::string cacheKey;  // 32 raw bytes, empty when none could be had
    // Why the settings file was not used, or empty.
    std::string fileProblem;

    bool usesLocalService() const { return accountService.empty(); }

    static std::string FilePath();
    static PublisherSettings Load();
};
