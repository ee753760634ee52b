#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "publisher/ServiceResponses.h"

struct QLVintaroAPIConfig;

namespace engine {
class LoopbackRedirectListener;
}

// The web sign-in as a native app does it: the authorisation page opens in the system browser
// (never inside the game), the answer comes back to a listener on 127.0.0.1 for one callback,
// and the code is exchanged at the token endpoint with its PKCE verifier (S256). The `state`
// sent out must come back unchanged. Every way it can end is one of the four result events.
class WebAuthenticationFlow : public engine::Component {
public:
    // Codes of the flow's own failures (an answer of the service carries its HTTP status).
    static constexpr std::int64_t kCancelled = 1;
    static constexpr std::int64_t kTimedOut = 2;
    static constexpr std::int64_t kStateMismatch = 3;
    static constexpr std::int64_t kDenied = 4;
    static constexpr std::int64_t kNoListener = 5;

    std::string clientId;
    // The address the settings give; on this platform the browser comes back to the loopback
    // listener instead, whose address is made when the flow starts.
    std::string redirectUri;
    // The service's addresses, read when the flow starts (the game's own service gets its port
    // only once it runs): the sign-on "authorize" page and the token path.
    const QLVintaroAPIConfig* apiConfig = nullptr;
    std::string scope = "openid offline_access";
    // "register" opens the page on its account-creation form; empty for the sign-in form.
    std::string prompt;
    double timeoutSeconds = 300.0;

    engine::Event<const RefreshTokenResponse&> onTokenReceived;
    engine::Event<const RefreshTokenResponse&> onRefreshTokenReceived;
    engine::Event<std::int64_t, const std::string&> onAuthError;
    engine::Event<std::int64_t, const std::string&> onRefreshError;

    WebAuthenticationFlow();
    ~WebAuthenticationFlow() override;

    void StartAuthorization();
    // The player gave up waiting: the listener closes and the flow ends in an auth error.
    void Cancel();
    bool running() const { return running_; }
    // The address last opened in the browser (tests play the browser from it).
    const std::string& lastAuthorizationUrl() const { return lastUrl_; }

    void Update() override;
    void OnDestroy() override;

    // BASE64URL(SHA-256(verifier)) without padding.
    static std::string CodeChallenge(const std::string& verifier);

private:
    void Fail(std::int64_t code, const std::string& message);
    void Exchange(const std::string& code);

    std::unique_ptr<engine::LoopbackRedirectListener> listener_;
    std::string verifier_, state_, lastUrl_, listenerRedirect_;
    bool running_ = false;
    bool exchanging_ = false;
};
