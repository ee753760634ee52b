#pragma once
#include <string>
#include <vector>

#include "publisher/View.h"

namespace engine {
class InputField;
}

// Shared by the two landing views: the typed text of every input field is kept in `userInput`.
class LandingView : public View {
public:
    std::vector<engine::InputField*> inputFields;
    std::string userInput;
    void Awake() override;
    virtual void OnNextClicked() = 0;
};
