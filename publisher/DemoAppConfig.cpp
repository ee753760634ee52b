/*
 * Builds the addresses that depend on the client id or the application's identifier.
 */
#include "publisher/DemoAppConfig.h"

#include "engine/core/Application.h"

const std::string& QLVintaroAPIConfig::redirectURL() {
    if (androidRedirectUri.empty()) androidRedirectUri = "qlql" + androidClientId + "://auth";
    return androidRedirectUri;
}

std::string AppUpdateSettings::GetGooglePlayUrl() const { return googlePlayBaseUrl + engine::Application::identifier(); }
