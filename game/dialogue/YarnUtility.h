#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/dialogue/Program.h"
#include "game/core/types/CastTypes.h"
#include "game/dialogue/DialogueTextVariables.h"
#include "game/ui/UIStateManager.h"

class InventoryManager;

// The dialogue helpers around the runner: giving a conversation's variables their values, finding
// the lines before options and before the end in a program, and the UI state after a conversation.
class YarnUtility {
public:
    using DialogueEventTemplate = CastRecords::DialogueEventTemplate;
    using DialogueEvent = CastRecords::DialogueEvent;
    using VariableTemplate = CastRecords::DialogueVariableTemplates;

    // Every template variable in order, then the skipped ones (a money range whose card comes
    // later) once more; each is appended to the event, and the card and money-range ones also
    // enter the returned map. Fails with "Not all variables parsed properly for dialogue" when a
    // variable still has no value.
    //
    // A card variable never fails on an empty choice: a filter that leaves nothing falls back to
    // the list before it; no card of the player's at all falls back to a released card, and no
    // released card to the whole catalogue. A card of the player's is held as a copy, so what the
    // conversation does to it (a money range's price) leaves the player's own copy as it is.
    static DialogueTextVariables SolidifyEventVariables(const DialogueEventTemplate& selectedEventTemplate,
                                                        DialogueEvent& selectedDialogueEvent,
                                                        InventoryManager& inventoryManager);
    static void SolidifyVariable(DialogueTextVariables& textVariables, const std::shared_ptr<VariableTemplate>& variableTemplate,
                                 std::vector<std::shared_ptr<VariableTemplate>>& skippedTemplates,
                                 DialogueEvent& selectedDialogueEvent, InventoryManager& inventoryManager);

    // The id of every line directly followed by an option set (by the end of the dialogue).
    static std::vector<std::string> FindNodesWithOptions(const engine::dialogue::Program& programToUse);
    static std::vector<std::string> FindTerminalNodes(const engine::dialogue::Program& programToUse);

    // Fails with "Dialogue end special event type not supported: " + name for an end event that
    // has no state to follow it.
    static UIStateManager::UIStateType GetPostDialogueState(CastRecords::DialogueEndSpecialEvent dialogueEndSpecialEvent);
};
