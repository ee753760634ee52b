#pragma once
#include "game/ui/GenericUIButton.h"

namespace MwButtons {

// The morning screen's button into the room, where the day begins.
class NextTurnButton : public GenericUIButton {
public:
    void HandleSelection() override;
};

}  // namespace MwButtons
