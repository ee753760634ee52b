/*
 * Puts a conversation on screen: it reveals lines letter by letter, offers options and follow-up
 * buttons, and previews the cards linked in the text. RunLine starts a routine that prepares the
 * line and then waits, while LateUpdate reveals the letters; the two meet in dialogueRendering and
 * userRequestedNextLine. FinishLine ends the reveal, and a request for the next line lets the
 * routine call its completion callback. Options work alike through waitingForOptionSelection,
 * which SelectOption clears. AnalyseNodes has to run before the lines are shown, because
 * FinishLine looks the current line up in its lists.
 */
#include "game/dialogue/DialogueUI.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/cards/InventoryManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"
#include "game/core/RandomUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/TimerUtility.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/EventVariableMapping.h"
#include "game/dialogue/YarnProgram.h"
#include "game/dialogue/YarnUtility.h"
#include "game/room/AudioManager.h"
#include "game/room/CustomerDialogue.h"
#include "game/room/RodedoveManager.h"
#include "game/room/ZeridodaHumanManager.h"
#include "game/room/ZiverManager.h"
#include "game/room/CardHoverCloneHandler.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/ScreenSizeUtility.h"
#include "game/ui/UIStateManager.h"

namespace {

using Scene = SceneUtility::Scene;
using UiState = UIStateManager::UIStateType;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

bool ActiveInHierarchy(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

// An id without an entry is returned as the text itself, so a missing translation shows up on
// screen as its line id.
std::string TextFor(const DialogueUIBehaviour::Strings& strings, const std::string& id) {
    const auto it = strings.find(id);
    return it == strings.end() ? id : it->second;
}

std::u32string Codepoints(const std::string& text) {
    std::u32string out;
    // The raw text, markup included: the label's own parser with markup off keeps every character.
    for (const auto& c : engine::RichText::Parse(text, engine::Color::white(), 1.0f, false, false).characters)
        out += c.codepoint;
    return out;
}

template <class T>
T* FindOnButton(const engine::Ref<engine::GameObject>& button) {
    engine::GameObject* go = button.Get();
    return go ? go->GetComponent<T>() : nullptr;
}

// The option button's two labels: the rich-text label shown on it and the plain one under it.
engine::Text* RichLabel(engine::GameObject& button) {
    // Only direct children are searched, and the first rich-text label wins.
    for (const auto& child : button.children())
        if (auto* text = child->GetComponent<engine::Text>(); text && text->richText) return text;
    return nullptr;
}
engine::Text* PlainLabel(engine::GameObject& button) {
    for (const auto& child : button.children())
        if (auto* text = child->GetComponent<engine::Text>(); text && !text->richText) return text;
    return nullptr;
}

}  // namespace

DialogueUI::DialogueUI() {
    // The names run from NPCVoice1 to NPCVoice19. The master lists stay whole; the working copies
    // are used up by PlayVoice and refilled from them.
    for (int i = 1; i <= 19; ++i) npcVoiceSoundsMaster.push_back("NPCVoice" + std::to_string(i));
    npcVoiceSounds = npcVoiceSoundsMaster;
    npcQuietVoiceSoundsMaster = {"NPCVoice1Quiet", "NPCVoice2Quiet", "NPCVoice3Quiet"};
    npcQuietVoiceSounds = npcQuietVoiceSoundsMaster;
}

void DialogueUI::Awake() {
    inputManager = ManagerUtility::FindManager<InputManager>();
    controllerManager = ManagerUtility::FindManager<ControllerManager>();
    cursorManager = ManagerUtility::FindManager<CursorManager>();
    screenSizeUtility = ManagerUtility::FindManager<ScreenSizeUtility>();
    pauseManager = ManagerUtility::FindManager<PauseManager>();
    audioManager = ManagerUtility::FindManager<AudioManager>();
    // In other scenes the reference is not looked up here, and InDialogueStateOfTheShop treats an
    // empty one as being in dialogue.
    if (SceneUtility::currentScene == Scene::ZedoRoda) uiStateManager = ManagerUtility::FindManager<UIStateManager>();
    if (engine::GameObject* body = bodyText.Get()) {
        bodyTextUI = body->GetComponent<engine::Text>();
        bodyTextRect = body->GetComponent<engine::RectTransform>();
    }
    for (const auto& button : optionButtons) SetActive(button, false);
}

void DialogueUI::OnEnable() { StopHoveringOnCard(); }

void DialogueUI::DialogueStarted(bool smallPause) {
    // The reveal timer starts below zero, so at normal speed the first letter waits an extra half
    // second of rendering time.
    if (smallPause) characterRenderTimer = -0.5f;
    if (auto* start = startSecondaryEventButton.Get()) start->gameObject()->SetActive(false);
    if (auto* skip = skipSecondaryEventButton.Get()) skip->gameObject()->SetActive(false);
    onDialogueStart.Invoke();
}

bool DialogueUI::SetCustomerDialogue(CustomerDialogue* customerDialogue) {
    currentCustomerDialogue = engine::Ref<CustomerDialogue>(customerDialogue);
    return true;
}

bool DialogueUI::SetRodedoveManager(RodedoveManager* rodedoveManager) {
    currentRodedoveManager = engine::Ref<RodedoveManager>(rodedoveManager);
    return true;
}

// Both lists are replaced, not extended, so they describe the program analysed last. FinishLine
// compares their entries with line ids, not with node names.
void DialogueUI::AnalyseNodes(const YarnProgram& programToUse) {
    const auto program = programToUse.GetProgram();
    nodesWithOptions = YarnUtility::FindNodesWithOptions(program);
    terminalNodes = YarnUtility::FindTerminalNodes(program);
}

void DialogueUI::SetTextSpeedRegular(float value) {
    currentTextSpeed = value;
    textSpeedRegular = value;
    // For a speed of zero or less the index lies far past the end of a line, so the next
    // RevealCharacter goes straight to FinishLine and the whole text appears at once.
    currentCharacterIndex = value > 0.0f ? 0 : 1000000;
}

bool DialogueUI::SpeedingUpText() const {
    const InputManager* input = inputManager.Get();
    return input && input->input && input->GetSelectionHold();
}

bool DialogueUI::DialogueActive() const { return ActiveInHierarchy(bodyText.Get()); }

// Lines.

DialogueUI::ExecutionChoice DialogueUI::RunLine(const Dialogue::Line& line, const Strings& strings,
                                                std::function<void()> onLineComplete, const Mappings& variableMapping) {
    // The line runs on in the routine after this returns; Pause tells the caller to wait for
    // onLineComplete.
    StartRoutine(DoRunLine(line, TextFor(strings, line.id), std::move(onLineComplete), variableMapping));
    return ExecutionChoice::Pause;
}

// The parameters are taken by value because the routine outlives the call that started it, and
// references would dangle after the first wait.
engine::Routine DialogueUI::DoRunLine(Dialogue::Line line, std::string text, std::function<void()> onLineComplete,
                                      Mappings variableMapping) {
    onLineStart.Invoke();
    userRequestedNextLine = false;
    dialogueDisplaying = true;
    currentLineId = line.id;
    currentLine = std::move(text);
    lineCodepoints_ = Codepoints(currentLine);
    // Counted as the label counts what it shows, so a line of any script ends with its last character.
    currentLineLength = engine::RichText::VisibleCharacterCount(currentLine);

    std::string lower;
    for (char c : currentLine) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A line containing "empty text" in upper or lower case is a placeholder: it is never
    // displayed and needs no press. It completes a frame later, so the callback is not called
    // before RunLine has returned Pause.
    if (lower.find("empty text") != std::string::npos) {
        StartRoutine(EndLineNextFrame(std::move(onLineComplete)));
        co_return;
    }

    // Keeps just the links of this line, the list in which CheckCardLinks looks up what the
    // pointer is over.
    currentVariableMapping.clear();
    for (const auto& mapping : variableMapping)
        if (mapping && mapping->lineId == line.id) currentVariableMapping.push_back(mapping);

    // From here on LateUpdate drives the reveal; this routine only prepares the label and waits.
    dialogueRendering = true;
    const ControllerManager* controller = controllerManager.Get();
    if (controller && controller->controllerActive)
        if (CursorManager* cursorForController = cursorManager.Get()) cursorForController->RecenterCursor();

    if (currentTextSpeed > 0.0f) {
        SetActive(continueButton, false);
        if (engine::Text* body = bodyTextUI.Get()) body->maxVisibleCharacters = 0;
        // RevealCharacter increments before it reads, so starting at -1 makes the first letter
        // index 0.
        currentCharacterIndex = -1;
    } else {
        onLineUpdate.Invoke(currentLine);
    }

    userRequestedNextLine = false;
    // This fires once the line is set up, before FinishLine has run for it, so listeners can't
    // take it to mean that all letters are visible.
    onLineFinishDisplaying.Invoke();
    // The request comes from MarkLineComplete, or from FinishLine itself when options follow the
    // line.
    co_await engine::WaitUntil([this] { return userRequestedNextLine; });
    co_await engine::WaitForEndOfFrame();
    onLineEnd.Invoke();
    // Cleared before the callback: if completion starts the next line at once, that line sets the
    // flag again, and clearing it afterwards would switch off the cursor and card checks for it.
    dialogueDisplaying = false;
    onLineComplete();
}

// Ends a placeholder line with the same closing steps as DoRunLine, but without waiting for the
// player.
engine::Routine DialogueUI::EndLineNextFrame(std::function<void()> onLineComplete) {
    co_await engine::NextFrame();
    onLineEnd.Invoke();
    dialogueDisplaying = false;
    onLineComplete();
}

void DialogueUI::LateUpdate() {
    // A pause freezes the reveal and all the timers below, so nothing jumps ahead on resuming.
    if (const PauseManager* pause = pauseManager.Get(); pause && pause->paused) return;
    const float dt = engine::Time::deltaTime();
    buttonPressTimer += dt;

    if (dialogueRendering) {
        // Holding the selection makes the timer run faster instead of changing currentTextSpeed,
        // so punctuation pauses shrink in the same proportion.
        characterRenderTimer += dt * (SpeedingUpText() ? holdSelectionTextSpeedFactor : 1.0f);
        onLineUpdate.Invoke(currentLine);
        // A request that arrives while letters are still appearing shows the rest of the line at
        // once.
        if (userRequestedNextLine) {
            onLineUpdate.Invoke(currentLine);
            FinishLine();
        } else if (characterRenderTimer > currentTextSpeed) {
            // At most two letters appear per frame, and leftover time is dropped. With a speed of
            // 0.02 and a timer at 0.05, which is over 0.04, two letters are shown and the timer
            // returns to 0. The second call is guarded because the first may have finished the
            // line.
            if (characterRenderTimer > 2.0f * currentTextSpeed) RevealCharacter();
            if (dialogueRendering) RevealCharacter();
            characterRenderTimer = 0.0f;
        }
    }

    if (dialogueDisplaying && InDialogueStateOfTheShop()) {
        cursorSwitchTimer += dt;
        if (cursorSwitchTimer > intervalToCheckForCursorSwitch) CheckForControllerInputSwitch();
        CheckCardLinks();
    }
}

// Without a UI state manager there is no state to check, so the cursor and card checks stay on.
bool DialogueUI::InDialogueStateOfTheShop() const {
    const UIStateManager* ui = uiStateManager.Get();
    if (!ui) return true;
    const UiState state = ui->GetCurrentState();
    return state == UiState::DialogueState || state == UiState::RodedoveDialogueState;
}

void DialogueUI::RevealCharacter() {
    ++currentCharacterIndex;
    // For a line of 5 visible characters the index goes from -1 to 4 in five calls, each showing
    // one more; the sixth call reaches 5 and finishes the line.
    if (currentCharacterIndex > currentLineLength - 1) {
        FinishLine();
        return;
    }
    const char32_t c = static_cast<std::size_t>(currentCharacterIndex) < lineCodepoints_.size()
                           ? lineCodepoints_[static_cast<std::size_t>(currentCharacterIndex)]
                           : U' ';
    // The speed set here is the wait after this character. With a regular speed of 0.02 and a
    // punctuation factor of 10, a comma holds the next letter for 0.1 seconds and a full stop for
    // 0.2.
    if (c == U',') currentTextSpeed = textSpeedRegular * textSpeedPunctuationFactor * 0.5f;
    else if (c == U'.' || c == U'!' || c == U'?') currentTextSpeed = textSpeedRegular * textSpeedPunctuationFactor;
    else currentTextSpeed = textSpeedRegular;
    if (engine::Text* body = bodyTextUI.Get()) body->maxVisibleCharacters = currentCharacterIndex + 1;
    PlayVoice();
}

void DialogueUI::FinishLine() {
    // One more than the line's length, so no character is left hidden however the reveal ended.
    if (engine::Text* body = bodyTextUI.Get()) body->maxVisibleCharacters = currentLineLength + 1;
    buttonPressTimer = 0.0f;
    SetActive(continueButton, true);
    // The button has to be activated first; if a parent keeps it hidden, the focus stays where it
    // is.
    if (ActiveInHierarchy(continueButton.Get())) Focus(controllerManager.Get(), continueButton.Get());
    dialogueRendering = false;
    const auto has = [this](const std::vector<std::string>& ids) {
        return std::find(ids.begin(), ids.end(), currentLineId) != ids.end();
    };
    // A line followed by options asks for its own end, so the options come up without an extra
    // press.
    if (has(nodesWithOptions)) userRequestedNextLine = true;
    // The runner is told as soon as the last line is fully shown; the line itself still waits for
    // the player's request.
    if (has(terminalNodes))
        if (DialogueRunner* runner = ManagerUtility::FindManager<DialogueRunner>()) runner->TerminalNodeReached();
}

// Voices are drawn from a bag that is refilled from its master list when empty, so a voice isn't
// repeated until the others in the bag have had their turn. Speeding up the text draws from the
// quiet bag, which is kept separately.
void DialogueUI::PlayVoice() {
    if (npcVoiceSounds.empty()) npcVoiceSounds = npcVoiceSoundsMaster;
    if (npcQuietVoiceSounds.empty()) npcQuietVoiceSounds = npcQuietVoiceSoundsMaster;
    std::vector<std::string>& bag = SpeedingUpText() ? npcQuietVoiceSounds : npcVoiceSounds;
    if (bag.empty()) return;
    const std::string voice = RandomUtility::PopRandomElementFromList(bag);
    if (AudioManager* audio = audioManager.Get()) audio->PlayGlobalSound(voice);
}

// Presses of the continue button must pass CanSelectButton and restart the press timer; callers
// passing false bypass both and always raise the request.
void DialogueUI::MarkLineComplete(bool fromButton) {
    if (fromButton) {
        if (!CanSelectButton()) return;
        buttonPressTimer = 0.0f;
    }
    userRequestedNextLine = true;
}

// Options.

void DialogueUI::RunOptions(const Dialogue::OptionSet& optionSet, const Strings& strings, std::function<void(int)> onOptionSelected) {
    // Checked before any state changes, so a set that is too large leaves the screen as it was.
    // The loop in DoRunOptions relies on this when it indexes optionButtons.
    if (optionSet.options.size() > optionButtons.size())
        throw std::runtime_error("The dialogue offers " + std::to_string(optionSet.options.size()) + " options; the box has " +
                                 std::to_string(optionButtons.size()) + " option buttons");
    dialogueDisplaying = true;
    currentOptionSelectionHandler = std::move(onOptionSelected);
    // Has to be set before the routine starts, since DoRunOptions waits only as long as this
    // holds.
    waitingForOptionSelection = true;
    std::vector<std::string> texts;
    for (const auto& option : optionSet.options) texts.push_back(TextFor(strings, option.lineId));
    StartRoutine(DoRunOptions(optionSet, std::move(texts)));
}

engine::Routine DialogueUI::DoRunOptions(Dialogue::OptionSet optionSet, std::vector<std::string> texts) {
    // One option whose text contains "Continue", with that capital, is shown as a plain continue
    // arrow. A single option "Leave" keeps the normal option look, as do two options of which one
    // says "Continue".
    const bool loneContinue = optionSet.options.size() == 1 && texts[0].find("Continue") != std::string::npos;
    for (const auto& arrow : continueArrowObjects) SetActive(arrow, loneContinue);
    for (const auto& object : objectsToDisableOnContinue) SetActive(object, !loneContinue);

    for (std::size_t i = 0; i < optionSet.options.size(); ++i) {
        engine::GameObject* button = optionButtons[i].Get();
        // An unassigned slot is skipped, but the later options keep their indices, so the number
        // passed to SelectOption still matches the option set.
        if (!button) continue;
        button->SetActive(true);
        if (i == 0) Focus(controllerManager.Get(), button);
        const std::string& lineId = optionSet.options[i].lineId;
        if (auto* option = button->GetComponent<MwButtons::DialogueOptionButton>()) {
            const CustomerDialogue* customer = currentCustomerDialogue.Get();
            // Set for every shown option, also to false, so a mark from an earlier set does not
            // linger. Without a customer no option is impossible.
            option->ToggleForImpossible(customer && customer->CheckIfOptionImpossible(lineId));
        }
        const std::string& text = texts[i];
        if (engine::Text* plain = PlainLabel(*button)) plain->SetText(text);
        // For a lone continue the rich label is blanked and the arrow stands in for it, while the
        // plain label keeps the text.
        if (engine::Text* rich = RichLabel(*button)) rich->SetText(loneContinue ? std::string() : text);
    }
    onOptionsStart.Invoke();
    // The buttons stay up until SelectOption clears the flag, and are then all hidden, including
    // those this set did not use.
    co_await engine::WaitWhile([this] { return waitingForOptionSelection; });
    for (const auto& button : optionButtons) SetActive(button, false);
    onOptionsEnd.Invoke();
}

void DialogueUI::SelectOption(int index) {
    if (!CanSelectButton()) return;
    buttonPressTimer = 0.0f;
    for (const auto& button : optionButtons)
        if (auto* option = FindOnButton<MwButtons::DialogueOptionButton>(button)) option->ToggleForImpossible(false);
    if (!waitingForOptionSelection) return;
    // Cleared before the handler runs, because the handler may bring up the next options, which
    // set the flag again. It also makes a second press on the same set do nothing.
    waitingForOptionSelection = false;
    if (currentOptionSelectionHandler) currentOptionSelectionHandler(index);
}

// Follow-up buttons, commands and the end.

void DialogueUI::ToggleSecondaryEventButtons(bool toggle) {
    if (auto* start = startSecondaryEventButton.Get()) start->gameObject()->SetActive(toggle);
    if (auto* skip = skipSecondaryEventButton.Get()) skip->gameObject()->SetActive(toggle);
    if (!toggle) return;
    // The timer may fire after this screen is gone, so it holds a reference it can test and not a
    // bare pointer.
    engine::Ref<DialogueUI> self(this);
    TimerUtility::AddTimer(0.05f, [self] {
        DialogueUI* ui = self.Get();
        if (!ui) return;
        // The focus lands on the skip button, so a hasty press declines the follow-up and does not
        // start it.
        if (auto* skip = ui->skipSecondaryEventButton.Get())
            if (ControllerManager* controller = ui->controllerManager.Get()) controller->SetFocusForDirectionalEvents(skip);
    });
}

void DialogueUI::SetSecondaryEventButtonTexts(const std::string& startButtonText, const std::string& skipButtonText,
                                              bool greyOutStartSecondaryButton) {
    if (auto* start = startSecondaryEventButton.Get())
        if (auto* label = start->GetComponentInChildren<engine::Text>(true)) label->SetText(startButtonText);
    if (auto* skip = skipSecondaryEventButton.Get())
        if (auto* label = skip->GetComponentInChildren<engine::Text>(true)) label->SetText(skipButtonText);
    // Only the cover is switched here; the start button's callback is left as it is.
    SetActive(startSecondaryEventButtonCover, greyOutStartSecondaryButton);
}

void DialogueUI::SetSecondaryEventButtonCallbacks(std::function<void()> startButtonAction, std::function<void()> skipButtonAction) {
    if (auto* start = startSecondaryEventButton.Get()) {
        // Earlier listeners are removed first, otherwise one press would also run the actions of a
        // previous offer.
        start->selectEvent.RemoveAllListeners();
        start->selectEvent.AddListener(std::move(startButtonAction));
    }
    if (auto* skip = skipSecondaryEventButton.Get()) {
        skip->selectEvent.RemoveAllListeners();
        skip->selectEvent.AddListener(std::move(skipButtonAction));
    }
}

DialogueUI::ExecutionChoice DialogueUI::RunCommand(const Dialogue::Command& command, std::function<void()>) {
    // Commands finish within the event call, so the completion callback is ignored and Continue
    // lets the dialogue run on.
    onCommand.Invoke(command.text);
    return ExecutionChoice::Continue;
}

void DialogueUI::DialogueComplete() { onDialogueEnd.Invoke(); }

// The controller and the cursor.

void DialogueUI::Focus(ControllerManager* controller, engine::GameObject* button) {
    if (!controller || !button) return;
    // Buttons without a directional selectable can't take the focus and are passed over silently.
    if (auto* node = button->GetComponent<DirectionalSelectableForController>()) controller->SetFocusForDirectionalEvents(node);
}

void DialogueUI::CheckForControllerInputSwitch() {
    // Reset before the early returns, so a check that leads nowhere also waits a full interval
    // before the next.
    cursorSwitchTimer = 0.0f;
    if (SceneUtility::currentScene == Scene::CardGameIsland) return;
    const ControllerManager* controller = controllerManager.Get();
    const CursorManager* cursorForCheck = cursorManager.Get();
    if (!controller || !cursorForCheck) return;
    // With the cursor scheme active, a cursor at y -250 or lower hands control back to the
    // buttons; at -249 nothing changes.
    if (controller->CurrentScheme() == ControllerManager::ControllerSchemeType::Cursor &&
        cursorForCheck->GetCursorPosition().y <= -250.0f)
        SwitchToActionDriven();
}

void DialogueUI::SwitchToActionDriven() {
    if (ControllerManager* controller = controllerManager.Get())
        controller->SwitchScheme(ControllerManager::ControllerSchemeType::FullyActionDriven);
    RefocusDefaultDialogueButton();
}

// The skip button comes first, then the continue button, then the first option. If none is
// visible, the focus does not move.
void DialogueUI::RefocusDefaultDialogueButton() {
    ControllerManager* controller = controllerManager.Get();
    if (auto* skip = skipSecondaryEventButton.Get(); skip && skip->gameObject()->activeInHierarchy())
        Focus(controller, skip->gameObject());
    else if (ActiveInHierarchy(continueButton.Get()))
        Focus(controller, continueButton.Get());
    else if (!optionButtons.empty() && ActiveInHierarchy(optionButtons[0].Get()))
        Focus(controller, optionButtons[0].Get());
}

void DialogueUI::EnableCursorForDialogue() {
    ControllerManager* controller = controllerManager.Get();
    // Switching works only from the fully action-driven scheme and once the letters have stopped
    // appearing.
    if (!controller || dialogueRendering || controller->CurrentScheme() != ControllerManager::ControllerSchemeType::FullyActionDriven)
        return;
    // Starting below zero delays the next CheckForControllerInputSwitch by half a second, which
    // gives the player time to move the cursor before it can switch back.
    cursorSwitchTimer = -0.5f;
    controller->SwitchScheme(ControllerManager::ControllerSchemeType::Cursor);
    if (DirectionalSelectableForController* focused = controller->CurrentlyFocussedSelectable())
        controller->DirectionSelectableUnfocussed(focused, true);
    CursorManager* cursorManaging = cursorManager.Get();
    if (!controller->controllerActive || !cursorManaging) return;
    cursorManaging->RecenterCursor();
    engine::Text* body = bodyTextUI.Get();
    if (!body || body->text().find("<link=") == std::string::npos) return;
    const engine::Vector3 at = cursorManaging->cursorObject ? cursorManaging->cursorObject->transform()->position() : engine::Vector3();
    // The strict comparison below keeps the earlier of two equally near links; nearest stays -1
    // when the label has none, and the cursor then remains centred.
    int nearest = -1;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < body->linkCount(); ++i) {
        const float d = (body->LinkFirstCharacterWorldPosition(i) - at).Magnitude();
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    // The cursor is placed slightly off the link's first character: a link starting at (100, 40)
    // puts it at (120, 30).
    if (nearest >= 0) cursorManaging->SetCursorPos(body->LinkFirstCharacterWorldPosition(nearest) + engine::Vector3(20.0f, -10.0f, 0.0f));
}

// Button 0 confirms whichever is visible first of continue, skip and the first option. Button 1
// starts the follow-up or else picks the second option, and button 2 picks the third; other
// numbers are ignored.
void DialogueUI::HandleControllerInput(int buttonSelected) {
    const auto shown = [this](std::size_t i) { return i < optionButtons.size() && ActiveInHierarchy(optionButtons[i].Get()); };
    const auto press = [](MwButtons::GenericUIButton* button) { return button && button->gameObject()->activeInHierarchy(); };
    switch (buttonSelected) {
        case 0:
            if (ActiveInHierarchy(continueButton.Get())) {
                if (auto* next = continueButton->GetComponent<MwButtons::DialogueContinueButton>()) next->Select();
            } else if (press(skipSecondaryEventButton.Get())) {
                skipSecondaryEventButton->Select();
            } else if (shown(0)) {
                SelectOption(0);
            }
            break;
        case 1:
            if (press(startSecondaryEventButton.Get())) startSecondaryEventButton->Select();
            else if (shown(1)) SelectOption(1);
            break;
        case 2:
            if (shown(2)) SelectOption(2);
            break;
        default: break;
    }
}

void DialogueUI::CheckCardLinks() {
    engine::Text* body = bodyTextUI.Get();
    engine::GameObject* pointer = cursor.Get();
    // A cursor assigned to this screen takes precedence over the cursor manager's object.
    if (!pointer && cursorManager) pointer = cursorManager->cursorObject.Get();
    int link = -1;
    if (body && pointer) {
        const engine::Vector3 p = pointer->transform()->position();
        try {
            link = body->FindIntersectingLink({p.x, p.y});
        } catch (const std::exception&) {
            // A failed lookup counts as pointing at no link, so a hover in progress ends normally
            // and the frame goes on.
            link = -1;
        }
    }
    std::shared_ptr<EventVariableMapping> mapping;
    if (link >= 0) {
        const std::string id = body->linkInfo(link).id;
        for (const auto& m : currentVariableMapping)
            if (m && m->LinkId() == id) {
                mapping = m;
                break;
            }
    }
    // The pointer is on no known link. The end of the hover is sent once, on the first such frame.
    if (!mapping) {
        if (hoveringOnCardLastFrame) StopHoveringOnCard();
        return;
    }
    // Keeps StartFocus from running again every frame on the same card. A legendary card leaves
    // currentHoveringCard empty, which is why an empty card counts as already shown here.
    if (hoveringOnCardLastFrame && (!currentHoveringCard || (mapping->card && currentHoveringCard->Equals(mapping->card))))
        return;
    currentHoveringCard = mapping->card;
    hoveringOnCardLastFrame = true;
    CardHoverCloneHandler* hover = hoverClone.Get();
    if (!hover) return;
    if (mapping->card) {
        // Ownership is decided by comparing with each of the player's cards; without an inventory
        // the card counts as not owned.
        bool owned = false;
        if (const InventoryManager* inventory = ManagerUtility::FindManager<InventoryManager>())
            for (const auto& card : inventory->GetPlayerCards()) owned = owned || card->Equals(mapping->card);
        hover->StartFocus(mapping->card, true, owned, false, true, -1.0f, std::nullopt);
        if (mapping->nameTear) hover->EnableCardNameTear();
    } else if (mapping->legendaryCard) {
        hover->StartFocus(mapping->legendaryCard);
    }
}

void DialogueUI::StopHoveringOnCard() {
    // Copied before the field is cleared, since EndFocus needs to know which card to release. With
    // no ordinary card, as after a legendary one or from OnEnable, the general end routine runs
    // instead.
    const auto card = currentHoveringCard;
    currentHoveringCard = nullptr;
    hoveringOnCardLastFrame = false;
    if (CardHoverCloneHandler* hover = hoverClone.Get()) {
        if (card) hover->EndFocus(card);
        else hover->EndFocusRoutine();
    }
}

// The buttons.

namespace MwButtons {

void DialogueContinueButton::HandleSelection() {
    // Passing true sends the press through the CanSelectButton check.
    if (DialogueUI* ui = dialogueRunner.Get()) ui->MarkLineComplete(true);
}

void DialogueOptionButton::HandleSelection() {
    if (impossible) return;
    if (DialogueUI* ui = dialogueRunner.Get()) ui->SelectOption(index);
}

void DialogueOptionButton::ToggleForImpossible(bool _impossible) {
    // The refusal in HandleSelection, the cover and skipOver change together, so a covered option
    // can't be chosen through its button.
    impossible = _impossible;
    SetActive(coverObject, _impossible);
    skipOver = _impossible;
}

}  // namespace MwButtons

void PhoneCallManager::OnEnable() {
    if (ZiverManager* ziver = ziverManager.Get()) ziver->SwitchZiverState(ZiverManager::ZiverState::AtPhone);
}

// The harries are disabled in any case, but ziver goes back to the counter only if the human
// zeridoda is not serving there. A missing manager counts as not serving.
void PhoneCallManager::OnDisable() {
    ZiverManager* ziver = ziverManager.Get();
    if (!ziver) return;
    ziver->DisableAllHarries();
    const ZeridodaHumanManager* zeridoda = ManagerUtility::FindManager<ZeridodaHumanManager>();
    if (!zeridoda || !zeridoda->humanZeridodaServing) ziver->SwitchZiverState(ZiverManager::ZiverState::AtCounter);
}
