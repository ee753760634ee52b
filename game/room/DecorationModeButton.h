#pragma once
#include "game/ui/GenericUIButton.h"

namespace MwButtons {

// The room's button into decoration editing and back out of it.
class DecorationModeButton : public GenericUIButton {
public:
    void HandleSelection() override;
};

}  // namespace MwButtons
