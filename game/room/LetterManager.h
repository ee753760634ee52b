#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// Handwritten letters that arrive in the morning; built with the letters.
class LetterManager : public engine::Component {
public:
    void CheckForStartOfTurnLetters(std::int32_t currentTurn);
};
