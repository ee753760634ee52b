/*
 * Defines the contract between a dialogue runner and whatever presents the conversation. Work that
 * takes time, such as a line, a choice or a command, reports its end through a callback handed in
 * with it, while the returned ExecutionChoice gives the runtime an immediate answer. The start,
 * node-end and dialogue-end hooks have default bodies; the other methods are pure virtual.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/dialogue/Dialogue.h"

// Forward declarations are enough here, as these types appear only behind pointers and shared_ptr.
class CustomerDialogue;
class EventVariableMapping;
class RodedoveManager;

// The dialogue runner's view: what the runner hands lines, option sets and commands to.
class DialogueUIBehaviour : public engine::Component {
public:
    using Dialogue = engine::dialogue::Dialogue;
    using ExecutionChoice = Dialogue::HandlerResult;
    using Strings = std::unordered_map<std::string, std::string>;
    using Mappings = std::vector<std::shared_ptr<EventVariableMapping>>;

    virtual void DialogueStarted(bool smallPause) { (void)smallPause; }
    virtual bool SetCustomerDialogue(CustomerDialogue* customerDialogue) = 0;
    virtual bool SetRodedoveManager(RodedoveManager* rodedoveManager) = 0;
    // Shows the line; the runtime waits until onLineComplete is called.
    virtual ExecutionChoice RunLine(const Dialogue::Line& line, const Strings& strings, std::function<void()> onLineComplete,
                                    const Mappings& variableMapping) = 0;
    virtual void RunOptions(const Dialogue::OptionSet& optionSet, const Strings& strings,
                            std::function<void(int)> onOptionSelected) = 0;
    virtual void ToggleSecondaryEventButtons(bool toggle) = 0;
    virtual void SetSecondaryEventButtonTexts(const std::string& startButtonText, const std::string& skipButtonText,
                                              bool greyOutStartSecondaryButton) = 0;
    virtual void SetSecondaryEventButtonCallbacks(std::function<void()> startButtonAction,
                                                  std::function<void()> skipButtonAction) = 0;
    virtual ExecutionChoice RunCommand(const Dialogue::Command& command, std::function<void()> onCommandComplete) = 0;
    // The default answers Continue at once and drops onComplete without calling it, so code
    // passing a callback here can't count on it running unless the view overrides this.
    virtual ExecutionChoice NodeComplete(const std::string& nextNode, std::function<void()> onComplete) {
        (void)nextNode;
        (void)onComplete;
        return ExecutionChoice::Continue;
    }
    virtual void DialogueComplete() {}
};
