/*
 * Runs conversations written as Yarn scripts, from loading to exit. Programs, text tables and
 * start nodes are loaded first; then a start call sets up customer, title, portraits and camera
 * and steps the dialogue runtime. The runtime answers each step through the handlers set in
 * GetDialogue, which pass lines, options and unknown commands to the screen, and the screen calls
 * back to move on. When the runtime reports the end, the current scene decides what follows: a
 * follow-up offer, a UI state switch or a hand-over to the island. Title, portraits, hearts and
 * the speaker's animation are shared state that line tags change along the way.
 */
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/IslandDialogueEnd.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NotBuiltYet.h"
#include "engine/core/Transform.h"
#include "engine/dialogue/MemoryVariableStorage.h"
#include "engine/dialogue/StringTable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/SceneUtility.h"
#include "game/dialogue/DialogueUI.h"
#include "game/dialogue/DialogueUIBehaviour.h"
#include "game/dialogue/EventVariableMapping.h"
#include "game/dialogue/VariableStorageBehaviour.h"
#include "game/dialogue/YarnProgram.h"
#include "game/dialogue/YarnUtility.h"
#include "game/events/TournamentManager.h"
#include "game/ui/BasicScaleAnimate.h"
#include "game/room/CustomerDialogue.h"
#include "game/room/NPCUtility.h"
#include "game/room/RodedoveManager.h"
#include "game/room/RoomStateManager.h"
#include "game/room/ZeridodaHumanManager.h"
#include "game/room/AudioManager.h"
#include "game/core/TimerUtility.h"
#include "engine/ui/Image.h"
#include "game/shop/CustomerElements.h"
#include "game/shop/CustomerEmoter.h"
#include "game/room/CardHoverCloneHandler.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"

namespace {

using Scene = SceneUtility::Scene;

bool InScene(Scene scene) { return SceneUtility::currentScene == scene; }

// With dropEmpty false, empty parts keep their place: "a--b" split on '-' gives "a", "" and "b",
// and an empty text gives one empty part. With dropEmpty true, runs of separators collapse and an
// empty text gives no parts, so callers must check for an empty result.
std::vector<std::string> Split(const std::string& text, char separator, bool dropEmpty) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            if (!dropEmpty || !part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!dropEmpty || !part.empty()) parts.push_back(part);
    return parts;
}

// Works byte by byte. The lambda takes an unsigned char because std::tolower is undefined for
// negative values, which a plain char can hold for non-ASCII text.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The search goes on after the inserted text, so a replacement that contains the searched text is
// not replaced again and the loop ends. An empty search text would match at every position, hence
// the early return.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The variables' storage when the scene gives the runner none.
engine::dialogue::MemoryVariableStorage& SpareStorage() {
    // Created on first use and kept until the program ends. Runners that fall back to it share the
    // same variables.
    static engine::dialogue::MemoryVariableStorage storage;
    return storage;
}

// The text shown as the title for a name: its translation, or the name itself when the table has
// none (a character name the table does not know).
std::string LocalisedOrSelf(const std::string& text) {
    const std::string localised = LocalisationUtility::GetLocalisation(text);
    return localised.empty() ? text : localised;
}

}  // namespace

DialogueRunner::DialogueRunner() = default;
DialogueRunner::~DialogueRunner() = default;

// Records the layout as the scene has it, before anything moves it. ToggleHearts and
// SetCharacterPortrait later set positions from these values, so they must run after this.
void DialogueRunner::Awake() {
    if (engine::RectTransform* title = titleParent.Get()) {
        // The title sits 34 units higher when hearts are shown: a title placed at y = 100 goes to
        // 134 with hearts and to 100 without.
        titleWithHeartsOffset = title->transform()->localPosition().y + 34.0f;
        titleWithoutHeartsOffset = title->transform()->localPosition().y;
    }
    primaryPortraitDefaultPos.clear();
    for (const auto& portrait : primaryPortraitGos)
        if (engine::GameObject* go = portrait.Get()) {
            const auto p = go->transform()->localPosition();
            primaryPortraitDefaultPos.emplace_back(p.x, p.y);
        }
}

// Does nothing without both a screen and a variable storage. Variables go back to their defaults
// before any program is loaded.
void DialogueRunner::Start() {
    if (!dialogueUI || !variableStorage) return;
    variableStorage->ResetToDefaults();
    if (yarnScripts.empty()) return;
    std::vector<engine::dialogue::Program> programs;
    for (const auto& script : yarnScripts) programs.push_back(script->GetProgram());
    // SetProgram takes all the scene's scripts as one combined program. The GetDialogue call here
    // also creates the runtime if nothing has asked for it yet, and that reads these scripts' text
    // tables.
    GetDialogue().SetProgram(engine::dialogue::Program::Combine(programs));
    // Marks the scripts as loaded, so a later AddProgram with one of these names does not put its
    // nodes into the runtime a second time.
    for (const auto& script : yarnScripts) loadedPrograms_.insert(script->name);
}

// Creates the runtime on the first call and returns the same one afterwards. The storage is chosen
// at that moment, so a variableStorage assigned later has no effect on it. The handlers capture
// this runner, which owns the runtime.
DialogueRunner::Dialogue& DialogueRunner::GetDialogue() {
    if (_dialogue) return *_dialogue;
    VariableStorageBehaviour* storage = variableStorage.Get();
    _dialogue = std::make_unique<Dialogue>(storage ? static_cast<engine::dialogue::VariableStorage&>(*storage) : SpareStorage());
    // Both log handlers are empty, so the runtime's own debug and error messages are dropped.
    _dialogue->SetLogDebugHandler([](const std::string&) {});
    _dialogue->SetLogErrorHandler([](const std::string&) {});
    _dialogue->SetLineHandler([this](const Dialogue::Line& line) { return HandleLine(line); });
    _dialogue->SetCommandHandler([this](const Dialogue::Command& command) { return HandleCommand(command); });
    _dialogue->SetOptionsHandler([this](const Dialogue::OptionSet& options) { HandleOptions(options); });
    _dialogue->SetNodeCompleteHandler([this](const std::string& node) { return HandleNodeComplete(node); });
    _dialogue->SetDialogueCompleteHandler([this] { HandleDialogueComplete(); });
    // AddCommandHandler keeps the first handler for a name, so a "wait" registered before the
    // runtime was created stays in place of this one.
    AddCommandHandler("wait", BlockingCommandHandler([this](const std::vector<std::string>& parameters,
                                                            std::function<void()> onComplete) {
                          Wait(parameters, std::move(onComplete));
                      }));
    for (const auto& script : yarnScripts) AddStringTable(*script, nullptr);
    // These two callbacks are what the screen receives with each line, command or set of options.
    // They are set here so that they exist before the runtime can call a handler.
    _continue = [this] { ContinueDialogue(); };
    _selectAction = [this](int index) { SelectedOption(index); };
    return *_dialogue;
}

