#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"
#include "publisher/DemoAppConfig.h"

class Configuration;

enum class EventIds : std::int32_t {
    None = 0,
    Login,
    SilentLoginRefresh,
    RefreshAccessToken,
    AnonymousToken,
    NativeLogin,
    PhoneLogin,
    PhoneLoginResubmit,
    VerifyPhoneLoginOTP,
    CreateAccount,
    CreateAccountPhone,
    CreateAccountPhoneResubmit,
    VerifyCreateAccountPhoneOTP,
};

enum class PhoneChannelType : std::int32_t { SMS = 0, WhatsApp = 1 };

class ChannelTypeExtensions {
public:
    // "sms" or "whatsapp"; std::out_of_range naming "phoneChannelType" for any other value.
    static std::string ToApiString(PhoneChannelType phoneChannelType);
};

// The process-wide HTTP client of the account service. Each operation sends one request from a
// routine on this component and hands the finished request back, whole and tagged with its
// `EventIds`, to the callback, together with a way to send the same request again.
class QLVintaroAPI : public engine::Component {
public:
    // A finished request and how to send it again (for a retry).
    struct ServiceCall {
        std::shared_ptr<engine::WebRequest> request;
        std::function<void()> rerun;
    };
    using Callback = std::function<void(EventIds, const ServiceCall&)>;
    // Ordered: form fields and JSON members keep the order they are given in.
    using Fields = std::vector<std::pair<std::string, std::string>>;
    using Headers = std::map<std::string, std::string>;

    static constexpr const char* LOGOUT_TIME_KEY = "LogoutTime";
    static constexpr int kPostTimeoutSeconds = 12;
    static constexpr int kGetTimeoutSeconds = 8;

    // The instance, made on a new object (without settings) when there is none.
    static QLVintaroAPI* Instance();
    static QLVintaroAPI* instance;
    // Raised just before every request is sent.
    static engine::Event<>& OnRequestStarted();

    Configuration* config = nullptr;
    std::shared_ptr<DemoAppConfig> appConfig;

    void Awake() override;
    void OnDestroy() override;

    void MakePostRequest(EventIds id, const std::string& path, const Fields& form, const Headers* extraHeaders,
                         const std::string& accessToken, Callback callback);
    void MakeJsonPostRequest(EventIds id, const std::string& path, const Fields& members, const Headers* extraHeaders,
                             const std::string& accessToken, Callback callback);
    // A GET without a callback is refused: nothing is sent.
    void MakeGetRequest(EventIds id, const std::string& path, Callback callback, const std::string& accessToken);

    void AnonymousToken(Callback callback);
    void NativeLogin(const std::string& email, const std::string& password, Callback callback);
    void VerifyPhoneLoginOTP(const std::string& phone, const std::string& code, Callback callback);
    void RefreshAccessToken(const std::string& refreshToken, Callback callback);
    void PhoneLogin(const std::string& phone, PhoneChannelType channel, Callback callback, bool resubmit);
    void CreateAccount(const std::string& anonymousToken, const std::string& email, const std::string& password,
                       Callback callback);
    void CreateAccountPhone(const std::string& anonymousToken, const std::string& phone, PhoneChannelType channel,
                            Callback callback, bool resubmit);
    void VerifyCreateAccountPhoneOTP(const std::string& anonymousToken, const std::string& phone, const std::string& code,
                                     Callback callback);

    std::string GetClientIDAuthorizationHeader() const;
    static std::string Base64Encode(const std::string& text);
    // True without a stored log-out time, or when more than `seconds` have passed since it.
    static bool AllowSilentLogin(double seconds);
    // The log-out time as stored: ISO-8601 in UTC ("2025-03-01T09:30:00Z"), so it reads back the
    // same in every culture and time zone. Nothing for any other text.
    static std::string FormatLogoutTime(std::int64_t secondsSinceEpoch);
    static std::optional<std::int64_t> ParseLogoutTime(const std::string& text);
    // Seconds since the epoch; tests move it.
    static std::int64_t Now();
    static void SetClockForTests(std::function<std::int64_t()> clock);

    // Every character outside the unreserved set percent-encoded, space as "+".
    static std::string FormEncode(const Fields& form);
    // One JSON object of text members in the given order; invalid UTF-8 is replaced.
    static std::string JsonEncode(const Fields& members);

    static void ResetForTests();

private:
    engine::Routine Send(EventIds id, std::shared_ptr<engine::WebRequest> request, Callback callback,
                         std::function<void()> rerun);
    void StartRequest(EventIds id, std::shared_ptr<engine::WebRequest> request, const std::string& accessToken,
                      const Headers* extraHeaders, Callback callback, std::function<void()> rerun);
    const QLVintaroAPIConfig& Api() const;
};
