/*
 * Drives the game's browser sign-in end to end against a local HTTPS service, with the test in the
 * browser's place. StartWeb taps a login button and captures the address the game wants opened;
 * Submit posts the sign-in form there and returns the redirect; Return delivers that redirect to
 * the game's own listener. The tests then pump the game until it either changes scene or shows an
 * error. The captured address and the session cookie live in the browser object, so a later
 * sign-in within one test builds on the earlier one.
 */
#include <httplib.h>

#include <regex>

#include "LoginSceneFixture.h"
#include "engine/core/Application.h"
#include "publisher/LoginView.h"
#include "publisher/WebAuthenticationFlow.h"

namespace {

using ViewIds = QLVintaroDemo::ViewIds;

// The test plays the system browser: it opens the address the game hands to the URL opener,
// fills in the service's sign-in page and follows the redirect back to the game's listener.
struct StandInBrowser {
    std::string opened;
    // Holds just the name=value pair and outlives a second StartWeb, which is how a browser that
    // is still signed in is played.
    std::string cookie;

    // The page's address without its scheme and host, and the host's port.
    static std::pair<int, std::string> Split(const std::string& url, const std::string& scheme) {
        // Captures scheme, port and the path with its query: port 8443 and path /authorize?x=1
        // give {8443, "/authorize?x=1"}. The port must be written out in the address.
        static const std::regex parts(R"(^(https?)://127\.0\.0\.1:([0-9]+)(/.*)$)");
        std::smatch m;
        EXPECT_TRUE(std::regex_match(url, m, parts)) << url;
        EXPECT_EQ(m[1].str(), scheme) << url;
        return {std::stoi(m[2].str()), m[3].str()};
    }
    static std::unique_ptr<httplib::SSLClient> Service(int port, const std::string& ca) {
        auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", port);
        // The certificate is verified against the CA file passed in, so a wrong one makes the
        // request fail instead of being ignored.
        client->set_ca_cert_path(ca.c_str());
        client->enable_server_certificate_verification(true);
        return client;
    }
    // Signs in (or registers, or cancels) on the page; the Location the service redirects to.
    std::string Submit(const std::string& ca, const std::string& action, const std::string& email, const std::string& password) {
        auto [port, target] = Split(opened, "https");
        auto client = Service(port, ca);
        auto page = client->Get(target);
        EXPECT_TRUE(page && page->status == 200);
        // The query of the opened address goes back as form fields, so the service gets the
        // sign-in request's own parameters together with the user's action.
        const std::string query = target.substr(target.find('?') + 1);
        httplib::Params form;
        httplib::detail::parse_query_text(query, form);
        form.emplace("action", action);
        form.emplace("email", email);
        form.emplace("password", password);
        httplib::Headers headers;
        if (!cookie.empty()) headers.emplace("Cookie", cookie);
        // The client does not follow redirects by default, so the 302 itself is seen here and its
        // Location can be inspected or altered before the game gets it.
        auto answer = client->Post("/authorize", headers, form);
        EXPECT_TRUE(answer && answer->status == 302) << (answer ? answer->body : "no answer");
        if (!answer) return {};
        const std::string set = answer->get_header_value("Set-Cookie");
        // Keeps what stands before the first semicolon: "sid=abc; Path=/" becomes "sid=abc". An
        // answer that sets no cookie leaves the former one in place.
        if (!set.empty()) cookie = set.substr(0, set.find(';'));
        return answer->get_header_value("Location");
    }
    // Calls the game's redirect listener; false when nothing answers there.
    static bool Return(const std::string& location) {
        auto [port, target] = Split(location, "http");
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(std::chrono::seconds(2));
        auto answer = client.Get(target);
        return answer && answer->status == 200;
    }
};

// GoogleTest builds a new fixture for each test, so every test begins with an empty cookie and no
// opened address.
struct WebLogin : LoginSceneFixture {
    StandInBrowser browser;
    void StartWeb(const std::string& button) {
        Launch();
        // Nothing is really opened; the address is only recorded for Submit to use.
        engine::Application::SetUrlOpener([this](const std::string& url) { browser.opened = url; });
        ASSERT_TRUE(WaitFor(ViewIds::Login));
        Tap(ViewIds::Login, button);
        ASSERT_FALSE(browser.opened.empty());
        EXPECT_TRUE(loginView()->WaitingForBrowser());
    }
    LoginView* loginView() const { return controller()->views.at(ViewIds::Login)->GetComponent<LoginView>(); }
    // False means that no error appeared within the limit. A wrong text, a browser wait that goes
    // on or another scene is recorded as a failure, but the result is still true.
    bool ErrorEndsIt(const std::string& part) {
        if (!testsupport::PumpUntil(*game, [&] { return !CurrentView()->ErrorShown().empty(); }, 30)) return false;
        EXPECT_NE(CurrentView()->ErrorShown().find(part), std::string::npos) << CurrentView()->ErrorShown();
        EXPECT_FALSE(loginView()->WaitingForBrowser());
        EXPECT_EQ(ActiveScene(), "QlIntro");
        return true;
    }
};

TEST_F(WebLogin, RegisteringInTheBrowserThenSigningInWithItsSessionBothReachTheGame) {
    StartWeb("WebCreate");
    EXPECT_NE(browser.opened.find("prompt=register"), std::string::npos);
    EXPECT_NE(browser.opened.find("code_challenge_method=S256"), std::string::npos);
    EXPECT_NE(browser.opened.find("redirect_uri=http%3A%2F%2F127.0.0.1%3A"), std::string::npos);
    const std::string location = browser.Submit(service->certificate(), "register", "ada@example.org", "quiet corner 7");
    ASSERT_TRUE(StandInBrowser::Return(location));
    ASSERT_TRUE(testsupport::PumpUntil(*game, [&] { return ActiveScene() == "logos"; }, 180));
    ASSERT_TRUE(UserDataCache::HasCache());
    // Remembered before the cache is cleared, to show that the second sign-in reaches the same
    // account.
    const std::string account = UserDataCache::AccountId();
    // The listener took its one callback: the same address no longer answers.
    EXPECT_FALSE(StandInBrowser::Return(location));

    // A second start, logged out: the browser is still signed in and only says "continue".
    UserDataCache::ClearCache();
    engine::PlayerPrefs::Save();
    // Without this, StartWeb's check for an opened address would pass on the one left from the
    // first sign-in.
    browser.opened.clear();
    StartWeb("WebLogIn");
    EXPECT_EQ(browser.opened.find("prompt="), std::string::npos);
    // Email and password are empty, so only the cookie kept from registering tells the service who
    // this is.
    ASSERT_TRUE(StandInBrowser::Return(browser.Submit(service->certificate(), "continue", "", "")));
    ASSERT_TRUE(testsupport::PumpUntil(*game, [&] { return ActiveScene() == "logos"; }, 180));
    EXPECT_EQ(UserDataCache::AccountId(), account);
}

TEST_F(WebLogin, AnAnswerWithAnotherStateIsRefusedAndItsCodeIsWorthlessWithoutTheVerifier) {
    StartWeb("WebCreate");
    const std::string location = browser.Submit(service->certificate(), "register", "bo@example.org", "quiet corner 8");
    // Only the state changes: "code=abc&state=xyz" becomes "code=abc&state=somebody-elses". The
    // code stays genuine, so the refusal is about the state.
    const std::string forged = std::regex_replace(location, std::regex("state=[^&]*"), "state=somebody-elses");
    // The listener answers 200 even to a forged state; the refusal shows up in the game, not in
    // the HTTP status.
    ASSERT_TRUE(StandInBrowser::Return(forged));
    ASSERT_TRUE(ErrorEndsIt("does not belong to this sign-in"));
    EXPECT_FALSE(StandInBrowser::Return(location));  // the real answer comes too late
    EXPECT_FALSE(UserDataCache::HasCache());

    // The code itself, taken to the token endpoint with a made-up verifier, gets nothing.
    const std::string code = std::regex_replace(location, std::regex(".*[?&]code=([^&]*).*"), "$1");
    auto [port, target] = StandInBrowser::Split(browser.opened, "https");
    auto client = browser.Service(port, service->certificate());
    auto [redirectPort, redirectPath] = StandInBrowser::Split(location, "http");
    auto answer = client->Post("/auth/v1/token",
                              httplib::Params{{"grant_type", "authorization_code"},
                                              {"code", code},
                                              {"client_id", testsupport::PublisherService::kClientId},
                                              {"redirect_uri", "http://127.0.0.1:" + std::to_string(redirectPort) + "/callback"},
                                              {"code_verifier", std::string(43, 'A')}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 400);
}

TEST_F(WebLogin, TheDeletionPageNeedsTheAccountsPasswordAndTakesItsBrowserSessionWithIt) {
    StartWeb("WebCreate");
    ASSERT_TRUE(StandInBrowser::Return(browser.Submit(service->certificate(), "register", "cy@example.org", "quiet corner 9")));
    ASSERT_TRUE(testsupport::PumpUntil(*game, [&] { return ActiveScene() == "logos"; }, 180));
    auto [port, target] = StandInBrowser::Split(browser.opened, "https");
    auto client = browser.Service(port, service->certificate());
    // Each call sends the browser's current cookie and the same email, so the password is the only
    // thing that differs between attempts.
    const auto remove = [&](const std::string& password) {
        return client->Post("/account/delete", httplib::Headers{{"Cookie", browser.cookie}},
                            httplib::Params{{"action", "delete"}, {"email", "cy@example.org"}, {"password", password}});
    };
    auto form = client->Get("/account/delete");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->status, 200);
    EXPECT_NE(form->body.find("name=password"), std::string::npos);

    // The browser's session alone deletes nothing.
    auto wrong = remove("quiet corner 0");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 403);
    auto done = remove("quiet corner 9");
    ASSERT_TRUE(done);
    EXPECT_EQ(done->status, 200);
    EXPECT_NE(done->body.find("Your account is deleted."), std::string::npos);
    // The password that worked a moment ago is refused now, because the account it belonged to is
    // gone.
    auto again = remove("quiet corner 9");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 403);

    // The browser is no longer signed in, and the address is free for a new account.
    UserDataCache::ClearCache();
    engine::PlayerPrefs::Save();
    browser.opened.clear();
    StartWeb("WebLogIn");
    // The old cookie is sent on purpose: if its session had survived, the page would offer to
    // continue as the deleted account.
    auto page = client->Get(browser.opened.substr(browser.opened.find("/authorize")), httplib::Headers{{"Cookie", browser.cookie}});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->body.find("Continue as"), std::string::npos);
    // A code in the redirect is proof enough that the address could be registered again; it is not
    // handed to the game.
    const std::string location = browser.Submit(service->certificate(), "register", "cy@example.org", "quiet corner 9");
    EXPECT_NE(location.find("code="), std::string::npos) << location;
}

