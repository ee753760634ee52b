#pragma once
#include <string>
#include <vector>

#include "publisher/View.h"

namespace engine {
class InputField;
}

// Shared by the two one-time-code views: the code field feeds `userInput`; a wrong code shows
// the error state.
class CodeView : public View {
public:
    std::vector<engine::InputField*> inputFields;
    std::string userInput;
    void Awake() override;
    void OnEnable() override;
    void DisplayOTPError();
    virtual void OnSubmitClicked() = 0;
    virtual void OnResendClicked() = 0;
    virtual void OnBackClicked() = 0;
};
