#include "game/dialogue/DialogueRunner.h"

#include "engine/core/NotBuiltYet.h"

void DialogueRunner::Clear() { NOT_BUILT_YET("DialogueRunner::Clear"); }

void DialogueRunner::SecondaryEvent(const std::shared_ptr<CastRecords::DialogueEventTemplate>&) {
    NOT_BUILT_YET("DialogueRunner::SecondaryEvent");
}
