/*
 * Serves the game's accounts over HTTPS: tokens, new accounts by e-mail or phone, one-time codes,
 * remote configuration and analytics events. The constructor opens the log, store, signer and TLS
 * server in the data folder and registers the routes; the owner then calls Bind, then Serve, and
 * ends it with Stop. A client first gets an anonymous token with its client credentials, uses it
 * as a Bearer token to create an account, and logs in through the token route. Handlers run on
 * several threads and reach the shared store, signer and settings through this object, so it must
 * outlive serving.
 */
#include "service/AccountService.h"

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <regex>

#include "engine/crypto/Base64.h"
#include "engine/crypto/Hash.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/format/Json.h"
#include "service/AccountStore.h"
#include "service/SelfSignedCertificate.h"
#include "service/ServiceFiles.h"
#include "service/ServiceLog.h"
#include "service/TokenSigner.h"
#include "service/WebAuthorization.h"

using engine::Json;

namespace {

constexpr std::int64_t kAccessSeconds = 3600;
// Thirty days come to 2,592,000 seconds, against one hour for an access token, so a returning
// player can renew access without logging in again.
constexpr std::int64_t kRefreshSeconds = 30LL * 24 * 3600;
constexpr const char* kScope = "offline_access,account:read";

void Answer(httplib::Response& res, int status, const Json::Value& body) {
    res.status = status;
    res.set_content(Json::Dump(body), "application/json");
}

// Returns nothing, just like the handlers, so they can write "return Fail(...)" to answer and
// leave in one step. The code is meant for programs to compare, the message for people to read.
void Fail(httplib::Response& res, int status, const std::string& code, const std::string& message) {
    Answer(res, status, Json::Value{{"__class__", "error"}, {"code", code}, {"message", message}});
}

bool ValidEmail(const std::string& email) {
    static const std::regex pattern(R"(^[^@\s<>()\[\],;:"]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+$)");
    return email.size() <= 254 && std::regex_match(email, pattern);
}

bool ValidPhone(const std::string& phone) {
    // A plus sign, a first digit other than 0, then 6 to 14 more digits, which makes 7 to 15 in
    // total: "+1234567" passes, "+123456" is one digit short. Spaces and dashes are refused, not
    // stripped.
    static const std::regex pattern(R"(^\+[1-9][0-9]{6,14}$)");
    return std::regex_match(phone, pattern);
}

// A JSON object body, or nothing (the answer then says why).
std::optional<Json::Value> JsonBody(const httplib::Request& req, httplib::Response& res) {
    // Only the start of the header is compared, so "application/json; charset=utf-8" is accepted
    // as well.
    if (req.get_header_value("Content-Type").rfind("application/json", 0) != 0) {
        Fail(res, 415, "unsupported_media_type", "The body must be JSON.");
        return std::nullopt;
    }
    // Text that does not parse and valid JSON that is not an object, such as an array, both fall
    // through to the same 400. When nothing is returned the response is already written, so the
    // caller must simply leave.
    try {
        auto v = Json::Parse(req.body);
        if (v.is_object()) return v;
    } catch (const std::exception&) {
    }
    Fail(res, 400, "invalid_request", "The body is not a JSON object.");
    return std::nullopt;
}

// A missing member and one of the wrong type both give an empty string, so a number sent as
// phone_number fails ValidPhone like an absent one and no handler has to deal with JSON types.
std::string Field(const Json::Value& body, const char* name) {
    const auto it = body.find(name);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Appends a line to a record file of the data folder; requests are served on several threads.
void AppendRecord(const std::string& path, const Json::Value& line) {
    // One lock covers all record files and is held across both the read and the write. The file is
    // rewritten whole each time, so without it two requests could read the same contents and one
    // line would be lost. The cost of a call grows with the file.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    ServiceFiles::WritePrivate(path, (ServiceFiles::Exists(path) ? ServiceFiles::Read(path) : "") + Json::Dump(line) + "\n");
}

std::string Digest(const std::string& text) { return engine::Hash::ToHex(engine::Hash::Sha256(text)); }

}  // namespace

