#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/core/PauseManager.h"

// The pause menu's account page: the account menu's entries, with logging out and deleting the
// account asked first through `ask` (the scene shows the question and runs the action on "yes").
class PauseAccountMenu : public engine::Component, public PauseManager::AccountMenu {
public:
    std::function<void(const std::string& question, std::function<void()> yes)> ask;

    void LogOut() override;
    void DeleteAccount() override;
    void OpenTerms() override;
    void OpenPrivacyPolicy() override;
};
