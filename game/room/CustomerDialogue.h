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

namespace engine {
class GameObject;
}
class DialogueUI;

// A character's dialogue component: its conversation templates, the event it loaded last and
// the visitor it talks for. The conversation's start, its hearts and its story end events are
// the cast's; choosing events and their outcomes come with the customers' dialogue events.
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

    std::vector<std::shared_ptr<DialogueEventTemplate>> potentialEvents;
    // The character's story chats, in order.
    std::vector<std::shared_ptr<DialogueEventTemplate>> flavourEvents;
    // The draft night's opening and closing talk; the first entry of each is used.
    std::vector<std::shared_ptr<DialogueEventTemplate>> boosterDraftStartEvents;
    std::vector<std::shared_ptr<DialogueEventTemplate>> boosterDraftEndEvents;
    // The character's own conversations, started by name.
    std::vector<std::shared_ptr<DialogueEventTemplate>> specificEvents;
    // The portrait pivot; its first bop animation bops while the character speaks.
    engine::Ref<engine::GameObject> spritePivot;
    // The event loaded last.
    std::shared_ptr<DialogueEvent> selectedDialogueEvent;
    engine::Ref<DialogueUI> dialogueUi;
    // The visitor this component talks for, set when it reaches the counter.
    std::shared_ptr<Types::CustomerInStore> customer;

    void SetUpCharacterForDialogue(std::shared_ptr<Types::CustomerInStore> customerToSet, DialogueUI* ui);
    // Makes the template's concrete event, gives its variables values and adds one of its
    // programs to the runner.
    void LoadEvent(const std::shared_ptr<DialogueEventTemplate>& selectedEventTemplate);
    // Starts the loaded event under the visitor's character name.
    void StartDialogue();
    // Load and start the first draft opening / closing event; a character without one is an error.
    void StartBoosterStartDraftEvent();
    void StartBoosterStartEndEvent();

    // The templates by index; none, with a warning, where the character has no such event.
    TemplateRef GetCustomerEventTemplate(std::size_t index) const { return EventAt(potentialEvents, index, "conversation"); }
    TemplateRef GetSpecificEvent(std::size_t index) const { return EventAt(specificEvents, index, "special event"); }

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
    // Continues the character's conversation with the special event of that starting node.
    void StartSpecificEvent(const std::string& startingNode) {
        (void)startingNode;
        NOT_BUILT_YET("CustomerDialogue::StartSpecificEvent");
    }
    // Whether the loaded event ends in the bargain bin's unlock.
    bool LoadedEventUnlocksBargainBin() const {
        return selectedDialogueEvent &&
               selectedDialogueEvent->dialogueEndSpecialEvent == DialogueEndSpecialEvent::UnlockBargainBin;
    }
    const TemplateRef& LoadedTemplate() const { return loadedTemplate; }

    // Called by the dialogue runner while and after this component's conversation runs.
    void CheckForHeartChange();
    void ResolveDialogueOutcomes(const std::string& finalNode);
    // The loaded event's end event, then the visitor is served.
    void FinishDialogue(const std::string& finalNode);
    // The loaded event's end event alone: also when a follow-up conversation takes its place.
    void RunEndSpecialEvent(const std::string& finalNode);
    // Whether the player cannot afford the option of that line id.
    bool CheckIfOptionImpossible(const std::string& optionLineId) const;

private:
    TemplateRef EventAt(const std::vector<TemplateRef>& events, std::size_t index, const char* what) const;
    TemplateRef loadedTemplate;
};
