#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/NotBuiltYet.h"
#include "game/core/types/RoomTypes.h"

// The shop's bird and its dialogues. The day loop reads whether its dialogue is waiting; the bird
// is built with the room's characters.
class RodedoveManager : public engine::Component {
public:
    bool birdInStore = false;
    bool dialogueReady = false;

    // Resets the bird's dialogue queue and answers its scripts for the day.
    std::vector<std::shared_ptr<Types::NpcScript>> GetRodedoveDialogueForDay(std::int32_t day) {
        (void)day;
        NOT_BUILT_YET("RodedoveManager::GetRodedoveDialogueForDay");
        return {};
    }
    // Shows the bird when it is in the store.
    void ToggleBirdForDay() { NOT_BUILT_YET("RodedoveManager::ToggleBirdForDay"); }
    // One more bird dialogue waits; shows its notification.
    void QueueNextDialogue() { NOT_BUILT_YET("RodedoveManager::QueueNextDialogue"); }
    // After a second the bird says that a rush hour starts, or that there is none today.
    void RushHourNotification(bool rushHour) {
        (void)rushHour;
        NOT_BUILT_YET("RodedoveManager::RushHourNotification");
    }
    // Applies the end event of the bird's conversation that ended at the node.
    void FinishDialogue(const std::string& finalNode) {
        (void)finalNode;
        NOT_BUILT_YET("RodedoveManager::FinishDialogue");
    }
};
