#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/CastTypes.h"
#include "game/core/types/RoomTypes.h"

namespace engine {
class GameObject;
}
class DialogueUI;
class YarnProgram;

// A character's dialogue component: its conversation templates, the event it loaded last and
// the visitor it talks for. It chooses the character's next conversation (leaving out those the
// player cannot take part in), marks the options the player cannot afford, and when the
// conversation ends applies the outcome of its last node and runs its end event.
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

    // An option of the loaded program, and whether the player can afford where it leads.
    class DialogueOption {
    public:
        std::string optionName;           // the option's line id
        std::string outcomeNodeFriendly;  // the node it leads to
        std::string outcomeNodeName;
        std::string originalNodeName;  // the node that offers it
        bool impossible = false;
    };

    std::vector<std::shared_ptr<DialogueEventTemplate>> potentialEvents;
    // The character's story chats, in order.
    std::vector<std::shared_ptr<DialogueEventTemplate>> flavourEvents;
    // The draft night's opening and closing talk; the first entry of each is used.
    std::vector<std::shared_ptr<DialogueEventTemplate>> boosterDraftStartEvents;
    std::vector<std::shared_ptr<DialogueEventTemplate>> boosterDraftEndEvents;
    // The island card game: before a battle, and after the player's victory.
    std::vector<std::shared_ptr<DialogueEventTemplate>> cgiBattleDialogues;
    // The character's own conversations, started by name or by index.
    std::vector<std::shared_ptr<DialogueEventTemplate>> specificEvents;
    // The portrait pivot; its first bop animation bops while the character speaks.
    engine::Ref<engine::GameObject> spritePivot;
    std::vector<DialogueOption> options;
    // The event loaded last.
    std::shared_ptr<DialogueEvent> selectedDialogueEvent;
    engine::Ref<DialogueUI> dialogueUi;
    // The visitor this component talks for, set when it reaches the counter.
    std::shared_ptr<Types::CustomerInStore> customer;
    // The legendary card a conversation hands over once the room shows again.
    std::shared_ptr<Types::LegendaryCard> legendaryToRecieveFromDialogue;
    // Debug flavour only: always the conversation at forceEventIndex.
    bool debugDialogue = false;
    std::int32_t forceEventIndex = 0;

    const std::shared_ptr<DialogueEvent>& SelectedDialogueEvent() const { return selectedDialogueEvent; }
    const std::shared_ptr<Types::CustomerInStore>& GetCustomer() const { return customer; }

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
    TemplateRef GetCgiPreBattleDialogue() const { return EventAt(cgiBattleDialogues, 0, "island battle talk"); }
    TemplateRef GetCgiBattleVictoryDialogue() const { return EventAt(cgiBattleDialogues, 1, "island victory talk"); }

    // The next story chat of the character, or none. Divize skips the chats about the bird for
    // good while the bird is away, which moves the character's flavour position.
    TemplateRef GetNextFlavourEvent(CastRecords::NPC& npc);
    // The next conversation event: one whose position is not among the shop-wide used positions
    // and that the player can take part in; records the position chosen. None when every event
    // is out of reach (the visitor then has nothing to talk about).
    TemplateRef GetCustomerEventTemplate(std::vector<std::int32_t>& previouslyChosenIndexes,
                                         const CastRecords::NPC& npc);
    // Adds to the list the positions of the events the player cannot take part in now: those
    // that ask for one of the player's cards while the player has none, and purchases ("Buy" in
    // the start node) while the balance is below 3. A position already listed is not added again.
    static void RemoveUnfavourableAndImpossibleEvents(std::vector<std::int32_t>& previouslyChosenIndexes,
                                                      const std::vector<TemplateRef>& possiblePotentialEvents);
    // Vuv insists on his legendary trade once the player trades a lot and holds a valuable card.
    static bool ForcingLegendaryTradeEvent(const CastRecords::NPC& npc);
    // Continues the character's conversation with the special event of that starting node.
    void StartSpecificEvent(const std::string& startingNode);
    // Whether the loaded event ends in the bargain bin's unlock.
    bool LoadedEventUnlocksBargainBin() const {
        return selectedDialogueEvent &&
               selectedDialogueEvent->dialogueEndSpecialEvent == DialogueEndSpecialEvent::UnlockBargainBin;
    }
    const TemplateRef& LoadedTemplate() const { return loadedTemplate; }

    // Called by the dialogue runner while and after this component's conversation runs.
    void CheckForHeartChange();
    void ResolveDialogueOutcomes(const std::string& finalNode);
    // The loaded event's end event, then the visitor is served unless the end event keeps them.
    void FinishDialogue(const std::string& finalNode);
    // The loaded event's end event alone: also when a follow-up conversation takes its place.
    void RunEndSpecialEvent(const std::string& finalNode);
    // The options of the program and which of them lead to an outcome the player cannot pay.
    void CheckForImpossibleOptions(const YarnProgram& program, const DialogueEvent& event);
    // Whether the player cannot afford the option of that line id.
    bool CheckIfOptionImpossible(const std::string& optionLineId) const;
    void RecieveLegendaryCard();
    void EndTournamentHalfwayEvents();

    // Whether a character's conversation may end in this event: the events that lead back to a
    // screen after the conversation. The cast's data refuses any other for a character.
    static bool CustomerCanRunEndEvent(DialogueEndSpecialEvent event);
    // Whether the visitor leaves once a conversation ending in this event is over.
    static bool ServesVisitor(DialogueEndSpecialEvent event);

private:
    TemplateRef EventAt(const std::vector<TemplateRef>& events, std::size_t index, const char* what) const;
    void PostTransformationTimeSkip();
    // The weekly goal's reward on the claim screen, which returns to this conversation.
    void ShowSeasonReward();
    TemplateRef loadedTemplate;
};
