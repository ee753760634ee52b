#include "game/room/CustomerDialogue.h"

#include "engine/core/NotBuiltYet.h"
#include "game/dialogue/DialogueUI.h"

void CustomerDialogue::SetUpCharacterForDialogue(std::shared_ptr<Types::CustomerInStore> customerToSet, DialogueUI* ui) {
    customer = std::move(customerToSet);
    dialogueUi = engine::Ref<DialogueUI>(ui);
}

void CustomerDialogue::CheckForHeartChange() { NOT_BUILT_YET("CustomerDialogue::CheckForHeartChange"); }

void CustomerDialogue::ResolveDialogueOutcomes(const std::string&) {
    NOT_BUILT_YET("CustomerDialogue::ResolveDialogueOutcomes");
}

void CustomerDialogue::FinishDialogue(const std::string&) { NOT_BUILT_YET("CustomerDialogue::FinishDialogue"); }

bool CustomerDialogue::CheckIfOptionImpossible(const std::string&) const {
    NOT_BUILT_YET("CustomerDialogue::CheckIfOptionImpossible");
    return false;
}