// Starting.

void DialogueRunner::StartDialogue(const std::string& startNode, CustomerDialogue* customerDialogue,
                                   const std::string& dialogueTitle, UIStateType state, RodedoveManager* rodedoveManager,
                                   BasicScaleAnimate* dialogueAnimate) {
    // Set before anything else, because the later steps and the line handlers read the customer
    // from here. A null customer clears the one from the last conversation.
    currentCustomer = engine::Ref<CustomerDialogue>(customerDialogue);
    // A pending follow-up is this conversation's when it has a customer; nobody else's.
    if (startSecondaryEventOnFinish) {
        if (customerDialogue) secondaryEventOwner_ = engine::Ref<CustomerDialogue>(customerDialogue);
        else DropSecondaryEvent();
    }
    // Hearts show only for a dynamic customer. A missing customer or npc counts as one without
    // hearts, which also moves the title back to its lower place.
    const auto& npc = customerDialogue && customerDialogue->customer ? customerDialogue->customer->npc : nullptr;
    if (npc && npc->customerType == CastRecords::CustomerType::DynamicCustomer) {
        ToggleHearts(true);
        RenderHearts(npc->nHearts);
    } else {
        ToggleHearts(false);
    }
    currentRodedoveManager = engine::Ref<RodedoveManager>(rodedoveManager);
    currentBop = engine::Ref<BasicScaleAnimate>(dialogueAnimate);
    // Tags can switch currentBop to another figure during the conversation; defaultBop is what
    // HandleDialogueTags returns to when no other speaker is named.
    defaultBop = currentBop;
    if (DialogueUIBehaviour* ui = dialogueUI.Get()) ui->SetCustomerDialogue(customerDialogue);

    SetTitle(LocalisedOrSelf(dialogueTitle));
    // Kept untranslated, because the portrait lookup goes by this name and the title is localised
    // from it again each time the speaker returns.
    defaultDialogueTitleText = dialogueTitle;
    SetRightPortrait();
    SetCharacterPortrait(dialogueTitle, true);
    ClearSecondaryPortrait();

    if (InScene(Scene::ZedoRoda)) {
        if (state == UIStateType::PhoneCallState) {
            // The phone call state is entered one frame later, while the other states are entered
            // at once. The conversation itself starts in this frame in both cases.
            StartRoutine(NextFrame([] { ManagerUtility::GetManager<UIStateManager>()->SwitchState(UIStateType::PhoneCallState); }));
        } else {
            ManagerUtility::GetManager<UIStateManager>()->SwitchState(state);
        }
        // Looks up the visit that Add stored under this start node. A start node without a script,
        // or one at the counter, leaves the camera as it is.
        if (const auto script = npcScripts.find(startNode);
            script != npcScripts.end() && script->second && script->second->cameraPosition != DialogueCameraPositionState::Counter) {
            const auto position = std::find_if(cameraPositions.begin(), cameraPositions.end(), [&](const DialogueCameraPosition& p) {
                return p.state == script->second->cameraPosition;
            });
            if (position == cameraPositions.end()) {
                engine::Log::Warning("No dialogue camera for the position of the visit starting at " + startNode);
            } else {
                // The reference is copied into the action because it runs a frame later, when the
                // camera may be gone; the action checks it again before switching.
                engine::Ref<engine::GameObject> camera = position->camera;
                StartRoutine(NextFrame([this, camera] {
                    CursorManager* cursor = cursorManager.Get() ? cursorManager.Get() : ManagerUtility::FindManager<CursorManager>();
                    if (cursor && camera) cursor->SwitchCamera(camera.Get());
                }));
            }
        }
    }
    // Must come before RunDialogue. The first line is handed to the screen inside that call, and
    // stopping routines afterwards would also stop whatever that line had just started.
    StopScreenRoutines();
    RunDialogue(startNode, true);
}

void DialogueRunner::StartDialogue(const std::string& startNode, const std::string& dialogueTitle, UIStateType state) {
    StartDialogue(startNode, nullptr, dialogueTitle, state, nullptr, nullptr);
}

// Plays a script outside the normal customer flow. When a CustomerDialogue is given, it gets a
// fresh customer record that carries only the event, and it is set up before the conversation
// starts. An event without any Yarn script throws.
void DialogueRunner::StartScript(const std::shared_ptr<Types::NpcScript>& scriptToStart, const std::string& primaryCharacterName,
                                 BasicScaleAnimate* characterBopper, CustomerDialogue* customerDialogue) {
    const auto& event = scriptToStart->dialogueEvent;
    if (customerDialogue) {
        auto customer = std::make_shared<Types::CustomerInStore>();
        customer->dialogueEvent = event;
        customerDialogue->SetUpCharacterForDialogue(customer, dynamic_cast<DialogueUI*>(dialogueUI.Get()));
        currentCustomer = engine::Ref<CustomerDialogue>(customerDialogue);
    }
    if (event->potentialYarnScripts.empty())
        throw std::runtime_error("No Yarn scripts found for event with starting node " + event->startingNode);
    // One of the event's scripts is picked at random, and the same pick is used for loading and
    // for the screen's analysis below.
    const auto program = RandomUtility::SelectRandomElementFromList(event->potentialYarnScripts);
    // Loading has to come before StartDialogue: the runtime needs the start node, and the camera
    // choice there reads the script stored under it.
    Add(program, event->startingNode, nullptr, scriptToStart);
    if (auto* screen = dynamic_cast<DialogueUI*>(dialogueUI.Get())) screen->AnalyseNodes(*program);
    StartDialogue(event->startingNode, customerDialogue, primaryCharacterName, UIStateType::DialogueState, nullptr, characterBopper);
}

// The running flag is set before the first step because that step may already reach the end, where
// HandleDialogueComplete clears it. Set afterwards, it would stay true for a finished
// conversation. The screen is also told of the start before it gets its first line.
void DialogueRunner::RunDialogue(const std::string& startNode, bool uiPause) {
    isDialogueRunning_ = true;
    if (DialogueUIBehaviour* ui = dialogueUI.Get()) ui->DialogueStarted(uiPause);
    GetDialogue().SetNode(startNode);
    ContinueDialogue();
}

