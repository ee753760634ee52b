#include "game/room/LetterManager.h"

#include "engine/core/NotBuiltYet.h"

void LetterManager::CheckForStartOfTurnLetters(std::int32_t) { NOT_BUILT_YET("LetterManager::CheckForStartOfTurnLetters"); }

void LetterManager::SetLetter(std::int32_t) { NOT_BUILT_YET("LetterManager::SetLetter"); }
