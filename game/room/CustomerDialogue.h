#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/NotBuiltYet.h"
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
    using TemplateRef = std::shared_ptr<DialogueEventTemplate>;

    // The character's conversations, and its own events by position.
    std::vector<TemplateRef> potentialEvents;
    std::vector<TemplateRef> specificEvents;
    // The event loaded last.
    std::shared_ptr<DialogueEvent> selectedDialogueEvent;
    engine::Ref<DialogueUI> dialogueUi;
    // The visitor this component talks for, set when it reaches the counter.
    std::shared_ptr<Types::CustomerInStore> customer;

    void SetUpCharacterForDialogue(std::shared_ptr<Types::CustomerInStore> customerToSet, DialogueUI* ui);

    TemplateRef GetCustomerEventTemplate(std::size_t index) const { return potentialEvents.at(index); }
    TemplateRef GetSpecificEvent(std::size_t index) const { return specificEvents.at(index); }

    // The next story chat of the character, or none.
    TemplateRef GetNextFlavourEvent(const CastRecords::NPC& npc) {
        (void)npc;
        NOT_BUILT_YET("CustomerDialogue::GetNextFlavourEvent");
        return nullptr;
    }
    // The next conversation event not among the indexes used; records the one chosen.
    TemplateRef GetCustomerEventTemplate(std::vector<std::int32_t>& previouslyChosenIndexes, const CastRecords::NPC& npc) {
        (void)previouslyChosenIndexes;
        (void)npc;
        NOT_BUILT_YET("CustomerDialogue::GetCustomerEventTemplate");
        return nullptr;
    }
    // Makes and queues the concrete event of the template.
    void LoadEvent(const TemplateRef& eventTemplate) {
        loadedTemplate = eventTemplate;
        NOT_BUILT_YET("CustomerDialogue::LoadEvent");
    }
    // Whether the loaded event ends in the bargain bin's unlock.
    bool LoadedEventUnlocksBargainBin() const {
        NOT_BUILT_YET("CustomerDialogue::DialogueEvent (end event)");
        return false;
    }
    void StartDialogue() { NOT_BUILT_YET("CustomerDialogue::StartDialogue"); }
    // Loads and starts the character's specific event of that start node.
    void StartSpecificEvent(const std::string& startingNode) {
        (void)startingNode;
        NOT_BUILT_YET("CustomerDialogue::StartSpecificEvent");
    }
    const TemplateRef& LoadedTemplate() const { return loadedTemplate; }

    // Called by the dialogue runner while and after this component's conversation runs.
    void CheckForHeartChange();
    void ResolveDialogueOutcomes(const std::string& finalNode);
    void FinishDialogue(const std::string& finalNode);
    // Whether the player cannot afford the option of that line id.
    bool CheckIfOptionImpossible(const std::string& optionLineId) const;

private:
    TemplateRef loadedTemplate;
};