// The action is taken by value so that it lives in the routine while it is suspended; a reference
// to the caller's temporary would dangle by the next frame.
engine::Routine DialogueRunner::NextFrame(std::function<void()> action) {
    co_await engine::NextFrame();
    action();
}

void DialogueRunner::StopScreenRoutines() {
    if (DialogueUIBehaviour* ui = dialogueUI.Get()) ui->StopAllRoutines();
}

// Loading.

void DialogueRunner::Add(const std::shared_ptr<YarnProgram>& scriptToLoad, const std::string& startingNode,
                         const DialogueTextVariables* textVariables, const std::shared_ptr<Types::NpcScript>& script) {
    // Start nodes and programs are tracked separately, as one program can serve several start
    // nodes. Only the first Add for a start node loads the program and records the script; later
    // ones refresh the texts alone.
    const bool loaded = std::find(loadedStartNodes.begin(), loadedStartNodes.end(), startingNode) != loadedStartNodes.end();
    if (!loaded) {
        loadedStartNodes.push_back(startingNode);
        AddProgram(scriptToLoad);
    }
    // The same start node again reads its table again, so a second conversation of the day shows
    // its own variables rather than the first one's.
    AddStringTable(*scriptToLoad, textVariables);
    // The script is stored for StartDialogue, which reads its camera position. The first script
    // added for a start node stays until Clear.
    if (script && !loaded) npcScripts[startingNode] = script;
}

void DialogueRunner::AddProgram(const std::shared_ptr<YarnProgram>& scriptToLoad) {
    // A program is in the runtime once, whichever start node brought it.
    if (!loadedPrograms_.insert(scriptToLoad->name).second) return;
    try {
        GetDialogue().AddProgram(scriptToLoad->GetProgram());
    } catch (...) {
        // The name was entered before loading. Taking it out on failure lets a later call try this
        // program again instead of treating it as loaded.
        loadedPrograms_.erase(scriptToLoad->name);
        throw;
    }
}

// Entries overwrite earlier ones with the same id, so the table read last wins. With text
// variables given, each entry is filled in before it is stored.
void DialogueRunner::AddStringTable(const YarnProgram& yarnScript, const DialogueTextVariables* textVariables) {
    const auto table = yarnScript.StringTableIn(textLanguage);
    // The card links belong to the table read last. Emptying the list first keeps links of an
    // earlier conversation from piling up, and HandleTextVariables then fills it line by line.
    currentVariableMapping = {};
    for (const auto& entry : table->Entries()) {
        strings[entry.id] = textVariables ? HandleTextVariables(*textVariables, entry.text, entry.id) : entry.text;
    }
}

// Unlike the overload above, this one keeps existing entries: emplace leaves an id that is already
// present unchanged.
void DialogueRunner::AddStringTable(const std::unordered_map<std::string, std::string>& stringTable) {
    for (const auto& [id, text] : stringTable) strings.emplace(id, text);
}

// Replaces each "*name*" in one line with the variable's text and, for cards, records what the
// link in the text stands for. Variables are handled in turn on the same text, so a placeholder
// brought in by one replacement can still be filled by a later variable.
std::string DialogueRunner::HandleTextVariables(const DialogueTextVariables& textVariables, const std::string& nodeText,
                                                const std::string& lineId) {
    std::string text = nodeText;
    int i = 0;
    for (const auto& [name, variable] : textVariables) {
        std::string replacement = variable->variableText;
        if (variable->type == CastRecords::DialogueVariableType::Card) {
            auto mapping = std::make_shared<EventVariableMapping>();
            mapping->lineId = lineId;
            // The index keeps links apart when two cards share a text. If the first and third
            // variables are both cards reading "Blue", their links are "Blue0" and "Blue2", since
            // the index counts variables of other types too.
            mapping->linkName = variable->variableText + std::to_string(i);
            mapping->nameTear = variable->tornCardName;
            if (variable->legendaryCard) {
                mapping->legendaryCard = variable->legendaryCard;
                replacement = EventVariableMapping::LinkMarkup(mapping->linkName, variable->variableText);
            } else {
                mapping->card = variable->card;
                // A torn ordinary card shows the localised word "Card" in place of its name. The
                // link name still holds the real text, so it is not meant for display.
                const std::string shown =
                    variable->tornCardName ? LocalisationUtility::GetLocalisation("Card") : variable->variableText;
                replacement = EventVariableMapping::LinkMarkup(mapping->linkName, shown);
            }
            // Recorded for each card variable whether or not this line contains its placeholder;
            // lineId tells which line an entry was made for.
            currentVariableMapping.push_back(mapping);
        }
        ReplaceAll(text, "*" + name + "*", replacement);
        ++i;
    }
    return text;
}

// Maps the language index 0 to 5 to the tag used to pick a text table, for example 3 to "ru-RU".
// Anything outside that range gives nullptr, and SetLanguage then keeps the current language.
const char* DialogueRunner::LanguageTag(std::int32_t language) {
    static const char* const tags[] = {"en-AU", "fr-FR", "es-ES", "ru-RU", "zh-Hans", "ja-JP"};
    return language >= 0 && language < 6 ? tags[language] : nullptr;
}

// Affects tables read from now on. Lines already in the string map stay in the old language until
// their table is added again.
void DialogueRunner::SetLanguage(std::int32_t languageToSet) {
    if (const char* tag = LanguageTag(languageToSet)) textLanguage = tag;
}

// Unloading.

void DialogueRunner::Clear() {
    // Unloading while a conversation runs would take away the nodes it stands on, so callers have
    // to stop it first, as ClearOldEvents does.
    if (isDialogueRunning_) throw std::logic_error("You cannot clear the dialogue system while a dialogue is running.");
    GetDialogue().UnloadAll();
    loadedPrograms_.clear();
    strings = {};
    loadedStartNodes = {};
    npcScripts = {};
}

void DialogueRunner::Stop() {
    isDialogueRunning_ = false;
    GetDialogue().Stop();
}

// Unloads everything even in the middle of a conversation. Stop must come before Clear, which
// throws while the running flag is set. The screen is closed last.
void DialogueRunner::ClearOldEvents() {
    GetDialogue().UnloadAll();
    loadedPrograms_.clear();
    Stop();
    Clear();
    if (DialogueUIBehaviour* ui = dialogueUI.Get()) {
        ui->DialogueComplete();
        ui->StopAllRoutines();
    }
}