TEST_F(WebLogin, AnErrorFromThePageEndsInTheAuthError) {
    StartWeb("WebLogIn");
    const std::string location = browser.Submit(service->certificate(), "cancel", "", "");
    EXPECT_NE(location.find("error=access_denied"), std::string::npos);
    // The listener accepts an error redirect just like one with a code, and the game turns it into
    // the message checked next.
    ASSERT_TRUE(StandInBrowser::Return(location));
    ASSERT_TRUE(ErrorEndsIt("The sign-in was cancelled."));
}

TEST_F(WebLogin, NoAnswerInTimeOrTheDimmersCancelEndsInTheAuthError) {
    // StartWeb is not used here because the timeout has to be set after the login view exists and
    // before the button is tapped.
    Launch();
    engine::Application::SetUrlOpener([this](const std::string& url) { browser.opened = url; });
    ASSERT_TRUE(WaitFor(ViewIds::Login));
    controller()->views.at(ViewIds::Login)->GetComponent<WebAuthenticationFlow>()->timeoutSeconds = 0.3;
    Tap(ViewIds::Login, "WebLogIn");
    ASSERT_TRUE(ErrorEndsIt("took too long"));

    // The shortened timeout still applies, so Cancel has to follow at once; otherwise the error
    // would be about taking too long.
    Tap(ViewIds::Login, "WebLogIn");
    ASSERT_TRUE(loginView()->WaitingForBrowser());
    Tap(ViewIds::Login, "Cancel");
    EXPECT_FALSE(loginView()->WaitingForBrowser());
    EXPECT_NE(CurrentView()->ErrorShown().find("cancelled"), std::string::npos);
}

}  // namespace
