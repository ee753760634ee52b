#include "publisher/Controller.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NotBuiltYet.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/PlayerPrefs.h"
#include "publisher/AnalyticsLifecycleRelay.h"
#include "publisher/AndroidLogger.h"
#include "publisher/Configuration.h"
#include "publisher/FirebaseController.h"
#include "publisher/LoginHandOver.h"
#include "publisher/CreatePhoneOTPView.h"
#include "publisher/LoginPhoneOTPView.h"
#include "publisher/PhoneNumbers.h"
#include "publisher/SegmentAPI.h"
#include "publisher/UserDataCache.h"
#include "publisher/ValidateInput.h"
#include "publisher/View.h"

namespace QLVintaroDemo {

namespace {
using Actions = SegmentAPI::Actions;
using Properties = SegmentAPI::Properties;

void Track(Actions action, const Properties* p = nullptr) {
    if (auto* s = SegmentAPI::Instance()) s->Track(action, p);
}

void Screen(Actions action) {
    if (auto* s = SegmentAPI::Instance()) s->Screen(action, nullptr);
}

void SavePreferences() {
    try {
        engine::PlayerPrefs::Save();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The preferences could not be saved: ") + e.what());
    }
}
}  // namespace

QLVintaroAPI& Controller::Api() { return *QLVintaroAPI::Instance(); }

QLVintaroAPI::Callback Controller::Callback() {
    return [self = engine::Ref<Controller>(this)](EventIds id, const QLVintaroAPI::ServiceCall& call) {
        if (self) self->OnServiceCallComplete(id, call);
    };
}

void Controller::Awake() {
    AndroidLogger::Info("Vuz", "Is the logger working?");
    if (config) appConfig = config->appConfig;
    views = {{ViewIds::Loading, LoadingView},     {ViewIds::Login, LoginView},
             {ViewIds::LoginLanding, LoginLanding}, {ViewIds::LoginEmail, LoginEmail},
             {ViewIds::LoginPhone, LoginPhone},   {ViewIds::LoginOTP, LoginOTP},
             {ViewIds::CreateLanding, CreateLanding}, {ViewIds::CreateEmail, CreateEmail},
             {ViewIds::CreatePhone, CreatePhone}, {ViewIds::CreateOTP, CreateOTP},
             {ViewIds::UpdateGame, UpdateGameView}};
    currentView = views[ViewIds::Loading];
    for (auto& [id, view] : views)
        if (view && id != ViewIds::Loading) view->SetActive(false);
    if (currentView) currentView->SetActive(true);
    if (LoadSignal) LoadSignal->SetActive(false);
    StartRoutine(Splash());
    // Tracking consent for the monitoring SDK: nothing is reported to a monitoring service here.
}

void Controller::Start() {
    requestStarted_ = QLVintaroAPI::OnRequestStarted().AddListener([self = engine::Ref<Controller>(this)] {
        if (self) self->DisplayBusySignal();
    });
    focus_ = engine::Application::focusChanged().AddListener([self = engine::Ref<Controller>(this)](bool focused) {
        if (self) self->OnApplicationFocus(focused);
    });
    if (auto* s = SegmentAPI::Instance()) {
        s->SetGlobalMetaData(SegmentAPI::MetaDataKeyNames::GameId, SegmentAPI::ProductID);
        s->SetGlobalMetaData(SegmentAPI::MetaDataKeyNames::GameName, SegmentAPI::ProductName);
        s->SetGlobalMetaData(SegmentAPI::MetaDataKeyNames::EventSource, s->GetEventSource());
    }
    if (!launchURL.empty() && QLVintaroAPI::AllowSilentLogin(10) && engine::PlayerPrefs::HasKey(QLVintaroAPI::LOGOUT_TIME_KEY)) {
        engine::PlayerPrefs::DeleteKey(QLVintaroAPI::LOGOUT_TIME_KEY);
        SavePreferences();
    }
    StartRoutine(SegmentAPI::CheckForApplicationUpdate());
}

void Controller::OnDestroy() {
    QLVintaroAPI::OnRequestStarted().RemoveListener(requestStarted_);
    engine::Application::focusChanged().RemoveListener(focus_);
}

// Focus and quit are reported here only while no lifecycle relay does it, so never twice.
void Controller::OnApplicationFocus(bool focused) {
    if (AnalyticsLifecycleRelay::Exists()) return;
    if (focused) {
        SegmentAPI::TrackOpened();
        return;
    }
    SegmentAPI::TrackLostFocus();
    if (auto* s = SegmentAPI::Instance()) s->SaveOfflineEvents();
    SavePreferences();
}

void Controller::OnApplicationQuit() {
    if (!AnalyticsLifecycleRelay::Exists()) SegmentAPI::TrackQuit();
}

engine::Routine Controller::Splash() {
    co_await engine::WaitForSeconds(3.0f);
    while (FirebaseController && !FirebaseController->IsReady()) co_await engine::NextFrame();
    if (FirebaseController && FirebaseController->AppUpdateRequired()) {
        DisplayView(ViewIds::UpdateGame);
        co_return;
    }
    UserDataCache::InitUserCache();
    if (UserDataCache::HasCache()) {
        ProceedToGame();
        co_return;
    }
    // The silent login asks the publisher's companion app for a refresh token; there is no
    // companion app on this platform, so it fails at once to the login view.
    NOT_BUILT_YET("QLVintaroAPI::GetQLVODRefreshToken");
    DisplayLoginView();
}

void Controller::DisplayView(ViewIds id) {
    if (id == ViewIds::Login) {
        AndroidLogger::Info("Vuz", "Login selected 2");
        Screen(Actions::LoginSelected);
    }
    engine::GameObject* next = views.count(id) ? views[id] : nullptr;
    if (!next) return;
    if (currentView) currentView->SetActive(false);
    next->SetActive(true);
    currentView = next;
}

View* Controller::CurrentViewComponent() const { return currentView ? currentView->GetComponent<View>() : nullptr; }

void Controller::OnBackToLoginClicked() {
    UserDataCache::ClearCache();
    email.clear();
    phone.clear();
    password.clear();
    DisplayView(ViewIds::Login);
}

void Controller::OnLoginContinue(const std::string& text) {
    if (ValidateInput::IsEmail(text)) {
        email = text;
        DisplayView(ViewIds::LoginEmail);
    } else if (!text.empty()) {
        phone = text;
        DisplayView(ViewIds::LoginPhone);
    }
}

void Controller::OnCreateContinue(const std::string& text) {
    if (ValidateInput::IsEmail(text)) {
        email = text;
        DisplayView(ViewIds::CreateEmail);
    } else if (!text.empty()) {
        phone = text;
        DisplayView(ViewIds::CreatePhone);
    }
}

void Controller::OnEmailLoginClicked(const std::string& typedPassword) {
    Api().NativeLogin(email, typedPassword, Callback());
    password.clear();
}

void Controller::OnEmailCreateClicked(const std::string& typedPassword) {
    password = typedPassword;
    Api().CreateAccount(anonymousToken, email, password, Callback());
}

void Controller::FetchAnonymousToken() { Api().AnonymousToken(Callback()); }

bool Controller::RequirePhone(std::string& e164) {
    const auto formatted = GetFormattedUserPhone(PhoneNumberFormat::E164);
    if (formatted) {
        e164 = *formatted;
        return true;
    }
    if (View* v = CurrentViewComponent())
        v->PopulateWithError(EventIds::None, 0, std::string("The phone number cannot be read. Check it and try again."));
    return false;
}

void Controller::OnPhoneLoginClicked(PhoneChannelType channel) {
    phoneChannel = channel;
    std::string e164;
    if (RequirePhone(e164)) Api().PhoneLogin(e164, phoneChannel, Callback(), false);
}

void Controller::ResubmitPhoneLogin() {
    std::string e164;
    if (RequirePhone(e164)) Api().PhoneLogin(e164, phoneChannel, Callback(), true);
}

void Controller::OnOTPLoginClicked(const std::string& code) {
    std::string e164;
    if (RequirePhone(e164)) Api().VerifyPhoneLoginOTP(e164, code, Callback());
}

void Controller::OnPhoneCreateClicked(PhoneChannelType channel) {
    phoneChannel = channel;
    std::string e164;
    if (RequirePhone(e164)) Api().CreateAccountPhone(anonymousToken, e164, phoneChannel, Callback(), false);
}

void Controller::ResubmitPhoneCreate() {
    std::string e164;
    if (RequirePhone(e164)) Api().CreateAccountPhone(anonymousToken, e164, phoneChannel, Callback(), true);
}

void Controller::OnOTPCreateClicked(const std::string& code) {
    otp = code;
    std::string e164;
    if (RequirePhone(e164)) Api().VerifyCreateAccountPhoneOTP(anonymousToken, e164, otp, Callback());
}

void Controller::OAuth2LogPlayerIn(const std::string& accessToken) { SignIn(accessToken); }

void Controller::OAuth2LoginError(std::int64_t code, const std::string& message) {
    if (View* v = CurrentViewComponent()) {
        ErrorResponse e;
        e.code = std::to_string(code);
        e.message = message;
        v->PopulateWithError(EventIds::Login, code, e);
    }
    const Properties p{{"failureReason", message}};
    Track(Actions::LoginFailed, &p);
}

void Controller::OnLogoutClicked() {
    engine::PlayerPrefs::SetString(QLVintaroAPI::LOGOUT_TIME_KEY, QLVintaroAPI::FormatLogoutTime(QLVintaroAPI::Now()));
    // Logging out forgets the signed-in account: the next start asks again.
    UserDataCache::ClearCache();
    SavePreferences();
    DisplayView(ViewIds::Login);
    const Properties p{{"logOutCode", "0"}};
    Track(Actions::AccountLoggedOut, &p);
}

void Controller::PlayOffline() { ProceedToGame(); }

bool Controller::ServiceUnreachable() {
    return engine::HttpClient::internetReachability() == engine::NetworkReachability::NotReachable;
}

std::optional<std::string> Controller::GetFormattedUserPhone(PhoneNumberFormat format) const {
    return PhoneNumbers::Formatted(phone, country,
                                   format == PhoneNumberFormat::E164 ? PhoneNumbers::Format::E164 : PhoneNumbers::Format::International);
}

std::int32_t Controller::_findCountryCode(std::string region) { return PhoneNumbers::CountryCodeForRegion(std::move(region)); }

std::string Controller::AccountId() const { return UserDataCache::AccountId(); }

std::string Controller::VQNAccountId() const { return UserDataCache::VQNAccountId(); }

void Controller::DisplayBusySignal() {
    if (View* v = CurrentViewComponent()) v->ToggleUI(false);
    if (LoadSignal) LoadSignal->SetActive(true);
}

void Controller::HideBusySignal() {
    if (View* v = CurrentViewComponent()) v->ToggleUI(true);
    if (LoadSignal) LoadSignal->SetActive(false);
}

void Controller::OnServiceCallComplete(EventIds id, const QLVintaroAPI::ServiceCall& call) {
    if (call.request->result == engine::WebRequest::Result::Success) ProcessSuccessResponse(id, call);
    else ProcessErrorResponse(id, call);
}

void Controller::ProcessSuccessResponse(EventIds id, const QLVintaroAPI::ServiceCall& call) {
    serviceCallAttempts = 0;
    currentServiceCall = nullptr;
    const std::string& body = call.request->downloadText;
    const auto token = [&]() -> std::optional<RefreshTokenResponse> {
        auto parsed = RefreshTokenResponse::Parse(body);
        if (!parsed && CurrentViewComponent())
            CurrentViewComponent()->PopulateWithError(id, call.request->responseCode,
                                                      std::string("The account service's answer could not be read."));
        return parsed;
    };
    switch (id) {
        case EventIds::SilentLoginRefresh:
            if (auto t = token()) SignIn(t->access_token);
            break;
        case EventIds::AnonymousToken:
            HideBusySignal();
            if (auto t = token()) {
                anonymousToken = t->access_token;
                country = t->country;
            }
            break;
        case EventIds::NativeLogin:
        case EventIds::VerifyPhoneLoginOTP:
            HideBusySignal();
            if (auto t = token()) SignIn(t->access_token);
            break;
        case EventIds::PhoneLogin:
            HideBusySignal();
            DisplayView(ViewIds::LoginOTP);
            break;
        case EventIds::PhoneLoginResubmit:
        case EventIds::CreateAccountPhoneResubmit: HideBusySignal(); break;
        case EventIds::CreateAccount:
            Api().NativeLogin(email, password, Callback());
            password.clear();
            break;
        case EventIds::CreateAccountPhone:
            HideBusySignal();
            DisplayView(ViewIds::CreateOTP);
            break;
        case EventIds::VerifyCreateAccountPhoneOTP: {
            std::string e164;
            if (RequirePhone(e164)) Api().VerifyPhoneLoginOTP(e164, otp, Callback());
            otp.clear();
            break;
        }
        default: break;
    }
}

void Controller::ProcessErrorResponse(EventIds id, const QLVintaroAPI::ServiceCall& call) {
    ++serviceCallAttempts;
    const auto status = call.request->responseCode;
    if (serviceCallAttempts <= 3 && (status == 408 || (status >= 500 && status <= 599)) && call.rerun) {
        currentServiceCall = call.rerun;
        const std::int32_t ms = serviceCallAttempts == 1 ? retry1WaitDurMs : serviceCallAttempts == 2 ? retry2WaitDurMs : retry3WaitDurMs;
        StartRoutine(RetryServiceCall(static_cast<float>(ms) / 1000.0f));
        return;
    }
    currentServiceCall = nullptr;
    // A creation that finally failed no longer needs the password it was to log in with.
    if (id == EventIds::CreateAccount) password.clear();
    ProcessError(id, call);
}

engine::Routine Controller::RetryServiceCall(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    if (auto call = currentServiceCall) call();
}

void Controller::ProcessError(EventIds id, const QLVintaroAPI::ServiceCall& call) {
    const auto& request = *call.request;
    const std::int64_t status = request.responseCode;
    HideBusySignal();
    Screen(Actions::Error);
    Properties p{{"userName", UserDataCache::HasCache() ? UserDataCache::AccountId() : std::string("NA")},
                 {"gameName", SegmentAPI::ProductName},
                 {"errorId", status}};
    Track(Actions::ApplicationErrored, &p);
    View* view = CurrentViewComponent();
    switch (request.result) {
        case engine::WebRequest::Result::ConnectionError:
            if (view)
                view->PopulateWithConnectionError(EventIds::None, status,
                                                  ServiceUnreachable() ? std::string("Offline") : request.error);
            break;
        case engine::WebRequest::Result::ProtocolError: {
            const ErrorResponse error = ErrorResponse::ParseResponseForErrorInfo(status, request.downloadText);
            if (id == EventIds::VerifyPhoneLoginOTP) {
                if (auto* otpView = currentView ? currentView->GetComponent<LoginPhoneOTPView>() : nullptr)
                    otpView->DisplayOTPError();
                else if (auto* createView = currentView ? currentView->GetComponent<CreatePhoneOTPView>() : nullptr)
                    createView->DisplayOTPError();
            } else if (view && id != EventIds::SilentLoginRefresh) {
                view->PopulateWithError(id, status, error);
            }
            break;
        }
        default: break;
    }
    // A failed silent login, however it failed, lands on the login view rather than leaving the
    // loading view up.
    if (id == EventIds::SilentLoginRefresh) DisplayLoginView();
}

void Controller::SignIn(const std::string& accessToken) {
    try {
        UserDataCache::UpdateCache(accessToken);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The access token could not be read: ") + e.what());
        if (View* v = CurrentViewComponent())
            v->PopulateWithError(EventIds::None, 0, std::string("The sign-in could not be completed. Please try again."));
        return;
    }
    if (auto* s = SegmentAPI::Instance())
        s->Identify(UserDataCache::VQNAccountId(), Properties{{"quilloryAccountId", UserDataCache::AccountId()}});
    Track(Actions::LoginSucceeded);
    // The cached sign-in is on disk before the game starts, whatever happens next.
    SavePreferences();
    ProceedToGame();
}

void Controller::ProceedToGame() {
    if (proceeding_) return;
    proceeding_ = true;
    Track(Actions::GameStarted);
    AnalyticsLifecycleRelay::Initialize();
    LoginHandOver::ProceedToGame();
}

}  // namespace QLVintaroDemo