// Has to be called before the StartDialogue it is meant for, because that call gives the follow-up
// its owner. An event set while a conversation is running has no owner, so it is not offered when
// that conversation ends.
void DialogueRunner::SetSecondaryEvent(std::shared_ptr<DialogueEventTemplate> event) {
    secondaryEvent = std::move(event);
    startSecondaryEventOnFinish = true;
    secondaryEventOwner_ = engine::Ref<CustomerDialogue>();
}

// Withdraws the offer but leaves secondaryEvent in place: OfferSecondaryEvent calls this first,
// and StartSecondaryEvent still needs the event when the player picks it.
void DialogueRunner::DropSecondaryEvent() {
    startSecondaryEventOnFinish = false;
    secondaryEventOwner_ = engine::Ref<CustomerDialogue>();
}

// Functions and commands.

void DialogueRunner::RegisterFunction(const std::string& name, int parameterCount,
                                      std::function<Value(const std::vector<Value>&)> implementation) {
    GetDialogue().GetLibrary().RegisterFunction(name, parameterCount, std::move(implementation));
}

void DialogueRunner::RegisterFunction(const std::string& name, int parameterCount,
                                      std::function<void(const std::vector<Value>&)> implementation) {
    // For implementations that return nothing: they go into the same library, but as procedures
    // without a value.
    GetDialogue().GetLibrary().RegisterProcedure(name, parameterCount, std::move(implementation));
}

// A name belongs to at most one of the two handler tables, and the first registration wins without
// any notice. To replace a handler, call RemoveCommandHandler first.
void DialogueRunner::AddCommandHandler(const std::string& commandName, CommandHandler handler) {
    if (commandHandlers.count(commandName) || blockingCommandHandlers.count(commandName)) return;
    commandHandlers.emplace(commandName, std::move(handler));
}

void DialogueRunner::AddCommandHandler(const std::string& commandName, BlockingCommandHandler handler) {
    if (commandHandlers.count(commandName) || blockingCommandHandlers.count(commandName)) return;
    blockingCommandHandlers.emplace(commandName, std::move(handler));
}

void DialogueRunner::RemoveCommandHandler(const std::string& commandName) {
    commandHandlers.erase(commandName);
    blockingCommandHandlers.erase(commandName);
}

// Takes exactly one positive number of seconds. On any other input the command completes at once,
// so a bad parameter cannot leave the conversation hanging.
void DialogueRunner::Wait(const std::vector<std::string>& parameters, std::function<void()> onComplete) {
    double seconds = 0.0;
    bool valid = false;
    if (parameters.size() == 1) {
        const std::string& text = parameters[0];
        // Read with '.' as the decimal point whatever the system's locale.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        // The whole text must be a number: "1.5" is accepted, while "1.5s" stops before the end
        // and is refused. The finite check is needed because from_chars also reads "inf" and
        // "nan".
        valid = error == std::errc() && end == text.data() + text.size() && std::isfinite(seconds) && seconds > 0.0;
    }
    if (!valid) {
        // Completing inside the call tells HandleCommand not to pause.
        onComplete();
        return;
    }
    StartRoutine(WaitRoutine(static_cast<float>(seconds), std::move(onComplete)));
}

// Both parameters are copies held by the routine, as the command that started it has returned long
// before the wait is over.
engine::Routine DialogueRunner::WaitRoutine(float seconds, std::function<void()> onComplete) {
    co_await engine::WaitForSeconds(seconds);
    onComplete();
}

// Queries and flow.

std::string DialogueRunner::currentNodeName() const { return _dialogue ? _dialogue->CurrentNode() : std::string(); }

// Does not create the runtime, so the answer is false until something else has.
bool DialogueRunner::NodeExists(const std::string& nodeName) const { return _dialogue && _dialogue->NodeExists(nodeName); }

// Steps on by itself only when a follow-up is going to be offered; in other conversations this
// call does nothing.
void DialogueRunner::TerminalNodeReached() {
    if (WillStartSecondaryEventOnFinish()) ContinueDialogue();
}

void DialogueRunner::SelectedOption(int index) {
    GetDialogue().SetSelectedOption(index);
    ContinueDialogue();
}

// Sets the mark before stepping, because a blocking command may call this before its handler has
// returned. HandleCommand reads the mark to tell an immediate finish from one that comes later.
void DialogueRunner::ContinueDialogue() {
    wasCompleteCalled = true;
    GetDialogue().Continue();
}

// The runtime's handlers.

DialogueRunner::Dialogue::HandlerResult DialogueRunner::HandleLine(const Dialogue::Line& line) {
    // Tags are handled before the line goes to the screen, so title, portrait and animation
    // already belong to the speaker when the text appears.
    HandleDialogueTags(line.id);
    if (CustomerDialogue* customer = currentCustomer.Get()) customer->CheckForHeartChange();
    DialogueUIBehaviour* ui = dialogueUI.Get();
    // With no screen there is nobody to call back, so the runtime goes straight on to the next
    // line.
    if (!ui) return Dialogue::HandlerResult::Continue;
    return ui->RunLine(line, strings, _continue, currentVariableMapping);
}

void DialogueRunner::HandleOptions(const Dialogue::OptionSet& options) {
    if (DialogueUIBehaviour* ui = dialogueUI.Get()) ui->RunOptions(options, strings, _selectAction);
}

// The first word picks the handler and the rest are its parameters. "wait 1.5" finds the blocking
// handler, which starts a timer and returns, so the result is Pause; "wait x" completes at once
// and gives Continue. A plain handler is taken as finished when it returns.
DialogueRunner::Dialogue::HandlerResult DialogueRunner::HandleCommand(const Dialogue::Command& command) {
    wasCompleteCalled = false;
    // Empty parts are dropped, so extra spaces do not shift the parameters. There is no quoting: a
    // parameter cannot contain a space. A command of blanks alone has no words and goes to the
    // screen.
    const std::vector<std::string> words = Split(command.text, ' ', true);
    if (!words.empty()) {
        const std::vector<std::string> parameters(words.begin() + 1, words.end());
        if (const auto plain = commandHandlers.find(words[0]); plain != commandHandlers.end()) {
            plain->second(parameters);
            return Dialogue::HandlerResult::Continue;
        }
        if (const auto blocking = blockingCommandHandlers.find(words[0]); blocking != blockingCommandHandlers.end()) {
            // A handler that completes at once has already asked the runtime to go on; that one
            // request is the step, so the dialogue never runs on twice.
            blocking->second(parameters, [this] { ContinueDialogue(); });
            return wasCompleteCalled ? Dialogue::HandlerResult::Continue : Dialogue::HandlerResult::Pause;
        }
    }
    // No scene object in this game takes commands by name, so the rest go to the screen.
    DialogueUIBehaviour* ui = dialogueUI.Get();
    if (!ui) return Dialogue::HandlerResult::Continue;
    return ui->RunCommand(command, _continue);
}

