#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace httplib {
class Server;
}
class AccountStore;
class ServiceLog;

// The sign-in page a game opens in the system browser, and the codes it hands back:
//   GET  authorize   the page: e-mail and password to sign in or register, or "continue" with the
//                    browser's session; the request must name the service's client, a loopback
//                    redirect (http://127.0.0.1:PORT/...) and an S256 code challenge
//   POST authorize   the form; a success redirects to the game with a one-use code and the state
//   GET  account/delete  the account's deletion form
//   POST account/delete  the form: the e-mail address and password of the account to remove
// A code is good once, for 120 s, for the same client and redirect, and only with the verifier
// whose S256 digest is the challenge it was asked with.
class WebAuthorization {
public:
    WebAuthorization(AccountStore& store, ServiceLog& log, std::string clientId, std::function<std::int64_t()> clock);
    void Routes(httplib::Server& server);
    // The account a code stands for (the code is then spent); nothing when any check fails.
    std::optional<std::string> Redeem(const std::string& code, const std::string& clientId, const std::string& redirectUri,
                                      const std::string& verifier);

    static bool LoopbackRedirect(const std::string& uri);

private:
    struct Grant {
        std::string accountId, clientId, redirectUri, challenge;
        std::int64_t expires = 0;
    };
    AccountStore& store_;
    ServiceLog& log_;
    std::string clientId_;
    std::function<std::int64_t()> clock_;
    std::mutex mutex_;
    std::map<std::string, Grant> grants_;
    std::map<std::string, std::string> sessions_;  // browser session id -> account id
};
