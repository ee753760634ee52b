#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class UIElementAnimate;
class InputManager;
namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The credits: titled lists of names, rolled up the screen; select or back closes them.
class CreditsManager : public engine::Component {
public:
    struct CreditsEntry {
        std::string title;
        std::vector<std::string> names;
    };

    engine::Ref<UIElementAnimate> textAnimate;
    engine::Ref<engine::GameObject> creditsParent;
    bool showingCredits = false;
    std::vector<CreditsEntry> creditsEntries;
    engine::Ref<engine::Text> creditsText;
    engine::Ref<engine::GameObject> continueKogButton;
    engine::Ref<InputManager> input;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void ToggleCredits(bool on);
    // The credits as the text shows them, every title and name translated.
    std::string CreditsText() const;
};