DialogueRunner::Dialogue::HandlerResult DialogueRunner::HandleNodeComplete(const std::string& nodeName) {
    // Kept after the conversation has ended, since outcomes, the end event and FinishDialogue are
    // all decided by the last node completed.
    lastNodeSelected = nodeName;
    onNodeComplete.Invoke(nodeName);
    return Dialogue::HandlerResult::Continue;
}

// Reads the tags of the node the line is in, not of the line itself, and runs for each line. A
// name tag switches the speaker, an emotion tag triggers the customer's emote, and tags without a
// name bring back the default speaker.
void DialogueRunner::HandleDialogueTags(const std::string& id) {
    if (!_dialogue) return;
    const std::string& node = _dialogue->CurrentNode();
    if (node.empty() || !_dialogue->NodeExists(node)) return;
    const std::vector<std::string>& tags = _dialogue->GetTagsForNode(node);
    // A node without tags changes nothing, so whoever was shown last stays on the screen.
    if (tags.empty()) return;
    const std::vector<std::string> parts = Split(id, '-', false);
    std::string nameFound;
    for (const std::string& tag : tags) {
        if (tag.find("name=") != std::string::npos) {
            nameFound = tag.size() > 5 ? tag.substr(5) : std::string();
        } else if (tag.find("emotion=") != std::string::npos) {
            // Two lines count as the same when the first two parts of their ids match: after
            // "a-3-x", the id "a-3-y" is the same line and "a-4-x" is another. An emotion is
            // triggered only for another line.
            const auto& last = lastCheckedIdForEmotions;
            const bool otherLine = last.empty() || (!last.empty() && !parts.empty() && last[0] != parts[0]) ||
                                   (last.size() > 1 && parts.size() > 1 && last[1] != parts[1]);
            if (otherLine) {
                const std::string emotion = Lower(tag.size() > 8 ? tag.substr(8) : std::string());
                using Emotion = CustomerEmoter::CustomerEmotionType;
                // Stays empty for an emotion word not listed here, and then no emote is triggered.
                std::optional<Emotion> type;
                if (emotion == "surprise") type = Emotion::Surprised;
                else if (emotion == "question") type = Emotion::Questioning;
                else if (emotion == "happy") type = Emotion::Happy;
                if (type)
                    if (CustomerEmoter* emoter = npcEmoter.Get()) emoter->TriggerEmotion(*type);
            }
        }
        lastCheckedIdForEmotions = parts;
    }
    if (!nameFound.empty()) {
        SetAlternateCharacter(nameFound);
    } else {
        // Undoes all that SetAlternateCharacter changes: the animation, the title, the main
        // portrait and the second portrait.
        currentBop = defaultBop;
        SetTitle(LocalisedOrSelf(defaultDialogueTitleText));
        SetCharacterPortrait(defaultDialogueTitleText, true);
        ClearSecondaryPortrait();
    }
    if (BasicScaleAnimate* bop = currentBop.Get()) bop->StartAnimation();
}

// The end of a conversation.

void DialogueRunner::HandleDialogueComplete() {
    // Cleared first, because the paths below may call Clear, which refuses to work while a
    // conversation is running.
    isDialogueRunning_ = false;
    DialogueUIBehaviour* ui = dialogueUI.Get();
    // The screen closes before any follow-up is looked at; OfferSecondaryEvent then shows its
    // buttons on it and sets the running flag again.
    if (ui) ui->DialogueComplete();
    // With a controller active, the focus on a hovered card is ended too, so it does not outlast
    // the conversation.
    if (const ControllerManager* controller = ManagerUtility::FindManager<ControllerManager>(); controller && controller->controllerActive) {
        CursorManager* cursor = cursorManager.Get() ? cursorManager.Get() : ManagerUtility::FindManager<CursorManager>();
        if (cursor)
            if (CardHoverCloneHandler* hover = cursor->cardHoverClone.Get()) hover->EndFocusRoutine();
    }
    const auto closeScreen = [this] {
        if (DialogueUIBehaviour* screen = dialogueUI.Get()) {
            screen->StopAllRoutines();
            screen->DialogueComplete();
        }
    };

    if (InScene(Scene::DialogueTest)) {
        closeScreen();
        Clear();
        if (dialogueTestFinished) dialogueTestFinished();
        return;
    }
    if (InScene(Scene::ZedoRoda)) {
        if (CustomerDialogue* customer = currentCustomer.Get()) {
            // Outcomes are settled from the last node first, whether the conversation closes now
            // or a follow-up is offered.
            customer->ResolveDialogueOutcomes(lastNodeSelected);
            if (WillStartSecondaryEventOnFinish()) {
                // Returns without closing: from here the two button callbacks decide whether the
                // follow-up starts or the conversation ends.
                OfferSecondaryEvent(*customer);
                return;
            }
            DropSecondaryEvent();  // not offered now: it is not kept for another conversation
            const auto& event = customer->selectedDialogueEvent;
            // The end event of the customer's conversation picks the state to leave for; without
            // an event, None is used. EndCurrentDialogue reads exitState, so it has to be set
            // before that call.
            exitState = YarnUtility::GetPostDialogueState(event ? event->dialogueEndSpecialEvent
                                                                : CastRecords::DialogueEndSpecialEvent::None);
            EndCurrentDialogue();
            return;
        }
        DropSecondaryEvent();
        const RoomStateManager* room = ManagerUtility::FindManager<RoomStateManager>();
        const SetReleaseManagers* releases = ManagerUtility::FindManager<SetReleaseManagers>();
        // Without a customer, one owner takes over, tried in this order: the manager passed to
        // StartDialogue, a running tournament, a set release, and otherwise a plain return to the
        // room. The screen is closed after the hand-over.
        if (RodedoveManager* rodedove = currentRodedoveManager.Get()) {
            rodedove->FinishDialogue(lastNodeSelected);
        } else if (room && room->currentRoomState == RoomStateManager::RoomState::Tournament) {
            ManagerUtility::GetManager<TournamentManager>()->TournamentScriptFinished();
        } else if (releases && releases->setReleaseOcurring) {
            ManagerUtility::GetManager<RoomStateManager>()->FinishSetReleaseDialogue();
        } else {
            ManagerUtility::GetManager<UIStateManager>()->SwitchState(UIStateType::RoomState);
        }
        closeScreen();
        return;
    }
    if (InScene(Scene::CardGameIsland))
        if (auto* island = ManagerUtility::FindImplementation<IslandDialogueEnd>()) island->IslandDialogueComplete();
}

