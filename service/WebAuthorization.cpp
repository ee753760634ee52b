/*
 * Answers the browser's side of a sign-in that follows the OAuth code flow with PKCE. GET
 * /authorize shows a form, POST /authorize turns a password, a new account or the browser's
 * session into a one-use code, and Redeem exchanges that code for an account id. The request's
 * fields travel through the form as hidden inputs, so nothing is stored about a request until a
 * sign-in succeeds, and each post is checked afresh. Codes and browser sessions sit in two
 * in-memory maps under one mutex, which is released before any call into the account store.
 */
#include "service/WebAuthorization.h"

#include <httplib.h>

#include <regex>

#include "engine/crypto/Base64.h"
#include "engine/crypto/Hash.h"
#include "engine/crypto/SecureRandom.h"
#include "service/AccountStore.h"
#include "service/ServiceLog.h"

namespace {

// Added to the clock when a code is made. A code issued at 1000 still passes Redeem at 1120 and
// fails at 1121, because the comparison there is a strict less-than.
constexpr std::int64_t kCodeSeconds = 120;

// Covers element text and quoted attribute values alike, which is why both kinds of quote are
// replaced: page() puts request parameters between double quotes. Each input byte is looked at
// once, so the ampersands it writes are not escaped again, and UTF-8 sequences pass through
// unchanged.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    return out;
}

// Percent-encodes byte by byte, keeping letters, digits and the four marks that need no encoding
// in a query. A space becomes %20 and the two UTF-8 bytes of é become %C3%A9.
std::string UrlEncode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes are read as unsigned because std::isalnum is undefined for negative values, and a
    // negative c would also index outside hex.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first: a slash is 0x2F, so 2 is written and then F.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// A missing parameter and an empty one both come out as the empty string, so the checks below need
// no separate test for absence.
std::string Param(const httplib::Request& req, const char* key) {
    return req.has_param(key) ? req.get_param_value(key) : std::string();
}

// The name must open the Cookie header or follow a semicolon, so "mysession=x" is not taken for
// it, while "a=1; session=abc" gives abc. The value's alphabet is that of URL-safe Base64, in
// which the ids are made. Without the cookie the result is empty and the lookup in sessions_ finds
// nothing.
std::string SessionOf(const httplib::Request& req) {
    const std::string cookies = req.get_header_value("Cookie");
    static const std::regex session(R"((?:^|;\s*)session=([A-Za-z0-9_-]+))");
    std::smatch m;
    return std::regex_search(cookies, m, session) ? m[1].str() : std::string();
}

bool ValidEmail(const std::string& email) {
    static const std::regex pattern(R"(^[^@\s<>()\[\],;:"]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+$)");
    return email.size() <= 254 && std::regex_match(email, pattern);
}

}  // namespace

// The store and the log are held by reference and must outlive this object. The clock has to count
// in seconds, as kCodeSeconds is added to it. An empty clientId closes the sign-in page, since
// requestError then refuses every request.
WebAuthorization::WebAuthorization(AccountStore& store, ServiceLog& log, std::string clientId,
                                   std::function<std::int64_t()> clock)
    : store_(store), log_(log), clientId_(std::move(clientId)), clock_(std::move(clock)) {}

bool WebAuthorization::LoopbackRedirect(const std::string& uri) {
    static const std::regex loopback(R"(^http://127\.0\.0\.1:[0-9]{1,5}/[A-Za-z0-9/_-]*$)");
    return uri.size() < 200 && std::regex_match(uri, loopback);
}

