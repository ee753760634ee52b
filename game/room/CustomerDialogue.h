#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

// A character's dialogue component. Its conversation templates are named by the shared records;
// the component itself is built with the dialogue runner.
class CustomerDialogue : public engine::Component {
public:
    class DialogueEventTemplate;

    // The character's own conversations.
    std::vector<std::shared_ptr<DialogueEventTemplate>> specificEvents;
};

// A conversation template: where its dialogue starts.
class CustomerDialogue::DialogueEventTemplate {
public:
    std::string startingNode;
};
