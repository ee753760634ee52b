#pragma once
#include <string>
#include <vector>

#include "publisher/View.h"

namespace engine {
class InputField;
}

// Shared by the two password views: the password fields feed `userInput`, the e-mail shows
// read-only; the password is wiped from the fields and from `userInput` once it is sent or left.
class PasswordView : public View {
public:
    std::vector<engine::InputField*> inputFields;
    std::vector<engine::InputField*> emailDisplay;
    std::string userInput;
    void Awake() override;
    void OnEnable() override;
    void OnBackClicked();

protected:
    virtual QLVintaroDemo::ViewIds BackView() const = 0;
    // Hands the typed password over and wipes every copy the view holds.
    std::string TakePassword();
};
