#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/CastTypes.h"
#include "game/core/types/RoomTypes.h"

class DialogueUI;

// A character's dialogue component. Its conversation templates are named by the shared records;
// the component itself is built with the customers' dialogue events.
class CustomerDialogue : public engine::Component {
public:
    using DialogueEventTemplate = CastRecords::DialogueEventTemplate;
    using DialogueEvent = CastRecords::DialogueEvent;
    using DialogueOutcome = CastRecords::DialogueOutcome;
    using DialogueVariable = CastRecords::DialogueVariable;
    using DialogueVariableTemplates = CastRecords::DialogueVariableTemplates;
    using DialogueVariableType = CastRecords::DialogueVariableType;
    using DialogueEndSpecialEvent = CastRecords::DialogueEndSpecialEvent;

    // The character's own conversations.
    std::vector<std::shared_ptr<DialogueEventTemplate>> specificEvents;
    // The event loaded last.
    std::shared_ptr<DialogueEvent> selectedDialogueEvent;
    engine::Ref<DialogueUI> dialogueUi;
    // The visitor this component talks for.
    std::shared_ptr<Types::CustomerInStore> customer;

    void SetUpCharacterForDialogue(std::shared_ptr<Types::CustomerInStore> customerToSet, DialogueUI* ui);

    // Called by the dialogue runner while and after this component's conversation runs.
    void CheckForHeartChange();
    void ResolveDialogueOutcomes(const std::string& finalNode);
    void FinishDialogue(const std::string& finalNode);
    // Whether the player cannot afford the option of that line id.
    bool CheckIfOptionImpossible(const std::string& optionLineId) const;
};
