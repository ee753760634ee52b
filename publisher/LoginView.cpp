#include "publisher/LoginView.h"

#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "publisher/AndroidLogger.h"
#include "publisher/Controller.h"
#include "publisher/SegmentAPI.h"
#include "publisher/WebAuthenticationFlow.h"

void LoginView::Awake() {
    View::Awake();
    viewId = QLVintaroDemo::ViewIds::Login;
    ShowDimmer(false);
    if (QLVintaroDemo::Controller::ServiceUnreachable()) PopulateWithConnectionError(EventIds::None, 0, "Offline");
}

bool LoginView::WaitingForBrowser() const { return dimmer && dimmer->gameObject()->activeSelf(); }

void LoginView::Start() {
    if (authenticationFlow) {
        tokenHandle_ = authenticationFlow->onTokenReceived.AddListener([this](const RefreshTokenResponse& t) { OnTokenReceived(t); });
        refreshHandle_ =
            authenticationFlow->onRefreshTokenReceived.AddListener([this](const RefreshTokenResponse& t) { OnRefreshTokenReceived(t); });
        errorHandle_ = authenticationFlow->onAuthError.AddListener(
            [this](std::int64_t code, const std::string& message) { OnAuthError(code, message); });
        refreshErrorHandle_ = authenticationFlow->onRefreshError.AddListener(
            [this](std::int64_t code, const std::string& message) { OnRefreshError(code, message); });
    }
}

void LoginView::OnDestroy() {
    if (!authenticationFlow) return;
    authenticationFlow->onTokenReceived.RemoveListener(tokenHandle_);
    authenticationFlow->onRefreshTokenReceived.RemoveListener(refreshHandle_);
    authenticationFlow->onAuthError.RemoveListener(errorHandle_);
    authenticationFlow->onRefreshError.RemoveListener(refreshErrorHandle_);
}

void LoginView::Update() {
    if (offlineNotice) offlineNotice->SetActive(QLVintaroDemo::Controller::ServiceUnreachable());
}

void LoginView::ShowDimmer(bool shown) {
    if (dimmer) dimmer->gameObject()->SetActive(shown);
}

void LoginView::TrackSelected(bool registration, engine::Text* label) {
    SegmentAPI::Properties p{{"userName", ""},
                             {"gameName", SegmentAPI::ProductName},
                             {"textOfButtonOrLink", label ? label->text() : std::string()},
                             {"pageOrScreenName", "login"}};
    if (auto* s = SegmentAPI::Instance())
        s->Track(registration ? SegmentAPI::Actions::RegistrationSelected : SegmentAPI::Actions::LoginSelected, &p);
}

void LoginView::TrackErrored(std::int64_t code) {
    SegmentAPI::Properties p{{"userName", ""}, {"gameName", SegmentAPI::ProductName}, {"errorId", std::to_string(code)}};
    if (auto* s = SegmentAPI::Instance()) s->Track(SegmentAPI::Actions::ApplicationErrored, &p);
}

void LoginView::DisplayLoginWebView() {
    AndroidLogger::Info("Vuz", "Login selected logged");
    TrackSelected(false, loginText);
    ShowDimmer(true);
    if (!authenticationFlow) return;
    authenticationFlow->prompt.clear();
    authenticationFlow->StartAuthorization();
}

void LoginView::OpenCreateAccountURL() {
    TrackSelected(true, createAccountText);
    ShowDimmer(true);
    if (!authenticationFlow) return;
    authenticationFlow->prompt = "register";
    authenticationFlow->StartAuthorization();
}

void LoginView::NativeLogin() {
    if (!controller) return;
    controller->FetchAnonymousToken();
    controller->DisplayView(QLVintaroDemo::ViewIds::LoginLanding);
}

void LoginView::NativeCreate() {
    TrackSelected(true, createAccountText);
    if (!controller) return;
    controller->FetchAnonymousToken();
    controller->DisplayView(QLVintaroDemo::ViewIds::CreateLanding);
}

void LoginView::CancelWebLogin() {
    if (authenticationFlow && authenticationFlow->running()) authenticationFlow->Cancel();
    ShowDimmer(false);
}

void LoginView::OnTokenReceived(const RefreshTokenResponse& token) {
    if (controller) controller->OAuth2LogPlayerIn(token.access_token);
    ShowDimmer(false);
}

void LoginView::OnRefreshTokenReceived(const RefreshTokenResponse&) { ShowDimmer(false); }

void LoginView::OnAuthError(std::int64_t code, const std::string& message) {
    ShowDimmer(false);
    TrackErrored(code);
    if (controller) controller->OAuth2LoginError(code, message);
}

void LoginView::OnRefreshError(std::int64_t code, const std::string&) {
    ShowDimmer(false);
    TrackErrored(code);
}

void LoginView::OnPlayOfflineClicked() {
    if (controller) controller->PlayOffline();
}
