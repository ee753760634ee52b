#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// Runs the characters' dialogues; built with the dialogue runner.
class DialogueRunner : public engine::Component {
public:
    // Unloads the loaded dialogue programs (refused while a dialogue runs).
    void Clear();
};
