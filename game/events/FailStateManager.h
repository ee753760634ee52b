#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/types/RoomTypes.h"

// Recognises a player without money, cards or mail and supplies the rescue phone call with its
// small care package.
class FailStateManager : public engine::Component {
public:
    // Entry 0 is the rescue call before the first set-release day, entry 1 from that day on.
    std::vector<std::shared_ptr<Types::NpcScript>> failStateScripts;

    bool IsInFailState();
    // The rescue call for today.
    std::shared_ptr<Types::NpcScript> GetFailStateEvent();
    // The rescue call ended with its care package.
    void RecieveFailStateCarePackage();
};
