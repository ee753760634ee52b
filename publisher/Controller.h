#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "publisher/DemoAppConfig.h"
#include "publisher/QLVintaroAPI.h"
#include "publisher/ViewIds.h"

class Configuration;
class FirebaseController;
class View;
namespace engine {
class GameObject;
}

namespace QLVintaroDemo {

enum class PhoneNumberFormat { E164 = 0, INTERNATIONAL = 1 };

// The login scene: splash and update check, cached sign-in, the sign-in and account-creation
// paths, and the one callback every account-service request of the scene reports to.
class Controller : public engine::Component {
public:
    using ServiceCallDelegate = std::function<void()>;

    Configuration* config = nullptr;
    engine::GameObject *LoadingView = nullptr, *LoginView = nullptr, *LoginLanding = nullptr, *LoginEmail = nullptr,
                       *LoginPhone = nullptr, *LoginOTP = nullptr, *CreateLanding = nullptr, *CreateEmail = nullptr,
                       *CreatePhone = nullptr, *CreateOTP = nullptr;
    engine::GameObject* LoadSignal = nullptr;
    engine::GameObject* UpdateGameView = nullptr;
    ::FirebaseController* FirebaseController = nullptr;
    std::shared_ptr<DemoAppConfig> appConfig;
    std::map<ViewIds, engine::GameObject*> views;
    engine::GameObject* currentView = nullptr;
    std::string email = "DEFAULT";
    std::string password;
    std::string phone;
    std::string otp;
    PhoneChannelType phoneChannel = PhoneChannelType::SMS;
    std::string anonymousToken;
    std::string country;
    ServiceCallDelegate currentServiceCall;
    std::int32_t serviceCallAttempts = 0;
    std::int32_t retry1WaitDurMs = 200, retry2WaitDurMs = 400, retry3WaitDurMs = 800;
    // The address the application was opened with (a deep link); none on this platform.
    std::string launchURL;
    // The web pages (help, terms, privacy, password reset) are under this address.
    std::string webPagesBase;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool focused);

    void DisplayView(ViewIds id);
    void DisplayLoginView() { DisplayView(ViewIds::Login); }
    void DisplayLoginLandingView() { DisplayView(ViewIds::LoginLanding); }
    void DisplayLoginEmailView() { DisplayView(ViewIds::LoginEmail); }
    void DisplayLoginPhoneView() { DisplayView(ViewIds::LoginPhone); }
    void DisplayCreateLandingView() { DisplayView(ViewIds::CreateLanding); }
    void DisplayCreateEmailView() { DisplayView(ViewIds::CreateEmail); }
    void DisplayCreatePhoneView() { DisplayView(ViewIds::CreatePhone); }
    void OnBackToLoginLandingViewClicked() { DisplayView(ViewIds::LoginLanding); }
    void OnBackToCreateLandingViewClicked() { DisplayView(ViewIds::CreateLanding); }
    void OnBackToCreatePhoneClicked() { DisplayView(ViewIds::CreatePhone); }
    void OnBackToLoginPhoneClicked() { DisplayView(ViewIds::LoginPhone); }
    void OnBackToLoginClicked();
    void OnLoginContinue(const std::string& text);
    void OnCreateContinue(const std::string& text);
    void OnEmailLoginClicked(const std::string& typedPassword);
    void OnEmailCreateClicked(const std::string& typedPassword);
    void FetchAnonymousToken();
    void OnPhoneLoginClicked(PhoneChannelType channel);
    void ResubmitPhoneLogin();
    void OnOTPLoginClicked(const std::string& code);
    void OnPhoneCreateClicked(PhoneChannelType channel);
    void ResubmitPhoneCreate();
    void OnOTPCreateClicked(const std::string& code);
    void OAuth2LogPlayerIn(const std::string& accessToken);
    void OAuth2LoginError(std::int64_t code, const std::string& message);
    void OnLogoutClicked();
    // Goes on to the game without an account (the service cannot be reached).
    void PlayOffline();

    // The typed number for the service (E164) or the screens (INTERNATIONAL); nothing when it
    // cannot be read as a number of the region `country`.
    std::optional<std::string> GetFormattedUserPhone(PhoneNumberFormat format) const;
    std::int32_t GetUsersCountryCode() const { return _findCountryCode(country); }
    static std::int32_t _findCountryCode(std::string region);
    std::string AccountId() const;
    std::string VQNAccountId() const;
    DemoAppConfig* demoAppConfig() const { return appConfig.get(); }
    std::string WebPage(const std::string& path) const { return webPagesBase + path; }

    void OnServiceCallComplete(EventIds id, const QLVintaroAPI::ServiceCall& call);
    void DisplayBusySignal();
    void HideBusySignal();
    View* CurrentViewComponent() const;
    // The service cannot be reached (the login view then offers to play offline).
    static bool ServiceUnreachable();

private:
    engine::Routine Splash();
    engine::Routine RetryServiceCall(float seconds);
    void ProcessSuccessResponse(EventIds id, const QLVintaroAPI::ServiceCall& call);
    void ProcessErrorResponse(EventIds id, const QLVintaroAPI::ServiceCall& call);
    void ProcessError(EventIds id, const QLVintaroAPI::ServiceCall& call);
    void SignIn(const std::string& accessToken);
    void ProceedToGame();
    bool RequirePhone(std::string& e164);
    QLVintaroAPI::Callback Callback();
    QLVintaroAPI& Api();

    engine::Event<>::Handle requestStarted_ = 0;
    engine::Event<bool>::Handle focus_ = 0;
    bool proceeding_ = false;
};

}  // namespace QLVintaroDemo
