/*
 * Drives the account client over real sockets and checks both what it sends and how it reports
 * failure. The first group talks to a local service that records each request, so a test starts an
 * operation, waits for its callback and then compares the record with the expected method, path,
 * body and authorisation. The second group runs without that service and points apiUri at sockets
 * or addresses chosen to fail in a particular way. There the interest is in the result, response
 * code and error text that come back through the same callback.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <thread>

#include "ClientFixture.h"
#include "engine/crypto/Base64.h"
#include "publisher/ServiceResponses.h"

namespace {

using Callback = QLVintaroAPI::Callback;

// Fetches a token through the running service for tests that need one as input. A reply that does
// not parse is recorded as a failure with its text and yields an empty string, so callers must
// check for that before using it.
std::string AnonymousToken(ClientFixture& f) {
    auto call = f.Run([&](Callback cb) { f.api->AnonymousToken(cb); });
    auto token = RefreshTokenResponse::Parse(call.request->downloadText);
    EXPECT_TRUE(token) << call.request->downloadText;
    return token ? token->access_token : std::string();
}

struct ClientTable : ClientFixture {};

// Every operation of the client against the real service: what arrived there, request by request.
TEST_F(ClientTable, EachOperationSendsItsMethodPathTypeBodyAndAuthorisation) {
    // This call leaves a request of its own in the service's record, which is why the loop below
    // counts from a fresh total for each row.
    const std::string anon = AnonymousToken(*this);
    ASSERT_FALSE(anon.empty());
    // HTTP Basic authorisation is the Base64 form of id and secret joined by a colon.
    const std::string basic = "Basic " + engine::Base64::Encode(std::string(testsupport::PublisherService::kClientId) + ":" +
                                                                testsupport::PublisherService::kClientSecret);
    const std::string bearer = "Bearer " + anon;
    // One expected request. The body is compared byte for byte through its digest, so field order
    // and escaping count; an empty authorization means the operation must send none.
    struct Row {
        const char* name;
        std::function<void(Callback)> op;
        const char* path;
        const char* contentType;
        std::string body;
        std::string authorization;
    };
    const std::vector<Row> rows = {
        {"anonymous", [&](Callback cb) { api->AnonymousToken(cb); }, "/auth/v1/token", "application/x-www-form-urlencoded",
         "grant_type=client_id&scope=offline_access%2Caccount%3Aread", basic},
        {"password", [&](Callback cb) { api->NativeLogin("ann+shop@example.org", "p&ss w=rd%", cb); }, "/auth/v1/token",
         "application/x-www-form-urlencoded",
         "grant_type=password&username=ann%2Bshop%40example.org&password=p%26ss+w%3Drd%25&scope=offline_access%2Caccount%3Aread",
         basic},
        {"phone code", [&](Callback cb) { api->VerifyPhoneLoginOTP("+61412345678", "012345", cb); }, "/auth/v1/token",
         "application/x-www-form-urlencoded",
         "grant_type=phone&scope=offline_access%2Caccount%3Aread&phone_number=%2B61412345678&verification_code=012345", basic},
        {"refresh", [&](Callback cb) { api->RefreshAccessToken("r.t-1", cb); }, "/auth/v1/token",
         "application/x-www-form-urlencoded",
         "grant_type=refresh_token&refresh_token=r.t-1&scope=offline_access%2Caccount%3Aread&client_id=test-client", ""},
        {"send log-in code", [&](Callback cb) { api->PhoneLogin("+61412345678", PhoneChannelType::WhatsApp, cb, false); },
         "/auth/v1/phone/verify", "application/json", R"({"phone_number":"+61412345678","channel":"whatsapp"})", basic},
        {"create by e-mail", [&](Callback cb) { api->CreateAccount(anon, "a\"b\\c@example.org", "pass\nword", cb); },
         "/accounts/v1", "application/json",
         R"({"email":"a\"b\\c@example.org","password":"pass\nword","maturity_rating":"M2"})", bearer},
        {"send creation code", [&](Callback cb) { api->CreateAccountPhone(anon, "+61412345678", PhoneChannelType::SMS, cb, true); },
         "/accounts/v1/phone/verify", "application/json", R"({"phone_number":"+61412345678","channel":"sms"})", bearer},
        {"create by phone", [&](Callback cb) { api->VerifyCreateAccountPhoneOTP(anon, "+61412345678", "999999", cb); },
         "/accounts/v2", "application/json", R"({"phone_number":"+61412345678","verification_code":"999999"})", bearer},
    };
    for (const Row& row : rows) {
        const std::size_t before = service->Requests().size();
        Run(row.op);
        const auto requests = service->Requests();
        // Exactly one new request per operation, which also guarantees that the last record
        // belongs to this row.
        ASSERT_EQ(requests.size(), before + 1) << row.name;
        const auto& r = requests.back();
        EXPECT_EQ(r["method"], "POST") << row.name;
        EXPECT_EQ(r["path"], row.path) << row.name;
        EXPECT_EQ(r["contentType"], row.contentType) << row.name;
        // The service's record gives a length and a digest instead of the body, so the length
        // tells a missing or extra character apart from a changed one.
        EXPECT_EQ(r["bodyLength"], row.body.size()) << row.name;
        EXPECT_EQ(r["bodySha256"], Sha(row.body)) << row.name << ": the body differs from " << row.body;
        EXPECT_EQ(r["authorizationSha256"], row.authorization.empty() ? "" : Sha(row.authorization)) << row.name;
    }
}

TEST_F(ClientTable, ResendingACodeIsTaggedAsAResubmission) {
    // Both requests are under way at once and may finish in either order, so the ids are searched
    // for, not compared by position. The pump must see both callbacks before the test ends, since
    // they write to this local vector.
    std::vector<EventIds> ids;
    const auto note = [&ids](EventIds id, const QLVintaroAPI::ServiceCall&) { ids.push_back(id); };
    api->PhoneLogin("+61412345678", PhoneChannelType::SMS, note, true);
    api->CreateAccountPhone("t", "+61412345678", PhoneChannelType::SMS, note, false);
    ASSERT_TRUE(testsupport::PumpUntil(game, [&] { return ids.size() == 2; }));
    EXPECT_NE(std::find(ids.begin(), ids.end(), EventIds::PhoneLoginResubmit), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), EventIds::CreateAccountPhone), ids.end());
}

TEST_F(ClientTable, AGetWithoutACallbackIsRefusedAndSendsNothing) {
    loggedErrors.Allow("A request without a callback was refused");
    int started = 0;
    QLVintaroAPI::OnRequestStarted().AddListener([&started] { ++started; });
    api->MakeGetRequest(EventIds::None, "health", nullptr, "");
    // The same request with a callback serves as the control. Run waits for it to finish, so the
    // one start and the one recorded request must be its own, and the refused call contributed
    // neither.
    Run([&](Callback cb) { api->MakeGetRequest(EventIds::None, "health", cb, ""); });
    EXPECT_EQ(started, 1);
    ASSERT_EQ(service->Requests().size(), 1u);
    EXPECT_EQ(service->Requests()[0]["method"], "GET");
}

TEST_F(ClientTable, EveryFinishedRequestCanBeSentAgainWhole) {
    auto first = Run([&](Callback cb) { api->NativeLogin("nobody@example.org", "wrong-password", cb); });
    // A 401 is a complete HTTP answer, so it counts as a protocol error and keeps its code and
    // body, unlike the connection errors further down.
    EXPECT_EQ(first.request->result, engine::WebRequest::Result::ProtocolError);
    EXPECT_EQ(first.request->responseCode, 401);
    const auto error = ErrorResponse::ParseResponseForErrorInfo(401, first.request->downloadText);
    EXPECT_EQ(error.code, "invalid_grant");
    ASSERT_TRUE(first.rerun);
    std::optional<QLVintaroAPI::ServiceCall> again;
    // The rerun reports to the first call's callback.
    first.rerun();
    EXPECT_TRUE(testsupport::PumpUntil(game, [&] { return service->Requests().size() == 2; }));
    const auto r = service->Requests();
    // Equal digests show that the repeat carried the same body and the same authorisation, not
    // just the same address.
    EXPECT_EQ(r[0]["bodySha256"], r[1]["bodySha256"]);
    EXPECT_EQ(r[0]["authorizationSha256"], r[1]["authorizationSha256"]);
}

// Transport failures, without the service.
struct Transport : ClientFixture {
    bool WithService() const override { return false; }
};

// Opens a loopback socket on a free port and reports that port. The zeroed address leaves the port
// at 0, which lets the system choose, and getsockname then reads the choice back. The caller owns
// the descriptor and closes it.
int ListeningSocket(int& port, bool listen) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    if (listen) ::listen(fd, 4);
    // getsockname reads this length as the size of the buffer, so it has to be set before the
    // call.
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

TEST_F(Transport, AClosedPortIsAConnectionError) {
    int port = 0;
    const int fd = ListeningSocket(port, false);  // bound, not listening: refused
    config->qlVintaroApiConfig.apiUri = "https://127.0.0.1:" + std::to_string(port) + "/";
    // The socket stays open during the call, so no other process can take the port and answer on
    // it.
    auto call = Run([&](Callback cb) { api->AnonymousToken(cb); });
    ::close(fd);
    EXPECT_EQ(call.request->result, engine::WebRequest::Result::ConnectionError);
    EXPECT_EQ(call.request->responseCode, 0);
    EXPECT_FALSE(call.request->error.empty());
    // A failed connection also changes the reachability that the rest of the program sees.
    EXPECT_EQ(engine::HttpClient::internetReachability(), engine::NetworkReachability::NotReachable);
}

TEST_F(Transport, AServiceThatNeverAnswersTimesOut) {
    int port = 0;
    // The system completes the connection from the listen backlog even though accept is never
    // called, so the client connects, sends and then waits in vain.
    const int fd = ListeningSocket(port, true);  // accepts, never answers
    // The cap shortens the real wait to 300 ms, while timeoutSeconds still holds the uncapped
    // limit that is checked at the end.
    engine::HttpClient::SetTimeoutCapForTests(std::chrono::milliseconds(300));
    config->qlVintaroApiConfig.apiUri = "http://127.0.0.1:" + std::to_string(port) + "/";
    auto post = Run([&](Callback cb) { api->AnonymousToken(cb); });
    auto get = Run([&](Callback cb) { api->MakeGetRequest(EventIds::None, "health", cb, ""); });
    ::close(fd);
    for (const auto* call : {&post, &get}) {
        EXPECT_EQ(call->request->result, engine::WebRequest::Result::ConnectionError);
        // Leaving out the first letter matches both "Timed out" and "timed out".
        EXPECT_NE(call->request->error.find("imed out"), std::string::npos) << call->request->error;
    }
    // The client's own limits: 12 s for the posts, 8 s for a GET.
    EXPECT_EQ(post.request->timeoutSeconds, 12);
    EXPECT_EQ(get.request->timeoutSeconds, 8);
}

TEST_F(Transport, AnUntrustedCertificateIsRefusedAsAConnectionError) {
    testsupport::TempFolder other;
    testsupport::PublisherService real(folder / "service");
    // Trust another service's certificate: the real one's is then unknown.
    { testsupport::PublisherService stranger(other / "service"); }
    // The other service has already ended, but its certificate file remains as long as its folder
    // does, and that folder lasts until the test ends.
    engine::HttpClient::SetTrustedCaFile(other / "service/tls-cert.pem");
    config->qlVintaroApiConfig.apiUri = real.base();
    auto call = Run([&](Callback cb) { api->AnonymousToken(cb); });
    EXPECT_EQ(call.request->result, engine::WebRequest::Result::ConnectionError);
    // The TLS handshake fails before any HTTP is sent, so the service has nothing to record.
    EXPECT_TRUE(real.Requests().empty());
    engine::HttpClient::SetTrustedCaFile(real.certificate());
    // With the right certificate trusted the same call succeeds, so trust alone made the
    // difference.
    EXPECT_EQ(Run([&](Callback cb) { api->AnonymousToken(cb); }).request->result, engine::WebRequest::Result::Success);
}

TEST_F(Transport, ARedirectIsNotFollowed) {
    int port = 0;
    const int fd = ListeningSocket(port, true);
    // Serves one connection and ends. The request is read before the socket is closed, because
    // closing with unread data can reset the connection and lose the answer.
    std::thread server([fd] {
        const int c = ::accept(fd, nullptr, nullptr);
        char buffer[4096];
        [[maybe_unused]] const auto got = ::read(c, buffer, sizeof buffer);
        const std::string answer =
            "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/elsewhere\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        [[maybe_unused]] const auto sent = ::write(c, answer.data(), answer.size());
        ::close(c);
    });
    config->qlVintaroApiConfig.apiUri = "http://127.0.0.1:" + std::to_string(port) + "/";
    auto call = Run([&](Callback cb) { api->AnonymousToken(cb); });
    // The thread still uses fd until it has accepted, so it is joined before the descriptor is
    // closed.
    server.join();
    ::close(fd);
    EXPECT_EQ(call.request->result, engine::WebRequest::Result::ProtocolError);
    // Following the Location would have led to another port and another result; seeing the 302
    // itself shows that the client stopped there.
    EXPECT_EQ(call.request->responseCode, 302);
}

TEST_F(Transport, OnlyHttpsLeavesTheMachine) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // CheckAddress returns an empty string for an accepted address and a reason otherwise. Plain
    // http passes only when the whole host is a loopback name, so 127.0.0.1.example.org fails
    // despite how it begins. Other schemes, credentials in the address and line breaks fail as
    // well.
    for (const Case c : {Case{"https://accounts.example.org/", true}, Case{"http://127.0.0.1:9/", true},
                         Case{"http://[::1]:9/", true}, Case{"http://localhost/", true},
                         Case{"http://accounts.example.org/", false}, Case{"http://127.0.0.1.example.org/", false},
                         Case{"ftp://127.0.0.1/", false}, Case{"file:///etc/passwd", false},
                         Case{"https://user:pw@example.org/", false}, Case{"https://example.org/a\r\nX: y", false}})
        EXPECT_EQ(engine::HttpClient::CheckAddress(c.url).empty(), c.allowed) << c.url;
    config->qlVintaroApiConfig.apiUri = "http://accounts.example.org/";
    // The client applies the same check to its configured address and reports the refusal through
    // the usual callback, with a text that mentions https.
    auto call = Run([&](Callback cb) { api->AnonymousToken(cb); });
    EXPECT_EQ(call.request->result, engine::WebRequest::Result::ConnectionError);
    EXPECT_NE(call.request->error.find("https"), std::string::npos);
}

}  // namespace
