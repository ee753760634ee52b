/*
 * Turns account operations such as log-in, sign-up and phone verification into HTTP requests and
 * hands each finished request to a callback. An operation picks the path, fields and credentials;
 * a Make...Request method encodes the body, sets the timeout and builds a closure that can repeat
 * the call. StartRequest then adds the headers and starts the Send routine, which waits for the
 * reply without blocking. No reply is inspected here, so judging success and keeping tokens falls
 * to the callback. The log-out time functions are static and share a replaceable clock.
 */
#include "publisher/QLVintaroAPI.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/format/Json.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/PlayerPrefs.h"
#include "publisher/Configuration.h"

QLVintaroAPI* QLVintaroAPI::instance = nullptr;

namespace {
// A function-local static is built on first use, so other static initialisers may call this in any
// order. An empty function means the system clock is used; see Now.
std::function<std::int64_t()>& Clock() {
    static std::function<std::int64_t()> clock;
    return clock;
}

// Api returns a reference, so its fallback must outlive the call; a static object does, where a
// temporary would dangle.
const QLVintaroAPIConfig& NoSettings() {
    static const QLVintaroAPIConfig none;
    return none;
}
}  // namespace

std::string ChannelTypeExtensions::ToApiString(PhoneChannelType phoneChannelType) {
    switch (phoneChannelType) {
        case PhoneChannelType::SMS: return "sms";
        case PhoneChannelType::WhatsApp: return "whatsapp";
    }
    // Reached when an integer outside the enum was cast to it. The switch has no default case, so
    // a compiler that checks enum switches can point out an enumerator that was added without a
    // text.
    throw std::out_of_range("phoneChannelType");
}

engine::Event<>& QLVintaroAPI::OnRequestStarted() {
    static engine::Event<> event;
    return event;
}

QLVintaroAPI* QLVintaroAPI::Instance() {
    // The new component is not assigned here: Awake stores it in instance, and the return below
    // relies on that having happened by the time AddComponent is done.
    if (!instance) engine::GameObject::Create("QLVintaroAPI")->AddComponent<QLVintaroAPI>();
    return instance;
}

void QLVintaroAPI::Awake() {
    if (instance && instance != this) {
        // A duplicate takes its whole game object with it and leaves before touching instance, so
        // the first component stays in charge.
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // A component made by Instance() has no config yet, so appConfig stays unset and Api() answers
    // with the empty settings until somebody assigns appConfig.
    if (config) appConfig = config->appConfig;
}

void QLVintaroAPI::OnDestroy() {
    // The test matters because a duplicate removed by Awake is destroyed too, and it must not
    // clear the pointer to the survivor.
    if (instance == this) instance = nullptr;
}

void QLVintaroAPI::ResetForTests() {
    instance = nullptr;
    OnRequestStarted().RemoveAllListeners();
    Clock() = nullptr;
}

const QLVintaroAPIConfig& QLVintaroAPI::Api() const { return appConfig ? appConfig->qlVintaroApiConfig : NoSettings(); }

std::string QLVintaroAPI::FormEncode(const Fields& form) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    const auto encode = [&out](const std::string& text) {
        for (const char ch : text) {
            // Plain char may be signed. Without the cast a byte such as 0xC3 would be negative and
            // the shift below would index kHex out of range.
            const auto c = static_cast<unsigned char>(ch);
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                c == '_' || c == '~')
                out += static_cast<char>(c);
            else if (c == ' ')
                out += '+';
            else {
                // Two hex digits per byte, high half first: "+" is 0x2B, giving 2 and 11, so
                // "%2B". That keeps a plus sign in a phone number distinct from an encoded space.
                // A multi-byte UTF-8 character becomes several such groups.
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
        }
    };
    for (std::size_t i = 0; i < form.size(); ++i) {
        if (i) out += '&';
        encode(form[i].first);
        out += '=';
        encode(form[i].second);
    }
    return out;
}

std::string QLVintaroAPI::JsonEncode(const Fields& members) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // A repeated name overwrites the earlier value but keeps its first position. Starting from an
    // explicit object makes an empty list "{}" rather than "null".
    for (const auto& [name, value] : members) object[name] = value;
    // The default error handler would throw on invalid UTF-8, and these texts can be typed by the
    // player.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void QLVintaroAPI::StartRequest(EventIds id, std::shared_ptr<engine::WebRequest> request, const std::string& accessToken,
                         const Headers* extraHeaders, Callback callback, std::function<void()> rerun) {
    // The operations below pass either an access token or a Basic header, not both, so the two
    // sources of Authorization do not compete.
    if (!accessToken.empty()) request->SetRequestHeader("Authorization", "Bearer " + accessToken);
    if (extraHeaders)
        for (const auto& [name, value] : *extraHeaders) request->SetRequestHeader(name, value);
    StartRoutine(Send(id, std::move(request), std::move(callback), std::move(rerun)));
}

