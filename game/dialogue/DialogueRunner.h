#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/dialogue/Dialogue.h"
#include "engine/math/Vector2.h"
#include "game/core/types/CastTypes.h"
#include "game/core/types/DialogueCameraPositionState.h"
#include "game/dialogue/DialogueTextVariables.h"
#include "game/ui/UIStateManager.h"

namespace engine {
class GameObject;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine
namespace Types {
struct NpcScript;
}
class BasicScaleAnimate;
class CursorManager;
class CustomerDialogue;
class CustomerEmoter;
class DialogueUIBehaviour;
class EventVariableMapping;
class RodedoveManager;
class VariableStorageBehaviour;
class YarnProgram;

// The one component per scene that runs conversations: it loads programs with their string
// tables, starts a conversation at a node for a speaker and a UI state, hands every line, option
// set and command to the dialogue screen, applies the current node's speaker and emotion tags, and
// when a conversation ends hands control back to whoever started it.
class DialogueRunner : public engine::Component {
public:
    using Dialogue = engine::dialogue::Dialogue;
    using Value = engine::dialogue::Value;
    using CommandHandler = std::function<void(const std::vector<std::string>& parameters)>;
    using BlockingCommandHandler =
        std::function<void(const std::vector<std::string>& parameters, std::function<void()> onComplete)>;
    using UIStateType = UIStateManager::UIStateType;
    using DialogueEventTemplate = CastRecords::DialogueEventTemplate;

    struct DialogueCameraPosition {
        DialogueCameraPositionState state = DialogueCameraPositionState::Counter;
        engine::Ref<engine::GameObject> camera;
        bool showParallaxWood = false;
    };

    engine::Ref<CursorManager> cursorManager;
    engine::Ref<engine::GameObject> dialogueTitleText;
    std::string defaultDialogueTitleText;
    engine::Ref<CustomerDialogue> currentCustomer;
    engine::Ref<CustomerEmoter> npcEmoter;
    engine::Ref<RodedoveManager> currentRodedoveManager;
    engine::Ref<BasicScaleAnimate> currentBop;
    engine::Ref<BasicScaleAnimate> defaultBop;
    std::map<std::string, std::shared_ptr<Types::NpcScript>> npcScripts;
    std::vector<DialogueCameraPosition> cameraPositions;
    std::vector<engine::Ref<engine::GameObject>> primaryPortraitGos;
    std::vector<engine::Ref<engine::GameObject>> secondaryPortraitGos;
    std::vector<engine::Ref<engine::GameObject>> rightPortraitGos;
    engine::Ref<engine::Text> heartCount;
    engine::Ref<engine::GameObject> heartIncreaseAnimation;
    engine::Ref<engine::GameObject> heartDecreaseAnimation;
    engine::Ref<engine::GameObject> heartIcon;
    engine::Ref<engine::RectTransform> titleParent;
    float titleWithHeartsOffset = 0.0f;
    float titleWithoutHeartsOffset = 0.0f;
    std::vector<engine::Vector2> primaryPortraitDefaultPos;
    std::string currentCharacterInPrimaryPortrait;
    UIStateType exitState = UIStateType::RoomState;
    std::string lastNodeSelected;
    std::vector<std::string> loadedStartNodes;
    std::vector<std::shared_ptr<YarnProgram>> yarnScripts;
    std::string textLanguage = "en-AU";
    engine::Ref<VariableStorageBehaviour> variableStorage;
    engine::Ref<DialogueUIBehaviour> dialogueUI;
    std::shared_ptr<DialogueEventTemplate> secondaryEvent;
    bool startSecondaryEventOnFinish = false;
    std::map<std::string, CommandHandler> commandHandlers;
    std::map<std::string, BlockingCommandHandler> blockingCommandHandlers;
    std::unordered_map<std::string, std::string> strings;
    engine::Event<std::string> onNodeComplete;
    bool wasCompleteCalled = false;
    std::vector<std::string> lastCheckedIdForEmotions;
    // The card links of the lines of the string table read last.
    static inline std::vector<std::shared_ptr<EventVariableMapping>> currentVariableMapping;

    // In the dialogue test scene every finished conversation goes to the test's driver (a
    // developer tool above the game sets it).
    static inline std::function<void()> dialogueTestFinished;

    DialogueRunner();
    ~DialogueRunner() override;

    void Awake() override;
    void Start() override;

    // Starting a conversation.
    void StartDialogue(const std::string& startNode, CustomerDialogue* customerDialogue, const std::string& dialogueTitle,
                       UIStateType state, RodedoveManager* rodedoveManager, BasicScaleAnimate* dialogueAnimate);
    void StartDialogue(const std::string& startNode, const std::string& dialogueTitle, UIStateType state);
    void StartScript(const std::shared_ptr<Types::NpcScript>& scriptToStart, const std::string& primaryCharacterName,
                     BasicScaleAnimate* characterBopper, CustomerDialogue* customerDialogue);

