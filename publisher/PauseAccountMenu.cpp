/*
 * Puts a question before logging out and before deleting the account, and passes the other entries
 * straight to CogMenu.
 */
#include "publisher/PauseAccountMenu.h"

#include "publisher/CogMenu.h"
#include "publisher/LoginTexts.h"

void PauseAccountMenu::LogOut() {
    // With no `ask` set nothing happens, so the action is not run without a question.
    if (ask) ask(LoginTexts::Get("Log out of your account?"), [] { CogMenu::LogOut(); });
}

void PauseAccountMenu::DeleteAccount() {
    if (ask) ask(LoginTexts::Get("Delete your account? The page for it opens in your browser, and the game logs out."), [] { CogMenu::DeleteAccountAndLogOut(); });
}

void PauseAccountMenu::OpenTerms() { CogMenu::OpenTerms(); }
void PauseAccountMenu::OpenPrivacyPolicy() { CogMenu::OpenPrivacyPolicy(); }