std::optional<std::string> WebAuthorization::Redeem(const std::string& code, const std::string& clientId,
                                                    const std::string& redirectUri, const std::string& verifier) {
    // Lookup and removal happen under one lock, so of two simultaneous calls with the same code
    // only one can find it.
    std::lock_guard lock(mutex_);
    const auto it = grants_.find(code);
    if (it == grants_.end()) return std::nullopt;
    // A copy, because the erase below destroys the entry the iterator points to.
    const Grant grant = it->second;
    grants_.erase(it);  // spent whatever happens next
    // The client and the redirect must equal those stored when the code was made. As the grant is
    // already erased, a mismatch costs the caller the code.
    if (grant.expires < clock_() || grant.clientId != clientId || grant.redirectUri != redirectUri) return std::nullopt;
    // The length range PKCE sets for a verifier; anything outside it is refused before hashing.
    if (verifier.size() < 43 || verifier.size() > 128) return std::nullopt;
    // The verifier is hashed and encoded the way the game made its challenge, then compared with
    // the stored one. The constant-time comparison keeps the duration from telling how much of the
    // value agreed.
    if (!engine::Hash::ConstantTimeEquals(engine::Base64::EncodeUrl(engine::Hash::Sha256(verifier)), grant.challenge))
        return std::nullopt;
    return grant.accountId;
}