// Empty when there is no customer or npc to ask about. Callers use value_or(false), so an unknown
// customer is treated as not being this one. The name only has to contain the text, and case
// matters.
std::optional<bool> DialogueRunner::IsRarire() const {
    const CustomerDialogue* customer = currentCustomer.Get();
    if (!customer || !customer->customer || !customer->customer->npc) return std::nullopt;
    return customer->customer->npc->name.find("Rarire") != std::string::npos;
}

bool DialogueRunner::WillStartSecondaryEventOnFinish() const {
    // Only the customer conversation the follow-up belongs to offers it.
    const CustomerDialogue* customer = currentCustomer.Get();
    // A null owner fails the comparison as well, so a follow-up that no conversation has claimed
    // is not offered.
    if (!customer || !startSecondaryEventOnFinish || !secondaryEvent || secondaryEventOwner_.Get() != customer) return false;
    // For this customer the follow-up is offered whatever the end event says. For others it is
    // offered only when the conversation would lead back to the room, so an end event that opens
    // another state is not held up by the buttons.
    if (IsRarire().value_or(false)) return true;
    const auto event = customer->selectedDialogueEvent ? customer->selectedDialogueEvent->dialogueEndSpecialEvent
                                                       : CastRecords::DialogueEndSpecialEvent::None;
    return YarnUtility::GetPostDialogueState(event) == UIStateType::RoomState;
}

// Greys out the button when there is no flavour event left at the npc's index. With index 2 at
// least three events are needed: three leave the button active, two grey it out. The signed 64-bit
// casts keep an index of -1 from turning into a huge unsigned number.
bool DialogueRunner::GreyOutSecondaryEventButton(const CustomerDialogue& customerDialogue) {
    const auto& npc = customerDialogue.customer ? customerDialogue.customer->npc : nullptr;
    if (!npc) return false;
    return static_cast<std::int64_t>(customerDialogue.flavourEvents.size()) < static_cast<std::int64_t>(npc->lastFlavourTextIndex) + 1;
}

// Keeps the ended conversation open with two buttons, one to start the follow-up and one to leave.
// Texts and callbacks depend on the customer: mail for one of them, a first meeting, or a
// returning visitor.
void DialogueRunner::OfferSecondaryEvent(CustomerDialogue& customer) {
    exitState = YarnUtility::GetPostDialogueState(secondaryEvent->dialogueEndSpecialEvent);
    // Withdrawn as soon as it is shown, so the same follow-up is not offered again when it ends
    // itself.
    DropSecondaryEvent();
    // The runtime has finished, but the player still has to choose, so the conversation counts as
    // running until a callback ends or replaces it.
    isDialogueRunning_ = true;
    DialogueUIBehaviour* ui = dialogueUI.Get();
    if (ui) ui->ToggleSecondaryEventButtons(true);
    // Worked out before the first-encounter branch raises the flavour index, which would change
    // the answer.
    const bool greyOut = GreyOutSecondaryEventButton(customer);
    const auto& npc = customer.customer->npc;
    // "X" localised with its trailing space, then a space and the name: two spaces stand before
    // the name outside Chinese and Japanese.
    const auto greeting = [this](const std::string& text) {
        return LocalisationUtility::GetLocalisation(text, false, true) + " " +
               LocalisationUtility::GetLocalisation(currentCharacterInPrimaryPortrait) + "?";
    };
    std::string startText, skipText;
    std::function<void()> startAction, skipAction;
    bool hideStart = false;
    if (IsRarire().value_or(false)) {
        startText = greeting("What can I do for you,");
        skipText = LocalisationUtility::GetLocalisation("Oooo, mail!");
        startAction = [this] { StartSecondaryEventAndIncrementFlavour(); };
        skipAction = [this] { EndDialogueAndGoToMail(); };
    } else if (npc->FirstEncounter()) {
        startText = greeting("What can I do for you,");
        skipText = LocalisationUtility::GetLocalisation("Seeya later!");
        startAction = [this] { StartSecondaryEvent(); };
        skipAction = [this] { ExitToRoom(); };
        // A first meeting counts at once, whichever button is pressed. That is why its start
        // action is the plain StartSecondaryEvent; the counting variant would raise the index
        // twice.
        npc->lastFlavourTextIndex += 1;
        hideStart = npc->name.find("Aoife") != std::string::npos || npc->name.find("Vuv") != std::string::npos;
    } else {
        startText = greeting("How's things?");
        skipText = LocalisationUtility::GetLocalisation("Seeya later!");
        startAction = [this] { StartSecondaryEventAndIncrementFlavour(); };
        skipAction = [this] { ExitToRoom(); };
    }
    if (ui) {
        ui->SetSecondaryEventButtonTexts(startText, skipText, greyOut);
        ui->SetSecondaryEventButtonCallbacks(std::move(startAction), std::move(skipAction));
    }
    // These two buttons exist on DialogueUI only. Hiding the continue button leaves the choice
    // buttons as the way on, and for the npcs picked out above only the skip button remains.
    if (auto* screen = dynamic_cast<DialogueUI*>(ui)) {
        if (hideStart)
            if (auto* start = screen->startSecondaryEventButton.Get()) start->gameObject()->SetActive(false);
        if (engine::GameObject* next = screen->continueButton.Get()) next->SetActive(false);
    }
}

void DialogueRunner::StartSecondaryEvent() {
    CustomerDialogue* customer = currentCustomer.Get();
    if (!customer || !secondaryEvent) throw std::logic_error("A follow-up conversation was asked for without one on offer");
    // The conversation closing now still leads where its end event says (a request, a
    // notification, an unlock): the follow-up replaces its exit, not its effect.
    customer->RunEndSpecialEvent(lastNodeSelected);
    // The order matters: clearing drops all programs, texts and start nodes, so the follow-up is
    // loaded after it. RunDialogue is called directly, which keeps the customer, title and
    // portraits that StartDialogue would set up anew.
    ClearOldEvents();
    customer->LoadEvent(secondaryEvent);
    RunDialogue(secondaryEvent->startingNode, false);
}

