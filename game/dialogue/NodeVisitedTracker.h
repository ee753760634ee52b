#pragma once
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class DialogueRunner;

// Provides the dialogue function "visited": true for a node completed earlier in this scene.
class NodeVisitedTracker : public engine::Component {
public:
    engine::Ref<DialogueRunner> dialogueRunner;

    void Start() override;
    // Bound to the runner's node-complete event.
    void NodeComplete(const std::string& nodeName) { _visitedNodes.insert(nodeName); }
    bool Visited(const std::string& nodeName) const { return _visitedNodes.count(nodeName) != 0; }

private:
    std::set<std::string> _visitedNodes;
};