// The parameters are taken by value on purpose: the routine's frame then owns them across the
// wait, long after StartRequest has returned.
engine::Routine QLVintaroAPI::Send(EventIds id, std::shared_ptr<engine::WebRequest> request, Callback callback,
                                   std::function<void()> rerun) {
    if (!OnRequestStarted().Empty()) OnRequestStarted().Invoke();
    engine::HttpClient::Send(request);
    co_await engine::WaitUntil([request] { return request->isDone(); });
    // This runs whatever the outcome of the request was. For a POST the callback may be empty, and
    // the reply is then dropped.
    if (callback) callback(id, ServiceCall{request, std::move(rerun)});
}

void QLVintaroAPI::MakePostRequest(EventIds id, const std::string& path, const Fields& form, const Headers* extraHeaders,
                                   const std::string& accessToken, Callback callback) {
    // Address and path are joined without a separator, so apiUri has to end with a slash.
    auto request = engine::WebRequest::Post(Api().apiUri + path, FormEncode(form), "application/x-www-form-urlencoded");
    request->timeoutSeconds = kPostTimeoutSeconds;
    // extraHeaders usually points at a local variable of the calling operation, which is gone when
    // a retry happens. The copy keeps the headers alive, and an empty optional preserves the
    // difference between no headers and an empty map.
    std::optional<Headers> headers;
    if (extraHeaders) headers = *extraHeaders;
    // Captures the arguments, not the request, so a retry builds a fresh request and reads apiUri
    // again, but sends the same token. It holds a bare this, so it must not be called once the
    // component is gone.
    auto rerun = [this, id, path, form, headers, accessToken, callback] {
        MakePostRequest(id, path, form, headers ? &*headers : nullptr, accessToken, callback);
    };
    // The callback may be moved only now, after rerun has taken its own copy.
    StartRequest(id, std::move(request), accessToken, extraHeaders, std::move(callback), std::move(rerun));
}

void QLVintaroAPI::MakeJsonPostRequest(EventIds id, const std::string& path, const Fields& members,
                                       const Headers* extraHeaders, const std::string& accessToken, Callback callback) {
    auto request = engine::WebRequest::Post(Api().apiUri + path, JsonEncode(members), "application/json");
    request->timeoutSeconds = kPostTimeoutSeconds;
    std::optional<Headers> headers;
    if (extraHeaders) headers = *extraHeaders;
    // Keeps the unencoded members; as in the form version, the copy of the callback must come
    // before the move below.
    auto rerun = [this, id, path, members, headers, accessToken, callback] {
        MakeJsonPostRequest(id, path, members, headers ? &*headers : nullptr, accessToken, callback);
    };
    StartRequest(id, std::move(request), accessToken, extraHeaders, std::move(callback), std::move(rerun));
}

void QLVintaroAPI::MakeGetRequest(EventIds id, const std::string& path, Callback callback, const std::string& accessToken) {
    if (!callback) {
        engine::Log::Error("A request without a callback was refused: " + path);
        return;
    }
    auto request = engine::WebRequest::Get(Api().apiUri + path);
    request->timeoutSeconds = kGetTimeoutSeconds;
    // The callback copied here is known to be set, so a retry passes the check above as well.
    auto rerun = [this, id, path, callback, accessToken] { MakeGetRequest(id, path, callback, accessToken); };
    StartRequest(id, std::move(request), accessToken, nullptr, std::move(callback), std::move(rerun));
}

std::string QLVintaroAPI::Base64Encode(const std::string& text) { return engine::Base64::Encode(text); }

// Joins id and secret with a colon and encodes the pair, as HTTP Basic authentication requires.
// The receiver splits at the first colon, so the client id must not contain one.
std::string QLVintaroAPI::GetClientIDAuthorizationHeader() const {
    return "Basic " + Base64Encode(Api().androidClientId + ":" + Api().androidSecret);
}

namespace {
constexpr const char* kScope = "offline_access,account:read";
}

void QLVintaroAPI::AnonymousToken(Callback callback) {
    const Headers h{{"Authorization", GetClientIDAuthorizationHeader()}};
    // Passing the address of the local h is fine: the headers are written to the request and
    // copied for the retry before this call returns.
    MakePostRequest(EventIds::AnonymousToken, "auth/v1/token", {{"grant_type", "client_id"}, {"scope", kScope}}, &h, "",
                    std::move(callback));
}

void QLVintaroAPI::NativeLogin(const std::string& email, const std::string& password, Callback callback) {
    const Headers h{{"Authorization", GetClientIDAuthorizationHeader()}};
    MakePostRequest(EventIds::NativeLogin, "auth/v1/token",
                    {{"grant_type", "password"}, {"username", email}, {"password", password}, {"scope", kScope}}, &h, "",
                    std::move(callback));
}

