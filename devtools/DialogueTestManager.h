#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CustomerDialogue;
class DialogueRunner;
class DialogueUI;
class TextAccessor;
class YarnProgram;
namespace engine {
class GameObject;
class Text;
}  // namespace engine

// Plays every dialogue of the game one after another so that a reviewer can read each
// conversation in the chosen language: each character's events in turn, then the further test
// dialogues. It also lists every line of each program it plays that has no text in the runner's
// language, which is how missing translations are found.
class DialogueTestManager : public engine::Component {
public:
    struct DialogueTestInstance {
        std::shared_ptr<YarnProgram> program;
        std::string startingNode;
    };

    std::vector<engine::Ref<CustomerDialogue>> customerDialogues;
    std::int32_t lastCustomerDialogueIndex = 0;
    std::int32_t lastPotentialEventIndex = 0, lastFlavourEventIndex = 0, lastBoosterDraftStartIndex = 0,
                 lastBoosterDraftEndIndex = 0, lastSpecificEventIndex = 0, lastScriptedEventIndex = 0;
    engine::Ref<engine::GameObject> dialogueUiParent;
    std::vector<DialogueTestInstance> allDialogues;
    std::int32_t lastTestDialogueIndex = 0;
    std::shared_ptr<TextAccessor> textAccessor;
    engine::Ref<engine::Text> currentFilename;
    bool showingDialogue = false;

    engine::Ref<DialogueRunner> runner;
    engine::Ref<DialogueUI> dialogueScreen;

    // "<program>: <line id>" for each line without text in the runner's language, and the
    // programs played, in order.
    std::vector<std::string> missingLines;
    std::vector<std::string> played;
    std::vector<std::string> checkedPrograms;  // each program's lines are checked once

    // The lines of the program's base table that have no text in the language (none for the base).
    static std::vector<std::string> MissingLines(const YarnProgram& program, const std::string& languageTag);

    // Fills the characters and the further dialogues from the shop scene as loaded: every cast
    // member's conversations, the scene's schedules and Ziver's, then every node of each shipped
    // program that none of those starts.
    void CollectShopDialogues(const std::vector<std::string>& shippedPrograms);
    // The names of the dialogue programs in the data folder's "dialogue" folder.
    static std::vector<std::string> ShippedPrograms(const std::string& dataFolder);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void StartNextDialogue();
    void StartNextCustomerDialogue();
    void StartNextTestInstance();
    void StartDialogue(const std::shared_ptr<YarnProgram>& program, const std::string& startingNode,
                       const std::string& dialogueTitle);
    void DialogueFinished();
};