// The index goes up after the follow-up has started, so it stays unchanged if starting throws.
void DialogueRunner::StartSecondaryEventAndIncrementFlavour() {
    StartSecondaryEvent();
    if (CustomerDialogue* customer = currentCustomer.Get())
        if (customer->customer && customer->customer->npc) customer->customer->npc->lastFlavourTextIndex += 1;
}

// Closes the conversation towards exitState, which the caller must have set. The customer finishes
// first, then the UI switches state, and the screen's routines are stopped last.
void DialogueRunner::EndCurrentDialogue() {
    isDialogueRunning_ = false;
    if (CustomerDialogue* customer = currentCustomer.Get()) customer->FinishDialogue(lastNodeSelected);
    ManagerUtility::GetManager<UIStateManager>()->SwitchState(exitState);
    if (DialogueUIBehaviour* ui = dialogueUI.Get()) {
        ui->StopAllRoutines();
        ui->DialogueComplete();
    }
}

// Overrides the exit chosen by the end event: skipping a follow-up leads to the room, or to the
// mail in the method below.
void DialogueRunner::ExitToRoom() {
    exitState = UIStateType::RoomState;
    EndCurrentDialogue();
}

void DialogueRunner::EndDialogueAndGoToMail() {
    exitState = UIStateType::MailState;
    EndCurrentDialogue();
}

// The title, portraits and hearts.

void DialogueRunner::SetTitle(const std::string& text) {
    if (engine::GameObject* title = dialogueTitleText.Get())
        if (auto* label = title->GetComponent<engine::Text>()) label->SetText(text);
}

std::string DialogueRunner::TitleText() const {
    if (engine::GameObject* title = dialogueTitleText.Get())
        if (auto* label = title->GetComponent<engine::Text>()) return label->text();
    return {};
}

namespace {
NPCUtility* Roster() { return ManagerUtility::FindManager<NPCUtility>(); }

// The sprite is set before the object is activated, so the previous character's picture does not
// flash up.
void ShowPortraits(const std::vector<engine::Ref<engine::GameObject>>& portraits, const std::shared_ptr<engine::Sprite>& sprite) {
    for (const auto& portrait : portraits)
        if (engine::GameObject* go = portrait.Get()) {
            if (auto* image = go->GetComponent<engine::Image>()) image->sprite = sprite;
            go->SetActive(true);
        }
}

void HidePortraits(const std::vector<engine::Ref<engine::GameObject>>& portraits) {
    for (const auto& portrait : portraits)
        if (engine::GameObject* go = portrait.Get()) go->SetActive(false);
}
}  // namespace

// Finds the character's portrait through the roster and shows it in the main or the second place.
// With no roster, no such npc or no picture, that place is hidden and the remembered main
// character stays unchanged.
void DialogueRunner::SetCharacterPortrait(const std::string& characterName, bool primaryPortrait) {
    if (InScene(Scene::ZedoRoda))
        if (const RoomStateManager* room = ManagerUtility::FindManager<RoomStateManager>();
            room && room->currentRoomState == RoomStateManager::RoomState::Tournament) {
            // During a tournament both places are emptied on each call, so only the portrait set
            // last remains visible.
            HidePortraits(secondaryPortraitGos);
            HidePortraits(primaryPortraitGos);
        }
    std::string character = characterName;
    if (Lower(characterName) == "zeridoda")
        if (const ZeridodaHumanManager* human = ManagerUtility::FindManager<ZeridodaHumanManager>(); human && human->humanZeridodaActive)
            character = "Zeridoda Facing Right";
    const NPCUtility* roster = Roster();
    const auto npc = roster ? roster->GetNpcFromName(character) : nullptr;
    const auto sprite = npc ? npc->GetPortrait(false) : nullptr;
    const auto& portraits = primaryPortrait ? primaryPortraitGos : secondaryPortraitGos;
    if (!sprite) {
        // Nobody the roster knows: no picture rather than the one before.
        HidePortraits(portraits);
        return;
    }
    // Remembers the name that was asked for, not the human variant swapped in above. The follow-up
    // greeting and NextCharacterPortrait work from it.
    if (primaryPortrait) currentCharacterInPrimaryPortrait = characterName;
    ShowPortraits(portraits, sprite);
    if (!primaryPortrait) return;
    // Positions come from the defaults saved in Awake, so offsets do not add up: a default of
    // (100, 20) with offset (5, -10) gives (105, 10) however often it is shown. The second bound
    // covers a call made before Awake, when no defaults are saved.
    for (std::size_t i = 0; i < primaryPortraitGos.size() && i < primaryPortraitDefaultPos.size(); ++i)
        if (engine::GameObject* go = primaryPortraitGos[i].Get()) {
            const engine::Vector2 at = primaryPortraitDefaultPos[i] + npc->portraitOffset;
            go->transform()->SetLocalPosition({at.x, at.y, 0.0f});
        }
}

// Shows who is serving on the right-hand side, in the ZedoRoda scene only. Without a picture the
// right side is hidden rather than left with the last one.
void DialogueRunner::SetRightPortrait() {
    if (!InScene(Scene::ZedoRoda)) return;
    const ZeridodaHumanManager* human = ManagerUtility::FindManager<ZeridodaHumanManager>();
    const bool zeridodaServing = human && human->humanZeridodaServing;
    const NPCUtility* roster = Roster();
    const auto npc = roster ? roster->GetNpcFromName(zeridodaServing ? "Human Zeridoda" : "Ziver") : nullptr;
    const auto sprite = npc ? npc->GetPortrait(false) : nullptr;
    if (!sprite) {
        DisableRightCharacterPortraitsForCutscene();
        return;
    }
    SetCharacterPortraitForCutscene(sprite, false);
    // Turning by 180 degrees around y mirrors the picture. The angle is set in both cases because
    // the same objects are reused and would keep the last turn.
    const engine::Vector3 angles = zeridodaServing ? engine::Vector3(0, 0, 0) : engine::Vector3(0, 180, 0);
    for (const auto& portrait : rightPortraitGos)
        if (engine::GameObject* go = portrait.Get()) go->transform()->SetLocalEulerAngles(angles);
}