// The local lambdas are copied into the handlers, because the handlers run after Routes has
// returned. What they share is this object's state through `this`, so the object must outlive the
// server's use of the routes.
void WebAuthorization::Routes(httplib::Server& s) {
    // The request's own fields, checked before anything is shown or any redirect is made: an
    // unknown client or a redirect that is not the loopback is never sent anywhere.
    const auto requestError = [this](const httplib::Request& req) -> std::string {
        if (Param(req, "response_type") != "code") return "The request asks for an unknown kind of answer.";
        // The test for an empty clientId_ matters: without it, a service set up with no client
        // would accept a request that leaves client_id out, since both sides would be empty
        // strings.
        if (Param(req, "client_id") != clientId_ || clientId_.empty()) return "The game asking is not known here.";
        if (!LoopbackRedirect(Param(req, "redirect_uri"))) return "The game's return address is not allowed.";
        // A SHA-256 digest is 32 bytes, which is 43 characters in unpadded URL-safe Base64, so any
        // other length could never match in Redeem.
        if (Param(req, "code_challenge_method") != "S256" || Param(req, "code_challenge").size() != 43)
            return "The request is not protected as it must be.";
        if (Param(req, "state").empty()) return "The request has no state.";
        return {};
    };
    // Draws the form for the first visit and again after a refused post, with the reason in
    // message; an empty message leaves the alert paragraph out.
    const auto page = [this](const httplib::Request& req, httplib::Response& res, const std::string& message) {
        const bool registering = Param(req, "prompt") == "register";
        std::string hidden;
        // Each field that requestError and back() read has to be in this list, or the post would
        // fail the same check the GET passed. "prompt" is carried so that the heading stays the
        // same when the form is shown again.
        for (const char* key : {"response_type", "client_id", "redirect_uri", "scope", "state", "code_challenge",
                                "code_challenge_method", "prompt"})
            hidden += "<input type=hidden name=\"" + std::string(key) + "\" value=\"" + Escape(Param(req, key)) + "\">";
        std::string signedIn, accountId;
        {
            // The account id is copied out and the lock released before the store is asked.
            std::lock_guard lock(mutex_);
            const auto it = sessions_.find(SessionOf(req));
            if (it != sessions_.end()) accountId = it->second;
        }
        {
            // A session whose account the store no longer finds gets no "Continue as" button, just
            // the ordinary form.
            if (!accountId.empty())
                if (auto account = store_.FindByAccountId(accountId))
                    signedIn = "<form method=post action=\"authorize\">" + hidden +
                               "<button name=action value=continue>Continue as " + Escape(account->email) +
                               "</button></form><hr>";
        }
        res.set_header("Cache-Control", "no-store");
        res.set_header("X-Frame-Options", "DENY");
        // With default-src 'none' the page can load no script, picture or frame; 'unsafe-inline'
        // for styles is what lets the style attributes below work.
        res.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'");
        // The forms post to the relative address "authorize", which also resolves when the page is
        // served under a path prefix. A browser sends just the pressed button's action value, and
        // the POST handler branches on it.
        res.set_content(
            "<!doctype html><html><head><meta charset=utf-8><title>Card Shop account</title></head>"
            "<body style=\"font-family:sans-serif;max-width:28em;margin:3em auto\"><h1>" +
                std::string(registering ? "Create your account" : "Sign in") + "</h1>" +
                (message.empty() ? std::string() : "<p role=alert style=\"color:#b00\">" + Escape(message) + "</p>") + signedIn +
                "<form method=post action=\"authorize\">" + hidden +
                "<p><label>E-mail <input name=email type=email autocomplete=username></label></p>"
                "<p><label>Password <input name=password type=password autocomplete=current-password></label></p>"
                "<button name=action value=login>Sign in</button> <button name=action value=register>Create account</button> "
                "<button name=action value=cancel>Cancel</button></form></body></html>",
            "text/html; charset=utf-8");
    };
    // To be called only after requestError has passed, because redirect_uri goes into the header
    // as it came. The query must arrive already encoded. The state is free text from the game, so
    // it is encoded here.
    const auto back = [](httplib::Response& res, const httplib::Request& req, const std::string& query) {
        res.status = 302;
        res.set_header("Location", Param(req, "redirect_uri") + "?" + query + "&state=" + UrlEncode(Param(req, "state")));
    };

    s.Get("/authorize", [=](const httplib::Request& req, httplib::Response& res) {
        if (const std::string error = requestError(req); !error.empty()) {
            res.status = 400;
            res.set_content("<!doctype html><title>Card Shop account</title><p>" + Escape(error) + "</p>", "text/html");
            return;
        }
        page(req, res, "");
    });

    s.Post("/authorize", [=, this](const httplib::Request& req, httplib::Response& res) {
        // The hidden fields come back from the browser and may have changed on the way, so they
        // are checked again before a code is tied to them.
        if (const std::string error = requestError(req); !error.empty()) {
            res.status = 400;
            res.set_content("<!doctype html><title>Card Shop account</title><p>" + Escape(error) + "</p>", "text/html");
            return;
        }
        const std::string action = Param(req, "action");
        // Cancelling also returns to the game, with an error in place of a code, so the game is
        // not left waiting for an answer.
        if (action == "cancel") return back(res, req, "error=access_denied&error_description=" + UrlEncode("The sign-in was cancelled."));
        std::optional<AccountStore::Account> account;
        const std::string email = Param(req, "email"), password = Param(req, "password");
        // The session is looked up anew, since it may have gone after the page was drawn, for
        // instance through an account deletion.
        if (action == "continue") {
            std::string accountId;
            {
                std::lock_guard lock(mutex_);
                const auto it = sessions_.find(SessionOf(req));
                if (it != sessions_.end()) accountId = it->second;
            }
            if (!accountId.empty()) account = store_.FindByAccountId(accountId);
            if (!account) return page(req, res, "This browser is no longer signed in.");
            log_.Line("web log-in with the browser's session");
        } else if (action == "login") {
            // One message covers an unknown address and a wrong password, so the page does not
            // tell which addresses have accounts.
            if (!store_.PasswordMatches(email, password)) return page(req, res, "The e-mail address or the password is wrong.");
            account = store_.FindByEmail(email);
            log_.Line("web log-in by e-mail");
        } else if (action == "register") {
            if (!ValidEmail(email)) return page(req, res, "The e-mail address is not valid.");
            if (password.size() < 8 || password.size() > 1024) return page(req, res, "The password needs 8 to 1024 characters.");
            account = store_.CreateWithEmail(email, password);
            if (!account) return page(req, res, "An account with this e-mail address exists already.");
            log_.Line("new account by e-mail on the web page");
        } else {
            // A post with no action, or one not listed above, just shows the form again.
            return page(req, res, "");
        }
        // The password check and the lookup are two separate store calls, so the account can be
        // missing here even after the password matched.
        if (!account) return page(req, res, "The account cannot be found.");
        // The code travels in the redirect's address and the session id stays in the cookie. They
        // are drawn separately, so knowing one tells nothing about the other.
        const std::string code = engine::Base64::EncodeUrl(engine::SecureRandom::Bytes(32));
        const std::string session = engine::Base64::EncodeUrl(engine::SecureRandom::Bytes(32));
        {
            // Both entries are stored before the response is filled in, so the game cannot present
            // a code that grants_ does not hold yet. The grant keeps the client, redirect and
            // challenge of this request for Redeem to compare.
            std::lock_guard lock(mutex_);
            grants_[code] = Grant{account->accountId, Param(req, "client_id"), Param(req, "redirect_uri"),
                                  Param(req, "code_challenge"), clock_() + kCodeSeconds};
            sessions_[session] = account->accountId;
        }
        // HttpOnly hides the id from scripts. SameSite=Lax sends it when a game opens the page by
        // a link but leaves it out of posts from other sites, which matters because
        // action=continue needs no password. With no expiry given, the browser keeps it for its
        // own session.
        res.set_header("Set-Cookie", "session=" + session + "; Path=/; Secure; HttpOnly; SameSite=Lax");
        back(res, req, "code=" + UrlEncode(code));
    });

    // The account's own deletion: the e-mail address and the password again, whatever session
    // the browser has, so that a page elsewhere cannot post it on the player's behalf.
    const auto deletionPage = [](httplib::Response& res, const std::string& message, bool done) {
        res.set_header("Cache-Control", "no-store");
        res.set_header("X-Frame-Options", "DENY");
        res.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'");
        const std::string form =
            "<p>This removes the account and its sign-in for good.</p>"
            "<form method=post action=\"delete\">"
            "<p><label>E-mail <input name=email type=email autocomplete=username></label></p>"
            "<p><label>Password <input name=password type=password autocomplete=current-password></label></p>"
            "<button name=action value=delete>Delete the account</button></form>";
        // Once done is true the form is left out, so the final page holds only the heading and the
        // message.
        res.set_content("<!doctype html><html><head><meta charset=utf-8><title>Card Shop account</title></head>"
                        "<body style=\"font-family:sans-serif;max-width:28em;margin:3em auto\"><h1>Delete your account</h1>" +
                            (message.empty() ? std::string() : "<p role=alert>" + Escape(message) + "</p>") +
                            (done ? std::string() : form) + "</body></html>",
                        "text/html; charset=utf-8");
    };
    s.Get("/account/delete", [=](const httplib::Request&, httplib::Response& res) { deletionPage(res, "", false); });
    s.Post("/account/delete", [=, this](const httplib::Request& req, httplib::Response& res) {
        const std::string email = Param(req, "email"), password = Param(req, "password");
        // Without the button's own value nothing is deleted and the empty form is shown.
        if (Param(req, "action") != "delete") return deletionPage(res, "", false);
        if (!store_.PasswordMatches(email, password)) {
            res.status = 403;
            return deletionPage(res, "The e-mail address or the password is wrong.", false);
        }
        const auto account = store_.FindByEmail(email);
        // A false result from Delete is answered like an unknown account, for instance when a
        // second request has removed it in the meantime.
        if (!account || !store_.Delete(account->accountId)) {
            res.status = 404;
            return deletionPage(res, "The account cannot be found.", false);
        }
        {
            // Runs after the store's deletion, so a refused deletion leaves the browser signed in.
            // Dropping the grants as well keeps a code issued moments earlier from being redeemed
            // for an account that is gone.
            std::lock_guard lock(mutex_);
            std::erase_if(sessions_, [&](const auto& entry) { return entry.second == account->accountId; });
            std::erase_if(grants_, [&](const auto& entry) { return entry.second.accountId == account->accountId; });
        }
        log_.Line("account deleted on the web page");
        deletionPage(res, "Your account is deleted.", true);
    });
}
