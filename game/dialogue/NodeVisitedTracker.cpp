/*
 * Registers a one-argument "visited" function on the dialogue runner at start, or does nothing
 * when no runner is set.
 */
#include "game/dialogue/NodeVisitedTracker.h"

#include "game/dialogue/DialogueRunner.h"

void NodeVisitedTracker::Start() {
    DialogueRunner* runner = dialogueRunner.Get();
    if (!runner) return;
    // The lambda captures this, so the tracker must still exist whenever the function is called.
    runner->RegisterFunction("visited", 1, std::function<DialogueRunner::Value(const std::vector<DialogueRunner::Value>&)>(
                                               [this](const std::vector<DialogueRunner::Value>& parameters) {
                                                   return DialogueRunner::Value(Visited(parameters[0].AsString()));
                                               }));
}
