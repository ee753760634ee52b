#pragma once
#include <cstdint>
#include <string>

#include "publisher/ServiceResponses.h"
#include "publisher/View.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class WebAuthenticationFlow;

// The first choice of the login: sign in or make an account on the web page in the system
// browser, or with the game's own forms; when the service cannot be reached it says so and
// offers to play offline. While the browser is out, a dimmer with a cancel control covers it.
class LoginView : public View {
public:
    WebAuthenticationFlow* authenticationFlow = nullptr;
    engine::Image* dimmer = nullptr;
    engine::Text* loginText = nullptr;
    engine::Text* createAccountText = nullptr;
    engine::GameObject* offlineNotice = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The browser is out: the view's own controls wait under the dimmer.
    bool WaitingForBrowser() const;
    void Update() override;
    void DisplayLoginWebView();
    void OpenCreateAccountURL();
    void NativeLogin();
    void NativeCreate();
    // The dimmer's cancel control: gives up waiting for the browser.
    void CancelWebLogin();
    void OnTokenReceived(const RefreshTokenResponse& token);
    void OnRefreshTokenReceived(const RefreshTokenResponse& token);
    void OnAuthError(std::int64_t code, const std::string& message);
    void OnRefreshError(std::int64_t code, const std::string& message);
    void OnPlayOfflineClicked();

private:
    void ShowDimmer(bool shown);
    void TrackSelected(bool registration, engine::Text* label);
    void TrackErrored(std::int64_t code);
    std::uint64_t tokenHandle_ = 0, refreshHandle_ = 0, errorHandle_ = 0, refreshErrorHandle_ = 0;
};
