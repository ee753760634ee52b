#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

// The account menu: a cog that opens the account entries (log out, delete account, terms,
// privacy policy, rate the game). The entry operations are static so that the pause menu offers
// the same page. Logging out and deleting the account ask first (`AskLogOut`,
// `AskDeleteAccount`); the static operations act at once.
class CogMenu : public engine::Component {
public:
    engine::GameObject* dropDown = nullptr;
    engine::GameObject* logoutTop = nullptr;
    bool forceDropdown = false;
    engine::GameObject* options = nullptr;
    engine::GameObject* deleteAccountOption = nullptr;
    engine::RectTransform* optionsRectTransform = nullptr;
    // The question asked before a log-out or a deletion, with its own yes and no.
    engine::GameObject* confirmPanel = nullptr;
    engine::Text* confirmText = nullptr;

    // The publisher's web pages (a setting): terms, privacy and the account-deletion form are
    // under it.
    static inline std::string webPagesBase;
    static inline std::string accountDeletionPath = "account/delete";

    void Awake() override;
    void ToggleMenu();
    static void LogOut();
    static void DeleteAccount();
    // What a confirmed deletion does: the page opens, and the account deleted there is no longer
    // kept signed in here.
    static void DeleteAccountAndLogOut();
    static void OpenTerms();
    static void OpenPrivacyPolicy();
    void RateMe();

    void AskLogOut();
    void AskDeleteAccount();
    void Confirm();
    void Decline();
    bool asking() const;

private:
    void Ask(const std::string& question, std::function<void()> action);
    std::function<void()> pending_;
};
