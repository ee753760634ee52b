#pragma once
#include "publisher/View.h"

namespace engine {
class GameObject;
}

// The first choice of the login: log in or make an account in the game (the web login is its
// own view); when the service cannot be reached it says so and offers to play offline.
class LoginView : public View {
public:
    engine::GameObject* offlineNotice = nullptr;
    void Awake() override;
    void Update() override;
    void OnLoginClicked();
    void OnCreateClicked();
    void OnPlayOfflineClicked();
};
