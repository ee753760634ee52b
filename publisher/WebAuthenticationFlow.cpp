/*
 * Signs the user in through the system browser with the OAuth authorization code flow and PKCE.
 * StartAuthorization opens a loopback listener and then the sign-in page; Update polls the
 * listener each frame and checks the answer; Exchange posts the code for a token. The result
 * leaves through onTokenReceived or onAuthError. running_ marks a sign-in in progress and
 * exchanging_ its last stage, while verifier_, state_ and listenerRedirect_ must stay unchanged
 * from the page request until their last use.
 */
#include "publisher/WebAuthenticationFlow.h"

#include "engine/core/Application.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Hash.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/net/LoopbackRedirectListener.h"
#include "publisher/DemoAppConfig.h"
#include "publisher/LoginTexts.h"
#include "publisher/QLVintaroAPI.h"

WebAuthenticationFlow::WebAuthenticationFlow() : listener_(std::make_unique<engine::LoopbackRedirectListener>()) {}
// Defined here, where the listener's full type is known, as unique_ptr needs it to delete the
// object.
WebAuthenticationFlow::~WebAuthenticationFlow() = default;

// Only this digest goes into the browser's address. The verifier itself is sent with the token
// request, where the server can hash it and compare.
std::string WebAuthenticationFlow::CodeChallenge(const std::string& verifier) {
    return engine::Base64::EncodeUrl(engine::Hash::Sha256(verifier));
}

void WebAuthenticationFlow::StartAuthorization() {
    // Starting again drops the wait of an earlier attempt, whose browser answer would carry an old
    // state.
    listener_->Cancel();
    exchanging_ = false;
    std::string error;
    // The listener has to run before the address is built, because the redirect address in the
    // query comes from it.
    if (!listener_->Start("/callback", timeoutSeconds, &error)) {
        running_ = false;
        onAuthError.Invoke(kNoListener, LoginTexts::Get("The game cannot wait for the browser here: ") + error);
        return;
    }
    if (!apiConfig) {
        listener_->Cancel();
        onAuthError.Invoke(kNoListener, LoginTexts::Get("The sign-in page is not set up."));
        return;
    }
    running_ = true;
    // 32 bytes make 43 Base64 characters before any padding, the shortest verifier PKCE accepts.
    verifier_ = engine::Base64::EncodeUrl(engine::SecureRandom::Bytes(32));
    state_ = engine::Base64::EncodeUrl(engine::SecureRandom::Bytes(16));
    // Kept for Exchange, since the token request must repeat the same redirect address.
    listenerRedirect_ = listener_->redirectUri();
    QLVintaroAPI::Fields query{{"response_type", "code"},
                               {"client_id", clientId},
                               {"redirect_uri", listenerRedirect_},
                               {"scope", scope},
                               {"state", state_},
                               {"code_challenge", CodeChallenge(verifier_)},
                               {"code_challenge_method", "S256"}};
    if (!prompt.empty()) query.emplace_back("prompt", prompt);
    lastUrl_ = apiConfig->loginURL() + "?" + QLVintaroAPI::FormEncode(query);
    engine::Application::OpenURL(lastUrl_);
}

void WebAuthenticationFlow::Cancel() {
    // With no sign-in running there is nothing to report, so a late Cancel raises no error event.
    if (!running_) return;
    listener_->Cancel();
    Fail(kCancelled, LoginTexts::Get("The sign-in was cancelled."));
}

// The flags are reset before the event is raised, so a handler may call StartAuthorization at once
// without its new state being overwritten.
void WebAuthenticationFlow::Fail(std::int64_t code, const std::string& message) {
    running_ = false;
    exchanging_ = false;
    verifier_.clear();
    onAuthError.Invoke(code, message);
}

void WebAuthenticationFlow::Update() {
    // During the exchange the listener is not consulted, so the same answer cannot post its code
    // again on a later frame.
    if (!running_ || exchanging_) return;
    using Outcome = engine::LoopbackRedirectListener::Outcome;
    switch (listener_->outcome()) {
        case Outcome::Waiting: return;
        case Outcome::TimedOut: return Fail(kTimedOut, LoginTexts::Get("The sign-in in the browser took too long."));
        case Outcome::Failed:
        case Outcome::Cancelled: return Fail(kCancelled, LoginTexts::Get("The sign-in was cancelled."));
        case Outcome::Called: break;
    }
    const auto query = listener_->query();
    // A missing parameter reads as empty text, so absent and empty values are treated alike below.
    const auto value = [&query](const char* key) {
        const auto it = query.find(key);
        return it == query.end() ? std::string() : it->second;
    };
    // An answer to some other request (or a forged one) is refused before anything else is read.
    if (!engine::Hash::ConstantTimeEquals(value("state"), state_))
        return Fail(kStateMismatch, LoginTexts::Get("The browser's answer does not belong to this sign-in."));
    if (!value("error").empty()) {
        const std::string description = value("error_description");
        // The description is optional in OAuth; without it the bare error code, such as
        // access_denied, becomes the message.
        return Fail(kDenied, description.empty() ? value("error") : description);
    }
    if (value("code").empty()) return Fail(kDenied, LoginTexts::Get("The browser's answer holds no sign-in."));
    Exchange(value("code"));
}

void WebAuthenticationFlow::Exchange(const std::string& code) {
    exchanging_ = true;
    // The answer arrives later, when the component may be gone; the callback tests this reference
    // before touching any member.
    engine::Ref<WebAuthenticationFlow> self(this);
    QLVintaroAPI::Instance()->MakePostRequest(
        EventIds::Login, apiConfig->tokenEndPoint,
        {{"grant_type", "authorization_code"},
         {"code", code},
         {"redirect_uri", listenerRedirect_},
         {"client_id", clientId},
         {"code_verifier", verifier_}},
        nullptr, "", [self](EventIds, const QLVintaroAPI::ServiceCall& call) {
            if (!self) return;
            const auto& request = *call.request;
            if (request.result == engine::WebRequest::Result::Success) {
                // A successful request whose body holds no usable token falls through to the error
                // path below.
                if (auto token = RefreshTokenResponse::Parse(request.downloadText)) {
                    self->running_ = false;
                    self->exchanging_ = false;
                    self->verifier_.clear();
                    self->onTokenReceived.Invoke(*token);
                    return;
                }
            }
            const ErrorResponse error = ErrorResponse::ParseResponseForErrorInfo(request.responseCode, request.downloadText);
            // When the error record has no message, the request's own error text is used instead.
            self->Fail(request.responseCode, error.message.empty() ? request.error : error.message);
        });
}

// Ends the wait for the browser along with the component, since Update will no longer poll it.
void WebAuthenticationFlow::OnDestroy() { listener_->Cancel(); }
