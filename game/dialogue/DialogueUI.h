#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/types/CardTypes.h"
#include "game/dialogue/DialogueUIBehaviour.h"
#include "game/ui/GenericUIButton.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class AudioManager;
class CardHoverCloneHandler;
class ControllerManager;
class CursorManager;
class InputManager;
class PauseManager;
class ScreenSizeUtility;
class UIStateManager;
class YarnProgram;
class ZiverManager;

// The dialogue box: it reveals each line character by character with a voice blip, waits for the
// player to continue, shows up to three option buttons (or a lone continue arrow) and the two
// follow-up buttons, lets the player hover card links in the text, and keeps controller focus and
// the software cursor usable inside the box.
class DialogueUI : public DialogueUIBehaviour {
public:
    engine::Ref<CustomerDialogue> currentCustomerDialogue;
    engine::Ref<RodedoveManager> currentRodedoveManager;
    engine::Ref<engine::GameObject> bodyText;
    engine::Ref<engine::Text> bodyTextUI;
    engine::Ref<engine::RectTransform> bodyTextRect;
    engine::Ref<AudioManager> audioManager;
    std::vector<std::string> npcVoiceSoundsMaster;
    std::vector<std::string> npcVoiceSounds;
    std::vector<std::string> npcQuietVoiceSoundsMaster;
    std::vector<std::string> npcQuietVoiceSounds;
    float currentTextSpeed = 0.015f;
    float textSpeedRegular = 0.015f;
    float textSpeedPunctuationFactor = 15.0f;
    float holdSelectionTextSpeedFactor = 2.0f;
    std::vector<engine::Ref<engine::GameObject>> optionButtons;
    engine::Ref<engine::GameObject> continueButton;
    bool userRequestedNextLine = false;
    std::function<void(int)> currentOptionSelectionHandler;
    bool waitingForOptionSelection = false;
    engine::Event<> onDialogueStart, onDialogueEnd, onLineStart, onLineFinishDisplaying;
    engine::Event<std::string> onLineUpdate;
    engine::Event<> onLineEnd, onOptionsStart, onOptionsEnd;
    engine::Event<std::string> onCommand;
    Mappings currentVariableMapping;
    engine::Ref<engine::GameObject> cursor;
    engine::Ref<CardHoverCloneHandler> hoverClone;
    bool dialogueDisplaying = false;
    bool hoveringOnCardLastFrame = false;
    bool dialogueRendering = false;
    std::string currentLine;
    std::int32_t currentLineLength = 0;
    std::string currentLineId;
    std::vector<std::string> nodesWithOptions;
    std::vector<std::string> terminalNodes;
    std::int32_t currentCharacterIndex = 0;
    float characterRenderTimer = 0.0f;
    std::shared_ptr<Types::PhysicalCard> currentHoveringCard;
    engine::Ref<InputManager> inputManager;
    engine::Ref<ControllerManager> controllerManager;
    engine::Ref<CursorManager> cursorManager;
    engine::Ref<ScreenSizeUtility> screenSizeUtility;
    engine::Ref<PauseManager> pauseManager;
    engine::Ref<UIStateManager> uiStateManager;
    static constexpr float intervalToCheckForCursorSwitch = 0.1f;
    float cursorSwitchTimer = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> continueArrowObjects;
    std::vector<engine::Ref<engine::GameObject>> objectsToDisableOnContinue;
    engine::Ref<MwButtons::GenericUIButton> startSecondaryEventButton;
    engine::Ref<engine::GameObject> startSecondaryEventButtonCover;
    engine::Ref<MwButtons::GenericUIButton> skipSecondaryEventButton;
    static constexpr float minTimeBetweenButtonPresses = 0.2f;
    float buttonPressTimer = 0.0f;

    DialogueUI();

    void Awake() override;
    void OnEnable() override;
    // The reveal, the cursor check and the card links, after every other step of the frame.
    void LateUpdate() override;

    void DialogueStarted(bool smallPause) override;
    bool SetCustomerDialogue(CustomerDialogue* customerDialogue) override;
    bool SetRodedoveManager(RodedoveManager* rodedoveManager) override;
    ExecutionChoice RunLine(const Dialogue::Line& line, const Strings& strings, std::function<void()> onLineComplete,
                            const Mappings& variableMapping) override;
    void RunOptions(const Dialogue::OptionSet& optionSet, const Strings& strings,
                    std::function<void(int)> onOptionSelected) override;
    void ToggleSecondaryEventButtons(bool toggle) override;
    void SetSecondaryEventButtonTexts(const std::string& startButtonText, const std::string& skipButtonText,
                                      bool greyOutStartSecondaryButton) override;
    void SetSecondaryEventButtonCallbacks(std::function<void()> startButtonAction, std::function<void()> skipButtonAction) override;
    ExecutionChoice RunCommand(const Dialogue::Command& command, std::function<void()> onCommandComplete) override;
    void DialogueComplete() override;

    // Records the program's lines that come right before options and right before the end.
    void AnalyseNodes(const YarnProgram& programToUse);

    float TextSpeedRegular() const { return textSpeedRegular; }
    // A speed of 0 or less shows every line whole at once.
    void SetTextSpeedRegular(float value);

    void MarkLineComplete(bool fromButton);
    void SelectOption(int index);

    void HandleControllerInput(int buttonSelected);
    void EnableCursorForDialogue();
    void SwitchToActionDriven();
    void RefocusDefaultDialogueButton();
    void CheckForControllerInputSwitch();
    void StopHoveringOnCard();

    bool SpeedingUpText() const;
    bool CanSelectButton() const { return buttonPressTimer > minTimeBetweenButtonPresses; }
    bool DialogueActive() const;

private:
    engine::Routine DoRunLine(Dialogue::Line line, std::string text, std::function<void()> onLineComplete, Mappings variableMapping);
    engine::Routine DoRunOptions(Dialogue::OptionSet optionSet, std::vector<std::string> texts);
    engine::Routine EndLineNextFrame(std::function<void()> onLineComplete);
    void RevealCharacter();
    void FinishLine();
    void PlayVoice();
    void CheckCardLinks();
    bool InDialogueStateOfTheShop() const;
    static void Focus(ControllerManager* controller, engine::GameObject* button);

    // The current line's characters as the label parses them, tags included (code points).
    std::u32string lineCodepoints_;
};

namespace MwButtons {

// The dialogue box's continue arrow.
class DialogueContinueButton : public GenericUIButton {
public:
    engine::Ref<DialogueUI> dialogueRunner;
    void HandleSelection() override;
};

// One of the dialogue box's option buttons.
class DialogueOptionButton : public GenericUIButton {
public:
    engine::Ref<engine::GameObject> coverObject;
    engine::Ref<DialogueUI> dialogueRunner;
    std::int32_t index = 0;
    bool impossible = false;

    void HandleSelection() override;
    // An impossible option is covered and navigation passes over it.
    void ToggleForImpossible(bool _impossible);
};

}  // namespace MwButtons

// Stages the shop keeper at the phone while the phone-call view is shown.
class PhoneCallManager : public engine::Component {
public:
    engine::Ref<ZiverManager> ziverManager;
    void OnEnable() override;
    void OnDisable() override;
};
