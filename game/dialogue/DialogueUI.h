#pragma once
#include "engine/core/Component.h"

// The dialogue screen; built with the dialogue runner.
class DialogueUI : public engine::Component {
public:
    // Gives controller focus to the dialogue's default button.
    void RefocusDefaultDialogueButton();
};
