#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/types/MarketTypes.h"

// Handwritten letters, handed over in the morning or sent by post; built with the letters.
class LetterManager : public engine::Component {
public:
    // The shop's letters, in scene-data order.
    std::vector<std::shared_ptr<Types::HandwrittenLetter>> handwrittenLetters;

    void CheckForStartOfTurnLetters(std::int32_t currentTurn);
    // Fills the letter view with the first letter of that id; the caller then opens LetterState.
    void SetLetter(std::int32_t letterId);
};
