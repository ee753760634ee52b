#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "game/core/types/CastTypes.h"

// Runs the characters' dialogues; built with the dialogue runner.
class DialogueRunner : public engine::Component {
public:
    // Unloads the loaded dialogue programs (refused while a dialogue runs).
    void Clear();
    // The follow-up event offered after the current dialogue.
    void SecondaryEvent(const std::shared_ptr<CastRecords::DialogueEventTemplate>& followUp);
};
