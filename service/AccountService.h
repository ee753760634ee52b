#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace httplib {
class Server;
}
class AccountStore;
class ServiceLog;
class TokenSigner;
class WebAuthorization;

// The account-service API the game's client speaks, on an HTTPS server:
//   POST auth/v1/token              form: grant_type client_id | password | phone | refresh_token |
//                                   authorization_code (with its PKCE verifier)
//   GET/POST authorize              the sign-in page of the browser (WebAuthorization)
//   GET/POST account/delete         the account's deletion form (WebAuthorization)
//   POST auth/v1/phone/verify       JSON: a log-in code to a phone with an account
//   POST accounts/v1                JSON, Bearer anonymous token: an account by e-mail and password
//   POST accounts/v1/phone/verify   JSON, Bearer anonymous token: a creation code to a new phone
//   POST accounts/v2                JSON, Bearer anonymous token: an account by phone and code
//   GET  config/v1/remote           the remote-configuration values
//   POST analytics/v1/batch         JSON batch of analytics events, stored as received
//   GET  health                     "ok"
// Errors answer with a JSON body {"code", "message"} and a 4xx status.
class AccountService {
public:
    struct Settings {
        std::string dataFolder;
        std::string clientId, clientSecret;  // the one client it serves (HTTP Basic)
        std::string analyticsWriteKey;       // empty: batches need no key
        std::string country = "AU";          // region code handed out with every token
        std::string remoteConfigFile;        // empty: "remote-config.json" in the data folder
        bool recordRequests = false;         // "requests.jsonl": digests of what arrived, for tests
        std::string sentCodesFile;           // development only: the last one-time code sent (0600)
        std::function<std::int64_t()> clock;  // seconds since the epoch (tests move it)
    };

    explicit AccountService(Settings settings);
    ~AccountService();

    // Binds host on port (0: a free one), returns the port or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop.
    void Serve();
    void Stop();
    ServiceLog& log() { return *log_; }

private:
    void Routes();
    Settings settings_;
    std::unique_ptr<ServiceLog> log_;
    std::unique_ptr<AccountStore> store_;
    std::unique_ptr<TokenSigner> signer_;
    std::unique_ptr<WebAuthorization> web_;
    std::unique_ptr<httplib::Server> server_;
};