void QLVintaroAPI::VerifyPhoneLoginOTP(const std::string& phone, const std::string& code, Callback callback) {
    const Headers h{{"Authorization", GetClientIDAuthorizationHeader()}};
    MakePostRequest(EventIds::VerifyPhoneLoginOTP, "auth/v1/token",
                    {{"grant_type", "phone"}, {"scope", kScope}, {"phone_number", phone}, {"verification_code", code}}, &h,
                    "", std::move(callback));
}

// Unlike the other token requests this one sends no Basic header; the client is named by a form
// field and the secret stays out of the request.
void QLVintaroAPI::RefreshAccessToken(const std::string& refreshToken, Callback callback) {
    MakePostRequest(EventIds::RefreshAccessToken, "auth/v1/token",
                    {{"grant_type", "refresh_token"},
                     {"refresh_token", refreshToken},
                     {"scope", kScope},
                     {"client_id", Api().androidClientId}},
                    nullptr, "", std::move(callback));
}

void QLVintaroAPI::PhoneLogin(const std::string& phone, PhoneChannelType channel, Callback callback, bool resubmit) {
    const Headers h{{"Authorization", GetClientIDAuthorizationHeader()}};
    // resubmit changes just the id the callback receives; path and body are the same. An invalid
    // channel throws from ToApiString before any request is made.
    MakeJsonPostRequest(resubmit ? EventIds::PhoneLoginResubmit : EventIds::PhoneLogin, "auth/v1/phone/verify",
                        {{"phone_number", phone}, {"channel", ChannelTypeExtensions::ToApiString(channel)}}, &h, "",
                        std::move(callback));
}

void QLVintaroAPI::CreateAccount(const std::string& anonymousToken, const std::string& email, const std::string& password,
                                 Callback callback) {
    // The token goes out as a Bearer header, where the token requests above identify the client
    // instead.
    MakeJsonPostRequest(EventIds::CreateAccount, "accounts/v1",
                        {{"email", email}, {"password", password}, {"maturity_rating", "M2"}}, nullptr, anonymousToken,
                        std::move(callback));
}

void QLVintaroAPI::CreateAccountPhone(const std::string& anonymousToken, const std::string& phone,
                                      PhoneChannelType channel, Callback callback, bool resubmit) {
    MakeJsonPostRequest(resubmit ? EventIds::CreateAccountPhoneResubmit : EventIds::CreateAccountPhone,
                        "accounts/v1/phone/verify",
                        {{"phone_number", phone}, {"channel", ChannelTypeExtensions::ToApiString(channel)}}, nullptr,
                        anonymousToken, std::move(callback));
}

void QLVintaroAPI::VerifyCreateAccountPhoneOTP(const std::string& anonymousToken, const std::string& phone,
                                               const std::string& code, Callback callback) {
    // Nothing is remembered from CreateAccountPhone, so the caller supplies the phone number again
    // beside the code.
    MakeJsonPostRequest(EventIds::VerifyCreateAccountPhoneOTP, "accounts/v2",
                        {{"phone_number", phone}, {"verification_code", code}}, nullptr, anonymousToken, std::move(callback));
}

std::int64_t QLVintaroAPI::Now() {
    if (Clock()) return Clock()();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void QLVintaroAPI::SetClockForTests(std::function<std::int64_t()> clock) { Clock() = std::move(clock); }

std::string QLVintaroAPI::FormatLogoutTime(std::int64_t secondsSinceEpoch) {
    const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm tm{};
    // gmtime_r gives UTC and fills the caller's struct instead of a shared buffer. Zero seconds
    // becomes "1970-01-01T00:00:00Z", the 20-character shape ParseLogoutTime insists on.
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

std::optional<std::int64_t> QLVintaroAPI::ParseLogoutTime(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char z = 0;
    int used = 0;
    // %n stores how many characters were read and is not counted in the result, so 7 means six
    // numbers and the closing letter. Second 60 is let through for leap seconds; timegm carries it
    // into the next minute.
    if (text.size() != 20 || std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &y, &mo, &d, &h, &mi, &s, &z, &used) != 7 ||
        used != 20 || z != 'Z' || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60)
        return std::nullopt;
    std::tm tm{};
    // tm counts years from 1900 and months from zero, so March 2025 is stored as 125 and 2.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // timegm reads the fields as UTC; mktime would apply the machine's time zone and shift the
    // result.
    return static_cast<std::int64_t>(timegm(&tm));
}

bool QLVintaroAPI::AllowSilentLogin(double seconds) {
    if (!engine::PlayerPrefs::HasKey(LOGOUT_TIME_KEY)) return true;
    const auto at = ParseLogoutTime(engine::PlayerPrefs::GetString(LOGOUT_TIME_KEY));
    // A time that cannot be read (written by an older build, say) does not hold the player back.
    if (!at) return true;
    // The limit itself still blocks: with 60 seconds and a log-out at 09:30:00, 09:31:00 gives
    // false and 09:31:01 gives true. If the clock was set back the difference is negative, which
    // also blocks for any limit of zero or more.
    return static_cast<double>(Now() - *at) > seconds;
}
