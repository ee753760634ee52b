#pragma once
#include <cstdint>
#include <memory>
#include <string>

// The account-service settings of the login scene (a settings asset, shared by reference).
struct QLVintaroAPIConfig {
    std::string apiUri;  // base of every request path, ending in "/"
    std::string ssoUri;  // base of the web login, ending in "/"
    std::string authorizeEndPoint = "authorize";
    std::string tokenEndPoint = "auth/v1/token";
    std::string iosClientId, iosSecret, iosRedirectUri;
    std::string androidClientId, androidSecret;
    std::string androidRedirectUri;
    std::string testRefreshToken;

    std::string loginURL() const { return ssoUri + authorizeEndPoint; }
    std::string tokenURL() const { return apiUri + tokenEndPoint; }
    const std::string& clientId() const { return androidClientId; }
    const std::string& secret() const { return androidSecret; }
    // The redirect address of the web login; an empty one is set once from the client id.
    const std::string& redirectURL();
};

// The analytics settings (a settings asset).
struct SegmentAPIConfig {
    std::string eventSource;
    std::string writeKey;
    std::int32_t flushAt = 1;
    std::int32_t flushInterval = 10;
};

// The forced-update view's store addresses (a settings asset).
struct AppUpdateSettings {
    std::string appStoreId;
    std::string appStoreBaseUrl = "https://apps.apple.com/app/id";
    std::string googlePlayBaseUrl = "https://play.google.com/store/apps/details?id=";
    std::string GetGooglePlayUrl() const;
    std::string GetAppStoreUrl() const { return appStoreBaseUrl + appStoreId; }
};

struct DemoAppConfig {
    QLVintaroAPIConfig qlVintaroApiConfig;
    SegmentAPIConfig segmentApiConfig;
    std::string gameSceneName;
};