// Makes a character named by a tag the speaker. The name may be part of a figure's name in the
// room, in any case, and the first match supplies the animation. With no such figure the current
// animation stays. For the title the roster comes before the figure.
void DialogueRunner::SetAlternateCharacter(const std::string& alternateCharacterName) {
    const std::string asked = Lower(alternateCharacterName);
    CustomerElements* firstFigure = nullptr;
    for (CustomerElements* elements : engine::GameObject::FindObjectsOfType<CustomerElements>())
        if (Lower(elements->npcName).find(asked) != std::string::npos) {
            firstFigure = elements;
            break;
        }
    if (firstFigure) currentBop = firstFigure->bopAnimation;
    const NPCUtility* roster = Roster();
    if (const auto npc = roster ? roster->GetNpcFromName(alternateCharacterName) : nullptr) {
        SetTitle(npc->GetLocalisedName());
    } else if (firstFigure) {
        SetTitle(LocalisedOrSelf(firstFigure->npcName));
    } else {
        // Neither in the roster nor in the room: the tag's own name.
        SetTitle(LocalisedOrSelf(alternateCharacterName));
    }
    // The default speaker moves to the second place and the named one takes the main place. The
    // order counts in a tournament, where each call first hides both places: the named character
    // is the one left showing.
    SetCharacterPortrait(defaultDialogueTitleText, false);
    SetCharacterPortrait(alternateCharacterName, true);
}

// Sets the picture only: position and remembered character stay as they were. Left means the main
// portraits; the second ones are not touched.
void DialogueRunner::SetCharacterPortraitForCutscene(const std::shared_ptr<engine::Sprite>& sprite, bool leftPortrait) {
    ShowPortraits(leftPortrait ? primaryPortraitGos : rightPortraitGos, sprite);
}

void DialogueRunner::DisableCharacterPortraitsForCutscene() {
    HidePortraits(primaryPortraitGos);
    HidePortraits(rightPortraitGos);
    HidePortraits(secondaryPortraitGos);
}

void DialogueRunner::DisableRightCharacterPortraitsForCutscene() { HidePortraits(rightPortraitGos); }

// One portrait name is not fit for display, so the title uses the plain name while the portrait
// keeps the full one. The default speaker is not changed, so a later tagged line without a name
// goes back to it.
void DialogueRunner::SetDialogueTitle(const std::string& toSet) {
    SetTitle(LocalisationUtility::GetLocalisation(toSet == "Zeridoda Facing Right" ? std::string("Zeridoda") : toSet));
    SetCharacterPortrait(toSet, true);
}

void DialogueRunner::SetCharacterBop(BasicScaleAnimate* dialogueAnimate) {
    currentBop = engine::Ref<BasicScaleAnimate>(dialogueAnimate);
    defaultBop = currentBop;
}

// Steps on from the character in the main place. SetCharacterPortrait remembers the new one when
// it has a picture, so repeated calls move through the roster. Returns the name to display.
std::string DialogueRunner::NextCharacterPortrait() {
    const auto next = ManagerUtility::GetManager<NPCUtility>()->GetNextNpcFromName(currentCharacterInPrimaryPortrait);
    SetCharacterPortrait(next->name, true);
    return next->GetLocalisedName();
}

// Hides or shows the parent of the count, so whatever else sits under it goes too. The title gets
// one of the two fixed heights from Awake, which makes repeated calls with the same value
// harmless.
void DialogueRunner::ToggleHearts(bool toggle) {
    if (engine::Text* hearts = heartCount.Get())
        if (engine::GameObject* parent = hearts->gameObject()->parent()) parent->SetActive(toggle);
    if (engine::RectTransform* title = titleParent.Get()) {
        auto p = title->transform()->localPosition();
        p.y = toggle ? titleWithHeartsOffset : titleWithoutHeartsOffset;
        title->transform()->SetLocalPosition(p);
    }
}

void DialogueRunner::RenderHearts(std::int32_t nHearts) {
    if (engine::Text* hearts = heartCount.Get()) hearts->SetText("x" + std::to_string(nHearts));
}

void DialogueRunner::ModifyHeartsForCurrentNpc(std::int32_t amountToChange) {
    const CustomerDialogue* customer = currentCustomer.Get();
    const auto npc = customer && customer->customer ? customer->customer->npc : nullptr;
    if (!npc) return;
    // Hearts do not go below zero: with 1 heart, a change of -2 leaves 0.
    npc->nHearts = std::max(0, npc->nHearts + amountToChange);
    // The timers can outlive this runner, so they hold a reference that they check instead of a
    // bare this. The npc is captured as a shared pointer and stays alive until the last timer has
    // run.
    engine::Ref<DialogueRunner> self(this);
    TimerUtility::AddTimer(0.3f, [self, amountToChange, npc] {
        DialogueRunner* runner = self.Get();
        if (!runner) return;
        // The effect's object shows afresh, so its own animation plays from its start.
        const auto restart = [](const engine::Ref<engine::GameObject>& object) {
            if (engine::GameObject* go = object.Get()) {
                go->SetActive(false);
                go->SetActive(true);
            }
        };
        AudioManager* audio = ManagerUtility::FindManager<AudioManager>();
        if (amountToChange > 0) {
            restart(runner->heartIncreaseAnimation);
            if (audio) audio->PlayGlobalSound("emotion_happy");
        } else {
            restart(runner->heartDecreaseAnimation);
            // The icon is hidden while the loss effect plays; the second timer brings it back.
            if (engine::GameObject* icon = runner->heartIcon.Get()) icon->SetActive(false);
            if (audio) audio->PlayGlobalSound("HeartLoss");
        }
        TimerUtility::AddTimer(0.6f, [self, npc] {
            DialogueRunner* later = self.Get();
            if (!later || !later->currentCustomer) return;
            // Both effects are switched off, so this step need not know which one was played.
            for (const auto* effect : {&later->heartIncreaseAnimation, &later->heartDecreaseAnimation})
                if (engine::GameObject* go = effect->Get()) go->SetActive(false);
            if (engine::GameObject* icon = later->heartIcon.Get()) icon->SetActive(true);
            if (AudioManager* sound = ManagerUtility::FindManager<AudioManager>()) sound->PlayGlobalSound("mouth_pop");
            // Reads the count when the timer fires, so after two quick changes both updates show
            // the final number.
            later->RenderHearts(npc->nHearts);
        });
    });
}
