#include "publisher/CogMenu.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "publisher/LoginTexts.h"
#include "publisher/QLVintaroAPI.h"
#include "publisher/RateMeManager.h"
#include "publisher/UserDataCache.h"

void CogMenu::Awake() {
    if (deleteAccountOption) deleteAccountOption->SetActive(false);
    if (optionsRectTransform) {
        auto p = optionsRectTransform->anchoredPosition();
        p.y += 50;
        optionsRectTransform->SetAnchoredPosition(p);
    }
    const bool drop = forceDropdown || (deleteAccountOption && deleteAccountOption->activeSelf());
    if (dropDown) dropDown->SetActive(drop);
    if (logoutTop) logoutTop->SetActive(!drop);
    if (confirmPanel) confirmPanel->SetActive(false);
}

void CogMenu::ToggleMenu() {
    if (options) options->SetActive(!options->activeSelf());
}

void CogMenu::LogOut() {
    UserDataCache::ClearPlayerPrefs();
    engine::PlayerPrefs::SetString(QLVintaroAPI::LOGOUT_TIME_KEY, QLVintaroAPI::FormatLogoutTime(QLVintaroAPI::Now()));
    engine::PlayerPrefs::Save();
    // The first scene of the game, straight through the engine: the login finds no account.
    engine::SceneManager::LoadScene("QlIntro");
}

void CogMenu::DeleteAccount() { engine::Application::OpenURL(webPagesBase + accountDeletionPath); }
void CogMenu::DeleteAccountAndLogOut() {
    DeleteAccount();
    LogOut();
}

void CogMenu::OpenTerms() { engine::Application::OpenURL(webPagesBase + "games/terms/"); }
void CogMenu::OpenPrivacyPolicy() { engine::Application::OpenURL(webPagesBase + "games/privacy"); }

void CogMenu::RateMe() {
    if (auto* manager = Quillory::RateMeExperience::RateMeManager::Instance) manager->ShowPopup();
}

void CogMenu::Ask(const std::string& question, std::function<void()> action) {
    pending_ = std::move(action);
    if (confirmText) confirmText->SetText(question);
    if (confirmPanel) confirmPanel->SetActive(true);
    if (options) options->SetActive(false);
}

void CogMenu::AskLogOut() { Ask(LoginTexts::Get("Log out of your account?"), [] { LogOut(); }); }

void CogMenu::AskDeleteAccount() {
    Ask(LoginTexts::Get("Delete your account? The page for it opens in your browser, and the game logs out."), [] { DeleteAccountAndLogOut(); });
}

bool CogMenu::asking() const { return confirmPanel && confirmPanel->activeSelf(); }

void CogMenu::Confirm() {
    auto action = std::move(pending_);
    pending_ = nullptr;
    if (confirmPanel) confirmPanel->SetActive(false);
    if (action) action();
}

void CogMenu::Decline() {
    pending_ = nullptr;
    if (confirmPanel) confirmPanel->SetActive(false);
}
