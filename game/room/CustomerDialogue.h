#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/types/CastTypes.h"

// A character's dialogue component. Its conversation templates are named by the shared records;
// the component itself is built with the dialogue runner.
class CustomerDialogue : public engine::Component {
public:
    using DialogueEventTemplate = CastRecords::DialogueEventTemplate;

    // The character's own conversations.
    std::vector<std::shared_ptr<DialogueEventTemplate>> specificEvents;
};
