#pragma once
#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessGame.h"
#include "game/core/ManagerUtility.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUI.h"
#include "game/room/RodedoveManager.h"
#include "game/ui/UIStateManager.h"

namespace castscene {

// The follow-up offer's buttons are up.
inline bool OfferShown(const DialogueUI& ui) {
    const auto* skip = ui.skipSecondaryEventButton.Get();
    return skip && skip->gameObject()->activeInHierarchy();
}

// Plays the running conversation through the dialogue screen, as a player tapping on would:
// every line continued, the option at `choice` taken at every option set, until it ends or
// offers a follow-up.
inline void FinishConversation(engine::test::HeadlessGame& game, DialogueRunner& runner, DialogueUI& ui, int choice = 0) {
    ui.SetTextSpeedRegular(-1.0f);
    for (int i = 0; i < 400 && runner.isDialogueRunning() && !OfferShown(ui); ++i) {
        game.StepSeconds(0.25f);
        if (ui.waitingForOptionSelection) ui.SelectOption(choice);
        else if (ui.dialogueDisplaying) ui.MarkLineComplete(true);
    }
}

// The bird's conversation of the moment, when he has one ready and the room shows, heard to its
// end as a player tapping on him would; answers whether there was one. His first-day tutorial
// holds the day's clock until it has been heard.
inline bool HearTheBirdIfReady(engine::test::HeadlessGame& game) {
    auto* bird = ManagerUtility::FindManager<RodedoveManager>();
    auto* runner = ManagerUtility::FindManager<DialogueRunner>();
    const auto* states = ManagerUtility::FindManager<UIStateManager>();
    if (!bird || !runner || !states || !bird->dialogueReady || runner->isDialogueRunning() ||
        states->GetCurrentState() != UIStateManager::UIStateType::RoomState)
        return false;
    bird->StartNextScriptedDialogue();
    FinishConversation(game, *runner, *runner->GetComponent<DialogueUI>());
    return true;
}

}  // namespace castscene