    // Loading: a program is added once per start node, with its string table in the current
    // language and the conversation's text variables.
    void Add(const std::shared_ptr<YarnProgram>& scriptToLoad, const std::string& startingNode,
             const DialogueTextVariables* textVariables, const std::shared_ptr<Types::NpcScript>& script);
    void AddScript(const std::shared_ptr<YarnProgram>& script, const std::string& startingNode,
                   const DialogueTextVariables* textVariables) {
        Add(script, startingNode, textVariables, nullptr);
    }
    void AddProgram(const std::shared_ptr<YarnProgram>& scriptToLoad);
    void AddStringTable(const YarnProgram& yarnScript, const DialogueTextVariables* textVariables);
    void AddStringTable(const std::unordered_map<std::string, std::string>& stringTable);
    // The line text with the variables' placeholders "*name*" filled; card variables become links.
    static std::string HandleTextVariables(const DialogueTextVariables& textVariables, const std::string& nodeText,
                                           const std::string& lineId);
    // Which language's string tables the next additions read (a LocalisationUtility::Language).
    void SetLanguage(std::int32_t languageToSet);
    static const char* LanguageTag(std::int32_t language);

    // Unloading and stopping. Clear fails while a conversation runs.
    void Clear();
    void ClearOldEvents();
    void Stop();

    const std::shared_ptr<DialogueEventTemplate>& SecondaryEvent() const { return secondaryEvent; }
    // The follow-up offered when the customer conversation started next ends; it belongs to
    // that conversation and is offered or dropped at its end.
    void SetSecondaryEvent(std::shared_ptr<DialogueEventTemplate> event);

    void RegisterFunction(const std::string& name, int parameterCount, std::function<Value(const std::vector<Value>&)> implementation);
    void RegisterFunction(const std::string& name, int parameterCount, std::function<void(const std::vector<Value>&)> implementation);
    void AddCommandHandler(const std::string& commandName, CommandHandler handler);
    void AddCommandHandler(const std::string& commandName, BlockingCommandHandler handler);
    void RemoveCommandHandler(const std::string& commandName);

    std::string currentNodeName() const;
    bool NodeExists(const std::string& nodeName) const;
    bool isDialogueRunning() const { return isDialogueRunning_; }

    // The screen has shown the last line before the dialogue's end.
    void TerminalNodeReached();
    void SelectedOption(int index);
    void ContinueDialogue();

    // The end of a conversation and the closing operations.
    void HandleDialogueComplete();
    bool WillStartSecondaryEventOnFinish() const;
    std::optional<bool> IsRarire() const;
    void EndCurrentDialogue();
    void ExitToRoom();
    void EndDialogueAndGoToMail();
    // The follow-up offer's buttons: the follow-up runs in place of the closing conversation,
    // whose end event runs first.
    void StartSecondaryEvent();
    void StartSecondaryEventAndIncrementFlavour();
    // Every flavour conversation of the customer's character has been had.
    static bool GreyOutSecondaryEventButton(const CustomerDialogue& customerDialogue);

    // The speaker's title, portraits and hearts.
    void SetCharacterPortrait(const std::string& characterName, bool primaryPortrait);
    void ClearSecondaryPortrait() { SetCharacterPortrait("", false); }
    void SetRightPortrait();
    void SetAlternateCharacter(const std::string& alternateCharacterName);
    void SetCharacterPortraitForCutscene(const std::shared_ptr<engine::Sprite>& sprite, bool leftPortrait);
    void DisableCharacterPortraitsForCutscene();
    void DisableRightCharacterPortraitsForCutscene();
    void SetDialogueTitle(const std::string& toSet);
    void SetCharacterBop(BasicScaleAnimate* dialogueAnimate);
    // A developer's aid: the primary portrait shows the roster's next character; its name.
    std::string NextCharacterPortrait();
    void ToggleHearts(bool toggle);
    void RenderHearts(std::int32_t nHearts);
    void ModifyHeartsForCurrentNpc(std::int32_t amountToChange);
    // The text the title label shows now.
    std::string TitleText() const;

    // The runtime's handlers.
    Dialogue::HandlerResult HandleLine(const Dialogue::Line& line);
    void HandleOptions(const Dialogue::OptionSet& options);
    Dialogue::HandlerResult HandleCommand(const Dialogue::Command& command);
    Dialogue::HandlerResult HandleNodeComplete(const std::string& nodeName);
    void HandleDialogueTags(const std::string& id);

    // The runtime dialogue, made on first use.
    Dialogue& GetDialogue();

private:
    void RunDialogue(const std::string& startNode, bool uiPause);
    void SetTitle(const std::string& text);
    void Wait(const std::vector<std::string>& parameters, std::function<void()> onComplete);
    engine::Routine WaitRoutine(float seconds, std::function<void()> onComplete);
    engine::Routine NextFrame(std::function<void()> action);
    void StopScreenRoutines();
    void OfferSecondaryEvent(CustomerDialogue& customer);
    void DropSecondaryEvent();

    bool isDialogueRunning_ = false;
    std::function<void()> _continue;
    std::function<void(int)> _selectAction;
    std::unique_ptr<Dialogue> _dialogue;
    // Programs already in the runtime, by name: a program is never added to it twice.
    std::set<std::string> loadedPrograms_;
    // The customer conversation a pending follow-up belongs to.
    engine::Ref<CustomerDialogue> secondaryEventOwner_;
};
