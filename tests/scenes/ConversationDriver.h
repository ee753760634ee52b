#pragma once
#include "engine/testing/HeadlessGame.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUI.h"

namespace castscene {

// Plays the running conversation to its end through the dialogue screen, as a player tapping on
// would: every line continued, the option at `choice` taken at every option set.
inline void FinishConversation(engine::test::HeadlessGame& game, DialogueRunner& runner, DialogueUI& ui, int choice = 0) {
    ui.SetTextSpeedRegular(-1.0f);
    for (int i = 0; i < 400 && runner.isDialogueRunning(); ++i) {
        game.StepSeconds(0.25f);
        if (ui.waitingForOptionSelection) ui.SelectOption(choice);
        else if (ui.dialogueDisplaying) ui.MarkLineComplete(true);
    }
}

}  // namespace castscene
