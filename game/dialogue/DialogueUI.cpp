#include "game/dialogue/DialogueUI.h"

#include "engine/core/NotBuiltYet.h"

void DialogueUI::RefocusDefaultDialogueButton() { NOT_BUILT_YET("DialogueUI::RefocusDefaultDialogueButton"); }