AccountService::AccountService(Settings settings) : settings_(std::move(settings)) {
    // A caller may supply its own clock, for example to test expiry; otherwise it is the system
    // time in whole seconds since the epoch. Token lifetimes and one-time codes are both measured
    // with it.
    if (!settings_.clock)
        settings_.clock = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        };
    const std::string& d = settings_.dataFolder;
    // The folder has to be ready before anything else, because the log, certificate, account store
    // and signing key all live in it.
    ServiceFiles::PrepareFolder(d);
    log_ = std::make_unique<ServiceLog>(d + "/service.log");
    // The certificate and key files must be in place before the TLS server further down is
    // constructed, since it loads both by path.
    SelfSignedCertificate::EnsureFor(d + "/tls-cert.pem", d + "/tls-key.pem");
    store_ = std::make_unique<AccountStore>(d + "/accounts.db");
    signer_ = std::make_unique<TokenSigner>(d + "/signing.key");
    // Receives the store and the log, so both have to be created first. Its clock goes through
    // this object, which keeps web sign-in on the same time as the other routes.
    web_ = std::make_unique<WebAuthorization>(*store_, *log_, settings_.clientId, [this] { return settings_.clock(); });
    server_ = std::make_unique<httplib::SSLServer>((d + "/tls-cert.pem").c_str(), (d + "/tls-key.pem").c_str());
    if (!server_->is_valid()) throw std::runtime_error("The service's TLS identity could not be loaded from " + d);
    // The limit is 1,048,576 bytes for a request body. Together with the ten second read timeout
    // it bounds how much memory and how long a worker thread one slow or oversized request can
    // take.
    server_->set_payload_max_length(1u << 20);
    server_->set_read_timeout(std::chrono::seconds(10));
    Routes();
}

// Defaulted here and not in the class, because the headers included above make the types behind
// the unique_ptr members complete, which deleting them requires.
AccountService::~AccountService() = default;

// With port 0 the system picks a free port and its number is returned; otherwise the requested
// port comes back. Either way -1 means that binding failed, so check the result before calling
// Serve.
int AccountService::Bind(const std::string& host, int port) {
    if (port == 0) return server_->bind_to_any_port(host);
    return server_->bind_to_port(host, port) ? port : -1;
}

// Blocks the calling thread until the server stops, so Stop has to come from another thread. It
// relies on an earlier successful Bind.
void AccountService::Serve() { server_->listen_after_bind(); }

void AccountService::Stop() { server_->stop(); }

// Runs once, from the constructor. The handlers live on after this function returns, so they
// capture the local helper lambdas by value, and only this object by pointer.
void AccountService::Routes() {
    httplib::Server& s = *server_;
    const auto now = [this] { return settings_.clock(); };

    if (settings_.recordRequests) {
        const std::string path = settings_.dataFolder + "/requests.jsonl";
        // Runs after a request's handler, for each route alike. The path is copied into the
        // handler because the local string is gone by then.
        s.set_post_routing_handler([path](const httplib::Request& req, httplib::Response&) {
            // Digests only: the record of a request never holds a password, a secret or a token.
            const std::string auth = req.get_header_value("Authorization");
            const auto space = auth.find(' ');
            Json::Value line{{"method", req.method},
                             {"path", req.path},
                             {"contentType", req.get_header_value("Content-Type")},
                             {"authorizationScheme", auth.substr(0, space)},
                             {"authorizationSha256", auth.empty() ? "" : Digest(auth)},
                             {"bodySha256", Digest(req.body)},
                             {"bodyLength", req.body.size()}};
            AppendRecord(path, line);
        });
    }

    const auto clientAuthorised = [this](const httplib::Request& req) {
        // The whole header is rebuilt and compared, so scheme, spacing and encoding must match
        // exactly. An empty client id refuses everyone, and the constant-time comparison keeps the
        // time taken from showing how much of the header matched.
        const std::string expected = "Basic " + engine::Base64::Encode(settings_.clientId + ":" + settings_.clientSecret);
        return !settings_.clientId.empty() && engine::Hash::ConstantTimeEquals(req.get_header_value("Authorization"), expected);
    };
    // The payload of the request's Bearer token, when it is one of ours and current.
    const auto bearer = [this, now](const httplib::Request& req) -> std::optional<Json::Value> {
        const std::string auth = req.get_header_value("Authorization");
        if (auth.rfind("Bearer ", 0) != 0) return std::nullopt;
        auto payload = signer_->Verify(auth.substr(7), now());
        // Access tokens carry no typ, so the default empty string passes, while a refresh token is
        // turned away and cannot stand in for an access token despite its longer life. Anonymous
        // tokens pass too, which account creation depends on.
        if (!payload || payload->value("typ", "") == "refresh" || payload->value("client_id", "") != settings_.clientId)
            return std::nullopt;
        return payload;
    };

    const auto tokenAnswer = [this, now](const std::optional<AccountStore::Account>& account) {
        // The time is read once so both tokens count from the same instant: at t = 1000 the access
        // token ends at 4600 and the refresh token at 2593000. Without an account the answer is
        // anonymous, with a random anonymous_id, empty account ids and no refresh token.
        const std::int64_t t = now();
        Json::Value payload{{"anonymous_id", account ? "" : engine::SecureRandom::Hex(8)},
                            {"client_id", settings_.clientId},
                            {"client_tag", "game"},
                            {"country", settings_.country},
                            {"vqn_user_id", account ? account->platformId : ""},
                            {"exp", t + kAccessSeconds},
                            {"jti", engine::SecureRandom::Hex(16)},
                            {"maturity", "M2"},
                            {"oauth_scope", kScope},
                            {"scopes", Json::Value::object()},
                            {"status", "active"},
                            {"tnt", "cardshop"}};
        // Mind the pairing: acc_id holds the platform id and ext_id the account id. In the answer
        // below, the same platform id is called profile_id.
        if (account) payload["scopes"]["ql"] = Json::Value{{"acc_id", account->platformId}, {"ext_id", account->accountId}};
        Json::Value answer{{"access_token", signer_->Sign(payload)},
                           {"expires_in", kAccessSeconds},
                           {"token_type", "Bearer"},
                           {"scope", kScope},
                           {"country", settings_.country},
                           {"account_id", account ? account->accountId : ""},
                           {"profile_id", account ? account->platformId : ""}};
        // Only a real account gets a refresh token. Its sub is the account id that the
        // refresh_token grant uses to find the account again, and the typ is what keeps the two
        // kinds of token apart.
        if (account)
            answer["refresh"] = signer_->Sign(Json::Value{{"typ", "refresh"},
                                                          {"sub", account->accountId},
                                                          {"client_id", settings_.clientId},
                                                          {"exp", t + kRefreshSeconds},
                                                          {"jti", engine::SecureRandom::Hex(16)}});
        return answer;
    };

    s.Post("/auth/v1/token", [=, this](const httplib::Request& req, httplib::Response& res) {
        if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) != 0)
            return Fail(res, 415, "unsupported_media_type", "The body must be a form.");
        httplib::Params form;
        // This parser belongs to the library's internal detail namespace, so its name or signature
        // can change when the library is upgraded.
        httplib::detail::parse_query_text(req.body, form);
        const auto get = [&form](const char* k) {
            const auto it = form.find(k);
            return it == form.end() ? std::string() : it->second;
        };
        const std::string grant = get("grant_type");
        // This grant and authorization_code are handled before the client credentials are checked,
        // so neither needs the client secret. Moving that check further up would break both.
        if (grant == "refresh_token") {
            auto payload = signer_->Verify(get("refresh_token"), now());
            if (get("client_id") != settings_.clientId || !payload || payload->value("typ", "") != "refresh")
                return Fail(res, 401, "invalid_grant", "The sign-in has expired. Please log in again.");
            // The account is looked up afresh instead of being taken from the token, so a refresh
            // token stops working once its account is gone.
            auto account = store_->FindByAccountId(payload->value("sub", ""));
            if (!account) return Fail(res, 401, "invalid_grant", "The account no longer exists.");
            return Answer(res, 200, tokenAnswer(account));
        }
        if (grant == "authorization_code") {
            // A public client: the PKCE verifier, not a secret, proves the code is the game's own.
            const auto accountId = web_->Redeem(get("code"), get("client_id"), get("redirect_uri"), get("code_verifier"));
            // A refused code and an account that cannot be found both end up as an empty account
            // here, and so share one answer.
            auto account = accountId ? store_->FindByAccountId(*accountId) : std::nullopt;
            if (!account) return Fail(res, 400, "invalid_grant", "The sign-in code is not valid. Please sign in again.");
            log_->Line("web sign-in code exchanged");
            return Answer(res, 200, tokenAnswer(account));
        }
        // Every grant below this line needs the client's Basic credentials, including the
        // anonymous one, which has no other proof to offer.
        if (!clientAuthorised(req)) return Fail(res, 401, "invalid_client", "The game's client is not known here.");
        if (grant == "client_id") return Answer(res, 200, tokenAnswer(std::nullopt));
        if (grant == "password") {
            const std::string email = get("username");
            // An unknown address and a wrong password get the same answer, so this reply does not
            // tell which of the two was at fault.
            if (!store_->PasswordMatches(email, get("password")))
                return Fail(res, 401, "invalid_grant", "The e-mail address or the password is wrong.");
            log_->Line("log-in by e-mail");
            return Answer(res, 200, tokenAnswer(store_->FindByEmail(email)));
        }
        if (grant == "phone") {
            const std::string phone = get("phone_number");
            // The purpose must be the one the code was issued with, Login here, as sent by
            // /auth/v1/phone/verify. Expiry gets its own error code so that the game can offer a
            // new code instead of asking for another try.
            const auto check = store_->UseCode(phone, get("verification_code"), AccountStore::Purpose::Login, now());
            if (check == AccountStore::CodeCheck::Expired)
                return Fail(res, 401, "code_expired", "The code has expired. Ask for a new one.");
            if (check != AccountStore::CodeCheck::Accepted) return Fail(res, 401, "invalid_code", "The code is wrong.");
            auto account = store_->FindByPhone(phone);
            if (!account) return Fail(res, 404, "account_not_found", "No account uses this phone number.");
            log_->Line("log-in by phone code");
            return Answer(res, 200, tokenAnswer(account));
        }
        Fail(res, 400, "unsupported_grant_type", "The grant type is not supported.");
    });

    // Shared by the log-in and the new account routes; the purpose is passed on to the store with
    // the code and also chooses the wording in the log.
    const auto sendCode = [this, now](const std::string& phone, const std::string& channel, AccountStore::Purpose purpose) {
        const std::string code = store_->IssueCode(phone, purpose, now());
        // There is no SMS or WhatsApp here. The code never goes to the log or the console: a
        // development run names a file for it (owner-only), where a test or a developer reads it.
        const std::string what = std::string(purpose == AccountStore::Purpose::Login ? "log-in" : "new account") +
                                 ", asked by " + channel;
        if (settings_.sentCodesFile.empty()) {
            log_->Line("one-time code for " + phone + " (" + what + "); no message is sent from this service");
            return;
        }
        try {
            // The file is replaced, not extended, so it holds just the latest code. A failed write
            // is caught and logged below, and does not turn the request into an error.
            ServiceFiles::WritePrivate(settings_.sentCodesFile, code + "\n");
            log_->Line("one-time code for " + phone + " (" + what + ") written to the development code file");
        } catch (const std::exception& e) {
            log_->Line("one-time code for " + phone + " (" + what + ") could not be written: " + e.what());
        }
    };
    // Fills phone and channel for the caller and checks both. When it returns false the error
    // answer has already been written, so the caller must return without answering again.
    const auto phoneRequest = [](const Json::Value& body, httplib::Response& res, std::string& phone, std::string& channel) {
        phone = Field(body, "phone_number");
        channel = Field(body, "channel");
        if (!ValidPhone(phone)) {
            Fail(res, 400, "invalid_phone_number", "The phone number is not valid.");
            return false;
        }
        if (channel != "sms" && channel != "whatsapp") {
            Fail(res, 400, "invalid_channel", "The code can be sent by sms or whatsapp.");
            return false;
        }
        return true;
    };

    s.Post("/auth/v1/phone/verify", [=, this](const httplib::Request& req, httplib::Response& res) {
        if (!clientAuthorised(req)) return Fail(res, 401, "invalid_client", "The game's client is not known here.");
        auto body = JsonBody(req, res);
        std::string phone, channel;
        // The order of the two tests matters: the body is dereferenced only if it exists.
        // Whichever one fails has already answered, hence the bare return.
        if (!body || !phoneRequest(*body, res, phone, channel)) return;
        // Log-in requires an existing account before a code is issued. The new account route
        // further down makes the opposite test and refuses a number already in use.
        if (!store_->FindByPhone(phone)) return Fail(res, 404, "account_not_found", "No account uses this phone number.");
        sendCode(phone, channel, AccountStore::Purpose::Login);
        Answer(res, 200, Json::Value{{"status", "sent"}});
    });

    s.Post("/accounts/v1", [=, this](const httplib::Request& req, httplib::Response& res) {
        if (!bearer(req)) return Fail(res, 401, "invalid_token", "The request's token is not valid.");
        auto body = JsonBody(req, res);
        if (!body) return;
        const std::string email = Field(*body, "email"), password = Field(*body, "password");
        if (!ValidEmail(email)) return Fail(res, 400, "invalid_email", "The e-mail address is not valid.");
        // The limits count bytes, not characters, so an accented letter in UTF-8 counts as two.
        // Lengths from 8 to 1024 are accepted, both ends included.
        if (password.size() < 8) return Fail(res, 400, "weak_password", "The password needs at least 8 characters.");
        if (password.size() > 1024) return Fail(res, 400, "invalid_password", "The password is too long.");
        // There is no separate lookup beforehand: the store's own empty result is what reports a
        // taken address.
        auto account = store_->CreateWithEmail(email, password);
        if (!account) return Fail(res, 409, "email_taken", "An account with this e-mail address exists already.");
        log_->Line("new account by e-mail");
        // The answer holds the new ids but no tokens; the game still has to log in through
        // /auth/v1/token. The phone route below answers in the same form.
        Answer(res, 201, Json::Value{{"account_id", account->accountId}, {"profile_id", account->platformId}});
    });

    s.Post("/accounts/v1/phone/verify", [=, this](const httplib::Request& req, httplib::Response& res) {
        if (!bearer(req)) return Fail(res, 401, "invalid_token", "The request's token is not valid.");
        auto body = JsonBody(req, res);
        std::string phone, channel;
        if (!body || !phoneRequest(*body, res, phone, channel)) return;
        if (store_->FindByPhone(phone)) return Fail(res, 409, "phone_taken", "An account uses this phone number already.");
        sendCode(phone, channel, AccountStore::Purpose::Create);
        Answer(res, 200, Json::Value{{"status", "sent"}});
    });

    s.Post("/accounts/v2", [=, this](const httplib::Request& req, httplib::Response& res) {
        if (!bearer(req)) return Fail(res, 401, "invalid_token", "The request's token is not valid.");
        auto body = JsonBody(req, res);
        if (!body) return;
        const std::string phone = Field(*body, "phone_number");
        const auto check = store_->UseCode(phone, Field(*body, "verification_code"), AccountStore::Purpose::Create, now());
        if (check == AccountStore::CodeCheck::Expired) return Fail(res, 401, "code_expired", "The code has expired. Ask for a new one.");
        if (check != AccountStore::CodeCheck::Accepted) return Fail(res, 401, "invalid_code", "The code is wrong.");
        // The number was free when the code was sent, but another request may have registered it
        // since, so the result has to be tested again here.
        auto account = store_->CreateWithPhone(phone);
        if (!account) return Fail(res, 409, "phone_taken", "An account uses this phone number already.");
        log_->Line("new account by phone");
        Answer(res, 201, Json::Value{{"account_id", account->accountId}, {"profile_id", account->platformId}});
    });

    s.Get("/config/v1/remote", [this](const httplib::Request&, httplib::Response& res) {
        const std::string file =
            settings_.remoteConfigFile.empty() ? settings_.dataFolder + "/remote-config.json" : settings_.remoteConfigFile;
        // A missing file is not an error: the client then gets an empty object with status 200.
        // The file is read again on each request, so edits take effect without a restart.
        Json::Value values = Json::Value::object();
        try {
            if (ServiceFiles::Exists(file)) values = Json::Parse(ServiceFiles::Read(file), file);
        } catch (const std::exception& e) {
            // The exact reason goes to the log only, while the client gets a general message.
            log_->Line(std::string("remote configuration not served: ") + e.what());
            return Fail(res, 500, "config_unreadable", "The remote configuration cannot be read.");
        }
        if (!values.is_object()) return Fail(res, 500, "config_unreadable", "The remote configuration is not an object.");
        Answer(res, 200, values);
    });

    s.Post("/analytics/v1/batch", [this, now](const httplib::Request& req, httplib::Response& res) {
        if (!settings_.analyticsWriteKey.empty()) {
            // The key takes the user name's place in the Basic header and the password stays
            // empty, hence the trailing colon. With no key configured the comparison is skipped.
            const std::string expected = "Basic " + engine::Base64::Encode(settings_.analyticsWriteKey + ":");
            if (!engine::Hash::ConstantTimeEquals(req.get_header_value("Authorization"), expected))
                return Fail(res, 401, "invalid_write_key", "The write key is not known here.");
        }
        auto body = JsonBody(req, res);
        if (!body) return;
        const auto batch = body->find("batch");
        if (batch == body->end() || !batch->is_array()) return Fail(res, 400, "invalid_batch", "The batch is missing.");
        // Events are stored one at a time and as they came, without a look at their contents. An
        // empty array is a valid batch and answers with a stored count of 0.
        for (const auto& event : *batch) {
            store_->StoreEvent(Json::Dump(event), now());
            if (settings_.recordRequests) AppendRecord(settings_.dataFolder + "/events.jsonl", event);
        }
        Answer(res, 200, Json::Value{{"stored", batch->size()}});
    });

    // The web sign-in adds its own routes to this same server, which is where the codes redeemed
    // by the authorization_code grant come from.
    web_->Routes(s);

    // Answers without a token and without touching the store, so it shows that the server is
    // responding and nothing more.
    s.Get("/health", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
}
